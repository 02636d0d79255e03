/*
 * Decides what the merchant sells and what a restock costs. ranch_shop_populate replaces
 * RANCH_SHOP_ITEMS with new entries and, on the way, rolls the owned relics that can make the next
 * restock free or put a relic on the coupon list. An entry carries just its type, id and purchased
 * flag, so its name and price are looked up from the type and id when asked for.
 * shop_get_reroll_cost reads the free flag that the latest stocking set, so one stocking settles
 * whether the restock after it costs anything.
 */
#include "src/ranch/ranch_shop.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/run/round_schedule.h"
#include "src/screens/relic_offers.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

const StructType& RanchShopItem::type_info() {
  // A function-local static is built on the first call, so the description is ready however early
  // the first entry is constructed. The constructors pass it to Struct.
  static const StructType t("RanchShopItem", nullptr,
                            {ENGINE_FIELD(RanchShopItem, type), ENGINE_FIELD(RanchShopItem, value),
                             ENGINE_FIELD(RanchShopItem, purchased)},
                            struct_factory<RanchShopItem>);
  return t;
}

Value ranch_shop_item_create(const Value& type, const Value& value) {
  return Value(struct_new<RanchShopItem>(type, value));
}

void init_merchant_loctext() {
  // Set first so that the registrations below fall under this key.
  loctext_set_sort_key("merchant");
  skd_loctext_setup("merchant_button_restock", "RESTOCK",
                    "This is for the button that restocks the merchant's inventory.");
  skd_loctext_setup("merchant_price_free", "FREE",
                    "This is shown in place of the price when an item is free.");
  skd_loctext_setup("merchant_header", "A Merchant Dude Arrives!",
                    "This is the header text shown at the top of the Merchant UI.");
  skd_loctext_setup("merchant_forgot_dude_juice", "You forgot your free Dude Juice!",
                    "This is the message shown to the player if they try to dismiss the ranch "
                    "shop without taking their free dude juice on early rounds.");
  skd_loctext_setup("item_type_dude", "Dude",
                    "This is the text shown to indicate that a ranch shop item is a dude.");
  skd_loctext_setup("item_type_relic", "Relic",
                    "This is the text shown to indicate that a ranch shop item is a relic.");
  skd_loctext_setup("item_type_consumable", "Consumable",
                    "This is the text shown to indicate that a ranch shop item is a consumable.");
  skd_loctext_setup(
      "merchant_button_buy", "BUY",
      "This is the text shown on the button to purchase an item from the ranch shop.");
  skd_loctext_setup("merchant_button_get", "GET",
                    "This is the text shown on the button to get a free item from the ranch shop.");
}

bool ranch_shop_can_spawn() { return round_has_shop(WEEK); }

namespace {

// One roll of the owned relic's chance variable; false when the relic is not owned.
bool owned_relic_roll(const char* relic_id, const char* variable) {
  // Returns before random_roll when the relic is missing, so an unowned relic uses up no random
  // number. An owned relic without variables rolls with a chance of 0.
  if (!relic_owned(relic_id)) return false;
  const Value variables = relic_get_variables(relic_id);
  return random_roll(variables.is_undefined() ? Value(0) : variables[variable]);
}

// Takes a uniformly chosen id out of the pool and returns it.
Value pool_take_random(const Value& pool) {
  // The caller's array is changed in place, so an id already drawn is gone before the next draw.
  // The loops that call this check that the pool is not empty.
  const Value id = array_get_random(pool);
  array_delete_element(pool, id, false);
  return id;
}

}  // namespace

void ranch_shop_populate(const Value& reroll) {
  const bool restock = static_cast<bool>(reroll);
  // The copy must be taken before the stock is emptied below. A first stocking leaves the copy
  // from an earlier restock as it was.
  if (restock) RANCH_SHOP_REROLL_PREVIOUS_ITEMS = variable_clone(RANCH_SHOP_ITEMS);
  COUPON_RELICS = array_create(0);
  RANCH_SHOP_ITEMS = array_create(0);
  // Leaves after both lists are emptied, so no stock from an earlier shop round lingers.
  // SHOP_NEXT_REROLL_FREE keeps its value in this case.
  if (!ranch_shop_can_spawn()) return;

  SHOP_NEXT_REROLL_FREE = false;
  if (owned_relic_roll("r_heart_boxers", "free_restock_chance")) SHOP_NEXT_REROLL_FREE = true;

  array_push(RANCH_SHOP_ITEMS, ranch_shop_item_create("consumable", "dude_juice"));

  const Value relic_pool = relics_get_available_ids(WEEK, false, false);
  if (restock) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(RANCH_SHOP_REROLL_PREVIOUS_ITEMS));
         ++i) {
      const Value old = RANCH_SHOP_REROLL_PREVIOUS_ITEMS.at(i);
      // Only relics are held back; a consumable from the replaced stock can turn up again.
      if (old["type"] == Value("relic")) array_delete_element(relic_pool, old["value"]);
    }
  }
  // Measured before the draws, because they shrink the pool. With 5 relics available it is max(0,
  // -3) = 0; with 1 it is 1, so the stock gets one relic and 1 + 1 = 2 consumables; with none it
  // is 2, giving 3 consumables. Together with the dude juice that makes four entries, unless the
  // consumables run out.
  const double shortfall = std::max(0.0, 2 - array_length(relic_pool));
  for (int picked = 0; picked < 2 && array_length(relic_pool) > 0; ++picked) {
    const Value id = pool_take_random(relic_pool);
    array_push(RANCH_SHOP_ITEMS, ranch_shop_item_create("relic", id));
    if (owned_relic_roll("r_coupon", "chance")) array_push(COUPON_RELICS, id);
  }

  // Works on a copy, since the removals and draws below would otherwise take ids out of the global
  // CONSUMABLE_IDS. The dude juice is removed because it is already in stock.
  const Value consumable_pool = array_clone_shallow(CONSUMABLE_IDS);
  array_delete_element(consumable_pool, "dude_juice");
  // The pocket dice stay out up to and including the round numbered ROUNDS_PER_SHOP.
  if (WEEK <= ROUNDS_PER_SHOP) array_delete_element(consumable_pool, "cons_pocket_dice");
  for (int picked = 0; picked < 1 + shortfall && array_length(consumable_pool) > 0; ++picked) {
    array_push(RANCH_SHOP_ITEMS,
               ranch_shop_item_create("consumable", pool_take_random(consumable_pool)));
  }
}

// With 2 restocks used the price is 25 * 3 = 75, or 25 * 2 = 50 with the card. With the card and
// none used it is 25 * 0 = 0, so the first restock is free.
double shop_get_reroll_cost() {
  double used = SHOP_REROLLS_USED.number();
  if (relic_owned("loyalty_card")) used -= 1;
  const double cost = static_cast<bool>(SHOP_NEXT_REROLL_FREE) ? 0 : 25 * (used + 1);
  return std::max(0.0, cost);
}

// A type other than these two gives an empty name here, and a cost of 0 in the function below,
// instead of an error.
std::string ranch_shop_item_get_name(const Value& entry) {
  const Value type = entry["type"];
  if (type == Value("relic")) return relic_get_name(entry["value"]);
  if (type == Value("consumable")) return consumable_get_name(entry["value"]);
  return "";
}

double ranch_shop_item_get_cost(const Value& entry) {
  const Value type = entry["type"];
  if (type == Value("relic")) return relic_get_cost(entry["value"]);
  if (type == Value("consumable")) return consumable_get_cost(entry["value"]);
  return 0;
}

}  // namespace skirmada

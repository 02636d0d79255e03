/*
 * Builds the Buy button with the price tag next to it and carries out the purchase. The button's
 * "variables" struct holds the price and the entry, and the colour function, the usable test and
 * the action all work from it. That price is fixed when the panel is built, so the label and the
 * sum charged agree, while the price tag refreshes its own copy. After a purchase the events carry
 * the news on: price tags listen for "relic_purchase" and the restock row for
 * "consumable_purchased".
 */
#include "src/ranch/ranch_shop_purchase.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/battle/round_end_rewards.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_price_tag.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kUnaffordableText = 10331831;

// The label colour asks for this at each draw, while the strip and the price tag receive the value
// once, at build time.
double panel_color() { return static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873; }

// Exact cash is enough: a price of 12 with 12 in hand passes and leaves 0. The bought flag is what
// stops a second purchase, notably of a free entry, which the cash test would let through again.
bool can_buy(const Value& variables) {
  const Value cost = variables["cost"];
  return CASH.is_numeric() && cost.is_numeric() && CASH >= cost &&
         !static_cast<bool>(variables["ranch_shop_item"]["purchased"]);
}

Value usable(const Value& self, Args) { return can_buy(self["variables"]); }

// Makes no check of its own and relies on the button's "usable" test having passed. The cost comes
// from the variables, not from a new query, so the player pays what the label was based on.
Value buy(const Value& self, Args) {
  const Value variables = self["variables"];
  const Value entry = variables["ranch_shop_item"];
  const Value cost = variables["cost"];
  const Value id = entry["value"];
  sonavel_play("sfx_ui_purchase");
  cash_spend(cost);
  // The price tag holds the same entry, so this one write switches it to the done mark. It
  // precedes the events, so their listeners already see the entry as bought.
  entry.set("purchased", true);
  ROUND_END_REWARDS = struct_create();
  if (entry["type"] == Value("relic")) {
    run_stat_increment("relic_spending", cost);
    // Asked before the relic joins the owned ones.
    if (relic_is_discounted_by_coupon(id)) achievement_progress_change("coupon_clipper", 1);
    relic_acquire(id);
    // Emitted after relic_acquire, because listening price tags work out their costs anew and must
    // find the relic owned.
    tl_event_emit("relic_purchase");
  } else if (entry["type"] == Value("consumable")) {
    if (id == Value("dude_juice")) {
      run_stat_increment("dude_juice_spending", cost);
      // Set on any Dude Juice purchase, whatever it cost. The popup reads it to decide whether the
      // first shop may be left.
      FREE_DUDE_JUICE_ACQUIRED = true;
    } else {
      run_stat_increment("consumable_spending", cost);
    }
    consumable_acquire(id);
    // Comes after consumable_acquire: the restock row answers by asking whether a Pocket Dice is
    // owned, and would miss the one just bought if the order were reversed.
    tl_event_emit("consumable_purchased");
  }
  return Value();
}

}  // namespace

Value ranch_shop_purchase_frame(const Value& entry) {
  const Value padding = array_of({20, 10});
  const double cost = ranch_shop_item_get_cost(entry);
  const std::string label = loctext(cost == 0 ? "merchant_button_get" : "merchant_button_buy");
  const Value button = struct_create(
      {{"name", "Buy Button"},
       {"size", array_of({0.4, 100})},
       {"padding", padding},
       {"priority", 1},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                 {"alignment", array_of({1, 1})},
                                 {"text", Value(label)},
                                 {"color", function_value([](const Value&, Args args) -> Value {
                                    // A draw function receives the frame, so the variables are
                                    // reached through its properties, whereas usable and buy find
                                    // them on self.
                                    const Value frame = args.size() > 0 ? args[0] : Value();
                                    const Value variables = frame["properties"]["variables"];
                                    const Value price = variables["cost"];
                                    // Written as a negated "can pay", so a cash or price that is
                                    // not a number counts as short, in line with can_buy.
                                    const bool short_of_cash =
                                        !(CASH.is_numeric() && price.is_numeric() && CASH >= price);
                                    if (short_of_cash ||
                                        static_cast<bool>(
                                            variables["ranch_shop_item"]["purchased"])) {
                                      return kUnaffordableText;
                                    }
                                    return panel_color();
                                  })}})})},
       {"format",
        struct_create({{"type", "button"},
                       {"sound", "sfx_ui_click"},
                       {"fail_sound", "sfx_ui_click_small"},
                       {"variables", struct_create({{"cost", cost}, {"ranch_shop_item", entry}})},
                       {"usable", function_value(&usable)},
                       {"action", function_value(&buy)}})}});
  // The tag gets the button's height of 100 and width of 0.4, so the two boxes match.
  return struct_create(
      {{"name", "Shop Purchase Buttton"},
       {"size", array_of({1, -1})},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({horizontal_filigree_frame(1, panel_color())})},
       {"cells", array_of({button, ranch_shop_item_price_frame(entry, 100, 0.4, panel_color())})}});
}

}  // namespace skirmada

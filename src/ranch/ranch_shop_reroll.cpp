/*
 * Builds the restock row and performs the restock. The button and the price box ask
 * shop_get_reroll_cost at each draw, so they follow changes of cash and price without an event. A
 * press pays, updates the counters and refills the stock, and then "shop_reroll" tells the item
 * grid to rebuild itself. The Pocket Dice cell is either part of the row from the start or added
 * later by the "consumable_purchased" callback.
 */
#include "src/ranch/ranch_shop_reroll.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/collectibles.h"
#include "src/ranch/ranch_shop.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992, kUnaffordableText = 10331831;
constexpr const char* kPocketDice = "cons_pocket_dice";
constexpr const char* kPocketDiceCell = "pocket_dice_shop";

bool can_pay() { return CASH.is_numeric() && CASH >= Value(shop_get_reroll_cost()); }

// The fixed id lets pocket_dice_bought see whether the cell is already there.
Value pocket_dice_cell() {
  return struct_create(
      {{"id", kPocketDiceCell}, {"template", consumable_usable_frame(kPocketDice, 100, false)}});
}

Value restock(const Value&, Args) {
  // Read once, before the free flag and the counter change, so the test, the payment and the sound
  // all use the same price.
  const double price = shop_get_reroll_cost();
  // Repeats the button's usable test on the price about to be charged, and leaves everything
  // untouched when cash falls short or is not a number.
  if (!(CASH.is_numeric() && CASH >= Value(price))) return Value();
  cash_spend(price, undefined, "reroll_spending");
  // A free restock plays the restock sound alone; a paid one plays both.
  if (price > 0) sonavel_play("sfx_ui_purchase");
  sonavel_play("sfx_ui_shop_restock");
  // A free restock uses up its flag and is not counted. With 2 used and the flag set, this press
  // leaves the count at 2 and the next one makes it 3.
  if (static_cast<bool>(SHOP_NEXT_REROLL_FREE)) {
    SHOP_NEXT_REROLL_FREE = false;
  } else {
    SHOP_REROLLS_USED += 1;
  }
  // Has to come before the event, because the popup's grid reads RANCH_SHOP_ITEMS as soon as it
  // handles "shop_reroll".
  ranch_shop_populate(true);
  tl_event_emit("shop_reroll");
  achievement_progress_change("out_of_stock", 1);
  // Last, so that the save holds the payment, the counters and the new stock together.
  save_progress();
  return Value();
}

// The event follows the purchase of any consumable, hence the ownership test. The test for an
// existing cell keeps a second Pocket Dice from adding a second button.
Value pocket_dice_bought(const Value& self, Args) {
  if (consumable_is_owned(kPocketDice) && !tl_exists(kPocketDiceCell)) {
    tl_add_cell(self["id"], pocket_dice_cell());
  }
  return Value();
}

// Both text and color may be a fixed value or a function: the button has a fixed label with a
// changing colour, the price box the reverse.
Value box_text(const Value& text, const Value& color) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

}  // namespace

Value ranch_shop_reroll_frame() {
  // Captured by value in the colour function below, which is still called after this function has
  // returned.
  const double row_color = static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873;
  const Value button = struct_create(
      {{"name", "Reroll Button"},
       {"priority", 1},
       {"size", array_of({340, 100})},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"usable", function_value([](const Value&, Args) -> Value {
                                    return can_pay();
                                  })},
                                 {"action", function_value(&restock)}})},
       {"renderers", array_of({button_background_renderer(),
                               box_text(Value(loctext("merchant_button_restock")),
                                        function_value([row_color](const Value&, Args) -> Value {
                                          return can_pay() ? row_color : kUnaffordableText;
                                        }))})}});
  // The text is a function, so the price of the next restock appears right after a press without
  // rebuilding the row.
  const Value price = struct_create(
      {{"name", "Reroll Text"},
       {"priority", 1},
       {"size", array_of({340, 100})},
       {"padding", array_of({20, 10})},
       {"renderers", array_of({background_renderer(row_color),
                               box_text(function_value([](const Value&, Args) -> Value {
                                          const double cost = shop_get_reroll_cost();
                                          if (cost == 0) {
                                            return Value(loctext("merchant_price_free"));
                                          }
                                          return Value(cash_to_text(cost));
                                        }),
                                        kCream)})}});
  // The ownership test covers a Pocket Dice held when the row is built; the callback covers one
  // bought while the row is up.
  return struct_create(
      {{"name", "Reroll Ranch Shop Button"},
       {"size", array_of({1, -1})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"attachments",
        array_of({struct_create(
            {{"priority", -1}, {"template", horizontal_filigree_frame(1, row_color)}})})},
       {"callbacks",
        array_of({struct_create({{"event", "consumable_purchased"},
                                 {"callback", function_value(&pocket_dice_bought)}})})},
       {"cells", array_of({button, price,
                           consumable_is_owned(kPocketDice) ? pocket_dice_cell() : Value()})}});
}

}  // namespace skirmada

/*
 * Builds the price tag from two nested frames, an outer box that paints the background and an
 * inner display that draws either the price or the done mark. Each frame holds its own copy of the
 * cost in its properties, because the draw functions look at the frame they are called for, and
 * each refreshes that copy through the same "relic_purchase" callback. The bought flag is not
 * copied: it is read through the shared entry, so a purchase shows without any event.
 */
#include "src/ranch/ranch_shop_price_tag.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/economy.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// Packed with blue in the high byte: 13887992 is RGB (248, 233, 211) and 10331831 is RGB (183,
// 166, 157).
constexpr double kCream = 13887992, kUnaffordableText = 10331831;

Value frame_of(Args args) { return args.size() > 0 ? args[0] : Value(); }
Value property(const Value& frame, const char* key) { return frame["properties"][key]; }
bool purchased(const Value& frame) {
  return static_cast<bool>(property(frame, "ranch_shop_item")["purchased"]);
}
// Cash at least the price; false when either is no number.
bool affordable(const Value& frame) {
  const Value cost = property(frame, "cost");
  return CASH.is_numeric() && cost.is_numeric() && CASH >= cost;
}

// Here self is the frame that lists the callback. The event is emitted after the new relic has
// been acquired, so a price that depends on owned relics is worked out with it included.
Value refresh_cost(const Value& self, Args) {
  self["properties"].set("cost", ranch_shop_item_get_cost(property(self, "ranch_shop_item")));
  return Value();
}

Value relic_purchase_callback() {
  return array_of(
      {struct_create({{"event", "relic_purchase"}, {"callback", function_value(&refresh_cost)}})});
}

// One sprite serves both sides: a horizontal scale of 1 draws the left bracket and -1 mirrors it
// for the right.
Value bracket(const char* name, const Value& scale) {
  return struct_create(
      {{"name", name},
       {"size", array_of({-1, 0.75})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_cash_bracket")},
                                              {"scale", scale}})})}});
}

}  // namespace

Value ranch_shop_item_price_frame(const Value& entry, const Value& height, const Value& width,
                                  const Value& bg_color) {
  const Value w = width.is_undefined() ? Value(0.3) : width;
  const Value bg = bg_color.is_undefined()
                       ? Value(static_cast<bool>(DARK_UI_MODE) ? 2565927 : 2624925)
                       : bg_color;
  const double cost = ranch_shop_item_get_cost(entry);
  // Settled once, when the tag is built, unlike the price. The type test comes first, so the relic
  // queries run for relics alone.
  const bool discounted = entry["type"] == Value("relic") && relic_owned("r_coupon") &&
                          relic_is_discounted_by_coupon(entry["value"]);
  // Price and done mark share one box. Their "active" functions test the bought flag in opposite
  // ways, so exactly one of them is drawn.
  const Value price_text =
      struct_create({{"font", FONT_HEADER},
                     {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                     {"alignment", array_of({1, 1})},
                     {"text", function_value([](const Value&, Args args) -> Value {
                        const Value cost = property(frame_of(args), "cost");
                        if (cost == Value(0)) return Value(loctext("merchant_price_free"));
                        return Value(cash_to_text(cost));
                      })},
                     {"active", function_value([](const Value&, Args args) -> Value {
                        return !purchased(frame_of(args));
                      })},
                     {"color", function_value([](const Value&, Args args) -> Value {
                        return affordable(frame_of(args)) ? kCream : kUnaffordableText;
                      })}});
  const Value done_mark =
      struct_create({{"sprite", asset_get_index("sp_ui_done_mark")},
                     {"active", function_value([](const Value&, Args args) -> Value {
                        return purchased(frame_of(args));
                      })}});
  // Needs its own cost and entry, since the text and colour functions above receive this frame and
  // not the box around it.
  const Value display =
      struct_create({{"name", "Price Display"},
                     {"size", array_of({0, 0})},
                     {"callbacks", relic_purchase_callback()},
                     {"properties", struct_create({{"cost", cost}, {"ranch_shop_item", entry}})},
                     {"renderers", array_of({price_text, done_mark})}});
  // The bought test comes first, so a bought entry keeps the unusable colour however much cash is
  // left.
  const Value fill = function_value([](const Value&, Args args) -> Value {
    const Value frame = frame_of(args);
    if (purchased(frame)) return UI_UNUSABLE_COLOR;
    const Value cost = property(frame, "cost");
    // Equality counts as affordable: at a cost of 5, cash of 5 keeps bg_color and 4 turns the box
    // grey. Where cash or cost is not a number the box keeps bg_color, while the text, which goes
    // through affordable, takes the unaffordable colour.
    if (CASH.is_numeric() && cost.is_numeric() && CASH < cost) return UI_UNUSABLE_COLOR;
    return property(frame, "bg_color");
  });
  // An undefined cell takes the place of a missing bracket, so the display stays the second of
  // three entries either way.
  return struct_create(
      {{"name", "Item Price"},
       {"size", array_of({w, height})},
       {"padding", array_of({20, 10})},
       {"priority", 1},
       {"properties",
        struct_create({{"ranch_shop_item", entry}, {"cost", cost}, {"bg_color", bg}})},
       {"callbacks", relic_purchase_callback()},
       {"renderers", array_of({background_renderer(fill)})},
       {"cells",
        array_of({discounted ? bracket("Left Discount Bracket", array_of({1, 1})) : Value(),
                  display,
                  discounted ? bracket("Right Discount Bracket", array_of({-1, 1})) : Value()})}});
}

}  // namespace skirmada

// The meal tooltip shared by the food dude's popups and the screens that show eaten food.

#include <cmath>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "src/core/data/array_basics.h"
#include "src/items/food/food.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/screens/glossary_popups.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Puts red in the lowest byte: 0xF8E9D3 has red 248, green 233 and blue 211, giving 248 + 59648 +
// 13828096 = 13887992.
constexpr double rgb(int hex) {
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double pair(int light, int dim) { return rgb(dark() ? dim : light); }
double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0; }
Value frame_of(Args args) { return args.size() > 0 ? args[0] : Value(); }
// Only for frames that carry a "timer_offset" property, as the floating icon of
// food_get_tooltip_frame does.
double timer_offset(const Value& frame) { return real(frame["properties"]["timer_offset"]); }

// Builds the button that turns the shown meal into the chosen one. Meal and price are stored in
// the button's variables, because the callbacks capture nothing and can reach them only through
// their frame. The price is thus the one from when the tooltip was built, while CASH is read at
// each check.
Value choose_row(const Value& meal) {
  const Value format = struct_create(
      {{"type", "button"},
       {"sound", "sfx_ui_click"},
       {"variables", struct_create({{"food_option", meal}, {"price", food_dude_get_cost()}})},
       {"usable", function_value([](const Value&, Args args) -> Value {
          return CASH >= frame_of(args)["properties"]["variables"]["price"];
        })},
       {"action", function_value([](const Value&, Args args) -> Value {
          const Value option = frame_of(args)["properties"]["variables"]["food_option"];
          const int64_t n = static_cast<int64_t>(array_length(FOOD_DUDE_OPTIONS));
          for (int64_t i = 0; i < n; ++i) {
            // Turns the record back into its position in the offer, since the run state keeps an
            // index: the third meal gives 2. The record has to come from FOOD_DUDE_OPTIONS itself;
            // for any other the loop ends without setting an index.
            if (FOOD_DUDE_OPTIONS.at(i).same(option)) {
              FOOD_DUDE_OPTION_SELECTED = Value(i);
              break;
            }
          }
          // Must come after the loop, because the selector asserts the index and reads the meal
          // through it.
          food_dude_spawn_dude_selector();
          return Value();
        })}});
  const Value label =
      struct_create({{"text", Value(loctext("button_choose"))},
                     {"font", FONT_HEADER},
                     {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                     {"alignment", array_of({1, 1})},
                     {"color", function_value([](const Value&, Args args) -> Value {
                        if (static_cast<bool>(tl_button_is_usable(frame_of(args)["id"]))) {
                          return pair(0x790007, 0x171717);
                        }
                        return rgb(0xB7A69D);
                      })}});
  const Value button =
      struct_create({{"name", "Choose Button"},
                     {"size", array_of({0.5, 1})},
                     {"priority", 1},
                     {"renderers", array_of({button_background_renderer(), label})},
                     {"format", format}});
  return struct_create(
      {{"name", "Choose Button"},
       {"size", array_of({0, 100})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"attachments", array_of({horizontal_filigree_frame(1, pair(0x790007, 0x171717))})},
       {"cells", array_of({button})}});
}

}  // namespace

Value food_get_tooltip_frame(const Value& meal, const Value& show_choose_button,
                             const Value& scale) {
  // Leaving the argument out means the button is shown; callers that only display a meal have to
  // pass false.
  const bool choose = show_choose_button.is_undefined() || static_cast<bool>(show_choose_button);
  const double s = scale.is_undefined() ? 1 : real(scale);
  // The icon hangs over its row as an attachment. Its random "timer_offset" shifts the phase of
  // the swing, so that several tooltips on screen do not move in step.
  const Value floating = struct_create(
      {{"anchor", array_of({0.5, 0.5})},
       {"origin", array_of({0.5, 0.5})},
       {"size", array_of({0, 0.75})},
       {"padding", 0.08},
       {"properties", struct_create({{"timer_offset", random(20)}})},
       {"renderers",
        array_of(
            {struct_create(
                 {{"type", "circle"}, {"color", pair(0x4A0000, 0x040404)}, {"box", "canvas"}}),
             struct_create(
                 {{"sprite", food_type_get_icon(meal["type"])},
                  {"box", "edge"},
                  {"offset", function_value([](const Value&, Args args) -> Value {
                     const double t = ui_seconds(), o = timer_offset(frame_of(args));
                     // Each axis stays within 5 units and has its own speed. The extra 20 is a
                     // phase in radians, about 1.15 past three full turns, so the two axes do not
                     // start together.
                     return array_of({5 * std::sin(0.7 * t + o), 5 * std::sin(0.9 * t + o + 20)});
                   })},
                  {"rotation", function_value([](const Value&, Args args) -> Value {
                     return 5 * std::sin(ui_seconds() + timer_offset(frame_of(args)));
                   })}})})}});
  const Value icon_frame =
      struct_create({{"name", "Icon Tooltip Frame"},
                     {"size", array_of({1, 0})},
                     {"renderers", array_of({background_renderer(pair(0x790007, 0x171717))})},
                     {"attachments", array_of({floating})}});
  const Value header = header_with_filigree_backing(
      Value(food_type_get_name(meal["type"])), 0, rgb(0xE4A021), rgb(0xF8E9D3),
      pair(0x790007, 0x171717), pair(0x9D0D28, 0x272727), s);
  const Value text =
      clickable_food_text_frame(food_type_get_main_stat(meal["type"]), meal["secondary_stat"], s);
  // The list has four entries in either case; without the choose button the last one is an empty
  // value. The gap shrinks with the scale, so a scale of 0.5 gives 10 instead of 20.
  return struct_create(
      {{"name", "Food Tooltip"},
       {"cells_type", "column"},
       {"cells_gap", 20 * s},
       {"cells", array_of({header, icon_frame, text, choose ? choose_row(meal) : Value()})}});
}

Value clickable_food_text_frame(const Value& main_stat, const Value& secondary_stat,
                                const Value& scale) {
  const double s = real(scale);
  const double border = pair(0x4A0000, 0x040404);
  return struct_create(
      {{"name", "Stat Text"},
       {"size", array_of({0, -1})},
       {"padding", 20 * s},
       {"interactive", true},
       {"properties", struct_create({{"stats", array_of({main_stat, secondary_stat})}})},
       // Bound to the frame; its argument is the cursor that clicked.
       {"on_click", function_value([](const Value& self, Args) -> Value {
          // This array was made for this frame alone, so removing duplicates in place leaves the
          // meal untouched. When both bonuses are of the same stat, the glossary is asked for one
          // term instead of two, and a second click finds nothing more to remove.
          const Value stats = self["properties"]["stats"];
          array_remove_duplicates(stats);
          glossary_popup_spawn_terms(stats);
          return Value();
        })},
       {"renderers",
        array_of({background_renderer(border, border),
                  struct_create({{"text", Value(food_get_stat_text(main_stat, secondary_stat))},
                                 {"font", FONT_HEADER},
                                 {"scale", TOOLTIP_TEXT_SCALE * s},
                                 {"color", rgb(0xE4A021)},
                                 {"alignment", array_of({1, 1})},
                                 {"multi_line", true},
                                 {"colorstring", true}})})}});
}

Value food_get_popup_tooltip_frame(const Value& food, const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  // The food is wrapped in a new record with the two fields that the tooltip reads. This record is
  // not part of the offer, so a choose button could not find it there; hence the false below.
  const Value meal = Value(struct_new<FoodDudeOption>(food["type"], food["secondary_stat"]));
  const Value tooltip = food_get_tooltip_frame(meal, false, s);
  // Width and height follow the scale but the padding stays at 40. With a flyer width of 300, a
  // safe height of 1000 and a scale of 0.5, the panel is 165 by 200.
  return struct_create(
      {{"size", array_of({real(FLYER_WIDTH) * s * 1.1, real(RESOLUTION_SAFE_HEIGHT) * 0.4 * s})},
       {"interactive", true},
       {"padding", 40},
       {"renderers", array_of({background_renderer(pair(0x9D0D28, 0x272727),
                                                   pair(0x4A0000, 0x040404), undefined, false)})},
       {"cells", array_of({tooltip})}});
}

void food_dude_spawn_tooltip(const Value& meal) {
  // Clears the previous card's tooltip but keeps the container, which the next line needs as its
  // parent. Without this, tooltips would pile up as the player moves from card to card.
  tl_destroy_children("food_tooltip_container");
  tl_attach("food_tooltip_container", food_get_tooltip_frame(meal));
}

}  // namespace skirmada

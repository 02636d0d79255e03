// The food dude's second screen: the chosen meal, the dude types that may still eat, FEED and
// Nevermind.

#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/core/log/assertions.h"
#include "src/items/food/food.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine keeps red in the lowest byte: 0x9D0D28 has red 157, green 13 and blue 40, so it
// becomes 157 + 3328 + 2621440 = 2624925.
constexpr double rgb(int hex) {
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// Picks by the mode at the time of the call, so frames built with it keep their colours until they
// are built again.
double pair(int light, int dim) { return rgb(dark() ? dim : light); }

// The colour is a Value and not a number so that a callback can be passed too, as the FEED label
// does to change with the button's state. The alignment defaults to 1; the dude type names pass 0.
Value text_renderer(const Value& text, double scale, const Value& color, int halign = 1) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({halign, 1})}});
}

// Shared frame for both halves of the selector. Only the last alignment value differs between
// them: 1 for the dude types, 0 for the meal.
Value panel(const char* name, const Value& size, const Value& cells, int valign) {
  return struct_create({{"name", name},
                        {"size", size},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(pair(0x9D0D28, 0x272727))})},
                        {"cells_type", "column"},
                        {"cells_alignment", array_of({1, valign})},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

// FEED needs both a selected dude type and enough cash. Without the first test, feed could pass
// undefined to food_consume as the type that eats. The price is asked for again here, so the
// answer follows CASH and the current price.
Value feed_usable(const Value&, Args) {
  return !food_dude_selector_get_selected_dude_type().is_undefined() &&
         CASH >= Value(food_dude_get_cost());
}

// Completes the purchase. It relies on feed_usable for a selected type and enough cash, and on a
// valid FOOD_DUDE_OPTION_SELECTED, which food_dude_spawn_dude_selector asserts before this button
// is built.
Value feed(const Value&, Args) {
  // Read before the index and the offer are cleared below, because the meal can be found only
  // through them.
  const Value option = FOOD_DUDE_OPTIONS.at(real(FOOD_DUDE_OPTION_SELECTED));
  const Value food = Value(struct_new<Food>(option["type"], option["secondary_stat"]));
  // The type comes from the selection inside the popup, so this must run before tl_destroy takes
  // the selector away.
  food_consume(food, food_dude_selector_get_selected_dude_type());
  cash_spend(food_dude_get_cost(), true, "food_spending");
  // From here on food_dude_can_spawn answers false and food_dude_populate draws nothing. Resetting
  // the index as well keeps a later visit from opening at the selector with a choice that no
  // longer exists.
  FOOD_CONSUMED = true;
  FOOD_DUDE_OPTION_SELECTED = -1;
  array_resize(FOOD_DUDE_OPTIONS, 0);
  tl_destroy("food_dude_selector");
  return Value();
}

Value nevermind(const Value&, Args) {
  // Must come before food_dude_spawn, which would otherwise see a pending choice and open the
  // selector again. The offer is left alone, so the player returns to the same meals at no cost.
  FOOD_DUDE_OPTION_SELECTED = -1;
  tl_destroy("food_dude_selector");
  food_dude_spawn();
  return Value();
}

// The ornament is an attachment and not a cell, so callers pass only their buttons and the
// ornament takes no place in the row.
Value strip_row(const char* name, const Value& cells) {
  return struct_create(
      {{"name", name},
       {"size", array_of({0, 100})},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({horizontal_filigree_frame(1, pair(0x790007, 0x171717))})},
       {"cells", cells}});
}

}  // namespace

void food_dude_spawn_dude_selector() {
  // Reached from the choose button, which sets the index first, and from food_dude_spawn when a
  // choice is still pending. The right panel uses the index to look up the meal, so -1 must not
  // get past this point.
  assert(FOOD_DUDE_OPTION_SELECTED >= Value(0),
         "Food Dude option selected was invalid when trying to spawn dude selector.");
  // Both popups attach to "ranch_main_area", so the offer is closed before the selector takes its
  // place.
  tl_destroy("food_dude_ui");
  sonavel_play("sfx_ui_food_dude_choose");
  const double panel_gap = 40, padding = 40, cell_gap = 40, panels = 2;
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.45;
  // One gap fewer than there are panels, plus padding on both sides. With a section width of 500
  // this is 2 * 500 + 1 * 40 + 2 * 40 = 1120.
  const double width =
      panels * real(RANCH_SHOP_SECTION_WIDTH) + (panels - 1) * panel_gap + 2 * padding;
  const Value portrait = struct_create(
      {{"name", "Portrait"},
       {"size", 180},
       {"anchor", array_of({0.5, 0})},
       {"origin", array_of({0.5, 0.98})},
       {"renderers", array_of({struct_create({{"sprite", ranch_food_dude_portrait()}})})}});
  const Value header = struct_create(
      {{"name", "Top Text"},
       {"size", array_of({0, -1})},
       {"padding", 20},
       {"renderers",
        array_of({background_renderer(pair(0x9D0D28, 0x272727)),
                  text_renderer(Value(loctext("food_dude_favorite")), 0.6, rgb(0xF8E9D3))})}});
  const Value left =
      panel("Left Panel", array_of({0.45, height}), food_dude_selector_dude_cells(), 1);
  const Value right =
      panel("Right Panel", array_of({0, height}), food_dude_selector_food_cells(), 0);
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, height})},
                                    {"cells_gap", panel_gap},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  tl_attach("ranch_main_area",
            popup_dude_frame("food_dude_selector", array_of({width, -1}), padding, 100, cell_gap,
                             portrait, array_of({header, body})));
}

Value food_dude_selector_dude_cells() {
  const Value cells = array_create(0);
  const int64_t n = static_cast<int64_t>(array_length(ROSTER_ORDER));
  for (int64_t i = 0; i < n; ++i) {
    const Value type = ROSTER_ORDER.at(i);
    // Types that have eaten are left out, so a type cannot be given a second meal through this
    // screen.
    if (type == Value("basic") || dude_type_has_consumed_food(type)) continue;
    array_push(cells, food_dude_dude_type_cell(type));
  }
  // food_dude_selector_get_selected_dude_type looks the group up by this id, so the two strings
  // must stay equal. The Nevermind button is kept outside the group and cannot count as the
  // selected type. If no type is left to feed, the group is empty and Nevermind remains as the way
  // back.
  const Value group = struct_create({{"id", "food_dude_dude_selection_group"},
                                     {"name", "Selection Group"},
                                     {"selection_group", true},
                                     {"cells_type", "column"},
                                     {"cells_gap", 10},
                                     {"cells", cells}});
  return array_of({group, food_dude_selector_nevermind_button()});
}

Value food_dude_selector_food_cells() {
  const Value option = FOOD_DUDE_OPTIONS.at(real(FOOD_DUDE_OPTION_SELECTED));
  // The meal is already chosen, so the tooltip comes without its choose button and the FEED row
  // stands below it instead. The undefined scale means full size.
  return array_of(
      {food_get_tooltip_frame(option, false, undefined), food_dude_selector_choose_button()});
}

Value food_dude_dude_type_cell(const Value& dude_type_id) {
  const Value icon = struct_create(
      {{"size", array_of({150, 0})},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(pair(0xC5002C, 0x414141)),
                               struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}});
  const Value name = struct_create(
      {{"size", array_of({0, 0})},
       {"padding", array_of({30, 20})},
       {"renderers",
        array_of({background_renderer(pair(0x4A0000, 0x040404)),
                  text_renderer(Value(dude_type_get_name(
                                    dude_type_id, roster_get_num_zuvov_of_type(dude_type_id))),
                                0.65, dude_type_get(dude_type_id)["color"], 0)})}});
  // The type id travels in the button format's variables; the getter at the end reads it back from
  // the selected frame's properties under the same name. Changing the key here without changing it
  // there would break FEED.
  return struct_create(
      {{"size", array_of({0, 0})},
       {"padding", 20},
       {"cells_gap", 20},
       {"selectable", true},
       {"renderers",
        array_of({background_renderer(pair(0x790007, 0x171717), pair(0x4A0000, 0x040404))})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", dude_type_id}})}})},
       {"cells", array_of({icon, name})}});
}

Value food_dude_selector_nevermind_button() {
  // Has no "usable" entry, unlike FEED, because going back depends on neither cash nor a
  // selection.
  const Value button = struct_create(
      {{"name", "Nevermind Button"},
       {"size", array_of({0.5, 1})},
       {"priority", 1},
       {"renderers",
        array_of({button_background_renderer(), text_renderer(Value(loctext("button_nevermind")),
                                                              0.7, pair(0x790007, 0x171717))})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value(&nevermind)}})}});
  return strip_row("Nevermind Button", array_of({button}));
}

Value food_dude_selector_choose_button() {
  // A callback, so that the label changes as soon as a type is selected or the cash no longer
  // suffices; a colour computed here would keep the state from before any selection.
  const Value label_color = function_value([](const Value&, Args args) -> Value {
    const Value frame = args.size() > 0 ? args[0] : Value();
    if (static_cast<bool>(tl_button_is_usable(frame["id"]))) return pair(0x790007, 0x171717);
    return rgb(0xB7A69D);
  });
  const Value feed_button = struct_create(
      {{"name", "Choose Button"},
       {"size", array_of({0.4, 1})},
       {"priority", 1},
       {"renderers", array_of({button_background_renderer(),
                               text_renderer(Value(loctext("food_dude_feed")), 0.7, label_color)})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_feed"},
                                 {"fail_sound", "sfx_ui_click"},
                                 {"usable", function_value(&feed_usable)},
                                 {"action", function_value(&feed)}})}});
  // Styled as a button but given no action, so it only shows the price. The text is fixed when the
  // row is built, while feed_usable and feed ask for the price themselves.
  const Value price = struct_create(
      {{"name", "Price"},
       {"size", array_of({0.4, 1})},
       {"priority", 1},
       {"renderers",
        array_of({background_renderer(pair(0x790007, 0x171717)),
                  text_renderer(Value(cash_to_text(food_dude_get_cost())), 0.7, rgb(0xF8E9D3))})},
       {"format", struct_create({{"type", "button"}})}});
  return strip_row("Choose Dude Button", array_of({feed_button, price}));
}

Value food_dude_selector_get_selected_dude_type() {
  const Value frame = tl_get_group_selected_frame("food_dude_dude_selection_group");
  // Nothing is selected yet, so there are no properties to read; feed_usable takes the undefined
  // result as not ready.
  if (frame.is_undefined()) return undefined;
  return frame["properties"]["variables"]["dude_type_id"];
}

}  // namespace skirmada

/*
 * Draws the food dude's meals, prices them and builds the popup in which the player picks one.
 * food_dude_spawn is the way in: it fills FOOD_DUDE_OPTIONS when that is empty and attaches a tree
 * of frames to the ranch area. From there control runs through callbacks stored in the frames:
 * selecting a card fills the tooltip slot, and the tooltip's button records the choice and opens
 * the selector. FOOD_DUDE_OPTIONS, FOOD_DUDE_OPTION_SELECTED and FOOD_CONSUMED carry the state
 * between these steps, so a popup can be closed and built again from them.
 */
#include "src/ranch/food_dude.h"

#include <cmath>
#include <string>

#include "engine/core/method.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/data/struct_fields.h"
#include "src/items/food/food.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/run/save_progress.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Must not exceed the number of food types, because food_dude_populate uses up one type per meal.
constexpr int kMealsOffered = 3;
constexpr double kMealShare = 0.4;

// An engine colour from #RRGGBB.
constexpr double rgb(int hex) {
  // Red lands in the lowest byte and blue in the highest, the reverse of the hex notation.
  // 0xE4A021 has red 228, green 160 and blue 33, which gives 228 + 256 * 160 + 65536 * 33 =
  // 2203876.
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The mode is read at the moment of the call. A colour passed to a frame as a plain number
// therefore stays as it was when the frame was built, while one computed inside a callback follows
// the mode.
double pair(int light, int dim) { return rgb(dark() ? dim : light); }
// Reads 0 while no TRELLANEFRAMES exists, so the animations below stand at their start instead of
// reading through a null pointer.
double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0; }
// Frame callbacks get their frame as the first argument; a call without arguments yields an empty
// value, which card_color checks for before it reads the id.
Value frame_of(Args args) { return args.size() > 0 ? args[0] : Value(); }

Value text_renderer(const Value& text, double scale, double color) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

// The meal card's background: gold while selected, else the popup colour of the moment.
Value card_color(const Value&, Args args) {
  const Value frame = frame_of(args);
  if (frame.is_struct_value() && tl_is_selected(frame["id"])) return rgb(0xE4A021);
  return pair(0xC5002C, 0x414141);
}

// The selected card's icon wobbles; the offset array is the card's own and is written in place.
Value card_icon_offset(const Value&, Args args) {
  // The array comes from the "offset" property that food_dude_selection_cell creates for each
  // card. Sharing one array between cards would let an unselected card reset the wobble of the
  // selected one.
  const Value frame = frame_of(args);
  const Value offset = frame["properties"]["offset"];
  const bool selected = tl_is_selected(frame["id"]);
  const double t = ui_seconds();
  // The two axes run at different speeds, about 4.2 and 3.5 seconds a swing, so the icon wanders
  // within 5 units of its place instead of sliding along one line. Unselected cards are set back
  // to 0, or they would freeze wherever the wobble left them.
  array_set(offset, 0, selected ? 5 * std::sin(1.5 * t) : 0.0);
  array_set(offset, 1, selected ? 5 * std::sin(1.8 * t) : 0.0);
  return offset;
}

Value card_icon_rotation(const Value&, Args args) {
  const Value frame = frame_of(args);
  if (!tl_is_selected(frame["id"])) return 0;
  const double t = ui_seconds();
  // The sum of two sines of unequal speed looks irregular and stays between -10 and 10.
  return 5 * std::sin(1.9 * t) + 5 * std::sin(2.7 * t);
}

}  // namespace

const StructType& FoodDudeOption::type_info() {
  // Built once, on the first call, so it is ready whenever the first record is constructed,
  // whatever the order in which globals are initialised. Other code reads these fields by name, as
  // in option["type"], so renaming a member here means changing those reads too.
  static const StructType t(
      "FoodDudeOption", nullptr,
      {ENGINE_FIELD(FoodDudeOption, type), ENGINE_FIELD(FoodDudeOption, secondary_stat)},
      struct_factory<FoodDudeOption>);
  return t;
}

FoodDudeOption::FoodDudeOption(const Value& food_type_id, const Value& secondary_stat_id)
    : Struct(type_info()) {
  type = food_type_id;
  secondary_stat = secondary_stat_id;
}

void init_food_dude_loctext() {
  // Comes before the setups so that the texts below are registered under this key.
  loctext_set_sort_key("food_dude");
  skd_loctext_setup("food_dude_header", "The Food Dude Arrives!",
                    "Header of the Food Dude's popup at the ranch.");
  skd_loctext_setup("food_dude_intro_1",
                    "WHOA, DUDE! You've got a lotta HUNGRY Zarav in this here Ranch! Look at 'em! "
                    "They're just SKIN AND BONES! And other stuff too, prob'ly. Hair... "
                    "Ligaments... Butts...",
                    "First paragraph of the Food Dude's introduction in his popup.");
  skd_loctext_setup("food_dude_intro_2",
                    "Anyways, if you've got cash, I can cook up a nice meal for one of your Dude "
                    "Types! It'll make 'em stronger for the rest of the Run!",
                    "Second paragraph of the Food Dude's introduction in his popup.");
  skd_loctext_setup("food_dude_intro_3", "I got a GREAT selection. What'll it be?",
                    "Third paragraph of the Food Dude's introduction, leading to his meals.");
  skd_loctext_setup("food_dude_favorite", "That one's my FAVORITE! Now... Who's gonna eat this?",
                    "What the Food Dude says once a meal is chosen, above the choice of the dude "
                    "type that eats it.");
  skd_loctext_setup("food_dude_feed", "FEED",
                    "Button that feeds the chosen meal to the chosen dude type.");
  // The name in braces must match the key that food_dude_right_cells hands to loctext_fill.
  skd_loctext_setup("food_dude_price", "Today's Price: {price}",
                    "Price line above the Food Dude's meals; {price} is the price in cash.");
  skd_loctext_setup("food_dude_hungry_zuvov", "Hungry Zarav",
                    "Label beside the dude types that have not eaten a meal yet.");
}

// Both the opening of the popup and the draw of meals depend on FOOD_CONSUMED, so setting it ends
// the visit for the round.
bool food_dude_can_spawn() { return round_has_food() && !static_cast<bool>(FOOD_CONSUMED); }

void food_dude_populate() {
  array_resize(FOOD_DUDE_OPTIONS, 0);
  if (static_cast<bool>(FOOD_CONSUMED)) return;
  // Drawn types are deleted from this list, so it has to be a copy; working on FOOD_TYPE_IDS
  // itself would shrink the game's list of foods with each visit.
  const Value types = array_clone_shallow(FOOD_TYPE_IDS);
  for (int i = 0; i < kMealsOffered; ++i) {
    const Value type = array_get_random(types);
    array_delete_element(types, type);
    // Stats are not removed after a draw, so two meals of one offer can share the same second
    // stat, unlike their types.
    const Value stat = array_get_random(FOOD_SECONDARY_STATS);
    array_push(FOOD_DUDE_OPTIONS, Value(struct_new<FoodDudeOption>(type, stat)));
  }
  // Saved right after the draw, so the saved run holds the meals that the player is about to see.
  save_progress();
}

// For example, a bonfire price of 52 gives 20.8, which becomes 21. The price is worked out anew on
// each call and follows the relic's price.
double food_dude_get_cost() { return std::ceil(relic_get_cost("bonfire") * kMealShare); }

void food_dude_spawn() {
  if (!food_dude_can_spawn()) return;
  // Drawn only when nothing is on offer, so closing and reopening the popup shows the same meals
  // and cannot be used to get new ones.
  if (array_empty(FOOD_DUDE_OPTIONS)) food_dude_populate();
  // An index of 0 or more means a meal was chosen but not yet fed, so the visit resumes at the
  // selector instead of the offer.
  if (FOOD_DUDE_OPTION_SELECTED >= Value(0)) {
    food_dude_spawn_dude_selector();
    return;
  }
  const double gap = 30, padding = 40;
  // Two shop sections, the gap between them and the padding on both sides. With a section width of
  // 500 that is 1000 + 30 + 80 = 1110.
  const double width = 2 * real(RANCH_SHOP_SECTION_WIDTH) + gap + 2 * padding;
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  sonavel_play(sound_fallback("sfx_ui_food_dude_show", "sfx_ui_merchant_show"));
  const Value portrait = struct_create(
      {{"name", "Portrait"},
       {"size", 200},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0.4, 0.4})},
       {"renderers", array_of({struct_create({{"sprite", ranch_food_dude_portrait()}})})}});
  const Value top_row = struct_create(
      {{"name", "Top Row"},
       {"size", array_of({0, -1})},
       {"cells_gap", gap},
       {"cells", array_of({struct_create(
                     {{"size", array_of({0, -1})},
                      {"template", header_frame(Value(loctext("food_dude_header")))}})})}});
  const double panel = pair(0x9D0D28, 0x272727);
  const Value left = struct_create(
      {{"name", "Left Panel"},
       {"size", array_of({0.45, height})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(panel)})},
       {"selection_group", true},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 10},
       {"cells",
        array_of({popup_dude_description_frame(Value(loctext("food_dude_intro_1")),
                                               Value(loctext("food_dude_intro_2")),
                                               Value(loctext("food_dude_intro_3"))),
                  popup_dude_dismiss_frame("food_dude_ui", "sfx_ui_food_dude_dismiss")})}});
  const Value right = struct_create({{"name", "Right Panel"},
                                     {"size", array_of({0, height})},
                                     {"padding", 20},
                                     {"renderers", array_of({background_renderer(panel)})},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"cells_type", "column"},
                                     {"cells_gap", 20},
                                     {"cells", food_dude_right_cells()}});
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, height})},
                                    {"cells_gap", gap},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  tl_attach("ranch_main_area",
            popup_dude_frame("food_dude_ui", array_of({width, -1}), padding, 80, gap, portrait,
                             array_of({top_row, body, food_dude_zuvov_preview_frame()})));
  // Has to follow tl_attach, since the card and the tooltip slot exist only once the popup is in
  // the tree. Selecting the first card runs its on_select_start, so the popup opens with a tooltip
  // already showing.
  tl_select("food_option_0");
}

Value food_dude_right_cells() {
  // Read once, so that the colours and the price text agree on the same number.
  const double cost = food_dude_get_cost();
  // Having exactly the price is enough. The result sets only the colours of the price box, and it
  // is fixed when the panel is built; the choose button does its own check against CASH.
  const bool affordable = CASH >= Value(cost);
  const Value price_box = struct_create(
      {{"padding", 20},
       {"size", array_of({0, -1})},
       {"renderers",
        array_of({background_renderer(affordable ? pair(0x9D0D28, 0x272727) : rgb(0x796769)),
                  text_renderer(Value(loctext_fill("food_dude_price",
                                                   struct_create({{"price", cash_to_text(cost)}}))),
                                0.7, affordable ? rgb(0xF8E9D3) : rgb(0xB7A69D))})}});
  const Value cards = array_create(0);
  const int64_t n = static_cast<int64_t>(array_length(FOOD_DUDE_OPTIONS));
  // The position in FOOD_DUDE_OPTIONS becomes the number in the card's id, so the first meal is
  // "food_option_0", the card that food_dude_spawn selects.
  for (int64_t i = 0; i < n; ++i) {
    array_push(cards, food_dude_selection_cell(FOOD_DUDE_OPTIONS.at(i), Value(i)));
  }
  const Value strip = horizontal_filigree_frame(1, pair(0x4A0000, 0x040404));
  struct_set(strip, "priority", -1);
  const Value meal_row = struct_create({{"id", "food_selection_row"},
                                        {"size", array_of({0, -1})},
                                        {"selection_group", true},
                                        {"cells_type", "row"},
                                        {"cells_gap", 20},
                                        {"cells_alignment", array_of({1, 1})},
                                        {"attachments", array_of({strip})},
                                        {"cells", cards}});
  const Value column =
      struct_create({{"size", array_of({0, -1})},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(pair(0x790007, 0x171717))})},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells", array_of({struct_create({{"size", array_of({0, -1})},
                                                        {"cells_gap", 20},
                                                        {"cells", array_of({price_box})}}),
                                         meal_row})}});
  // Starts empty and sits beside the column. food_dude_spawn_tooltip finds it by this id and
  // replaces its children each time another card is selected.
  const Value slot = struct_create({{"id", "food_tooltip_container"}, {"size", array_of({0, 0})}});
  return array_of({column, slot});
}

Value food_dude_selection_cell(const Value& option, const Value& index) {
  // The card carries the option record itself, not its index. The record passes from here to the
  // tooltip and on to its choose button, which looks it up in FOOD_DUDE_OPTIONS to get the index
  // back.
  return struct_create(
      {{"id", "food_option_" + engine::string(index)},
       {"size", array_of({0.25, 150})},
       {"padding", 0.1},
       {"selectable", true},
       {"format", struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}})},
       {"properties", struct_create({{"offset", array_of({0, 0})}, {"food_option", option}})},
       {"renderers",
        array_of({background_renderer(function_value(&card_color), pair(0x4A0000, 0x040404)),
                  struct_create({{"sprite", food_type_get_icon(option["type"])},
                                 {"offset", function_value(&card_icon_offset)},
                                 {"rotation", function_value(&card_icon_rotation)}})})},
       {"on_select_start", function_value([](const Value&, Args args) -> Value {
          food_dude_spawn_tooltip(frame_of(args)["properties"]["food_option"]);
          return Value();
        })}});
}

Value food_dude_zuvov_preview_frame() {
  // food_dude_spawn puts the result straight into the popup's list of cells, so undefined there
  // stands for no row.
  if (struct_is_empty(FOOD)) return undefined;
  const double filigree = pair(0x790007, 0x171717);
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({array_of({0, 20}), 0})},
       {"renderers",
        array_of({struct_create(
            {{"text", function_value([](const Value&, Args) -> Value {
                return Value(loctext("food_dude_hungry_zuvov"));
              })},
             {"font", function_value([](const Value&, Args) -> Value { return FONT_HEADER; })},
             {"scale", FONT_HEADER_BASE_SCALE * 0.75},
             {"color", rgb(0xF8E9D3)},
             {"alignment", array_of({1, 1})}})})}});
  const Value cells =
      array_of({struct_create({{"size", array_of({0, 49})},
                               {"padding", array_of({array_of({0, 10}), 0})},
                               {"renderers", array_of({left_filigree_renderer(filigree, true)})}}),
                label});
  const int64_t n = static_cast<int64_t>(array_length(ROSTER_ORDER));
  for (int64_t i = 0; i < n; ++i) {
    const Value type = ROSTER_ORDER.at(i);
    // Together with the next test this is the same filter as in food_dude_selector_dude_cells.
    // Keep the two in step, or the row will show types that the selector does not offer.
    if (type == Value("basic")) continue;
    if (dude_type_has_consumed_food(type)) continue;
    array_push(cells, run_summary_dude_frame(type, RUN_SUMMARY_ICON_SIZE * 0.9));
  }
  // Pushed after the loop so that the right ornament closes the row however many types were added,
  // even none.
  array_push(cells,
             struct_create({{"size", array_of({0, 49})},
                            {"padding", array_of({array_of({10, 0}), 0})},
                            {"renderers", array_of({right_filigree_renderer(filigree, true)})}}));
  return struct_create({{"padding", array_of({20, 10})},
                        {"size", array_of({1, -1})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 10},
                        {"renderers", array_of({background_renderer(pair(0x9D0D28, 0x272727))})},
                        {"cells", cells}});
}

}  // namespace skirmada

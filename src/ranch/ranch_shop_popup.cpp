/*
 * Assembles the merchant's popup as nested struct definitions and hands the whole tree to
 * tl_attach in one step. The stock in RANCH_SHOP_ITEMS is read while the tree is being built, so
 * it has to be filled before ranch_shop_spawn runs. Afterwards two callbacks drive the popup: the
 * grid listens for "shop_reroll" and rebuilds its cells from the new stock, and the dismiss button
 * tears the tree down, saves and announces the closing. Frames are found again through their id
 * strings, so the ids used here must agree with those in the item cell and tooltip code.
 */
#include "src/ranch/ranch_shop_popup.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/input/onscreen/gamepad_focus.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_item_cell.h"
#include "src/ranch/ranch_shop_reroll.h"
#include "src/ranch/ranch_shop_tooltip.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/new_run_start.h"
#include "src/run/round_schedule.h"
#include "src/run/save_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kRoot = "ranch_shop_ui";
constexpr const char* kGrid = "ranch_shop_purchasable_items";
constexpr const char* kFirstItem = "ranch_shop_item_0";

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// Colours are packed with blue in the high byte and red in the low one: 2624925 is 40 x 65536 + 13
// x 256 + 157, that is RGB (157, 13, 40). The popup takes them as plain numbers while it is built,
// so a change of DARK_UI_MODE shows at the next opening.
double section_color() { return dark() ? 2565927 : 2624925; }
double dismiss_color() { return dark() ? 1513239 : 458873; }

// Must give the ids that the item cells carry, since grid_rebuild finds the fresh cells by them;
// index 0 has to equal kFirstItem.
std::string item_id(int64_t i) { return "ranch_shop_item_" + std::to_string(i); }

// Entries whose cell is undefined are skipped but keep their index. With three entries and no cell
// for the second, the grid holds items 0 and 2.
Value item_cells() {
  const Value cells = array_create(0);
  const Value stock = RANCH_SHOP_ITEMS;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(stock)); ++i) {
    const Value cell = ranch_shop_selectable_item_cell(i);
    if (!cell.is_undefined()) array_push(cells, cell);
  }
  return cells;
}

// Runs on "shop_reroll", which the restock emits after it has refilled RANCH_SHOP_ITEMS. Cells are
// added one by one rather than through item_cells, because the "click" animator is addressed by id
// and so needs its cell in the tree first.
Value grid_rebuild(const Value&, Args) {
  tl_destroy_cells(kGrid);
  const Value stock = RANCH_SHOP_ITEMS;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(stock)); ++i) {
    const Value cell = ranch_shop_selectable_item_cell(i);
    if (cell.is_undefined()) continue;
    tl_add_cell(kGrid, cell);
    tl_play_animator(Value(item_id(i)), "click");
  }
  // The old tooltip describes an entry of the former stock. It is cleared before the selection,
  // because the selected entry's tooltip goes into the same container and a later clear would
  // remove it.
  ranch_tooltip_clear();
  tl_select(kFirstItem);
  return Value();
}

// The run's first shop may not be left while its free Dude Juice waits.
bool free_juice_waiting() {
  // With ROUNDS_PER_SHOP at 3, weeks 1 to 3 count as the first shop and week 4 does not. If either
  // value is not a number the test is false, and the popup can be closed.
  const bool first_shop =
      WEEK.is_numeric() && ROUNDS_PER_SHOP.is_numeric() && WEEK <= ROUNDS_PER_SHOP;
  return first_shop && !static_cast<bool>(FREE_DUDE_JUICE_ACQUIRED);
}

// The refusal comes before any change, so a blocked press leaves the flag, the popup and the save
// as they were. The block ends once buying Dude Juice sets FREE_DUDE_JUICE_ACQUIRED.
Value dismiss(const Value&, Args) {
  if (free_juice_waiting()) {
    skd_infostream_spawn(Value(loctext("merchant_forgot_dude_juice")));
    return Value();
  }
  // Cleared first, so that whatever the save or the event sets off already reads the popup as
  // closed.
  RANCH_POPUP_SHOWING = false;
  sonavel_play("sfx_ui_merchant_hide");
  tl_destroy(kRoot);
  // Buying does not save by itself, so this call is what records purchases made since the last
  // restock.
  save_progress();
  tl_event_emit("ranch_popup_dismiss");
  return Value();
}

}  // namespace

Value ranch_shop_dismiss_frame() {
  const double color = dismiss_color();
  const Value button = popup_dude_dismiss_button(function_value(&dismiss));
  return struct_create({{"name", "Ranch Shop Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, color)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

Value ranch_shop_items_cells() {
  // The listener sits on the grid itself. A rebuild destroys the grid's cells and leaves the grid,
  // its callback and the two neighbouring rows in place.
  const Value grid = struct_create(
      {{"id", kGrid},
       {"size", array_of({1, 0})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells_alignment", array_of({1, 1})},
       {"callbacks", array_of({struct_create({{"event", "shop_reroll"},
                                              {"callback", function_value(&grid_rebuild)}})})},
       {"cells", item_cells()}});
  return array_of({ranch_shop_reroll_frame(), grid, ranch_shop_dismiss_frame()});
}

void ranch_shop_spawn() {
  // The second half matters because the tree is attached to "ranch_main_area"; the first keeps ids
  // unique, which every lookup by id here relies on.
  if (tl_exists(kRoot) || !tl_exists("ranch_main_area")) return;
  constexpr double column_gap = 40, padding = 40, row_gap = 40, columns = 2;
  // Two sections, the gap between them and the padding on both sides: a section width of 600 gives
  // 2 x 600 + 40 + 2 x 40 = 1320.
  const double width =
      columns * real(RANCH_SHOP_SECTION_WIDTH) + (columns - 1) * column_gap + 2 * padding;
  // A safe height of 1080 gives 518.4, and LARGE_UI_MODE counting as 1 adds 100. Both panels and
  // the row around them share this value, so they stay equally tall.
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + real(LARGE_UI_MODE) * 100;
  sonavel_play(sound_fallback("sfx_ui_merchant_show", "sfx_ui_purchase"));
  const double section = section_color();
  // Goes into the root's attachments, not its cells, so it is no member of the column formed by
  // the header and the main row.
  const Value portrait = struct_create(
      {{"name", "Shopkeeper Sprite"},
       {"size", 200},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0.4, 0.4})},
       {"renderers", array_of({struct_create({{"sprite", ranch_merchant_portrait()}})})}});
  const Value top_row = struct_create(
      {{"name", "Shop Top Row"},
       {"size", array_of({0, -1})},
       {"cells_gap", column_gap},
       {"cells", array_of({struct_create(
                     {{"size", array_of({0, -1})},
                      {"template", header_frame(Value(loctext("merchant_header")))}})})}});
  const Value left_panel = struct_create({{"id", "ranch_shop_left_panel"},
                                          {"size", array_of({0, height})},
                                          {"padding", 20},
                                          {"renderers", array_of({background_renderer(section)})},
                                          {"selection_group", true},
                                          {"cells_type", "column"},
                                          {"cells_alignment", array_of({1, 1})},
                                          {"cells_gap", 10},
                                          {"cells", ranch_shop_items_cells()}});
  // Starts without cells. The tooltip code empties and fills it by this id, so renaming it here
  // means renaming it there.
  const Value tooltip_container =
      struct_create({{"id", "ranch_shop_tooltip_container"},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(section)})},
                     {"size", array_of({0, height})},
                     {"cells_alignment", array_of({1, 0})}});
  const Value main_row = struct_create({{"name", "Shop Main Row"},
                                        {"size", array_of({1, height})},
                                        {"cells_gap", column_gap},
                                        {"cells_alignment", array_of({1, 0})},
                                        {"cells", array_of({left_panel, tooltip_container})}});
  const Value spawn_animator = popup_dude_spawn_animator();
  tl_attach(
      "ranch_main_area",
      struct_create(
          {{"id", kRoot},
           {"interactive", true},
           {"priority", 2},
           {"size", array_of({width, -1})},
           {"padding", padding},
           {"offset", array_of({0, 80})},
           {"cells_type", "column"},
           {"cells_gap", row_gap},
           {"cells_alignment", array_of({1, 1})},
           {"renderers", array_of({background_renderer(dark() ? 4276545 : 2883781,
                                                       dark() ? 263172 : 74, undefined, false)})},
           {"animators", array_of({spawn_animator})},
           {"attachments", array_of({portrait})},
           {"cells", array_of({top_row, main_row})}}));
  // Has to follow tl_attach: the id names a frame only once the tree is in place.
  tl_select(kFirstItem);
  gamepad_focus_start_on(Value(kFirstItem));
}

}  // namespace skirmada

/*
 * Builds the main menu's controls as frame definitions: nested structs of sizes, cells, renderers
 * and actions that the UI framework turns into frames. Presses lead to small plain functions that
 * change the room, start a run or open a window, and action_of wraps these into callable values.
 * The builders read shared globals such as WEEK, TIER, GAME_MODE and DARK_UI_MODE while they run,
 * so a definition keeps the state of that moment and has to be built again to show a change. Hover
 * colours are the exception: they are functions that look at the frame they are given.
 */
#include "src/screens/mainmenu_buttons.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/io/os.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/draw_text_functions.h"
#include "src/meta/best_runs.h"
#include "src/meta/collection/collectible_color.h"
#include "src/meta/collection/stats_visualizer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/store_achievements.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/tiers.h"
#include "src/screens/credits.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/screens/mainmenu_follow_beg.h"
#include "src/screens/matchup_simulator.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_jumper.h"
#include "src/screens/summary_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// Captures the function pointer by value, so the action stays valid after the builder returns. It
// suits functions without arguments; an action that needs data, such as url_action, makes its own
// closure.
Value action_of(void (*run)()) {
  return function_value([run](const Value&, Args) {
    run();
    return Value();
  });
}

// The four large buttons differ only in id, label and action; everything about their look is fixed
// here. The label is looked up while building.
Value mainmenu_button(const char* id, const char* text_key, void (*run)()) {
  return button_skd_mainmenu(id, loctext(text_key), 130, 1, 2203876, action_of(run));
}

void go_to_best_runs() { room_goto(room_get_index("rm_best_runs")); }
void go_to_collections() { room_goto(room_get_index("rm_collections")); }

void continue_or_start() {
  CUSTOM_MATCHUP_MODE = false;
  play_game();
}

// Runs as the action of the confirmation's second button, so the box is still open and is
// dismissed before the new run starts.
void abandon_and_start() {
  CUSTOM_MATCHUP_MODE = false;
  skd_confirmation_dismiss();
  new_run_start();
}
void go_to_settings() { room_goto(room_get_index("rm_settings")); }
void go_to_achievements() { room_goto(room_get_index("rm_achievements")); }

void go_to_saves_manager() { room_goto(room_get_index("rm_saves_manager")); }
void go_to_tandry_login() { room_goto(room_get_index("rm_tandry_login")); }
void go_to_battle_sandbox() { room_goto(room_get_index("rm_custom_matchup")); }

// Cream while hovered, else gold.
Value icon_tint() {
  // The colour is a function so that it can follow the hover flag of the frame passed as first
  // argument; a call without arguments counts as not hovered.
  return function_value([](const Value&, Args a) {
    const bool hover = !a.empty() && static_cast<bool>(a[0]["hover"]);
    return Value(hover ? 13887992.0 : 2203876.0);
  });
}

// Writes into the definition it is given and returns that same one, not a copy, so pass a freshly
// built definition and not one that is used elsewhere.
Value named(const Value& def, const char* name) {
  struct_set(def, "name", name);
  return def;
}

Value url_action(const Value& url) {
  // The link is captured while the button is built; assigning a new link later leaves buttons that
  // already exist on the old one.
  return function_value([url](const Value&, Args) {
    url_open(engine::string(url));
    return Value();
  });
}

// The "!" badge: a cream ring around a dark core with a gold mark, drifting by up to 5 pixels
// and swaying by up to 20 degrees on the UI clock.
Value draw_alert_badge(const Value&, Args args) {
  if (args.empty()) return Value();
  const TrellaneBox* box = _mainmenu_drawn_edge(args[0]);
  if (!box) return Value();
  // Without a UI clock t is 0, every sine below is 0 too, and the badge rests upright at the
  // centre of its box.
  const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
  // The unequal rates 2 and 2.3 keep the two axes from moving in step, so the badge wanders
  // instead of sliding along one line. The two sway terms below use different rates for the same
  // reason.
  const double dx = 5 * std::sin(2 * t), dy = 5 * std::sin(2.3 * t);
  const double angle = 10 * std::sin(2.9 * t) + 10 * std::sin(5.6 * t);
  const double x = real(box->xcenter) + dx, y = real(box->ycenter) + dy;
  const double core = static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
  const double r = real(box->height) * 0.5;
  // The cream disc has to come first: the smaller dark disc covers its middle and leaves a ring
  // UI_GOLD_BORDER_WIDTH wide.
  draw_circle_color(x, y, r, 13887992, 13887992, false);
  draw_circle_color(x, y, r - real(UI_GOLD_BORDER_WIDTH), core, core, false);
  font_set(FONT_OUTLINE, 1, 1);
  // The mark is fitted into 80 percent of the box, so it grows and shrinks with the badge.
  const double s = text_get_scale_to_fit("!", real(box->width) * 0.8, real(box->height) * 0.8, 1);
  drawtext(x, y, "!", s, angle, 2203876, 1);
  return Value();
}

// Expects the clicked cell to carry properties.dude_type_id, which roster_cell puts there. TIER is
// read at the click, whereas the cell's colour was fixed when the panel was built.
void open_roster_cell_summary_of(const Value& self) {
  sonavel_play("sfx_ui_click");
  summary_frame_spawn(self["properties"]["dude_type_id"], TIER);
}

Value open_roster_cell_summary(const Value& self, Args) {
  open_roster_cell_summary_of(self);
  return Value();
}

// The roster cells of the run summary: kRosterCell pixels square, kRosterGap apart, in rows no
// higher together than kRosterRowsHeight (three rows of full-sized cells).
constexpr double kRosterCell = 170;
// The padding of a full-sized cell; roster_cell scales it down together with the cell.
constexpr double kRosterPadding = 14;
constexpr double kRosterGap = 10;
// 3 * 170 + 2 * 10 = 530 pixels.
constexpr double kRosterRowsHeight = 3 * kRosterCell + 2 * kRosterGap;

// How the roster cells are laid: their size and the most cells in a line.
struct RosterGrid {
  double cell;
  // An upper limit, as the last line may hold fewer. In the one-line case it equals the number of
  // types.
  size_t columns;
};

// A line of n cells has n - 1 gaps: three cells of 170 take 510 + 20 = 530. Zero is handled apart
// because count is unsigned and count - 1 would wrap to a huge number. roster_grid also uses this
// for the height of a stack of lines, which follows the same sum.
double roster_line_length(size_t count, double cell) {
  return count == 0 ? 0 : count * cell + (count - 1) * kRosterGap;
}

// The cells at full size in one line while it leaves the spacers room (room is the width the
// cells may take, the spacers' share not counted); otherwise the largest cells that fit the
// width in lines no higher together than kRosterRowsHeight, the lines as even as their count
// allows. A roster too large for that gets the smallest cells in as many lines as it needs.
RosterGrid roster_grid(size_t count, double room) {
  // The comparison is strict, so at least a little width is left over for the spacers.
  if (roster_line_length(count, kRosterCell) < room) return {kRosterCell, count};
  constexpr double kSmallest = 40;
  // Sizes are tried from large to small in steps of one pixel, so the first one that passes is the
  // largest that fits.
  for (double cell = kRosterCell; cell >= kSmallest; --cell) {
    // Starting at 1 keeps the division below valid and gives a cell wider than the room a line of
    // its own.
    size_t columns = 1;
    while (roster_line_length(columns + 1, cell) < room) ++columns;
    // Rounds up, so a partly filled last line counts as a line.
    const size_t rows = (count + columns - 1) / columns;
    // At the smallest size the height limit is waived, which ends the search with an answer. The
    // equality test is exact because the size goes down from 170 in whole steps.
    if (cell == kSmallest || roster_line_length(rows, cell) <= kRosterRowsHeight) {
      // Spreads the types over the lines again. With 11 types and a room of 1000, five cells of
      // 170 take 890 and six would take 1070, so there are 3 lines; (11 + 2) / 3 gives 4 columns,
      // and the lines hold 4, 4 and 3 instead of 5, 5 and 1.
      return {cell, (count + rows - 1) / rows};
    }
  }
  return {kSmallest, 1};
}

// The width the mode icon frame takes in the roster row: its sprite as wide as it is at 90 pixels
// high, with 20 pixels on either side; none when the mode has no icon.
double mode_icon_frame_width(const Value& icon) {
  if (icon == Value(-1) || !sprite_exists(icon)) return 0;
  const double h = sprite_get_height(icon);
  // Has to match the frame built by mode() below, which is 90 high with a side padding of 20. A
  // sprite of 180 x 120 gives 180 * 90 / 120 + 40 = 175. A sprite without height counts as zero
  // wide, which avoids dividing by zero.
  return (h > 0 ? sprite_get_width(icon) * 90 / h : 0) + 2 * 20;
}

}  // namespace

// Works from the outside in: first the width that the icons, paddings and gaps leave, then the
// grid that fits into it, and only then the cells, since their size and padding depend on that
// grid.
Value mainmenu_current_run_summary_slug() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value panel_fill = dark ? 2565927 : 2624925;  // #272727, #9D0D28
  const Value panel_border = dark ? 263172 : 74;      // #040404, #4A0000
  const Value row_fill = dark ? 1513239 : 458873;     // #171717, #790007
  // Each end gets a definition of its own: the framework gives every parsed definition its
  // frame, so one definition placed twice would stand only once.
  const Value mode_icon = gamemode_get_icon(GAME_MODE);
  // Without an icon this answers an empty Value, and the width sum below reckons with no icon and
  // no gap for it.
  auto mode = [&mode_icon]() -> Value {
    if (mode_icon == Value(-1)) return Value();
    return struct_create({{"size", array_of({-1, 90})},
                          {"padding", array_of({20, 0})},
                          {"renderers", struct_create({{"sprite", mode_icon}})}});
  };
  auto spacer = [] { return struct_create({{"size", array_of({0, 10})}}); };
  std::vector<Value> types;
  const Value roster = ROSTER_ORDER;
  // The array test sits in the loop condition, so a roster that is not an array gives a panel
  // without type cells.
  for (size_t i = 0; roster.is_array() && i < array_length(roster); ++i) {
    const Value type = roster.at(static_cast<int64_t>(i));
    if (type != Value("basic")) types.push_back(type);
  }
  // The row's inner width less the mode icons and the gaps around the spacers: what the roster
  // cells may take while the two spacers keep some room.
  const bool icons = mode_icon != Value(-1);
  // One pair of 20 is the padding of the outer panel, the other that of the row; change them
  // together with the "padding" entries of the definitions below.
  const double row_inner = real(MAINMENU_BUTTON_WIDTH) - 2 * 20 - 2 * 20;
  // With icons the row reads icon, spacer, roster, spacer, icon, which makes four gaps outside the
  // roster; without them two remain. The gaps between the roster's own cells are counted in
  // roster_line_length.
  const double room =
      row_inner - 2 * mode_icon_frame_width(mode_icon) - (icons ? 4 : 2) * kRosterGap;
  const RosterGrid grid = roster_grid(types.size(), room);
  // Captures by reference, which is fine because it is called only while this function runs.
  // Padding follows the cell size: a cell of 85 pixels gets 14 * 85 / 170 = 7.
  auto roster_cell = [&](const Value& type) {
    return struct_create(
        {{"size", grid.cell},
         {"padding", kRosterPadding * grid.cell / kRosterCell},
         {"interactive", true},
         {"on_click", function_value(&open_roster_cell_summary)},
         {"properties", struct_create({{"dude_type_id", type}})},
         {"renderers",
          array_of({background_renderer(collectible_get_interior_color(type, TIER), panel_border),
                    struct_create({{"sprite", dude_type_get_icon(type)}})})}});
  };
  const Value cells = array_of({mode(), spacer()});
  // An empty roster takes this branch as well and adds nothing, so the loop below is not entered
  // with a step of 0 columns.
  if (grid.columns >= types.size()) {
    for (const Value& type : types) array_push(cells, roster_cell(type));
  } else {
    // Too many types for one line: centred lines of cells between the spacers.
    const Value lines = array_create(0);
    // Steps through the types one line at a time: 11 types in 4 columns start lines at 0, 4 and 8,
    // and the inner bound on types.size() cuts the last line to 3.
    for (size_t first = 0; first < types.size(); first += grid.columns) {
      const Value line_cells = array_create(0);
      for (size_t i = first; i < types.size() && i < first + grid.columns; ++i) {
        array_push(line_cells, roster_cell(types[i]));
      }
      array_push(lines, struct_create({{"size", array_of({-1, -1})},
                                       {"cells_gap", kRosterGap},
                                       {"cells", line_cells}}));
    }
    // The lines go in as one column cell, so the row has the same number of outer cells and gaps
    // as the width sum assumed.
    array_push(cells, struct_create({{"name", "Mainmenu Run Summary Roster"},
                                     {"size", array_of({-1, -1})},
                                     {"cells_type", "column"},
                                     {"cells_alignment", array_of({1, 1})},
                                     {"cells_gap", kRosterGap},
                                     {"cells", lines}}));
  }
  array_push(cells, spacer());
  array_push(cells, mode());
  const Value row = struct_create({{"size", array_of({1, -1})},
                                   {"padding", 20},
                                   {"renderers", array_of({background_renderer(row_fill)})},
                                   {"cells_alignment", array_of({1, 1})},
                                   {"cells_gap", kRosterGap},
                                   {"cells", cells}});
  // WEEK is the number shown as the round.
  const Value header = header_with_filigree_backing(
      Value(loctext_fill("round_number", struct_create({{"round_number", WEEK}}))), 1, 2203876,
      13887992, row_fill, panel_fill, undefined, tier_get_icon(TIER));
  return struct_create(
      {{"name", "Mainmenu Run Summary"},
       {"size", array_of({MAINMENU_BUTTON_WIDTH, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(panel_fill, panel_border, undefined, false)})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"cells", array_of({header, row})}});
}

Value button_mainmenu_play() {
  // Only the label depends on WEEK; the action is the same for both.
  const char* key = WEEK <= Value(1) ? "button_new_run" : "button_continue_run";
  return mainmenu_button("button_play", key, &continue_or_start);
}

void mainmenu_new_run_choice() {
  // This test comes first, so a player with a high enough best round gets the modal even while a
  // run is in progress, without the question below.
  if (BEST_RUN >= Value(NEW_RUN_MODAL_BEST_ROUND)) {
    CUSTOM_MATCHUP_MODE = false;
    new_run_modal_spawn();
  } else if (WEEK <= Value(1)) {
    CUSTOM_MATCHUP_MODE = false;
    new_run_start();
  } else {
    // CUSTOM_MATCHUP_MODE is left alone here: abandon_and_start clears it if the player confirms,
    // and backing out changes nothing. The first button is given no action of its own.
    spawn_skd_confirmation(
        loctext("confirmation_new_run_header"), loctext("confirmation_new_run_message"), undefined,
        array_of(
            {Value(struct_new<SKDConfirmationButton>(loctext("button_nevermind"))),
             Value(struct_new<SKDConfirmationButton>(loctext("button_scrap_it_new_run"), undefined,
                                                     action_of(&abandon_and_start)))}));
  }
}

Value button_mainmenu_new() {
  return mainmenu_button("button_new", "button_new_run", &mainmenu_new_run_choice);
}

Value button_main_menu_best_runs() {
  // The struct test has to come first, as names are counted only on a struct. An empty record
  // hides the button just as a missing one does.
  if (!BEST_RUNS.is_struct_value() || struct_names_count(BEST_RUNS) == 0) return undefined;
  return mainmenu_button("button_best_runs", "best_runs_header", &go_to_best_runs);
}

Value button_mainmenu_collections() {
  return mainmenu_button("button_collections", "collectibles_my_collection_header",
                         &go_to_collections);
}

Value mainmenu_icon_button(const Value& sprite, const Value& action, const Value& dark_in,
                           const Value& alert_in) {
  // Undefined is tested before the cast, so a left-out argument counts as false without being
  // converted.
  const bool dark = !dark_in.is_undefined() && static_cast<bool>(dark_in);
  const bool alert = !alert_in.is_undefined() && static_cast<bool>(alert_in);
  const bool dark_mode = static_cast<bool>(DARK_UI_MODE);
  const Value fill = dark ? (dark_mode ? 1513239 : 458873) : (dark_mode ? 4276545 : 2883781);
  // Without an alert this is an empty Value that still goes into the attachments list below. The
  // badge's look and motion come from draw_alert_badge, which draws around the centre of this
  // frame's own box.
  const Value badge =
      alert ? struct_create({{"name", "Alert"},
                             {"size", array_of({0.5, 0.5})},
                             {"offset", array_of({30, 30})},
                             {"anchor", array_of({0, 0})},
                             {"origin", array_of({0.5, 0.5})},
                             {"attachment_box", "edge"},
                             {"renderers", array_of({ui_kit_custom_renderer(struct_create({}),
                                                                            &draw_alert_badge)})}})
            : Value();
  return struct_create(
      {{"size", 150 * real(UI_SCALE_RATIO)},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})},
       {"renderers", array_of({background_renderer(fill, 2203876),
                               struct_create({{"sprite", sprite}, {"color", icon_tint()}})})},
       {"priority", alert ? 1 : 0},
       {"attachments", array_of({badge})}});
}

Value button_mainmenu_saves_manager() {
  // The sign-in state and the need for a badge are read here once; the button keeps both until it
  // is built again.
  const Value sprite =
      asset_get_index(tandry_is_logged_in() ? "sp_ui_saves_signed_in" : "sp_ui_saves_guest");
  return named(mainmenu_icon_button(sprite, action_of(&go_to_saves_manager), undefined,
                                    user_needs_to_view_cloud_ui()),
               "Mainmenu Saves Button");
}

Value button_mainmenu_tandry() {
  // Leaving early also means that the label below reads TANDRY_CURRENT_USER only while someone is
  // signed in.
  if (!tandry_is_logged_in()) return undefined;
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"text", "@" + engine::string(TANDRY_CURRENT_USER)},
                                              {"font", FONT_OUTLINE},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"color", function_value([](const Value&, Args a) {
                                                 const bool hover =
                                                     !a.empty() && static_cast<bool>(a[0]["hover"]);
                                                 return Value(hover ? 16776960.0 : 13887992.0);
                                               })}})})}});
  const Value logo = struct_create(
      {{"size", 100},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_tandry_logo")}})})}});
  return struct_create({{"name", "Mainmenu Account Button"},
                        {"size", array_of({-1, -1})},
                        {"format", struct_create({{"type", "button"},
                                                  {"sound", "sfx_ui_click"},
                                                  {"action", action_of(&go_to_tandry_login)}})},
                        {"cells_gap", 10},
                        {"cells", array_of({label, logo})}});
}

Value _mainmenu_icon_buttons_row() {
  const Value icons = struct_create(
      {{"name", "Mainmenu Icon Buttons"},
       {"size", array_of({-1, -1})},
       {"cells_gap", 10},
       {"cells", array_of({named(mainmenu_icon_button(asset_get_index("sp_ui_settings"),
                                                      action_of(&go_to_settings)),
                                 "Mainmenu Settings Button"),
                           button_mainmenu_saves_manager(),
                           named(mainmenu_icon_button(asset_get_index("sp_ui_chart"),
                                                      action_of(&stats_visualizer_spawn)),
                                 "Mainmenu Chart Button"),
                           named(mainmenu_icon_button(asset_get_index("sp_ui_community_chat"),
                                                      url_action(MAINMENU_COMMUNITY_CHAT_LINK)),
                                 "Mainmenu Community Chat Button"),
                           named(mainmenu_icon_button(asset_get_index("sp_ui_community_forum"),
                                                      url_action(MAINMENU_COMMUNITY_FORUM_LINK)),
                                 "Mainmenu Community Forum Button"),
                           named(mainmenu_icon_button(asset_get_index("sp_ui_achievements"),
                                                      action_of(&platform_achievements_view_open)),
                                 "Mainmenu Platform Achievements Button")})}});
  // Stays an empty Value outside developer mode and is placed in the column's cells as such, just
  // like the undefined that button_mainmenu_tandry answers when nobody is signed in.
  Value developer;
  if (static_cast<bool>(DEVELOPER_MODE)) {
    // The third argument of these buttons picks the darker fill, which sets them apart from the
    // row of ordinary icons.
    developer = struct_create(
        {{"name", "Mainmenu Developer Buttons"},
         {"size", array_of({-1, -1})},
         {"cells_gap", 10},
         {"cells",
          array_of({named(mainmenu_icon_button(asset_get_index("sp_ui_matchup_simulator"),
                                               action_of(&matchup_simulator_spawn_selector), true),
                          "Mainmenu Matchup Simulator Button"),
                    named(mainmenu_icon_button(asset_get_index("sp_ui_battle_sandbox"),
                                               action_of(&go_to_battle_sandbox), true),
                          "Mainmenu Battle Sandbox Button"),
                    named(mainmenu_icon_button(asset_get_index("sp_ui_round_jumper"),
                                               action_of(&round_jumper_spawn), true),
                          "Mainmenu Round Jumper Button"),
                    named(mainmenu_icon_button(asset_get_index("sp_ui_achievements_room"),
                                               action_of(&go_to_achievements), true),
                          "Mainmenu Achievements Button")})}});
  }
  return struct_create(
      {{"name", "Mainmenu Corner Column"},
       {"size", array_of({0, -1})},
       {"origin", array_of({1, 1})},
       {"anchor", array_of({1, 1})},
       {"cells_alignment", array_of({2, 2})},
       {"cells_gap", 20},
       {"cells_type", "column"},
       {"cells", array_of({mainmenu_follow_beg(), button_mainmenu_tandry(), developer, icons})}});
}

// The label is a function, so its text is looked up when it is called, while the colour is chosen
// once from DARK_UI_MODE when the button is built.
Value button_credits() {
  return button_with_filigree_backing(
      function_value([](const Value&, Args) { return Value(loctext("button_credits")); }),
      static_cast<bool>(DARK_UI_MODE) ? 263172 : 74, action_of(&credits_spawn), false, 0, 1);
}

}  // namespace skirmada

/*
 * Builds the new-run popup as nested struct definitions and hands them to the UI tree.
 * new_run_modal_spawn either starts a run at once or opens the modal with an empty right panel and
 * then selects the "classic" selector. Selecting a selector runs its on_select_start, which calls
 * _new_run_frame_populate_body to refill the right panel, ending in a choose button for the same
 * mode. The mode travels as the "game_mode" variable of each selector and button, and the
 * callbacks read it back from the frame. The parts find each other by id, so the modal has to be
 * in the tree before anything is selected or refilled.
 */
#include "src/screens/new_run_ui.h"

#include <cstdint>
#include <limits>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/meta/best_runs.h"
#include "src/run/daily_challenge.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"
#include "src/run/new_run_start.h"
#include "src/run/rematch_mode.h"
#include "src/run/tier_selection.h"
#include "src/screens/mainmenu.h"
#include "src/screens/summary_frame.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine's colours hold blue in the high byte: bgr(0xRRGGBB) is the colour #RRGGBB.
constexpr double bgr(uint32_t rgb) {
  // Swaps the red and blue bytes and leaves green in place: 0xE4A021 becomes 0x21A0E4.
  return static_cast<double>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}
// Takes both colours as plain RRGGBB and converts them itself, so a value already passed through
// bgr would have its red and blue swapped back. The theme is read at the call, so a definition
// keeps the colours of the mode it was built in.
double themed(uint32_t dark, uint32_t light) {
  return static_cast<bool>(DARK_UI_MODE) ? bgr(dark) : bgr(light);
}
// Held as RRGGBB; each use has to go through bgr first.
constexpr uint32_t kCream = 0xF8E9D3, kGold = 0xE4A021;

Value fn(NativeFunction f) { return function_value(std::move(f)); }

// The definitions below write the mode under "format", while this reads it under "properties", so
// it suits a frame handed to a callback and not a raw definition.
Value selector_variables_mode(const Value& frame) {
  return frame["properties"]["variables"]["game_mode"];
}

Value choose_action(const Value&, Args args) {
  const Value frame = args.empty() ? Value() : args[0];
  const Value mode = selector_variables_mode(frame);
  // The tier choice comes before the test for "custom", so when it can spawn it takes every mode.
  // The two branches after it therefore pass tier 1 themselves.
  if (tier_selection_modal_can_spawn()) {
    tier_selection_modal_spawn(mode);
  } else if (mode == Value("custom")) {
    ensemble_mode_spawn_selector(1);
  } else {
    new_run_prompt(mode, 1);
  }
  return undefined;
}

}  // namespace

void init_new_run_loctext() {
  // Set before the text is set up, and not restored afterwards.
  LOCTEXT->sort_key_default = "new_runs_popup";
  skd_loctext_setup("gamemode_locked_popup", "Unlock this mode by discovering more Collectibles!",
                    "This popup message appears if you try to play a game mode you haven't "
                    "unlocked yet.");
}

// Serves both as the selector's id and as the target of the tl_select call on opening, so the two
// cannot drift apart: "classic" gives "new_run_selector_classic".
std::string new_run_selector_tlid(const Value& game_mode) {
  return "new_run_selector_" + engine::string(game_mode);
}

Value new_run_ui_dude_types_frame(const Value& ids, const Value& interactive_arg,
                                  const Value& cell_size_arg, const Value& background_arg) {
  // Only undefined picks the default, so an explicit false is kept; the selectors pass false, the
  // right panel passes true.
  const bool interactive = interactive_arg.is_undefined() || static_cast<bool>(interactive_arg);
  const Value cell_size = cell_size_arg.is_undefined() ? Value(170) : cell_size_arg;
  const Value background =
      background_arg.is_undefined() ? Value(themed(0x272727, 0x9D0D28)) : background_arg;
  const double cell_color = themed(0x040404, 0x4A0000);
  const Value cells = array_create(0);
  // Anything but an array counts as no ids, and the row then takes its empty form.
  const int64_t n = ids.is_array() ? static_cast<int64_t>(array_length(ids)) : 0;
  for (int64_t i = 0; i < n; ++i) {
    const Value id = ids.at(i);
    // Stays undefined in a row that is not interactive, so its cells have no click handler.
    Value on_click;
    if (interactive) {
      // Bound to the cell; its argument is the cursor that clicked.
      on_click = fn([](const Value& self, Args) {
        summary_frame_spawn(self["properties"]["dude_type_id"], 1);
        return Value();
      });
    }
    // Each cell carries its id in its own properties. That lets the handler capture nothing and
    // look up the type from the clicked cell, which also works for duplicate ids.
    array_push(cells,
               struct_create(
                   {{"size", cell_size},
                    {"padding", 0.08},
                    {"properties", struct_create({{"dude_type_id", id}})},
                    {"interactive", interactive},
                    {"on_click", on_click},
                    {"renderers",
                     array_of({background_renderer(cell_color, cell_color, undefined, interactive),
                               struct_create({{"sprite", dude_type_get_icon(id)}})})}}));
  }
  // Without ids the row stays its background with its padding: a frame fitted to no content at
  // all would keep no height.
  constexpr double padding = 10;
  // An empty row gets 2 * 10 = 20, its two paddings alone; otherwise -1 fits the height to the
  // cells.
  const Value height = n == 0 ? Value(2 * padding) : Value(-1);
  return struct_create({{"size", array_of({1, height})},
                        {"renderers", array_of({background_renderer(background)})},
                        {"padding", padding},
                        {"cells_gap", 10},
                        {"cells_type", "row"},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", cells}});
}

Value new_run_selector_frame(const Value& mode) {
  const Value icon = struct_create(
      {{"size", 90}, {"renderers", struct_create({{"sprite", gamemode_get_icon(mode)}})}});
  // These two modes show no roster. Height 0 lets them split what is left of the panel's height,
  // while the roster modes use -1 and take just what their header and icon row need.
  const bool shares = mode == Value("custom") || mode == Value("classic");
  const double filigree = themed(0x272727, 0x9D0D28);
  // The width follows the text but stops at 0.7 of the header, which leaves room for the icons and
  // filigree beside a long name. The height has no limit.
  const Value name =
      struct_create({{"size", array_of({-1, -1})},
                     {"size_max", array_of({0.7, std::numeric_limits<double>::infinity()})},
                     {"renderers", struct_create({{"text", gamemode_get_name(mode)},
                                                  {"color", bgr(kCream)},
                                                  {"font", FONT_HEADER},
                                                  {"scale", 0.85},
                                                  {"alignment", array_of({1, 1})}})}});
  const Value header =
      struct_create({{"size", array_of({1, -1})},
                     {"cells_gap", 20},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells", array_of({left_filigree_frame(filigree, false), icon, name, icon,
                                         right_filigree_frame(filigree, false)})}});
  // The const covers the handle and not the array behind it: the pushes below still add to the
  // cells placed in the struct at the end.
  const Value cells = array_of({header});
  // The roster is read when the selector is built, so a later change to it shows only after a
  // rebuild.
  if (mode == Value("rematch")) {
    array_push(cells, new_run_ui_dude_types_frame(REMATCH_DUDE_TYPES, false, 130));
  } else if (mode == Value("daily_challenge")) {
    array_push(cells, new_run_ui_dude_types_frame(daily_challenge_get_roster(), false, 130));
  }
  return struct_create(
      {{"id", new_run_selector_tlid(mode)},
       {"size", array_of({1, shares ? 0 : -1})},
       {"padding", 30},
       {"selectable", true},
       {"renderers",
        array_of({background_renderer(themed(0x171717, 0x790007), themed(0x040404, 0x4A0000))})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"game_mode", mode}})}})},
       {"on_select_start", fn([](const Value& self, Args a) {
          // The frame comes from the first argument, or from self when there is no argument or it
          // is not a struct.
          const Value frame = a.empty() ? self : a[0];
          _new_run_frame_populate_body(
              selector_variables_mode(frame.is_struct_value() ? frame : self));
          return Value();
        })},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", cells}});
}

Value new_run_ui_selectors_cells() {
  const Value out = array_of({new_run_selector_frame("classic"), new_run_selector_frame("custom"),
                              new_run_selector_frame("daily_challenge")});
  // The type is tested first, so the length is asked only of an array.
  const bool rematch = REMATCH_DUDE_TYPES.is_array() && array_length(REMATCH_DUDE_TYPES) > 0;
  // The result has four entries either way; without a rematch roster the last one is undefined,
  // and whoever walks the cells has to allow for that.
  array_push(out, rematch ? new_run_selector_frame("rematch") : Value());
  return out;
}

Value button_new_run_choose(const Value& mode_arg) {
  const Value mode = mode_arg.is_undefined() ? Value("classic") : mode_arg;
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", "sfx_ui_click"},
                     {"fail_sound", "sfx_ui_click"},
                     {"variables", struct_create({{"game_mode", mode}})},
                     {"action", fn(&choose_action)},
                     {"usable", fn([](const Value&, Args a) {
                        // Only "custom" can be refused, and only while
                        // ensemble_mode_is_available() is false. Every other mode, and a call
                        // without a frame, answers true.
                        const Value m = a.empty() ? Value() : selector_variables_mode(a[0]);
                        return Value(m == Value("custom") ? ensemble_mode_is_available() : true);
                      })},
                     {"fail_action", fn([](const Value&, Args) {
                        // The text and the "custom" icon can be fixed here because no other mode
                        // is ever refused above. A second lockable mode would need its own icon.
                        skd_infostream_spawn(loctext("gamemode_locked_popup"), undefined,
                                             gamemode_get_icon("custom"));
                        return Value();
                      })}});
  return struct_create(
      {{"name", "Game Mode Choose Button"},
       {"priority", 1},
       {"size", array_of({1, -1})},
       {"padding", array_of({60, 20})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", loctext("button_choose")},
                                              {"scale", real(FONT_HEADER_BASE_SCALE) * 0.9},
                                              {"color", themed(0x040404, 0x4A0000)},
                                              {"alignment", array_of({1, 1})}})})}});
}

void _new_run_frame_populate_body(const Value& mode) {
  // The old cells go first; without this each selection would add another header, description and
  // button to those already there.
  tl_destroy_cells("new_run_ui_right");
  // Stays undefined for modes without a roster and still takes its place between header and
  // description below.
  Value row;
  const double row_color = themed(0x171717, 0x790007);
  if (mode == Value("rematch")) {
    // The colour is passed because the row's default background equals the fill of the panel
    // behind it, so the row would not stand out.
    row = new_run_ui_dude_types_frame(REMATCH_DUDE_TYPES, true, 200, row_color);
  } else if (mode == Value("daily_challenge")) {
    row = new_run_ui_dude_types_frame(daily_challenge_get_roster(), true, 200, row_color);
  }
  const Value header = header_with_filigree_backing(
      gamemode_get_name(mode), 1, bgr(kGold), bgr(kCream), themed(0x171717, 0x790007),
      themed(0x272727, 0x9D0D28), 1, gamemode_get_icon(mode));
  // Size 0 in both directions takes the space the other cells leave, which pushes the choose
  // button to the bottom of the panel.
  const Value description = struct_create(
      {{"name", "Description Frame"},
       {"size", array_of({0, 0})},
       {"padding", 30},
       {"renderers", array_of({background_renderer(themed(0x040404, 0x4A0000)),
                               struct_create({{"text", gamemode_get_description(mode)},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 0})},
                                              {"font", FONT_HEADER},
                                              {"scale", 0.75},
                                              {"color", bgr(kGold)}})})}});
  tl_add_cells("new_run_ui_right",
               array_of({header, row, description, button_new_run_choose(mode)}));
}

void new_run_modal_spawn() {
  // Counted before the early return, so runs started without the modal are included.
  NEW_RUN_MODAL_SPAWNS += 1;
  // A best round of 17 starts a run at once, 18 opens the modal. A BEST_RUN that is not numeric
  // opens it too.
  if (BEST_RUN.is_numeric() && real(BEST_RUN) < NEW_RUN_MODAL_BEST_ROUND) {
    new_run_start();
    return;
  }
  // The two panels: a column of the given width, the full height, on the panel fill.
  const auto panel = [](const char* id, double width, double vertical_alignment,
                        const Value& cells) {
    return struct_create(
        {{"id", id},
         {"size", array_of({width, 0})},
         {"padding", 30},
         {"renderers", array_of({background_renderer(themed(0x272727, 0x9D0D28))})},
         {"cells_alignment", array_of({1, vertical_alignment})},
         {"cells_type", "column"},
         {"cells_gap", 20},
         {"cells", cells}});
  };
  // The left panel is fixed at 1200 and the right one, at width 0, takes the rest: 2900 less two
  // paddings of 70 is 2760, less 1200 and the gap of 30 leaves 1530.
  const Value left = panel("new_run_ui_left", 1200, 0, new_run_ui_selectors_cells());
  struct_set(left, "selection_group", true);
  // Left empty on purpose: the selection at the end of this method fills it.
  const Value right = panel("new_run_ui_right", 0, 1, array_create(0));
  // The fixed height of 1100 keeps the modal the same size whichever mode's description is shown.
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, 1100})},
                                    {"cells_gap", 30},
                                    {"cells", array_of({left, right})}});
  const Value title = header_with_filigree_backing(
      loctext("button_new_run"), 1, themed(0x171717, 0x790007), bgr(kCream),
      themed(0x171717, 0x790007), themed(0x414141, 0xC5002C));
  const Value modal = struct_create(
      {{"id", "new_run_modal"},
       {"size", array_of({2900, -1})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"priority", 3},
       {"interactive", true},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"fields", "scale"},
                                              {"seconds", 0.6},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"padding", 70},
       {"renderers", array_of({background_renderer(themed(0x414141, 0xC5002C),
                                                   themed(0x040404, 0x4A0000), undefined, false)})},
       {"cells_gap", 40},
       {"cells_type", "column"},
       {"cells", array_of({title, body})}});
  popup_tooltip_spawn(modal);
  // Has to follow the spawn, since it looks the selector up by id and its on_select_start fills
  // the right panel, which must exist by then.
  tl_select(new_run_selector_tlid("classic"));
}

}  // namespace skirmada

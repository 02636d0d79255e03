/*
 * Builds the best-runs screen as one frame tree and refills its body whenever another tier is
 * chosen. Creating the room object spawns the tree with an empty body; selecting a tab then writes
 * its tier to the root frame's properties, and the body is rebuilt from that property. The frames
 * find each other by id through the interface lookups, so the tree has to be parsed before a tab
 * can be selected or the body filled. Runs come from the ordered store by tier, and the slugs and
 * empty places are made by the slug builders.
 */
#include "src/screens/best_runs_ui.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/best_runs.h"
#include "src/run/tiers.h"
#include "src/screens/best_runs_colors.h"
#include "src/screens/best_runs_slug.h"
#include "src/screens/best_runs_slug_cells.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;
using namespace best_runs_colors;

namespace {

Value fn(NativeFunction f) { return function_value(std::move(f)); }

// Callbacks may receive their frame as the first argument or only as self; the argument wins when
// there is one.
Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// The last tier: the length of TIER_INFO minus 1.
int64_t last_tier() {
  // With a length of 6 the last tier is 5, since index 0 gets no tab. Without the table the result
  // is 0, and the loops over tiers that start at 1 or 2 do not run.
  return TIER_INFO.is_array() ? static_cast<int64_t>(array_length(TIER_INFO)) - 1 : 0;
}

// A tier outside the store, or an entry that is no list, counts as a tier without runs. Callers
// can therefore take the length of the result without a check.
Value tier_runs(int64_t tier) {
  if (!BEST_RUNS_ORDERED.is_array() || tier < 0 ||
      tier >= static_cast<int64_t>(array_length(BEST_RUNS_ORDERED))) {
    return array_create(0);
  }
  const Value list = BEST_RUNS_ORDERED.at(tier);
  return list.is_array() ? list : array_create(0);
}

// The one place that forms the id of a tab. The tab is created under it and later looked up by it
// when the screen opens, so both have to go through here.
std::string tab_id(const Value& tier) { return "best_runs_tier_button_" + engine::string(tier); }

// Runs when a tab becomes selected. The new tier must be stored before the body is rebuilt,
// because the rebuild takes the tier from the root frame and not from an argument. Selecting the
// tier already on show returns early and spares the rebuild.
Value select_tab(const Value& self, Args a) {
  const Value tab = frame_arg(self, a);
  const Value root = tl_get_frame("best_runs");
  if (!root.is_struct_value()) return undefined;
  const Value tier = tab["properties"]["variables"]["tier"];
  if (root["properties"]["tier"] == tier) return undefined;
  struct_set(root["properties"], "tier", tier);
  best_runs_ui_populate_body();
  return undefined;
}

// Keeps the root filling the screen after a change of resolution. The hover regions are refreshed
// last, once size and position are both set, so that they follow the new layout.
Value resize(const Value&, Args) {
  tl_set_size("best_runs", gui_width_mod(), GUIHEIGHT);
  tl_set_position("best_runs", GUI_XCENTER, GUI_YCENTER);
  tl_refresh_hover_regions();
  return undefined;
}

}  // namespace

Value o_best_runs_register() { return object_register<o_best_runs>("o_best_runs"); }
Value o_best_runs_object() { return object_of<o_best_runs>(); }

void o_best_runs::on_create() {
  spawn_colorfade(c_black, 1, 0, 0.5);
  skd_cursor_spawn();
  best_runs_ui_spawn();
}

void o_best_runs::on_room_end() { best_runs_ui_despawn(); }

Value _best_runs_version_tooltip_frame(const Value& scale_arg) {
  // One factor scales width, padding and text together, so the lines keep their proportions in the
  // hover version (1) and in the larger one opened by a click. At 1 the frame is 1000 wide with a
  // padding of 30 and 20.
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  return struct_create(
      {{"size", array_of({1000 * scale, -1})},
       {"padding", array_of({30 * scale, 20 * scale})},
       {"renderers", array_of({background_renderer(muted(), panel(), undefined, false),
                               struct_create({{"text", loctext("best_runs_version_explanation")},
                                              {"font", FONT_HEADER},
                                              {"scale", real(TOOLTIP_TEXT_SCALE) * scale},
                                              {"color", kCream},
                                              {"alignment", array_of({0, 1})},
                                              {"multi_line", true}})})}});
}

Value best_runs_version_separator_frame(const Value& version) {
  const Value line = header_with_filigree_backing(version, 1, strip(), kCream, strip(), panel());
  struct_set(line, "interactive", true);
  // The hover tooltip is tied to the id of this line. It is not part of the screen's tree, which
  // is why the root despawns it when destroyed.
  struct_set(line, "on_hover_start", fn([](const Value& self, Args) {
               mouseover_tooltip_spawn(_best_runs_version_tooltip_frame(1), array_of({-1, -1}),
                                       self["id"]);
               return Value();
             }));
  struct_set(line, "on_click", fn([](const Value&, Args) {
               popup_tooltip_spawn(_best_runs_version_tooltip_frame(ZOOMED_TOOLTIP_SCALE),
                                   array_of({-1, -1}));
               return Value();
             }));
  return line;
}

Value best_runs_ui_tier_button(const Value& tier) {
  const Value icon = struct_create(
      {{"size", 90}, {"renderers", struct_create({{"sprite", tier_get_icon(tier)}})}});
  // The text colour is a function, not a fixed value, because it depends on whether the tab is
  // selected, and that changes while the tab exists.
  const Value text = struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", struct_create({{"text", loctext_fill("tier_number",
                                                          struct_create({{"tier_number", tier}}))},
                                    {"font", FONT_HEADER},
                                    {"alignment", array_of({1, 1})},
                                    {"scale", real(FONT_HEADER_BASE_SCALE) * 0.8},
                                    {"color", fn([](const Value& self, Args a) -> Value {
                                       // The text's tab is its parent.
                                       const Value frame = frame_arg(self, a);
                                       const Value tab = frame["parent"];
                                       // A text whose parent is not a frame struct counts as
                                       // unselected and takes the muted colour.
                                       const bool selected = tab.is_struct_value() &&
                                                             static_cast<bool>(tab["selected"]);
                                       return selected ? panel() : muted();
                                     })}})}});
  // The tier travels in the button's variables, where the selection callback reads it back. The
  // same icon definition stands on both sides of the text.
  return struct_create({{"id", tab_id(tier)},
                        {"size", array_of({0, -1})},
                        {"padding", 20},
                        {"format", struct_create({{"type", "button"},
                                                  {"sound", "sfx_ui_click"},
                                                  {"variables", struct_create({{"tier", tier}})}})},
                        {"selectable", true},
                        {"on_select_start", fn(&select_tab)},
                        {"renderers", array_of({button_selectable_background_renderer()})},
                        {"cells_gap", 10},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({icon, text, icon})}});
}

Value best_runs_ui_tiers_row() {
  bool shown = false;
  // Looks for one run in tier 2 or above and stops at the first hit. Runs in tier 1 alone give no
  // row, as there would be nothing to switch to. With runs in tiers 1 and 3 the row appears and
  // also holds a tab for the empty tier 2.
  for (int64_t t = 2; t <= last_tier() && !shown; ++t) shown = !array_empty(tier_runs(t));
  if (!shown) return undefined;
  const Value tabs = array_create(0);
  for (int64_t t = 1; t <= last_tier(); ++t) array_push(tabs, best_runs_ui_tier_button(t));
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 20},
                        {"selection_group", true},
                        {"renderers", array_of({background_renderer(strip())})},
                        {"cells_gap", 20},
                        {"cells", tabs}});
}

void best_runs_ui_populate_body() {
  const Value root = tl_get_frame("best_runs");
  const Value shown = root.is_struct_value() ? root["properties"]["tier"] : Value(0);
  // Anything that is no number above 1 falls back to tier 1, including the initial 0 and a missing
  // root frame.
  const int64_t tier = shown.is_numeric() && real(shown) > 1 ? shown.integer() : 1;
  // The old cells go first; the calls below only append, so without this the former tier's slugs
  // would stay above the new ones.
  tl_destroy_cells("best_runs_body");
  const Value runs = tier_runs(tier);
  std::string current;
  for (size_t i = 0; i < array_length(runs); ++i) {
    const Value run = runs.at(static_cast<int64_t>(i));
    const std::string version = engine::string(struct_get(run, "version_string"));
    // The first run only sets the version and gets no line above it. After that each run is
    // compared with its predecessor alone: versions A, A, B, A give a line "B" before the third
    // run and a line "A" before the fourth.
    if (current.empty()) {
      current = version;
    } else if (version != current) {
      current = version;
      tl_add_cell("best_runs_body", best_runs_version_separator_frame(Value(version)));
    }
    tl_add_cell("best_runs_body", best_runs_run_slug(run));
  }
  // With 3 runs and a board size of 5, two empty places follow. Version lines do not count as
  // places, and a list longer than the board is shown whole with no empty place.
  for (double n = static_cast<double>(array_length(runs)); n < real(NUM_BEST_RUNS_TO_SAVE); ++n) {
    tl_add_cell("best_runs_body", best_runs_slug_empty());
  }
}

void best_runs_ui_spawn() {
  const Value header = header_with_filigree_backing(loctext("best_runs_header"), 1, kGold, kCream,
                                                    panel(), panel(), 1.2);
  // The body starts without cells. It is filled by id, which works only after the tree has been
  // parsed below.
  const Value body = struct_create({{"id", "best_runs_body"},
                                    {"size", array_of({1, -1})},
                                    {"cells_type", "column"},
                                    {"cells_gap", 30},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_create(0)}});
  const Value container = struct_create(
      {{"id", "best_runs_container"},
       {"attachment_box", "edge"},
       {"size", array_of({RESOLUTION_SAFE_WIDTH * 0.7 + 40, 1})},
       {"padding", 60},
       {"renderers", array_of({struct_create({{"color", panel()}, {"box", "edge"}})})},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells_alignment", array_of({1, 0})},
       {"cells", array_of({header, best_runs_ui_tiers_row(), body})}});
  // The `tier` property starts at 0, a value no tab carries, so the first selection always differs
  // from it and fills the body.
  tl_parse(struct_create(
      {{"id", "best_runs"},
       {"size", array_of({gui_width_mod(), GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", 60},
       {"properties", struct_create({{"tier", 0}})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "resolution_change"}, {"persistent", true}, {"callback", fn(&resize)}})})},
       {"renderers", array_of({struct_create({{"draw", fn([](const Value&, Args) {
                                                 draw_fullscreen_color(1, screen_fill(), true);
                                                 return Value();
                                               })}})})},
       {"on_destroy", fn([](const Value&, Args) {
          mouseover_tooltip_despawn();
          return Value();
        })},
       {"attachments", array_of({button_skd_back(), container})}}));
  // Selecting the tab fills the body through its selection callback, so the body is filled
  // directly only when that tab does not exist. This happens when the tier row was left out or
  // when TIER lies outside the tabs, for example at 0.
  const std::string tab = tab_id(TIER);
  if (tl_exists(Value(tab))) {
    tl_select(Value(tab));
  } else {
    best_runs_ui_populate_body();
  }
}

void best_runs_ui_despawn() { tl_destroy("best_runs"); }

}  // namespace skirmada

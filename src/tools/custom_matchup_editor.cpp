// The custom matchup editor's room object and screen, its slider popup, and its left panel of
// dude and relic squares.

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/meta/collection/collection_layout.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_kit.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace custom_matchup_kit;

// Wraps a plain function as an engine function value. The caller's self and arguments are dropped
// and undefined is returned, so it suits only handlers that need neither, such as the left panel's
// on_create.
Value fn(void (*f)()) {
  return function_value([f](const Value&, Args) {
    f();
    return Value();
  });
}

// Slider popups share this one id, which is how opening one replaces the last and how dismissing
// it or leaving the room can destroy it without holding a handle.
const char* kSliderPopup = "custom_matchup_slider_popup";

// The dude type of a dude square (its properties), or undefined.
Value dude_type_of(const Value& frame) {
  if (!frame.is_struct_value()) return Value();
  const Value props = frame["properties"];
  return props.is_struct_value() ? props["dude_type_id"] : Value();
}

// Tests that the type has a key in the battle's zuvov map, not how large its count is, so an entry
// stored as 0 would still count as present. A missing battle, a missing map or a type that is not
// a string gives false.
bool in_battle(const Value& dude_type_id) {
  const Value zuvov = CUSTOM_MATCHUP.is_struct_value() ? CUSTOM_MATCHUP["zuvov"] : Value();
  return zuvov.is_struct_value() && dude_type_id.is_string() &&
         struct_exists(zuvov, dude_type_id.str());
}

// Ends a dude count edit: saves, refreshes the estimates and tells the panels.
void dude_count_committed() {
  custom_matchup_save();
  custom_matchup_refresh_difficulty();
  // The event goes last so that listeners which redraw from the battle's estimates, such as the
  // list of current enemies, run after the refresh.
  tl_event_emit("custom_matchup_change");
}

}  // namespace

// --- The room's object and the screen ------------------------------------------------------------

Value o_custom_matchup_register() { return object_register<o_custom_matchup>("o_custom_matchup"); }
Value o_custom_matchup_object() { return object_of<o_custom_matchup>(); }

void o_custom_matchup::on_create() {
  custom_matchup_ui_spawn();
  skd_cursor_spawn();
}

void o_custom_matchup::on_room_end() { custom_matchup_ui_despawn(); }

// Builds the screen as one tree and parses it at the end, once the body's three panels have been
// made by their own builders. Colours passed as plain values, like the card colour here, are read
// once at this point and do not follow a later change of DARK_UI_MODE.
void custom_matchup_ui_spawn() {
  const Value body = struct_create(
      {{"name", "Main Body"},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 0})},
       {"size", array_of({0, 0})},
       {"cells", array_of({custom_matchup_left_panel(), custom_matchup_enemies_frame(),
                           custom_matchup_summary_frame()})}});
  tl_parse(struct_create({{"id", "custom_matchup_ui"},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"padding", 40},
                          {"cells_alignment", array_of({1, 0})},
                          {"size", array_of({GUIWIDTH, GUIHEIGHT})},
                          {"position", array_of({GUI_XCENTER, 0})},
                          {"origin", array_of({0.5, 0})},
                          {"attachments", array_of({button_skd_back()})},
                          {"renderers", array_of({background_renderer(card_color())})},
                          {"cells", array_of({body})}}));
}

void custom_matchup_ui_despawn() {
  // The popup is parsed as a tree of its own, not as a cell of the editor, so destroying the
  // editor's root does not cover it and it needs its own call.
  tl_destroy(kSliderPopup);
  tl_destroy("custom_matchup_ui");
}

// --- The slider popup -------------------------------------------------------------------------

void custom_matchup_spawn_slider_popup(const Value& anchor, const Value& sprite,
                                       const Value& minimum, const Value& maximum,
                                       const Value& precision_in, const Value& doubling_percentage,
                                       const Value& variables, const Value& value_update,
                                       const Value& on_change, const Value& on_end,
                                       const Value& clear_action) {
  // An undefined precision falls back to 1. The doubling percentage has no such default: its key
  // is left out of the format altogether when undefined.
  const Value precision = precision_in.is_undefined() ? Value(1) : precision_in;
  // Clears a popup left open by another square first, since the new one is parsed under the same
  // id.
  tl_destroy(kSliderPopup);
  sonavel_play("sfx_ui_hover");
  const Value edge = tl_get_frame(anchor)["edge"];
  const double right = real(edge["right"]);
  // A square whose right edge is at or past the GUI's centre gets its popup on the left, others on
  // the right. With a centre of 960, a square spanning 1200 to 1290 puts the 800 wide popup's
  // right edge at 1200, so it covers 400 to 1200; a square spanning 100 to 190 gets a popup from
  // 190 to 990.
  const bool to_left = right >= real(GUI_XCENTER);
  const Value position =
      to_left ? array_of({edge["left"], edge["ycenter"]}) : array_of({right, edge["ycenter"]});
  // The format carries the caller's handlers unchanged: value_update supplies the count to show,
  // on_change takes the new count as its first argument, and on_end closes the edit. Nothing here
  // writes to the battle, so storing the count is the caller's job.
  Value format = struct_create({{"type", "slider"},
                                {"line_color", kCream},
                                {"line_width", 10},
                                {"value_update", value_update},
                                {"precision", precision},
                                {"min_value", minimum},
                                {"max_value", maximum},
                                {"interval", 1},
                                {"sprite", sprite},
                                {"sprite_color", 0xFFFFFF},
                                {"variables", variable_clone(variables)},
                                {"on_start", function_value([](const Value&, Args) {
                                   sonavel_play(asset_get_index("snd_button_click"), 1, 1.1);
                                   return Value();
                                 })},
                                {"on_end", on_end},
                                {"on_change", on_change}});
  if (!doubling_percentage.is_undefined()) format.set("doubling_percentage", doubling_percentage);
  const Value slider =
      struct_create({{"name", "Count Slider"}, {"size", array_of({0, 1})}, {"format", format}});
  const Value clear = struct_create(
      {{"size", array_of({-1, 1})},
       {"format", struct_create({{"type", "button"},
                                 {"variables", variable_clone(variables)},
                                 {"action", clear_action}})},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index("sp_ui_exit")},
                                 {"color", function_value([](const Value& self, Args a) {
                                    const Value frame = frame_arg(self, a);
                                    const bool hover = frame.is_struct_value() &&
                                                       static_cast<bool>(frame["hover"]);
                                    return Value(hover ? kCream : deep_color());
                                  })}})})}});
  // The origin mirrors the side chosen above: 1 pins the popup's right edge to the square's left
  // edge, 0 pins its left edge to the square's right edge. Changing one without the other would
  // lay the popup over the square.
  const Value popup = struct_create(
      {{"id", kSliderPopup},
       {"size", array_of({800, CUSTOM_MATCHUP_ICON_SIZE})},
       {"origin", to_left ? array_of({1, 0.5}) : array_of({0, 0.5})},
       {"position", position},
       {"priority", 1},
       {"interactive", true},
       {"takeover", true},
       {"on_destroy", function_value([](const Value&, Args) {
          sonavel_play("sfx_ui_click");
          return Value();
        })},
       {"on_step", function_value([](const Value&, Args) {
          // A press while the cursor is over no frame closes the popup. A press on a frame, the
          // popup's own slider included, leaves it open here.
          if (tl_cursor_pressed() && tl_cursor_get_trellane().is_undefined()) {
            custom_matchup_slider_dismiss();
          }
          return Value();
        })},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"seconds", 0.5},
                                              {"play_immediately", true},
                                              {"fields", "scale"}})})},
       {"padding", 10},
       {"properties", variable_clone(variables)},
       {"renderers", array_of({background_renderer(card_color(), deep_color(), undefined, false)})},
       {"cells_gap", 5},
       {"cells", array_create(0)}});
  array_push(popup["cells"], slider);
  array_push(popup["cells"], clear);
  tl_parse(popup);
}

void custom_matchup_slider_dismiss() { tl_destroy(kSliderPopup); }

// --- Dude squares -----------------------------------------------------------------------------

Value custom_matchup_dude_frame(const Value& dude_type_id, const Value& size) {
  // Passed as a function so that the fill is decided when the square is drawn rather than when it
  // is built: setting or clearing a count turns it gold or back without rebuilding the panel.
  const Value main = function_value([](const Value& self, Args a) {
    return Value(in_battle(dude_type_of(frame_arg(self, a))) ? kGold : deep_color());
  });
  // The counter is a frame of its own and its renderers are handed that frame, so it carries its
  // own copy of dude_type_id; without it dude_type_of would find nothing and the count would not
  // show.
  const Value counter = struct_create(
      {{"name", "Dude Counter Frame"},
       {"size", array_of({1, 0.4})},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers",
        array_of({struct_create({{"font", FONT_OUTLINE},
                                 {"scale", FONT_HEADER_BASE_SCALE.number() * 0.5},
                                 {"alignment", array_of({0, 1})},
                                 {"color", kCream},
                                 {"active", function_value([](const Value& self, Args a) {
                                    return Value(in_battle(dude_type_of(frame_arg(self, a))));
                                  })},
                                 {"text", function_value([](const Value& self, Args a) {
                                    return Value(engine::string(Value(custom_matchup_get_num_zuvov(
                                        dude_type_of(frame_arg(self, a))))));
                                  })}})})}});
  return struct_create(
      {{"size", size.is_undefined() ? Value(90) : size},
       {"padding", 0.1},
       {"spillover", true},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"animators", array_of({CUSTOM_MATCHUP_ANIMATOR})},
       {"interactive", true},
       {"on_click", function_value([](const Value& self, Args) {
          tl_play_animator(self["id"]);
          _custom_matchup_spawn_dude_input_window(self["id"]);
          return Value();
        })},
       {"renderers", array_of({background_renderer(main, deep_color()),
                               struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})},
       {"attachments", array_of({counter})}});
}

// Opens the count slider for the type stored on the square, from 0 to CUSTOM_MATCHUP_DUDES_MAX.
// The handlers capture the type by value because they run after this function has returned.
void _custom_matchup_spawn_dude_input_window(const Value& frame_id) {
  const Value type = dude_type_of(tl_get_frame(frame_id));
  custom_matchup_spawn_slider_popup(frame_id, dude_type_get_icon(type), 0, CUSTOM_MATCHUP_DUDES_MAX,
                                    1, undefined, struct_create({{"dude_type_id", type}}),
                                    function_value([type](const Value&, Args) {
                                      return Value(custom_matchup_get_num_zuvov(type));
                                    }),
                                    function_value([type](const Value&, Args a) {
                                      // Each change is written to the battle at once, so the
                                      // squares show the new count while the slider moves; saving
                                      // and estimating wait for on_end, which keeps that work out
                                      // of every small step.
                                      custom_matchup_set_dude_count(type, arg(a, 0));
                                      return Value();
                                    }),
                                    function_value([](const Value&, Args) {
                                      dude_count_committed();
                                      sonavel_play(asset_get_index("snd_mildpickup"), 1, 0.9);
                                      return Value();
                                    }),
                                    function_value([type](const Value&, Args) {
                                      // Clearing does not go through the slider's own handlers, so
                                      // it does the whole edit itself: set the count to 0, commit,
                                      // then close the popup.
                                      custom_matchup_set_dude_count(type, 0);
                                      dude_count_committed();
                                      custom_matchup_slider_dismiss();
                                      return Value();
                                    }));
}

// --- Left panel -------------------------------------------------------------------------------

Value custom_matchup_left_panel() {
  // The panel starts with no cells and is filled by its on_create. The filling looks the panel up
  // by id to add cells to it, so it can run only once the frame exists, not while this struct is
  // being built.
  return struct_create(
      {{"id", "custom_matchup_left_panel"},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"size", array_of({900, 0})},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"on_create", fn(&_custom_matchup_left_panel_populate)},
       {"cells", array_create(0)}});
}

// Walks the relics rather than the groups, so sections appear in the order in which RELIC_IDS
// first reaches each group. Relics that are unknown, hidden or in no group are passed over.
void _custom_matchup_left_panel_populate() {
  for (size_t i = 0; i < array_length(RELIC_IDS); ++i) {
    const Value id = RELIC_IDS.at(static_cast<int64_t>(i));
    const Value relic = relic_get(id);
    if (!relic.is_struct_value() || static_cast<bool>(relic["hidden"])) continue;
    const Value groups = relic["groups"];
    if (!groups.is_array() || array_length(groups) == 0) continue;
    const Value group = relic_group_get(groups.at(0));
    // A group of type 1 is a class group, which gets no section of its own here: it is drawn
    // inside the section of a group that lists it as a child.
    if (!group.is_struct_value() || group["type"] == Value(1)) continue;
    _custom_matchup_left_panel_spawn_section(id);
  }
  tl_add_cell("custom_matchup_left_panel",
              custom_matchup_dude_frame("basic", CUSTOM_MATCHUP_ICON_SIZE));
}

void _custom_matchup_left_panel_spawn_section(const Value& relic_id) {
  const Value groups = relic_get(relic_id)["groups"];
  if (!groups.is_array() || array_length(groups) == 0) return;
  const Value group_id = groups.at(0);
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return;
  const std::string section_id = "collection_group_" + engine::string(group_id);
  // Several relics can share a first group. The first of them builds the section, and for the
  // others its id already exists, so they end here; this also keeps the frame ids unique.
  if (tl_exists(Value(section_id))) return;
  const Value container_cells = array_create(0);
  const Value own = _custom_matchup_ui_group_relics(group_id);
  if (!own.is_undefined()) array_push(container_cells, own);
  const Value children = group["children"];
  bool divided = false;
  for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
    const Value child_id = children.at(static_cast<int64_t>(i));
    const Value child = relic_group_get(child_id);
    if (!child.is_struct_value() || !(child["type"] == Value(1))) continue;
    // The filigree divider goes in once, before the first class child, so a group without such
    // children gets none and one with three still gets one.
    if (!divided) {
      divided = true;
      array_push(container_cells,
                 struct_create({{"padding", array_of({0, 10})},
                                {"template", horizontal_filigree_frame(1, panel_color())}}));
    }
    const Value grid = _custom_matchup_ui_group_relics(child_id);
    if (!grid.is_undefined()) array_push(container_cells, grid);
  }
  const Value header =
      header_with_filigree_backing(Value(relic_group_get_name(group_id)), 1, panel_color(), kCream,
                                   panel_color(), section_color(), 0.6);
  const Value container = struct_create({{"id", engine::string(group_id) + "_container"},
                                         {"cells_type", "column"},
                                         {"cells_gap", 5},
                                         {"cells_alignment", array_of({1, 1})},
                                         {"size", array_of({1, -1})},
                                         {"cells", container_cells}});
  tl_add_cell("custom_matchup_left_panel",
              struct_create({{"id", section_id},
                             {"cells_type", "column"},
                             {"cells_gap", 5},
                             {"padding", 5},
                             {"size", array_of({1, -1})},
                             {"renderers", array_of({background_renderer(section_color())})},
                             {"cells", array_of({header, container})}}));
}

// Lays a group's relics out in rows and returns the block, or undefined when nothing is shown, so
// that the caller can skip it instead of adding an empty panel. For a class group the group's id
// doubles as the dude type id of the square at its head.
Value _custom_matchup_ui_group_relics(const Value& group_id) {
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return Value();
  const bool class_group = group["type"] == Value(1);
  const std::string id = engine::string(group_id);
  const Value rows = array_create(0);
  const Value ids = group["relic_ids"];
  Value row;
  int cells = 0;
  bool shown = false;
  for (size_t p = 0; ids.is_array() && p < array_length(ids); ++p) {
    const Value relic_id = ids.at(static_cast<int64_t>(p));
    const Value relic = relic_get(relic_id);
    if (relic.is_struct_value() && static_cast<bool>(relic["hidden"])) continue;
    // A row is opened only when a square needs it, so no empty row is left at the end. With 5 per
    // row, a class group of 6 visible relics gives the dude square and relics 0 to 3 in the first
    // row, and relics 4 and 5 in the second. The row ids use the index p, here 0 and 4, which
    // cannot repeat within a group.
    if (row.is_undefined() || cells >= real(COLLECTIONS_UI_RELICS_PER_ROW)) {
      row = struct_create({{"id", id + "_relics_row_" + std::to_string(p)},
                           {"cells_type", "row"},
                           {"cells_gap", 5},
                           {"cells_alignment", array_of({1, 1})},
                           {"size", array_of({1, -1})},
                           {"cells", array_create(0)}});
      array_push(rows, row);
      cells = 0;
    }
    shown = true;
    // The dude square takes up a place in the row like a relic, so it is counted too.
    if (p == 0 && class_group) {
      array_push(row["cells"], custom_matchup_dude_frame(group_id, CUSTOM_MATCHUP_ICON_SIZE));
      ++cells;
    }
    array_push(row["cells"], custom_matchup_ui_relic_frame(relic_id, CUSTOM_MATCHUP_ICON_SIZE));
    ++cells;
  }
  if (!shown) return Value();
  return struct_create({{"id", id + "_relics_container"},
                        {"cells_type", "column"},
                        {"cells_gap", 5},
                        {"padding", 5},
                        {"cells_alignment", array_of({1, 1})},
                        {"size", array_of({0, -1})},
                        {"renderers", array_of({background_renderer(panel_color())})},
                        {"cells", rows}});
}

}  // namespace skirmada

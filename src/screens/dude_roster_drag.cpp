/*
 * Lets a roster card be dragged to a new place. The start handler shows a small card as the
 * tooltip, dims the original and returns the drag variables; the list's step then lights the
 * gutter nearest to the cursor, and the end handler moves the type within ROSTER_ORDER. Gutter
 * indices count the gaps between cards, so gutter g lies just before the card at index g. The step
 * and the drop use the same gutter search and the same test for a move that changes nothing, and
 * the two must stay in agreement.
 */
#include "src/screens/dude_roster_drag.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/run/global_save.h"
#include "src/screens/dude_roster_card.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;

// Read at each call, so a frame built after a switch of the dark mode gets the right colour.
double deep_color() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }

Value hide(const Value&, Args args) {
  if (Trellane* frame = tl_frame(args[0])) frame->visible = false;
  return undefined;
}

Value gutter_step(const Value& self, Args) {
  // The drop handler does not hide the lit gutter; each gutter hides itself on the first step
  // without a drag.
  if (!tl_cursor_is_dragging()) self.set("visible", false);
  return undefined;
}

Value gutter_draw(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value edge = trellane_get_visual_box(frame["id"], "edge");
  if (!edge.is_struct_value()) return undefined;
  const double y = edge["ycenter"].number();
  // The line follows the gutter's visual edge box and is 7 thick, although the gutter itself is
  // only 2 high.
  draw_line_width_colour(edge["left"].number(), y, edge["right"].number(), y, 7, kCream, kCream);
  return undefined;
}

Value drag_card_step(const Value&, Args) {
  // Ties the tooltip to the drag itself, so the card also goes away when a drag stops without the
  // end handler having closed it.
  if (!tl_cursor_is_dragging()) mouseover_tooltip_despawn();
  return undefined;
}

// The gutter of "dude_list" nearest to the cursor, or undefined.
Value nearest_gutter(const Value& cursor) {
  return tl_get_nearest_tagged_cell_id("dude_list", "roster_drop_gutter", cursor["x"], cursor["y"]);
}

}  // namespace

// The half step puts a gutter's order between those of its neighbours: index 2 gets 1.5, between
// the cards of order 1 and 2. The whole index is kept next to it for the drop arithmetic.
Value dude_roster_drop_gutter(const Value& index) {
  return struct_create(
      {{"size", array_of({1, 2})},
       {"tags", array_of({"roster_drop_gutter"})},
       {"visible", false},
       {"properties", struct_create({{"order", index.number() - 0.5}, {"index", index}})},
       {"on_step", function_value(gutter_step)},
       {"renderers", array_of({struct_create({{"draw", function_value(gutter_draw)}})})}});
}

Value dude_roster_drag_frame(const Value& dude_type_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value type = dude_type_get(dude_type_id);
  const Value icon = struct_create(
      {{"size", 80},
       {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}});
  const Value name = struct_create(
      {{"name", "Dude Name"},
       {"size", array_of({-1, -1})},
       {"padding", array_of({20, 10})},
       {"renderers", array_of({background_renderer(deep_color()),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", Value(dude_type_get_name(dude_type_id))},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.5},
                                              {"color", type.is_struct_value() ? type.get("color")
                                                                               : Value(kCream)},
                                              {"alignment", array_of({0, 1})}})})}});
  return struct_create(
      {{"padding", 20},
       {"size", array_of({-1, -1})},
       {"cells_gap", 20},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, deep_color())})},
       {"on_step", function_value(drag_card_step)},
       {"cells", array_of({icon, name})}});
}

Value dude_roster_card_drag_start(const Value& self, Args) {
  const Value properties = self["properties"];
  const Value variables =
      struct_create({{"dude_type_id", properties["dude_type_id"]}, {"order", properties["order"]}});
  echo("Started dragging dude type:", properties["dude_type_id"]);
  sonavel_play("sfx_ui_click", 1.5);
  mouseover_tooltip_spawn(dude_roster_drag_frame(properties["dude_type_id"]));
  // Dims the card left behind in the list. The fixed id is what the end handler destroys the
  // overlay by, so it must be the same in both places.
  tl_attach(
      self["id"],
      struct_create({{"id", "drag_overlay"},
                     {"size", array_of({1, 1})},
                     {"priority", 2},
                     {"attachment_box", "edge"},
                     {"renderers",
                      array_of({struct_create(
                          {{"corners", UI_CORNERS}, {"color", deep_color()}, {"alpha", 0.6}})})}}));
  // These come back during the drag as the cursor's drag variables and at the drop as the end
  // handler's first argument.
  return variables;
}

Value dude_roster_list_step(const Value&, Args) {
  if (!tl_cursor_is_dragging()) return undefined;
  const Value variables = tl_cursor_get_drag_variables();
  // Another hoverable's tooltip crossed on the way (the cash tracker's) takes the one tooltip
  // place and closes when left: the drag card comes back for the rest of the drag.
  if (!tl_exists("mouseover_tooltip")) {
    mouseover_tooltip_spawn(dude_roster_drag_frame(variables["dude_type_id"]));
  }
  // All gutters are hidden before at most one is shown; otherwise those passed earlier would stay
  // lit. The early returns below therefore leave none visible.
  tl_tag_execute("roster_drop_gutter", function_value(hide));
  const Value gutter = nearest_gutter(tl_cursor_get_struct());
  if (gutter.is_undefined()) return undefined;
  const double p = array_get_index(ROSTER_ORDER, variables["dude_type_id"]);
  const double g = tl_get_property(gutter, "index").number();
  // The gutters on either side of the dragged card would put it back where it is: for index 2
  // these are gutters 2 and 3. Neither is lit.
  if (g == p || g == p + 1) return undefined;
  if (Trellane* frame = tl_frame(gutter)) frame->visible = true;
  return undefined;
}

Value dude_roster_card_drag_end(const Value&, Args args) {
  const Value variables = args.size() > 0 ? args[0] : Value();
  const Value cursor = args.size() > 1 ? args[1] : tl_cursor_get_struct();
  // The tooltip and overlay are removed before any of the returns below, so a drop that moves
  // nothing clears them too.
  mouseover_tooltip_despawn();
  tl_destroy("drag_overlay");
  const Value gutter = nearest_gutter(cursor);
  if (gutter.is_undefined()) return undefined;
  const Value type = variables["dude_type_id"];
  double g = tl_get_property(gutter, "index").number();
  const double p = array_get_index(ROSTER_ORDER, type);
  echo("Dropped dude type:", type, "on gutter index:", g);
  // A type that left the roster during the drag has no place to move from.
  if (p < 0) return undefined;
  if (g == p || g == p + 1) return undefined;
  // Taking the type out shifts everything behind it down by one. In A B C D, dropping A on gutter
  // 3 gives 2, and inserting into B C D at 2 makes B C A D. Upwards nothing shifts: D on gutter 1
  // makes A D B C.
  if (g > p) g -= 1;
  REORDERED_ROSTER = true;
  tl_destroy("dude_reordering_tutorial_frame");
  sonavel_play("sfx_ui_click", 0.7);
  // The order of these steps matters: the roster is changed first, then the stats are recalculated
  // from it, and only then is the event emitted, so that listeners such as the bonus lists rebuild
  // from the new state.
  array_delete_element(ROSTER_ORDER, type);
  array_insert(ROSTER_ORDER, g, type);
  zuvov_recalculate_stats();
  tl_event_emit("dude_type_rearrange");
  tl_play_animator(Value(_dude_ranch_frame_id(type)));
  return undefined;
}

}  // namespace skirmada

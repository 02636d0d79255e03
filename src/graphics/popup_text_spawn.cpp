/*
 * Builds a popup as a frame definition and hands it to tl_parse. From then on popup_step, the
 * frame's on_step, advances the timer in the frame's properties, moves the frame and finally
 * destroys it. The text and dot cells read their alpha from those same properties, so they fade
 * together.
 */
#include "src/graphics/popup_text_spawn.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/combat/hud_edge.h"
#include "src/graphics/easing_sf.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

namespace {

// Goes from the cell up to its parent frame, so it works only for direct children of a frame that
// carries an alpha property.
Value popup_alpha(const Value& cell) { return cell["parent"]["properties"]["alpha"]; }

Value popup_step(const Value& self, Args) {
  const Value id = self["id"];
  const Value props = self["properties"];
  // Without TRELLANEFRAMES no time passes, and the popup keeps its place and its timer.
  const double delta = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  struct_set(props, "timer", props["timer"] + Value(delta));
  const double progress = real(props["timer"]) / real(props["duration"]);
  // The value stays at 1 or above until progress 0.75, which is 0.525 s of the 0.7 s. After that
  // it falls: at progress 0.9 it is 0.4.
  struct_set(props, "alpha", 4 * (1 - progress));
  const double y = ease_out_cubic_sf(real(props["start_y"]), real(props["end_y"]), progress);
  tl_set_position(id, props["x"], y);
  if (props["timer"] >= props["duration"]) tl_destroy(id);
  return undefined;
}

Value dot_draw(const Value&, Args args) {
  const Value cell = args.empty() ? Value() : args[0];
  const HudEdge box = hud_visual_edge(cell);
  const double colour = real(cell["properties"]["color"]);
  const double width = box.right - box.left;
  draw_set_alpha(real(popup_alpha(cell)));
  // The circle fills the width of the box: edges at 100 and 120 give a centre of 110 and a radius
  // of 10. The same colour inside and outside makes it flat, with no gradient.
  draw_circle_colour(box.left + width / 2, box.ycenter, width / 2, colour, colour, false);
  // Draw alpha is shared, so a faded value left here would carry over into whatever is drawn next.
  draw_set_alpha(1);
  return undefined;
}

}  // namespace

void popup_text_spawn(const Value& x, const Value& y, const Value& text_in, const Value& colour,
                      const Value& scale_in, const Value& dot_in, const Value& downward_in) {
  const Value scale = scale_in.is_undefined() ? Value(1) : scale_in;
  const bool dot = !dot_in.is_undefined() && static_cast<bool>(dot_in);
  const bool downward = !downward_in.is_undefined() && static_cast<bool>(downward_in);
  const Value text = string(text_in);
  const Value text_cell = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", struct_create({{"font", FONT_HEADER},
                                    {"color", colour},
                                    {"text", text},
                                    {"scale", Value(0.35) * scale},
                                    {"alpha", function_value([](const Value&, Args a) {
                                       return a.empty() ? Value(1) : popup_alpha(a[0]);
                                     })}})}});
  // Stays undefined when no dot is asked for. The cells array below has two entries either way, so
  // tl_parse then receives undefined as the second.
  Value dot_cell;
  if (dot) {
    dot_cell = struct_create({{"size", Value(20) * scale},
                              {"properties", struct_create({{"color", colour}})},
                              {"renderers", struct_create({{"draw", function_value(dot_draw)}})}});
  }
  // end_y is y - 30, plus 60 when moving down: a start at 200 ends at 170 or 230. start_y and
  // end_y stay fixed, and popup_step works out the position from them anew each time, so no error
  // builds up.
  const Value definition = struct_create(
      {{"name", "Popup Number"},
       {"size", array_of({-1, -1})},
       {"tags", array_of({"popup_number"})},
       {"position", array_of({x, y})},
       {"priority", 2},
       {"properties", struct_create({{"timer", 0},
                                     {"duration", 0.7},
                                     {"alpha", 1},
                                     {"x", x},
                                     {"start_y", y},
                                     {"end_y", y - Value(30) + Value(60 * (downward ? 1 : 0))}})},
       {"on_step", function_value(popup_step)},
       {"cells_gap", Value(5) * scale},
       {"cells", array_of({text_cell, dot_cell})}});
  tl_parse(definition);
}

}  // namespace skirmada

/*
 * Registers three marker objects and spawns two of them, the circle and the line. A spawner
 * creates the instance, whose on_create fills in defaults, and then overwrites the fields with its
 * arguments. From then on the marker looks after itself in on_draw: it counts its timer down,
 * draws a black shape with the coloured one on top, and destroys itself once the timer is 0. As
 * the timer runs in the draw event, a marker that is not drawn does not age.
 */
#include "src/graphics/debug_markers.h"

#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

// Lower depths are drawn later, so this large negative one puts markers in front.
constexpr double kMarkerDepth = -1000000;

// Counts a positive timer down by the real frame time, never below 0.
void count_down(Value& timer) {
  // Stopping at exactly 0 matters: with 0.01 left and a frame of 0.016 s, a plain subtraction
  // would give -0.006, and a negative timer means for ever. Timers already negative are left
  // alone.
  if (timer > Value(0)) timer = std::max(0.0, real(timer - SECONDS_SINCE_UPDATE));
}

}  // namespace

Value o_circle_marker_register() {
  return object_register<o_circle_marker>(
      "o_circle_marker",
      {.depth = kMarkerDepth,
       .vars = {ENGINE_VAR(o_circle_marker, timer), ENGINE_VAR(o_circle_marker, color),
                ENGINE_VAR(o_circle_marker, radius)}});
}
Value o_marker_register() {
  return object_register<o_marker>(
      "o_marker", {.depth = kMarkerDepth,
                   .vars = {ENGINE_VAR(o_marker, timer), ENGINE_VAR(o_marker, color),
                            ENGINE_VAR(o_marker, radius)}});
}
Value o_line_marker_register() {
  return object_register<o_line_marker>(
      "o_line_marker", {.depth = kMarkerDepth,
                        .vars = {ENGINE_VAR(o_line_marker, timer), ENGINE_VAR(o_line_marker, color),
                                 ENGINE_VAR(o_line_marker, width), ENGINE_VAR(o_line_marker, x0),
                                 ENGINE_VAR(o_line_marker, y0), ENGINE_VAR(o_line_marker, x1),
                                 ENGINE_VAR(o_line_marker, y1)}});
}
Value o_circle_marker_object() { return object_of<o_circle_marker>(); }
Value o_marker_object() { return object_of<o_marker>(); }
Value o_line_marker_object() { return object_of<o_line_marker>(); }

void o_circle_marker::on_create() {
  // Stays for ever unless a spawner sets a timer afterwards.
  timer = -1;
  color = 16777215;
  radius = 100;
  depth = kMarkerDepth;
}

void o_circle_marker::on_draw() {
  count_down(timer);
  // The black disc goes first and is 4 wider in radius, so 104 under 100 leaves a rim of 4.
  draw_circle_colour(x, y, real(radius) + 4, 0, 0, false);
  draw_circle_colour(x, y, real(radius), real(color), real(color), false);
  // Tested after the drawing, so the frame in which the timer reaches 0 still shows the marker.
  if (timer == Value(0)) instance_destroy(id);
}

void o_marker::on_create() {
  timer = -1;
  color = 16777215;
  radius = 12;
  depth = kMarkerDepth;
}

void o_marker::on_draw() {
  count_down(timer);
  // The same scheme with a rim of 1: black radius 13 under 12 by default.
  draw_circle_colour(x, y, real(radius) + 1, 0, 0, false);
  draw_circle_colour(x, y, real(radius), real(color), real(color), false);
  if (timer == Value(0)) instance_destroy(id);
}

void o_line_marker::on_create() {
  timer = -1;
  color = 16777215;
  width = 12;
  // Both ends start at the instance's own position, a line without length until the ends are set.
  x0 = x;
  x1 = x;
  y0 = y;
  y1 = y;
  depth = kMarkerDepth;
}

void o_line_marker::on_draw() {
  count_down(timer);
  // The extra width of 2 shows as 1 on each side. The ends come from x0 to y1, not from x and y,
  // so moving the instance does not move the line.
  draw_line_width_colour(real(x0), real(y0), real(x1), real(y1), real(width) + 2, 0, 0);
  draw_line_width_colour(real(x0), real(y0), real(x1), real(y1), real(width), real(color),
                         real(color));
  if (timer == Value(0)) instance_destroy(id);
}

Value spawn_circle_marker(const Value& x, const Value& y, const Value& color, const Value& radius,
                          const Value& timer) {
  const Value marker = instance_create(x, y, o_circle_marker_object());
  // If no marker of this type is found under the id, the fields are skipped and the id is still
  // returned.
  if (auto* m = instance_get<o_circle_marker>(marker)) {
    m->color = color;
    m->radius = radius;
    // Only undefined turns into 1 second; an explicit 0 or negative timer is kept.
    m->timer = timer.is_undefined() ? Value(1) : timer;
  }
  return marker;
}

Value spawn_line_marker(const Value& x0, const Value& y0, const Value& x1, const Value& y1,
                        const Value& color, const Value& width) {
  const Value marker = instance_create(x0, y0, o_line_marker_object());
  if (auto* m = instance_get<o_line_marker>(marker)) {
    m->x0 = x0;
    m->y0 = y0;
    m->x1 = x1;
    m->y1 = y1;
    m->color = color;
    m->width = width;
  }
  return marker;
}

Value spawn_line_marker(const Value& x0, const Value& y0, const Value& x1, const Value& y1,
                        const Value& color, const Value& width, const Value& timer) {
  const Value marker = spawn_line_marker(x0, y0, x1, y1, color, width);
  // Replaces the -1 left by on_create; the value is stored as given, with no default for
  // undefined.
  if (auto* m = instance_get<o_line_marker>(marker)) m->timer = timer;
  return marker;
}

Value spawn_marker() { return noone; }

}  // namespace skirmada

/*
 * Sets a marker's defaults and runs its whole life in the Draw GUI End pass, which draws, counts
 * down and then destroys in that order.
 */
#include "src/ui/core/o_trellane_marker.h"

#include "engine/world/object.h"
#include "src/core/geometry/rectangle.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value o_trellane_marker_register() {
  return object_register<o_trellane_marker>(
      "o_trellane_marker",
      {.vars = {ENGINE_VAR(o_trellane_marker, timer), ENGINE_VAR(o_trellane_marker, color),
                ENGINE_VAR(o_trellane_marker, outline), ENGINE_VAR(o_trellane_marker, width),
                ENGINE_VAR(o_trellane_marker, height)}});
}

Value o_trellane_marker_object() { return object_of<o_trellane_marker>(); }

void o_trellane_marker::on_create() {
  timer = -1.0;
  color = 16777215.0;
  outline = true;
  x = 0;
  y = 0;
  width = 1.0;
  height = 1.0;
  // Lower depths lie nearer the front, so this keeps the marker over ordinary GUI content.
  depth = -1000000;
}

void o_trellane_marker::on_draw_gui_end() {
  // Drawing comes before the countdown, so even a timer of -1 shows once. A lifetime of 0.03 at
  // 0.016 seconds a frame leaves 0.014, then -0.002, and is drawn twice.
  draw_rectangle_centered(x, y, width.number(), height.number(), color, outline);
  timer = timer.number() - SECONDS_SINCE_UPDATE.number();
  // Compared as the engine compares numbers: a remainder within 0.00001 of nothing is up.
  if (timer <= Value(0)) instance_destroy(id);
}

}  // namespace skirmada

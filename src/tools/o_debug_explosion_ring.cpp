/*
 * Runs a marker's whole life through its draw event: debug_spawn_ringplosion creates it and
 * replaces the default radius and colour, then each draw paints it, takes time off the timer and
 * destroys it at zero.
 */
#include "src/tools/o_debug_explosion_ring.h"

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value o_debug_explosion_ring_register() {
  return object_register<o_debug_explosion_ring>(
      "o_debug_explosion_ring", {.vars = {ENGINE_VAR(o_debug_explosion_ring, radius),
                                          ENGINE_VAR(o_debug_explosion_ring, timer),
                                          ENGINE_VAR(o_debug_explosion_ring, col)}});
}

Value o_debug_explosion_ring_object() { return object_of<o_debug_explosion_ring>(); }

void o_debug_explosion_ring::on_create() {
  radius = 0;
  timer = 0.5;
  col = 255;
  depth = -50;
}

void o_debug_explosion_ring::on_draw() {
  const double c = real(col);
  // The disc starts at alpha 0.05 (0.5 * 0.1) and fades with the timer.
  draw_set_alpha(real(timer) * 0.1);
  draw_circle_colour(x, y, real(radius), c, c, false);
  // Opaque while at least 0.4 s are left (the alpha is clamped to 1), then fading.
  draw_set_alpha(real(timer) * 2.5);
  draw_circle_colour(x, y, real(radius), c, c, true);
  // Alpha is shared drawing state, so without this reset whatever is drawn next would fade too.
  draw_set_alpha(1);
  timer = timer - SLOMO_SECONDS;
  if (timer <= Value(0)) instance_destroy(id.value());
}

void debug_spawn_ringplosion(const Value& x, const Value& y, const Value& radius,
                             const Value& col) {
  auto* ring =
      instance_get<o_debug_explosion_ring>(instance_create(x, y, o_debug_explosion_ring_object()));
  // Set after creation, because on_create writes its own radius and colour.
  ring->radius = radius;
  ring->col = col;
}

}  // namespace skirmada

/*
 * Keeps the UI clock. trellaneframes_init builds the registry before the persistent driver
 * instance, whose Draw GUI event then writes the step that trellaneframes_seconds_delta hands out.
 */
#include "src/ui/trellaneframes.h"

#include "engine/core/math.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"

namespace skirmada {

using namespace engine;

Value o_trellaneframes_register() {
  return object_register<o_trellaneframes>("o_trellaneframes", {.persistent = true});
}
Value o_trellaneframes_object() { return object_of<o_trellaneframes>(); }

void o_trellaneframes::on_draw_gui() {
  if (!TRELLANEFRAMES) return;
  // delta_time counts microseconds: 16667 gives about 0.0167, while a stall of two seconds still
  // advances the clock by only 0.1.
  TRELLANEFRAMES->seconds_delta = engine::min({0.1, delta_time() / 1000000});
  TRELLANEFRAMES->total_seconds = TRELLANEFRAMES->total_seconds + TRELLANEFRAMES->seconds_delta;
}

void trellaneframes_init() {
  trellaneframes_unit_start();
  instance_create(o_trellaneframes_object());
}

double trellaneframes_seconds_delta() {
  return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
}

}  // namespace skirmada

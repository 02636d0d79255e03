/*
 * Replaces a custom drawing target by popping before it pushes, reading the current target from
 * the engine instead of keeping any state here.
 */
#include "src/graphics/surface_targeting.h"

#include "engine/graphics/surface.h"

namespace skirmada {

using namespace engine;

namespace {

bool custom(double surface) { return surface != application_surface && surface != -1; }

}  // namespace

double surface_target_end() {
  const double current = surface_get_target();
  if (custom(current)) surface_reset_target();
  return current;
}

void surface_target_set(double surface) {
  surface_target_end();
  if (custom(surface)) surface_set_target(surface);
}

}  // namespace skirmada

/*
 * The draw event ages the flash and caps timer at maxtime, while the end step tests that age, so
 * the full size is drawn before the following end step returns the flash to its pool.
 */
#include "src/combat/effects/eff_tape_measure_hit.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_tape_measure_hit_register() {
  return object_register<eff_tape_measure_hit>(
      "eff_tape_measure_hit",
      {.vars = {ENGINE_VAR(eff_tape_measure_hit, timer), ENGINE_VAR(eff_tape_measure_hit, maxtime),
                ENGINE_VAR(eff_tape_measure_hit, z), ENGINE_VAR(eff_tape_measure_hit, rotation),
                ENGINE_VAR(eff_tape_measure_hit, instance_target)}});
}
Value eff_tape_measure_hit_object() { return object_of<eff_tape_measure_hit>(); }

void eff_tape_measure_hit::on_create() {
  timer = 0;
  maxtime = 0.1;
  z = 30;
  // Sorts by the flash's own y until an end step finds a target.
  depth = -y;
  rotation = random(360);
  instance_target = noone;
}

void eff_tape_measure_hit::on_end_step() {
  if (real_ge(timer, maxtime)) {
    instance_add_to_pool(id, "tape_measure_fx", true);
    return;
  }
  if (const Instance* t =
          instance_exists(instance_target) ? instance_get(instance_target) : nullptr) {
    // When the target is gone, the depth stays at its last value.
    depth = t->depth - 1;
  }
}

void eff_tape_measure_hit::on_draw() {
  timer = std::min(timer + real(SLOMO_SECONDS), maxtime);
  // maxtime must stay above 0 because it divides here; at timer 0.05 of 0.1 the scale is 0.65.
  const double s = 1.3 * timer / maxtime;
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s, rotation, 16777215, 1);
}

}  // namespace skirmada

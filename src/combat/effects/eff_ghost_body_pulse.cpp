#include "src/combat/effects/eff_ghost_body_pulse.h"

#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_ghost_body_pulse_register() {
  return object_register<eff_ghost_body_pulse>(
      "eff_ghost_body_pulse",
      {.vars = {ENGINE_VAR(eff_ghost_body_pulse, instance_target),
                ENGINE_VAR(eff_ghost_body_pulse, lifetime), ENGINE_VAR(eff_ghost_body_pulse, timer),
                ENGINE_VAR(eff_ghost_body_pulse, color)}});
}

Value eff_ghost_body_pulse_object() { return object_of<eff_ghost_body_pulse>(); }

void eff_ghost_body_pulse::on_create() {
  instance_target = noone;
  lifetime = 0.4;
  timer = 0;
  color = 16777215;
}

void eff_ghost_body_pulse::on_end_step() {
  if (effect_target_exists(instance_target) && timer < lifetime) {
    depth = effect_target_depth(instance_target) + 1;
    return;
  }
  instance_add_to_pool(id, "i_gbp", true);
}

void eff_ghost_body_pulse::on_draw() { timer = timer + SLOMO_SECONDS; }

}  // namespace skirmada

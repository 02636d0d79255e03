#include "src/combat/effects/eff_mind_spike.h"

#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_mind_spike_register() {
  return object_register<eff_mind_spike>(
      "eff_mind_spike",
      {.vars = {ENGINE_VAR(eff_mind_spike, instance_target), ENGINE_VAR(eff_mind_spike, maxtime),
                ENGINE_VAR(eff_mind_spike, timer), ENGINE_VAR(eff_mind_spike, team)}});
}

Value eff_mind_spike_object() { return object_of<eff_mind_spike>(); }

void eff_mind_spike::on_create() {
  instance_target = noone;
  maxtime = 0.25;
  timer = 0;
  team = 0;
}

void eff_mind_spike::on_step() {
  if (effect_target_exists(instance_target) && timer < maxtime) {
    depth = effect_target_depth(instance_target) + (team == Value(0) ? 1 : -1);
    return;
  }
  struct_remove(MIND_SPIKE_SPRITES, string(instance_target));
  instance_add_to_pool(id, "mspike", true);
}

void eff_mind_spike::on_draw() { timer = timer + SLOMO_SECONDS; }

}  // namespace skirmada

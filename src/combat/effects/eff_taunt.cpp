#include "src/combat/effects/eff_taunt.h"

#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_taunt_register() {
  return object_register<eff_taunt>(
      "eff_taunt", {.vars = {ENGINE_VAR(eff_taunt, instance_target), ENGINE_VAR(eff_taunt, maxtime),
                             ENGINE_VAR(eff_taunt, timer), ENGINE_VAR(eff_taunt, color),
                             ENGINE_VAR(eff_taunt, scale), ENGINE_VAR(eff_taunt, taunting)}});
}

Value eff_taunt_object() { return object_of<eff_taunt>(); }

void eff_taunt::on_create() {
  instance_target = noone;
  maxtime = 0.8;
  timer = 0;
  color = 16777215;
  scale = 0.8;
}

void eff_taunt::on_end_step() {
  if (effect_target_exists(instance_target) && timer < maxtime) {
    depth = effect_target_depth(instance_target) - 1;
    return;
  }
  instance_add_to_pool(id, "taunts", true);
  struct_remove(INSTANCE_TAUNT_EFFECTS, string(instance_target));
}

void eff_taunt::on_draw() { timer = timer + SLOMO_SECONDS; }

}  // namespace skirmada

#include "src/combat/effects/eff_stunned.h"

#include "engine/core/method.h"
#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_stunned_register() {
  return object_register<eff_stunned>(
      "eff_stunned",
      {.vars = {ENGINE_VAR(eff_stunned, instance_target), ENGINE_VAR(eff_stunned, maxtime),
                ENGINE_VAR(eff_stunned, timer), ENGINE_VAR(eff_stunned, color),
                ENGINE_VAR(eff_stunned, scale), ENGINE_VAR(eff_stunned, radius),
                ENGINE_VAR(eff_stunned, finished), ENGINE_VAR(eff_stunned, _eff_stun_reset)}});
}

Value eff_stunned_object() { return object_of<eff_stunned>(); }

void eff_stunned::on_create() {
  instance_target = noone;
  maxtime = 0.6;
  timer = 0;
  color = 16777215;
  scale = 1;
  radius = 100;
  finished = false;
  _eff_stun_reset = method(id, [](const Value& self, Args) -> Value {
    if (auto* e = instance_get<eff_stunned>(self)) e->reset();
    return undefined;
  });
}

void eff_stunned::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  if (effect_target_exists(instance_target)) {
    const Value stun = variable_instance_get(instance_target, "stun_timer");
    const Value record = variable_instance_get(instance_target, "combatant_struct");
    const Value hp = record.is_struct_value() ? record.get("hp") : Value(1);
    if (!(stun <= Value(0)) && hp > Value(0)) {
      x = effect_target_x(instance_target);
      y = effect_target_y(instance_target);
      depth = effect_target_depth(instance_target) - 1;
      return;
    }
  }
  finished = true;
  instance_add_to_pool(id, "stuns", true);
}

void eff_stunned::reset() {
  timer = 0;
  finished = false;
}

}  // namespace skirmada

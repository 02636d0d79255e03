#include "src/combat/effects/eff_healing.h"

#include "engine/core/method.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

// The longest of the effect's three visuals, in seconds.
constexpr double kVisualsLength = 0.63;

}  // namespace

Value eff_healing_register() {
  return object_register<eff_healing>(
      "eff_healing",
      {.vars = {ENGINE_VAR(eff_healing, instance_target), ENGINE_VAR(eff_healing, timer),
                ENGINE_VAR(eff_healing, color), ENGINE_VAR(eff_healing, sprite),
                ENGINE_VAR(eff_healing, all_timers_completed),
                ENGINE_VAR(eff_healing, _eff_healing_reset)}});
}

Value eff_healing_object() { return object_of<eff_healing>(); }

void eff_healing::on_create() {
  instance_target = noone;
  timer = 0;
  color = 16777215;
  sprite = assets_sprite_find("sp_healing");
  all_timers_completed = false;
  _eff_healing_reset = method(id, [](const Value& self, Args) -> Value {
    if (auto* e = instance_get<eff_healing>(self)) e->reset();
    return undefined;
  });
}

void eff_healing::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  all_timers_completed = timer >= Value(kVisualsLength);
  if (effect_target_exists(instance_target) && !static_cast<bool>(all_timers_completed)) {
    depth = effect_target_depth(instance_target) - 1;
    return;
  }
  all_timers_completed = false;
  instance_add_to_pool(id, "healing", true);
  struct_array_delete_element(INSTANCE_HEALING_EFFECTS, string(instance_target), id);
}

void eff_healing::reset() { timer = 0; }

}  // namespace skirmada

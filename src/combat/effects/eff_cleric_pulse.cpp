#include "src/combat/effects/eff_cleric_pulse.h"

#include <algorithm>

#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

const char* const kBodyPool = "i_cbpulse";

Value ring_sprite() { return asset_get_index("sp_divine_pulse_ring"); }

}  // namespace

Value eff_cleric_pulse_register() {
  return object_register<eff_cleric_pulse>(
      "eff_cleric_pulse",
      {.vars = {ENGINE_VAR(eff_cleric_pulse, timer), ENGINE_VAR(eff_cleric_pulse, maxtime),
                ENGINE_VAR(eff_cleric_pulse, pulse_base_width),
                ENGINE_VAR(eff_cleric_pulse, base_radius),
                ENGINE_VAR(eff_cleric_pulse, final_radius),
                ENGINE_VAR(eff_cleric_pulse, final_scale)}});
}

Value eff_cleric_pulse_object() { return object_of<eff_cleric_pulse>(); }

Value eff_cleric_body_pulse_register() {
  return object_register<eff_cleric_body_pulse>(
      "eff_cleric_body_pulse", {.vars = {ENGINE_VAR(eff_cleric_body_pulse, instance_target),
                                         ENGINE_VAR(eff_cleric_body_pulse, lifetime),
                                         ENGINE_VAR(eff_cleric_body_pulse, timer)}});
}

Value eff_cleric_body_pulse_object() { return object_of<eff_cleric_body_pulse>(); }

void eff_cleric_pulse::on_create() {
  start("sp_divine_pulse_ring", 1100, "cleric", "heal_range", 550, 0.35, 0.9, 0.15);
}

void eff_cleric_body_pulse::on_create() {
  instance_target = noone;
  lifetime = 0.3;
  timer = 0;
}

void eff_cleric_body_pulse::on_end_step() {
  if (effect_target_exists(instance_target) && timer < lifetime) {
    depth = effect_target_depth(instance_target) - 1;
    return;
  }
  instance_add_to_pool(id, kBodyPool, true);
}

void eff_cleric_body_pulse::on_draw() {
  timer += real(SLOMO_SECONDS);
  if (!effect_target_exists(instance_target)) return;
  const double f = std::min(1.0, timer / lifetime);
  const double s = 0.15 + 0.1 * f;
  draw_sprite_ext(ring_sprite(), 0, effect_target_x(instance_target),
                  effect_target_y(instance_target), s, s * real(ARENA_RATIO), 0, 16777215,
                  0.8 * (1 - f));
}

eff_cleric_pulse* eff_cleric_pulse_create(double x, double y) {
  return instance_get<eff_cleric_pulse>(instance_create(x, y, eff_cleric_pulse_object()));
}

eff_cleric_body_pulse* eff_cleric_body_pulse_create(const Value& target) {
  auto* e = instance_get<eff_cleric_body_pulse>(instance_create_pooled(
      effect_target_x(target), effect_target_y(target), eff_cleric_body_pulse_object(), kBodyPool));
  e->timer = 0;
  e->instance_target = target;
  return e;
}

}  // namespace skirmada

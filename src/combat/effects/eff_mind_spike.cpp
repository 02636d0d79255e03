#include "src/combat/effects/eff_mind_spike.h"

#include <algorithm>

#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"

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
  if (!effect_target_exists(instance_target) || timer >= maxtime) {
    struct_remove(MIND_SPIKE_SPRITES, string(instance_target));
    instance_add_to_pool(id, "mspike", true);
  }
}

// The depth is taken once every fighter has stepped: a mark taken back from its pool is older
// than a fighter spawned after it and steps first, and would sit at where the fighter stood the
// frame before (behind an enemy that moves down the field, in front of a dude who moves up).
void eff_mind_spike::on_end_step() {
  if (!effect_target_exists(instance_target)) return;
  depth = effect_target_depth(instance_target) + (team == Value(0) ? 1 : -1);
}

void eff_mind_spike::on_draw() {
  timer = timer + SLOMO_SECONDS;
  const double length = real(maxtime);
  const double p = length > 0 ? real(timer) / length : 1;
  const bool on_dude = team == Value(0);
  double s = on_dude ? ease_out_back_sf(0.4, 1, std::min(1.0, p)) : ease_out_back_sf(1.5, 0.6, p);
  if (!effect_target_exists(instance_target)) return;
  if (effect_target_real(instance_target, "team") == 0) {
    s *= effect_target_real(instance_target, "yscale_draw");
  }
  const double head = effect_target_y(instance_target) - effect_target_real(instance_target, "z") -
                      effect_target_real(instance_target, "height");
  draw_sprite_ext(assets_sprite_find(on_dude ? "sp_mind_spike_mark" : "sp_mind_spike_enemy"), 0,
                  effect_target_x(instance_target), head, s, s, 0, 16777215, 1);
}

}  // namespace skirmada

/*
 * Keeps at most one flash per fighter by recording it in INSTANCE_FORCEFIELDS under the fighter's
 * string form. eff_spawn_forcefield adds the entry and on_end_step removes it as the flash returns
 * to its pool. The draw advances the timer, and the next end step decides from it whether the
 * flash is over.
 */
#include "src/combat/effects/eff_forcefield.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {
const Value kPool("ffield");
}  // namespace

Value eff_forcefield_register() {
  return object_register<eff_forcefield>(
      "eff_forcefield",
      {.vars = {ENGINE_VAR(eff_forcefield, instance_target), ENGINE_VAR(eff_forcefield, maxtime),
                ENGINE_VAR(eff_forcefield, timer)}});
}
Value eff_forcefield_object() { return object_of<eff_forcefield>(); }

void eff_spawn_forcefield(const Value& fighter) {
  if (struct_exists(INSTANCE_FORCEFIELDS, string(fighter))) return;
  auto* e =
      instance_get<eff_forcefield>(instance_create_pooled(0, 0, eff_forcefield_object(), kPool));
  if (!e) return;
  // Set for new and reused instances alike, so a flash from the pool starts at its first frame and
  // on the right fighter.
  e->timer = 0;
  e->instance_target = fighter;
  struct_set(INSTANCE_FORCEFIELDS, string(fighter), e->id.value());
}

void eff_forcefield::on_create() {
  instance_target = noone;
  maxtime = 0.3;
  timer = 0;
}

void eff_forcefield::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= maxtime) {
    // The entry must go along with the flash: if it stayed, eff_spawn_forcefield would keep
    // returning early for this fighter.
    struct_remove(INSTANCE_FORCEFIELDS, string(instance_target));
    instance_add_to_pool(id, kPool, true);
    return;
  }
  depth = effect_target_depth(instance_target) - 1;
}

void eff_forcefield::on_draw() {
  timer = timer + SLOMO_SECONDS;
  if (!effect_target_exists(instance_target)) return;
  const Value sprite = assets_sprite_find("sp_force_field");
  const double length = real(maxtime);
  // Picks the nearest frame: with 7 frames, 0.15 s of 0.3 s gives 0.5 * 6, frame 3.
  const double frame =
      length > 0 ? engine::round(real(timer) / length * (sprite_get_number(sprite) - 1)) : 0;
  const double s = effect_target_real(instance_target, "yscale_draw");
  // Half the height above the lifted feet: y 500, z 20 and height 100 give 430.
  const double mid = effect_target_y(instance_target) - effect_target_real(instance_target, "z") -
                     0.5 * effect_target_real(instance_target, "height");
  blend_additive();
  draw_sprite_ext(sprite, frame, effect_target_x(instance_target), mid, s, s, 0, 16777215, 1);
  blend_normal();
}

}  // namespace skirmada

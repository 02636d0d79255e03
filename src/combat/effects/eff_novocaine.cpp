/*
 * Draws a turning ring under a fighter for its novocaine stacks. The instance looks the fighter up
 * on every draw, and the stack count read there picks the image, so a changed count shows at once.
 */
#include "src/combat/effects/eff_novocaine.h"

#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/effect_target.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/surface_utilities.h"
#include "src/zuvov/dentist_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Counts past the ring images kept (NOVOCAINE_SURFACES) have no image to draw.
constexpr double kRingImages = 10;

}  // namespace

Value eff_novocaine_register() {
  return object_register<eff_novocaine, o_buff_effect>(
      "eff_novocaine",
      {.vars = {ENGINE_VAR(eff_novocaine, timer), ENGINE_VAR(eff_novocaine, max_stacks),
                ENGINE_VAR(eff_novocaine, spawn_timer)}});
}

Value eff_novocaine_object() { return object_of<eff_novocaine>(); }

void eff_novocaine::on_create() {
  o_buff_effect::on_create();
  // A random start puts rings made together at different angles, since the angle is 30 degrees per
  // second of timer.
  timer = random(100);
  underfoot = true;
  max_stacks = novocaine_get_max_stacks();
  spawn_timer = 0;
}

void eff_novocaine::on_draw() {
  const o_combatant* target = combatant_instance(instance_target);
  if (!target || !instance_exists(instance_target)) {
    instance_destroy(id.value());
    return;
  }
  // Leaves before both clocks advance, so pop-in and turning pause while the fighter is down and
  // go on from there.
  if (!target->alive) return;
  spawn_timer = spawn_timer + SLOMO_SECONDS;
  const double scale =
      spawn_timer < Value(0.3) ? ease_out_back_sf(0.5, 1, real(spawn_timer) / 0.3) : 1;
  timer = timer + SLOMO_SECONDS;
  const double stacks = real(entity_get_buff_stacks(target->combatant_id, "novocaine"));
  // Counts 0 to 9 pass; a count of 10 draws nothing, though the clocks have already moved.
  if (stacks < 0 || stacks >= kRingImages) return;
  const double surface = novocaine_get_surface(stacks, real(max_stacks));
  blend_additive();
  surface_draw_skewed_centered(surface, target->x, target->y, 30 * real(timer), real(ARENA_RATIO),
                               scale);
  blend_normal();
}

}  // namespace skirmada

/*
 * Draws a turning icon ring at the feet of the instance it follows. The end step copies the
 * target's position, so the draw after it uses this frame's place, and the draw advances the turn
 * and reads the sip count afresh. Both events destroy the display once the target no longer
 * exists, so instance_target must be set before either first runs.
 */
#include "src/combat/effects/eff_explorer_sips.h"

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/depths.h"
#include "src/graphics/surface_utilities.h"
#include "src/zuvov/explorer_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Used only when DEPTHS is no map or holds no number for the buff effect object; on_create then
// arrives at 99994.
constexpr double kBuffDisplayDepth = 99995;

}  // namespace

Value eff_explorer_sips_register() {
  return object_register<eff_explorer_sips>(
      "eff_explorer_sips",
      {.vars = {ENGINE_VAR(eff_explorer_sips, instance_target),
                ENGINE_VAR(eff_explorer_sips, timer), ENGINE_VAR(eff_explorer_sips, underfoot)}});
}

Value eff_explorer_sips_object() { return object_of<eff_explorer_sips>(); }

void eff_explorer_sips::on_create() {
  instance_target = noone;
  timer = random(360);
  underfoot = true;
  // Just over the buff displays at the ground layer (99995 without a row of their own).
  const Value row =
      ds_exists(DEPTHS, ds_type_map) ? ds_map_find_value(DEPTHS, o_buff_effect_object()) : Value();
  depth = (row.is_numeric() ? real(row) : kBuffDisplayDepth) - 1;
}

void eff_explorer_sips::on_end_step() {
  if (!instance_exists(instance_target)) {
    instance_destroy(id.value());
    return;
  }
  const Instance* t = instance_get(instance_target);
  x = t->x;
  y = t->y;
}

void eff_explorer_sips::on_draw() {
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  // Checked before the timer moves, so the ring resumes at the same angle if the target is alive
  // again.
  if (!t->alive) return;
  timer = timer + SLOMO_SECONDS;
  const Value sips = variable_instance_get(instance_target, "canteen_sips");
  // The count is looked up by name and may not be a number; that case is treated like an empty
  // canteen.
  if (!sips.is_numeric() || !(real(sips) > 0)) return;
  const double surface = explorer_get_surface(real(sips));
  blend_additive();
  // The timer is in seconds and turns 60 degrees in each: a timer of 10.5 gives 630, which is the
  // same angle as 270.
  surface_draw_skewed_centered(surface, x, y, 60 * real(timer), real(ARENA_RATIO), 1);
  blend_normal();
}

}  // namespace skirmada

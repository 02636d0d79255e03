/*
 * Shows a pulse as two short additive effects that remove themselves. The ring only hands its
 * numbers to start; its growth, fade and removal come from eff_ground_ring. The body flash runs
 * here: on_end_step tests the timer left by the last draw and keeps the flash sorted behind its
 * target, then on_draw advances that timer and derives the size from it.
 */
#include "src/combat/effects/eff_cleric_pulse.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/scalepop.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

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
  // A base width of 1100 gives a base radius of 550, so the fallback range of 550 makes
  // final_scale 1: the ring goes from 0.9 to 1 in the first 0.15 s of its 0.35 s.
  start("sp_divine_pulse_ring", 1100, "cleric", "heal_range", 550, 0.35, 0.9, 0.15);
}

void eff_cleric_body_pulse::on_create() {
  instance_target = noone;
  lifetime = 0.35;
  timer = 0;
  sprite_index = asset_get_index("sp_cleric_body_pulse");
}

void eff_cleric_body_pulse::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= lifetime) {
    instance_destroy(id);
    return;
  }
  depth = effect_target_depth(instance_target) + 1;
}

void eff_cleric_body_pulse::on_draw() {
  // Without TRELLANEFRAMES the timer stands still, and the flash can then end only by losing its
  // target.
  if (TRELLANEFRAMES) timer += real(TRELLANEFRAMES->seconds_delta);
  const double p = lifetime > 0 ? std::min(1.0, timer / lifetime) : 1;
  // At a lifetime of 0.35 s the opening spring takes the first 0.07 s and the closing shrink
  // starts at 0.315 s.
  const double s = scalepop(p, 0.2, 0.1, 0.8, 1);
  EffectTargetDrawing f;
  // Returning before blend_additive keeps the additive mode from leaking into later drawing.
  if (!effect_target_drawing(instance_target, f)) return;
  blend_additive();
  draw_sprite_ext(sprite_index, 0, f.xdraw, f.ydraw, f.yscale_draw * s, f.yscale_draw * s,
                  f.rotation * sign(f.xscale_draw), 16777215, 1);
  blend_normal();
}

eff_cleric_pulse* eff_cleric_pulse_create(double x, double y) {
  return instance_get<eff_cleric_pulse>(instance_create(x, y, eff_cleric_pulse_object()));
}

eff_cleric_body_pulse* eff_cleric_body_pulse_create(const Value& target) {
  auto* e = instance_get<eff_cleric_body_pulse>(instance_create(
      effect_target_x(target), effect_target_y(target), eff_cleric_body_pulse_object()));
  // on_create leaves the target at noone, so it has to be filled in before the next end step.
  e->instance_target = target;
  return e;
}

}  // namespace skirmada

/*
 * Draws a sprite that climbs from a fighter's body while it follows that fighter. The draw
 * advances the timer and works out the position from the fighter's current values, so x and y of
 * the pulse itself are not used. The end step sorts it behind the fighter, or parks it once the
 * time is up or the fighter is gone. on_create chooses no sprite and no fighter; whoever takes a
 * pulse has to supply both.
 */
#include "src/combat/effects/eff_ghost_body_pulse.h"

#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"

namespace skirmada {

using namespace engine;

Value eff_ghost_body_pulse_register() {
  return object_register<eff_ghost_body_pulse>(
      "eff_ghost_body_pulse",
      {.vars = {ENGINE_VAR(eff_ghost_body_pulse, instance_target),
                ENGINE_VAR(eff_ghost_body_pulse, lifetime), ENGINE_VAR(eff_ghost_body_pulse, timer),
                ENGINE_VAR(eff_ghost_body_pulse, color)}});
}

Value eff_ghost_body_pulse_object() { return object_of<eff_ghost_body_pulse>(); }

void eff_ghost_body_pulse::on_create() {
  instance_target = noone;
  lifetime = 0.4;
  timer = 0;
  color = 16777215;
}

void eff_ghost_body_pulse::on_end_step() {
  if (effect_target_exists(instance_target) && timer < lifetime) {
    depth = effect_target_depth(instance_target) + 1;
    return;
  }
  instance_add_to_pool(id, "i_gbp", true);
}

void eff_ghost_body_pulse::on_draw() {
  timer = timer + SLOMO_SECONDS;
  const double t = real(timer), life = real(lifetime);
  const double p = life > 0 ? std::min(1.0, t / life) : 1;
  // Smaller y is higher on screen, so the pulse climbs 60 in all: at 0.2 s of 0.4 s the offset is
  // -30. It is not scaled with the fighter.
  const double rise = lerp(0, -60, p);
  const double brightness = t < 0.85 * life ? 1 : (life - t) / 0.15;
  // The fighter can vanish after the end step's test, so it is tested again before its fields are
  // read.
  if (!effect_target_exists(instance_target)) return;
  // With y 500, y_offset 80, a modifier of 1.5, z 0 and a rise of -30, the sprite is placed at 500
  // - 120 - 30 = 350.
  const double top = effect_target_y(instance_target) -
                     effect_target_real(instance_target, "y_offset") *
                         effect_target_real(instance_target, "visual_scale_modifier") -
                     effect_target_real(instance_target, "z") + rise;
  const double s = effect_target_real(instance_target, "yscale_draw");
  blend_additive();
  draw_sprite_ext(sprite_index, 0, effect_target_x(instance_target), top, s, s, 0,
                  color_change(16777215, brightness), 1);
  blend_normal();
}

}  // namespace skirmada

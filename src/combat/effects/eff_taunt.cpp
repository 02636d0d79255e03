/*
 * The draw event advances the timer and places the mark from the fighter's live position, while
 * the end step tests timer and fighter and sets the depth. A mark that is not drawn therefore does
 * not age. Ending it also clears the fighter's entry in INSTANCE_TAUNT_EFFECTS.
 */
#include "src/combat/effects/eff_taunt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/scalepop.h"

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
  taunting = true;
}

void eff_taunt::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= maxtime) {
    instance_add_to_pool(id, "taunts", true);
    // The key is the text of instance_target, so the target must still hold the id under which the
    // entry was made.
    struct_remove(INSTANCE_TAUNT_EFFECTS, string(instance_target));
    return;
  }
  depth = effect_target_depth(instance_target) - 2;
}

void eff_taunt::on_draw() {
  const double length = real(maxtime);
  timer = std::min(real(timer) + real(SLOMO_SECONDS), length);
  // Guards the divisions by length below.
  if (length <= 0) return;
  const double t = real(timer);
  // At maxtime 0.8 the two fractions are 0.5 (0.625 before the cap) and 0.125, which is 0.1 s of
  // the life.
  const double s = real(scale) * scalepop(t / length, std::min(0.5, 0.5 / length), 0.1 / length);
  if (!effect_target_exists(instance_target)) return;
  const double head = effect_target_y(instance_target) - effect_target_real(instance_target, "z") -
                      effect_target_real(instance_target, "height");
  // The sine takes seconds as radians: the mark sinks 20 px by about 0.39 s and is back near its
  // start at 0.8 s.
  draw_sprite_ext(sprite_index, 0, effect_target_x(instance_target),
                  head - 80 + 20 * std::sin(4 * t), s, s, 0, real(color), 1);
}

}  // namespace skirmada

/*
 * Shows a swaying sprite above a fighter for a limited time and then hands itself to the pool.
 * on_draw advances the timer on the UI clock and on_end_step compares it with maxtime, so the
 * sprite ages only while it is drawn.
 */
#include "src/graphics/o_overhead_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/graphics/scalepop.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

Value o_overhead_sprite_register() {
  return object_register<o_overhead_sprite>(
      "o_overhead_sprite",
      {.vars = {ENGINE_VAR(o_overhead_sprite, instance_target),
                ENGINE_VAR(o_overhead_sprite, maxtime), ENGINE_VAR(o_overhead_sprite, timer),
                ENGINE_VAR(o_overhead_sprite, color), ENGINE_VAR(o_overhead_sprite, scale)}});
}

Value o_overhead_sprite_object() { return object_of<o_overhead_sprite>(); }

void o_overhead_sprite::on_create() {
  instance_target = noone;
  maxtime = 0.8;
  timer = 0;
  color = 16777215;
  scale = 1;
}

void o_overhead_sprite::on_end_step() {
  // A maxtime of 0 fails this test at once, so there is no endless case here.
  if (effect_target_exists(instance_target) && timer < maxtime) {
    depth = effect_target_depth(instance_target) - 1;
    return;
  }
  instance_add_to_pool(id, "oh_spr", true);
}

void o_overhead_sprite::on_draw() {
  if (TRELLANEFRAMES) timer = timer + TRELLANEFRAMES->seconds_delta;
  if (!effect_target_exists(instance_target)) return;
  const double height = real(variable_instance_get(instance_target, "height"));
  const double z = real(variable_instance_get(instance_target, "z"));
  const double s = real(scale) * scalepop(std::min(real(timer) / real(maxtime), 1.0), 0.5, 0.1);
  // The sway is centred 100 above the head: y 500, z 0 and height 120 give 280, plus or minus 20.
  // A full swing takes about 1.57 s, so the default 0.8 s shows roughly half of one, starting
  // downwards.
  draw_sprite_ext(
      sprite_index, 0, effect_target_x(instance_target),
      effect_target_y(instance_target) - z - height - 100 + 20 * std::sin(4 * real(timer)), s, s, 0,
      real(color), 1);
}

}  // namespace skirmada

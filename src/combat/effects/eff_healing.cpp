/*
 * Lets three sprites pop up and rise around a fighter, with the state of each in its own record in
 * healing_visuals. The draw event moves the clocks on and raises all_timers_completed once no
 * record has time left; the next end step sees that flag, or a missing fighter, and retires the
 * instance. Reset only rewinds the clocks, so a reused instance keeps its random sizes and paths.
 */
#include "src/combat/effects/eff_healing.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/scalepop.h"

namespace skirmada {

using namespace engine;

namespace {

// Up is negative: a visual starts within 20 of the anchor and ends 150 to 230 above it.
Value healing_visual(double scale, double x_offset, double lifetime) {
  return struct_create({{"scale", scale},
                        {"x_offset", x_offset},
                        {"timer", 0},
                        {"lifetime", lifetime},
                        {"y_offset_start", random_range(-20, 20)},
                        {"y_offset_target", random_range(-230, -150)}});
}

}  // namespace

Value eff_healing_register() {
  return object_register<eff_healing>(
      "eff_healing",
      {.vars = {ENGINE_VAR(eff_healing, instance_target), ENGINE_VAR(eff_healing, timer),
                ENGINE_VAR(eff_healing, color), ENGINE_VAR(eff_healing, sprite),
                ENGINE_VAR(eff_healing, healing_visuals),
                ENGINE_VAR(eff_healing, all_timers_completed),
                ENGINE_VAR(eff_healing, _eff_healing_reset)}});
}

Value eff_healing_object() { return object_of<eff_healing>(); }

void eff_healing::on_create() {
  instance_target = noone;
  timer = 0;
  color = 16777215;
  sprite = assets_sprite_find("sp_healing");
  healing_visuals = array_create(3);
  // The centre visual lives 0.63 seconds and the sides 0.42 to 0.56, so the centre one finishes
  // last and decides when the effect ends.
  array_set(healing_visuals, 0, healing_visual(0.8, 0, 0.9 * 0.7));
  for (int side = 1; side <= 2; ++side) {
    const double scale = random_range(0.5, 0.6);
    const double lifetime = random_range(0.6, 0.8) * 0.7;
    array_set(healing_visuals, side, healing_visual(scale, side == 1 ? -40 : 40, lifetime));
  }
  all_timers_completed = false;
  _eff_healing_reset = method(id, [](const Value& self, Args) -> Value {
    if (auto* e = instance_get<eff_healing>(self)) e->reset();
    return undefined;
  });
}

void eff_healing::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  if (!effect_target_exists(instance_target) || static_cast<bool>(all_timers_completed)) {
    // Cleared before pooling because reset leaves the flag alone; still set, it would send a
    // reused effect back at its first end step.
    all_timers_completed = false;
    instance_add_to_pool(id, "healing", true);
    struct_array_delete_element(INSTANCE_HEALING_EFFECTS, string(instance_target), id, false);
    return;
  }
  depth = effect_target_depth(instance_target) - 1;
}

void eff_healing::on_draw() {
  if (!effect_target_exists(instance_target)) return;
  // About two thirds up the body, raised by z: y 500, z 20 and height 100 give 500 - 20 - 66 =
  // 414.
  const double anchor_y = effect_target_y(instance_target) -
                          effect_target_real(instance_target, "z") -
                          effect_target_real(instance_target, "height") * 0.66;
  const double target_x = effect_target_x(instance_target);
  const double step = real(SLOMO_SECONDS);
  bool all_done = true;
  // Runs backwards so that the centre visual, record 0, is drawn last and over the sides.
  for (int i = static_cast<int>(array_length(healing_visuals)) - 1; i >= 0; --i) {
    const Value visual = array_get(healing_visuals, i);
    const double lifetime = real(visual.get("lifetime"));
    const double t = std::min(real(visual.get("timer")) + step, lifetime);
    visual.set("timer", t);
    // The clock is stored before this test, so a finished visual stays at its lifetime and is
    // skipped while longer ones go on.
    if (real_ge(t, lifetime)) continue;
    all_done = false;
    const double p = t / lifetime;
    const double size = scalepop(p, 0.5, 0.1) * real(visual.get("scale"));
    const double draw_y = anchor_y + ease_out_cubic_sf(real(visual.get("y_offset_start")),
                                                       real(visual.get("y_offset_target")), p);
    draw_sprite_ext(sprite, 0, target_x + real(visual.get("x_offset")), draw_y, size, size, 0,
                    real(color), 1);
  }
  all_timers_completed = all_done;
}

void eff_healing::reset() {
  timer = 0;
  for (int i = 0; i < static_cast<int>(array_length(healing_visuals)); ++i) {
    array_get(healing_visuals, i).set("timer", 0);
  }
}

}  // namespace skirmada

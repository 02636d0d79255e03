#include "src/combat/effects/eff_stunned.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {
constexpr double kGrowTime = 0.15;
constexpr double kShrinkTime = 0.1;
constexpr double kTurnsPerSecond = 1080;
}  // namespace

Value eff_stunned_register() {
  return object_register<eff_stunned>(
      "eff_stunned",
      {.vars = {ENGINE_VAR(eff_stunned, instance_target), ENGINE_VAR(eff_stunned, timer),
                ENGINE_VAR(eff_stunned, finished), ENGINE_VAR(eff_stunned, finish_time),
                ENGINE_VAR(eff_stunned, radius), ENGINE_VAR(eff_stunned, scale),
                ENGINE_VAR(eff_stunned, draw_priority), ENGINE_VAR(eff_stunned, num_stars),
                ENGINE_VAR(eff_stunned, stars), ENGINE_VAR(eff_stunned, _eff_stun_reset)}});
}

Value eff_stunned_object() { return object_of<eff_stunned>(); }

void eff_stunned::on_create() {
  instance_target = noone;
  timer = 0;
  finished = false;
  finish_time = 0;
  radius = 100;
  scale = 1;
  draw_priority = ds_priority_create();
  num_stars = 2;
  const int n = static_cast<int>(real(num_stars));
  stars = array_create(n);
  for (int i = 0; i < n; ++i) {
    array_set(stars, i,
              struct_create({{"angle", i * (360.0 / n)}, {"scale", 1}, {"x", 0}, {"y", 0}}));
  }
  _eff_stun_reset = method(id, [](const Value& self, Args) -> Value {
    if (auto* e = instance_get<eff_stunned>(self)) e->reset();
    return undefined;
  });
}

void eff_stunned::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  if (static_cast<bool>(finished)) {
    if (real_ge(real(timer) - real(finish_time), kShrinkTime)) {
      instance_add_to_pool(id, "stuns", true);
    }
    return;
  }
  if (!effect_target_exists(instance_target)) {
    finished = true;
    finish_time = timer;
    return;
  }
  const Value stun = variable_instance_get(instance_target, "stun_timer");
  const Value record = variable_instance_get(instance_target, "combatant_struct");
  const Value hp = record.is_struct_value() ? record.get("hp") : Value(1);
  if (stun <= Value(0) || hp <= Value(0)) {
    finished = true;
    finish_time = timer;
    return;
  }
  const double body_radius = real(variable_instance_get(instance_target, "radius"));
  radius = 0.5 * body_radius + 50;
  scale = std::min(1.25, 0.5 + 0.5 * real(radius) / 100);
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target) - real(variable_instance_get(instance_target, "z")) -
      real(variable_instance_get(instance_target, "height"));
  depth = effect_target_depth(instance_target) - 1;
}

void eff_stunned::on_draw() {
  const double t = real(timer);
  const double r = real(radius) * 0.8;
  double s = real(scale);
  if (static_cast<bool>(finished)) s *= clamp(1 - (t - real(finish_time)) / kShrinkTime, 0, 1);
  const double turn = kTurnsPerSecond * real(SLOMO_SECONDS);
  const int n = static_cast<int>(array_length(stars));
  for (int i = 0; i < n; ++i) {
    const Value star = array_get(stars, i);
    const double angle = real(star.get("angle")) + turn;
    const double sx = x + r * dcos(angle);
    const double sy = y - 0.25 * r * dsin(angle);
    const double dy = sy - y;
    double star_scale = (0.7 + (r != 0 ? 0.1 * dy / (0.25 * r) : 0)) * s;
    if (t < kGrowTime) star_scale *= t / kGrowTime;
    star.set("angle", angle);
    star.set("x", sx);
    star.set("y", sy);
    star.set("scale", star_scale);
    ds_priority_add(draw_priority, star, sy);
  }
  const Value sprite = assets_sprite_find("sp_stun_stars");
  while (!ds_priority_empty(draw_priority)) {
    const Value star = ds_priority_delete_min(draw_priority);
    const double ss = real(star.get("scale"));
    draw_sprite_ext(sprite, 0, real(star.get("x")), real(star.get("y")), ss, ss, 0, 16777215, 1);
  }
}

void eff_stunned::on_clean_up() {
  if (real(draw_priority) >= 0) ds_priority_destroy(draw_priority);
  draw_priority = -1;
}

void eff_stunned::reset() {
  timer = 0;
  finish_time = 0;
  finished = false;
}

}  // namespace skirmada

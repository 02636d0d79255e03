#include "src/combat/effects/eff_stunned.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprite_memo.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {
constexpr double kGrowTime = 0.15;
constexpr double kShrinkTime = 0.1;
constexpr double kTurnsPerSecond = 1080;

// The names read and written every frame, hashed once.
struct Names {
  int32_t stun_timer = variable_get_hash("stun_timer");
  int32_t stun_instance = variable_get_hash("stun_instance");
  int32_t combatant_struct = variable_get_hash("combatant_struct");
  int32_t hp = variable_get_hash("hp");
  int32_t radius = variable_get_hash("radius");
  int32_t z = variable_get_hash("z");
  int32_t height = variable_get_hash("height");
  int32_t angle = variable_get_hash("angle");
  int32_t scale = variable_get_hash("scale");
  int32_t x = variable_get_hash("x");
  int32_t y = variable_get_hash("y");
};
const Names& stun_names() {
  static const Names n;
  return n;
}

// A member of the fighter by name, as variable_instance_get reads it: the one instance an
// instance id names is asked by the name's hash.
Value target_get(const Value& target, std::string_view name, int32_t hash) {
  if (target.is_ref() && target.ref_type() == RefType::Instance) {
    if (const Instance* t = instance_get(target)) return t->get(hash);
  }
  return variable_instance_get(target, name);
}

// A star of this frame, to be drawn in the order of its y (the draw-order queue's order: lower y
// first, a NaN after every number, equal ones in the stars' order).
struct StarDraw {
  double x, y, scale;
  size_t order;
};
bool drawn_before(const StarDraw& a, const StarDraw& b) noexcept {
  const bool na = std::isnan(a.y), nb = std::isnan(b.y);
  if (na != nb) return nb;
  if (!na && a.y != b.y) return a.y < b.y;
  return a.order < b.order;
}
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
  const Names& h = stun_names();
  const Value stun = target_get(instance_target, "stun_timer", h.stun_timer);
  const Value record = target_get(instance_target, "combatant_struct", h.combatant_struct);
  const Value hp = record.is_struct_value() ? record.struct_obj()->get(h.hp) : Value(1);
  if (stun <= Value(0) || hp <= Value(0)) {
    finished = true;
    finish_time = timer;
    // A stun ended by something else than the fighter's countdown, after the fighter's step, may
    // be followed by another before its next step: that stun gets stars of its own.
    if (stun <= Value(0) &&
        target_get(instance_target, "stun_instance", h.stun_instance).same(id.value())) {
      variable_instance_set(instance_target, "stun_instance", noone);
    }
    return;
  }
  const double body_radius = real(target_get(instance_target, "radius", h.radius));
  radius = 0.5 * body_radius + 50;
  scale = std::min(1.25, 0.5 + 0.5 * real(radius) / 100);
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target) - real(target_get(instance_target, "z", h.z)) -
      real(target_get(instance_target, "height", h.height));
  depth = effect_target_depth(instance_target) - 1;
}

void eff_stunned::on_draw() {
  static SpriteMemo star_sprite("sp_stun_stars");
  const Names& h = stun_names();
  const double t = real(timer);
  const double r = real(radius) * 0.8;
  double s = real(scale);
  if (static_cast<bool>(finished)) s *= clamp(1 - (t - real(finish_time)) / kShrinkTime, 0, 1);
  const double turn = kTurnsPerSecond * real(SLOMO_SECONDS);
  const int n = static_cast<int>(array_length(stars));
  // Each star record is moved and kept; the stars are then drawn from the values just written,
  // lowest y first.
  static std::vector<StarDraw> order;
  order.clear();
  for (int i = 0; i < n; ++i) {
    const Value star = array_get(stars, i);
    Struct& rec = star.struct_ref();
    const double angle = real(rec.get(h.angle)) + turn;
    const double sx = x + r * dcos(angle);
    const double sy = y - 0.25 * r * dsin(angle);
    const double dy = sy - y;
    double star_scale = (0.7 + (r != 0 ? 0.1 * dy / (0.25 * r) : 0)) * s;
    if (t < kGrowTime) star_scale *= t / kGrowTime;
    rec.set(h.angle, angle);
    rec.set(h.x, sx);
    rec.set(h.y, sy);
    rec.set(h.scale, star_scale);
    order.push_back(StarDraw{sx, sy, star_scale, static_cast<size_t>(i)});
  }
  std::sort(order.begin(), order.end(), drawn_before);
  const Value sprite = star_sprite.get();
  for (const StarDraw& d : order) {
    draw_sprite_ext(sprite, 0, d.x, d.y, d.scale, d.scale, 0, 16777215, 1);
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

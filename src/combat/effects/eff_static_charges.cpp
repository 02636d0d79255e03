/*
 * Shows a fighter's static charges as sparks placed around its body. The end step moves this
 * instance to the fighter's body and depth, and destroys it when the fighter cannot be found. On
 * each draw sparks() reads the current stack count and works out the positions around that point,
 * so gained or lost charges show without being stored here.
 */
#include "src/combat/effects/eff_static_charges.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/blend_modes.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSparkScale = 0.55;
constexpr double kCyan = 16776960;  // red 0, green 255, blue 255
// How much wider each further ellipse is, in sprite units of the spark scale.
constexpr double kRingStep = 50;

}  // namespace

Value eff_static_charges_register() {
  return object_register<eff_static_charges>(
      "eff_static_charges", {.vars = {ENGINE_VAR(eff_static_charges, buff_id),
                                      ENGINE_VAR(eff_static_charges, instance_target),
                                      ENGINE_VAR(eff_static_charges, charges_max)}});
}

Value eff_static_charges_object() { return object_of<eff_static_charges>(); }

double static_charges_per_ellipse() {
  const Value stacks = dude_synergy_get_variable_value("electrician", "discharge_stacks", 0);
  // Anything that is not a number, or is below 1, becomes 1, and fractions are cut, so 3.7 gives
  // 3. The result is never below 1, which sparks() relies on when it divides 360 by it.
  if (!stacks.is_numeric() || real(stacks) < 1) return 1;
  return std::floor(real(stacks));
}

void eff_static_charges::on_create() {
  buff_id = undefined;
  instance_target = noone;
  // Read once here, so a display keeps the count it was created with even if the synergy's value
  // changes later.
  charges_max = static_charges_per_ellipse();
}

void eff_static_charges::on_end_step() {
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  x = t->x;
  // The anchor is lifted by z and by the scaled body offset: with z 0, y_offset 30 and a modifier
  // of 1 it sits 50 above the foot point.
  y = t->y - t->z - (t->y_offset + 20) * t->visual_scale_modifier;
  depth = t->depth - 1;
}

std::vector<StaticSpark> eff_static_charges::sparks() const {
  std::vector<StaticSpark> out;
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) return out;
  const double n = real(entity_get_buff_stacks(t->combatant_id, "buff_static"));
  const double per_ring = real(charges_max);
  const double step = 360 / per_ring;
  double rx = t->radius * t->visual_scale_modifier * 2;
  double ry = t->height * 0.5 * 1.3;
  // Taken before the radii grow, so widening keeps the ellipse's shape: radii of 100 and 65 grow
  // by 27.5 and 17.875.
  const double ratio = ry / rx;
  for (double i = 0; i < n; ++i) {
    // Charge 0 sits at the top and the rest follow anticlockwise; with four to a ring they start
    // at 90, 180, 270 and 360 degrees.
    const double a = 90 + i * step;
    const double px = x + rx * dcos(a), py = y - ry * dsin(a);
    // The turn is the outward direction less 80 degrees, so the spark at the top is turned by 10.
    out.push_back({px, py, point_direction(x, y, px, py) - 80});
    if (i > 0 && std::fmod(i, per_ring) == 0) {
      rx += kRingStep * kSparkScale;
      ry += kRingStep * ratio * kSparkScale;
    }
  }
  return out;
}

void eff_static_charges::on_draw() {
  const std::vector<StaticSpark> all = sparks();
  // Leaves before the blend mode is touched when there is nothing to draw.
  if (all.empty()) return;
  const Value spark = assets_sprite_find("sp_spark");
  blend_additive();
  for (const StaticSpark& p : all) {
    const double xs = kSparkScale * random_range(0.9, 1.1);
    const double ys = kSparkScale * random_range(0.9, 1.1);
    draw_sprite_ext(spark, 0, p.x, p.y, xs, ys, p.rotation, kCyan, 1);
  }
  blend_normal();
}

}  // namespace skirmada

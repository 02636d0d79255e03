/*
 * The end step places the marker from the fighter's body, and the draw advances the timer and asks
 * size() for the scale. size() reads the body again, so a change of radius or drawing scale shows
 * at once. Unlike a pooled effect, the marker is destroyed when its fighter cannot be read.
 */
#include "src/combat/effects/eff_vip_escort.h"

#include "engine/core/compare.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPopTime = 0.4;

}  // namespace

Value eff_vip_escort_register() {
  using E = eff_vip_escort;
  return object_register<E>(
      "eff_vip_escort",
      {.vars = {ENGINE_VAR(E, instance_target), ENGINE_VAR(E, buff_id), ENGINE_VAR(E, z),
                ENGINE_VAR(E, base_radius), ENGINE_VAR(E, timer)}});
}
Value eff_vip_escort_object() { return object_of<eff_vip_escort>(); }

void eff_vip_escort::on_create() {
  sprite_index = asset_get_index("sp_escort_marker");
  instance_target = noone;
  z = 0;
  base_radius = 75;
  timer = 0;
}

void eff_vip_escort::on_end_step() {
  EffectTargetBody t;
  if (!effect_target_body(instance_target, t)) {
    instance_destroy(id.value());
    return;
  }
  x = t.x;
  // The gap scales with the body but the height is taken as read: y 400, z 0, height 120 and
  // modifier 1.2 give 220.
  y = t.y - t.z - t.height - 50 * t.visual_scale_modifier;
  depth = t.depth - 1;
}

double eff_vip_escort::size() const {
  EffectTargetBody t;
  // Scale 0 makes the marker vanish if the fighter cannot be read.
  if (!effect_target_body(instance_target, t)) return 0;
  // base_radius is the radius that gives 0.8 at modifier 1, so a radius of 150 gives 1.6.
  double s = 0.8 * t.visual_scale_modifier * t.radius / base_radius;
  // Past kPopTime the spring is skipped and the scale follows the body alone.
  if (real_lt(timer, kPopTime)) s *= ease_out_elastic_sf(0.5, 1, timer / kPopTime);
  return s;
}

void eff_vip_escort::on_draw() {
  if (!instance_exists(instance_target)) return;
  // Advanced before size() is called, so the scale belongs to the frame being drawn.
  timer += real(SLOMO_SECONDS);
  const double s = size();
  blend_additive();
  draw_sprite_ext(sprite_index, 0, x, y, s, s, 0, VIP_ESCORT_COLOR, 1);
  blend_normal();
}

}  // namespace skirmada

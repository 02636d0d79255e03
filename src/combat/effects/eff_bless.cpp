/*
 * Draws an additive glow fitted to its fighter's body. The end step sets position and depth, and
 * the draw event uses that position but reads the body again for its size. Only the end step
 * destroys the effect; a draw without a target just skips.
 */
#include "src/combat/effects/eff_bless.h"

#include <cmath>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPopIn = 0.4;  // seconds of the elastic pop-in

}  // namespace

BlessScales eff_bless_scales(double timer, double size) {
  double s = size;
  if (timer < kPopIn) s *= ease_out_elastic_sf(0.5, 1, timer / kPopIn);
  // The axes run at slightly different speeds, so their phases drift and come round again after
  // about 21 s. Each factor stays within 0.9..1.
  return {s * (0.95 + 0.05 * std::sin(3 * timer)), s * (0.95 + 0.05 * std::sin(3.3 * timer + 5))};
}

Value eff_bless_register() {
  return object_register<eff_bless>(
      "eff_bless", {.vars = {ENGINE_VAR(eff_bless, instance_target), ENGINE_VAR(eff_bless, z),
                             ENGINE_VAR(eff_bless, bless_radius), ENGINE_VAR(eff_bless, timer)}});
}

Value eff_bless_object() { return object_of<eff_bless>(); }

void eff_bless::on_create() {
  instance_target = noone;
  z = 0;
  bless_radius = 75;
  timer = 0;
  sprite_index = asset_get_index("sp_bless");
}

void eff_bless::on_end_step() {
  EffectTargetBody f;
  if (!effect_target_body(instance_target, f)) {
    instance_destroy(id);
    return;
  }
  x = f.x;
  y = f.body_y();
  depth = f.depth - 1;
}

void eff_bless::on_draw() {
  EffectTargetBody f;
  if (!effect_target_body(instance_target, f)) return;
  timer = timer + SLOMO_SECONDS;
  blend_additive();
  // A radius of 90 with a modifier of 1 gives 90 / 75 = 1.2. It is worked out at each draw, so the
  // glow follows a body that changes size.
  const double size = f.visual_scale_modifier * f.radius / real(bless_radius);
  const BlessScales s = eff_bless_scales(real(timer), size);
  draw_sprite_ext(sprite_index, 0, x, y, s.x, s.y, 0, BLESS_COLOR, 1);
  blend_normal();
}

}  // namespace skirmada

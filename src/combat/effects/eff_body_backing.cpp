/*
 * Draws a sprite behind a fighter that pops in, holds and shrinks away. The draw event advances
 * the timer, turns it into a fraction of the lifetime and gets the scales from that; the end step
 * compares the same timer with the lifetime and returns the instance to its pool. The xscale field
 * holds only the mirroring, -1 or 1, apart from the size.
 */
#include "src/combat/effects/eff_body_backing.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGrow = 0.7;    // fraction of the life spent popping in
constexpr double kShrink = 0.1;  // fraction of the life spent shrinking away

}  // namespace

BodyBackingScales eff_body_backing_scales(double progress, double scale) {
  const double p = std::min(1.0, progress);
  if (p <= kGrow) {
    // Width starts from 0.7 and height from 1.5, so the sprite springs from narrow and tall to its
    // even shape.
    return {ease_out_elastic_sf(0.7, 1, p / kGrow) * scale,
            ease_out_elastic_sf(1.5, 1, p / kGrow) * scale};
  }
  if (p < 1 - kShrink) return {scale, scale};
  // At progress 0.95 half of the shrink is done, leaving half the scale; at 1 nothing is left.
  const double s = lerp(1, 0, (p - (1 - kShrink)) / kShrink) * scale;
  return {s, s};
}

Value eff_body_backing_register() {
  return object_register<eff_body_backing>(
      "eff_body_backing",
      {.vars = {ENGINE_VAR(eff_body_backing, instance_target), ENGINE_VAR(eff_body_backing, timer),
                ENGINE_VAR(eff_body_backing, scale), ENGINE_VAR(eff_body_backing, lifetime),
                ENGINE_VAR(eff_body_backing, xscale)}});
}

Value eff_body_backing_object() { return object_of<eff_body_backing>(); }

void eff_body_backing::on_create() {
  instance_target = noone;
  timer = 0;
  scale = 1;
  lifetime = 0.5;
  xscale = choose({-1, 1});
}

void eff_body_backing::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= lifetime) {
    instance_add_to_pool(id, "body_backing", true);
    return;
  }
  depth = effect_target_depth(instance_target) + 1;
}

void eff_body_backing::on_draw() {
  // Without the frame object the timer stands still, and the effect stays until its target is
  // gone.
  if (TRELLANEFRAMES) timer = timer + TRELLANEFRAMES->seconds_delta;
  const double life = real(lifetime);
  // A lifetime of zero counts as finished, which gives scale 0 and avoids the division.
  const double p = life > 0 ? std::min(1.0, real(timer) / life) : 1;
  const BodyBackingScales s = eff_body_backing_scales(p, real(scale));
  // Mirrors the sprite at random moments, about 20 times a second, for a flicker.
  if (random_per_second(20)) xscale = -real(xscale);
  EffectTargetBody f;
  if (!effect_target_body(instance_target, f)) return;
  const double k = f.scale * f.visual_scale_modifier;
  draw_sprite_ext(sprite_index, 0, f.x, f.body_y(), s.x * real(xscale) * k, s.y * k, 0, c_white, 1);
}

}  // namespace skirmada

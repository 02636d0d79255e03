/*
 * Keeps a pooled beam stretched between two instances for a short time. The end step does the
 * tracking: it ages the beam, copies both ends into plain numbers and sets the depth, or gives the
 * instance back to the pool. Drawing then works from those copied ends through stretch().
 */
#include "src/combat/effects/eff_static_beam.h"

#include <cmath>

#include "engine/core/compare.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("stat_beam");

}  // namespace

Value eff_static_beam_register() {
  using B = eff_static_beam;
  return object_register<B>(
      "eff_static_beam",
      {.vars = {ENGINE_VAR(B, instance_source), ENGINE_VAR(B, instance_target),
                ENGINE_VAR(B, timer), ENGINE_VAR(B, duration), ENGINE_VAR(B, sprite),
                ENGINE_VAR(B, x_source), ENGINE_VAR(B, y_source), ENGINE_VAR(B, z_source),
                ENGINE_VAR(B, x_target), ENGINE_VAR(B, y_target), ENGINE_VAR(B, z_target)}});
}

Value eff_static_beam_object() { return object_of<eff_static_beam>(); }

double static_beam_flicker(double t) {
  return 0.9 + 0.1 * std::sin(7 * t) + 0.1 * std::sin(13 * t);
}

void eff_static_beam::on_create() {
  instance_source = noone;
  instance_target = noone;
  timer = 0;
  duration = 0.15;
  sprite = asset_get_index("sp_static_beam");
  x_source = y_source = z_source = 0;
  x_target = y_target = z_target = 0;
}

void eff_static_beam::on_end_step() {
  timer += real(SLOMO_SECONDS);
  EffectTargetBody from, to;
  // Only the fields asked for in this mask are used below: height above ground and body height,
  // for the middle of each body.
  const unsigned ends = body_field::z | body_field::height;
  // Expiry and a missing end share one way out: when a test fails, control falls through to the
  // pool call at the bottom.
  if (real_lt(timer, duration) && effect_target_body(instance_target, to, ends) &&
      effect_target_body(instance_source, from, ends)) {
    beam_copy_end(from.x, from.y, from.z + from.height * 0.5, x_source, y_source, z_source);
    beam_copy_end(to.x, to.y, to.z + to.height * 0.5, x_target, y_target, z_target);
    // Depths of -300 and -200 put the beam at -251, just in front of their mean.
    depth = (to.depth + from.depth) / 2 - 1;
    return;
  }
  instance_add_to_pool(id, kPool, true);
}

BeamStretch eff_static_beam::stretch() const {
  // Subtracting z turns height above the ground into a place higher up the screen.
  return beam_stretch(x_source, y_source - z_source, x_target, y_target - z_target,
                      STATIC_BEAM_LENGTH, 0.01);
}

void eff_static_beam::on_draw() {
  if (!instance_exists(instance_target)) return;
  const BeamStretch s = stretch();
  // The flicker reads the shared battle clock and not this beam's timer, so beams started at
  // different times pulse together.
  const double yscale = s.electric_width() * static_beam_flicker(real(MATCH_TIMER_SLOMO));
  blend_additive();
  draw_sprite_ext(sprite, 0, s.x, s.y, s.xscale, yscale, s.angle, c_white, 1);
  // Blending is put back so that whatever draws next is not additive.
  blend_normal();
}

}  // namespace skirmada

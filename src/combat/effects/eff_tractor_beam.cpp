/*
 * The end step first runs the fade, then copies both ends into the x, y and z members and decides
 * whether the fade must begin. The draw works from those stored members through stretch() and
 * width(), without asking either instance, so a beam can still be drawn after an end has gone.
 * despawning is set here but not cleared after creation, so a dash begun during the fade does not
 * bring the beam back.
 */
#include "src/combat/effects/eff_tractor_beam.h"

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("tractor_beams");

}  // namespace

Value eff_tractor_beam_register() {
  using B = eff_tractor_beam;
  return object_register<B>(
      "eff_tractor_beam",
      {.vars = {ENGINE_VAR(B, beam_base_width), ENGINE_VAR(B, caster),
                ENGINE_VAR(B, target_instance), ENGINE_VAR(B, despawning),
                ENGINE_VAR(B, despawn_timer), ENGINE_VAR(B, despawn_maxtime),
                ENGINE_VAR(B, x_caster), ENGINE_VAR(B, y_caster), ENGINE_VAR(B, z_caster),
                ENGINE_VAR(B, x_target), ENGINE_VAR(B, y_target), ENGINE_VAR(B, z_target)}});
}

Value eff_tractor_beam_object() { return object_of<eff_tractor_beam>(); }

void eff_tractor_beam::on_create() {
  sprite_index = asset_get_index("sp_tractor_beam");
  beam_base_width = 1100;
  caster = noone;
  target_instance = noone;
  despawning = false;
  despawn_timer = 0;
  despawn_maxtime = 0.15;
  awaiting_first_end_step = true;
  x_caster = y_caster = z_caster = 0;
  x_target = y_target = z_target = 0;
}

void eff_tractor_beam::on_end_step() {
  // Tested before the ends are read, so a fade decided further down starts counting in the next
  // end step.
  if (beam_fade_over(despawning, despawn_timer, despawn_maxtime, real(SLOMO_SECONDS))) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  EffectTargetBody from, to;
  namespace f = body_field;
  // The masks name the fields used below beyond the position; using another field means adding its
  // bit.
  if (effect_target_body(caster, from, f::z | f::height | f::visual_scale_modifier) &&
      effect_target_body(
          target_instance, to,
          f::z | f::y_offset | f::visual_scale_modifier | f::dashing | f::dash_target)) {
    // In the frame of the cast a dude who holds his dash target counts as dashing, whether or
    // not his step of this frame came after the cast: the beam lasts the whole dash in either
    // order of the fighters.
    const bool dashing = to.dashing || (awaiting_first_end_step && to.has_dash_target);
    // After the first end step a held dash target no longer counts, and the dashing flag decides
    // alone.
    if (!dashing) despawning = true;
    // Half the scaled height: a height of 100 at modifier 1.2 lifts this end by 60.
    beam_copy_end(from.x, from.y, from.z + from.height * 0.5 * from.visual_scale_modifier, x_caster,
                  y_caster, z_caster);
    beam_copy_end(to.x, to.y, to.z + to.y_offset * to.visual_scale_modifier, x_target, y_target,
                  z_target);
    depth = (-from.y - to.y) / 2;
  } else {
    // The stored ends keep their last values, so the beam narrows in place.
    despawning = true;
  }
  // Cleared on both branches, so the allowance for a held dash target covers one end step even if
  // an end was missing.
  awaiting_first_end_step = false;
}

BeamStretch eff_tractor_beam::stretch() const {
  // Height is subtracted from y because the screen's y grows downwards.
  return beam_stretch(x_caster, y_caster - z_caster, x_target, y_target - z_target, beam_base_width,
                      0.2);
}

// With 0.05 of 0.15 seconds gone, two thirds of the width is left; despawn_maxtime must not be 0.
double eff_tractor_beam::width() const { return 1 - despawn_timer / despawn_maxtime; }

void eff_tractor_beam::on_draw() {
  const BeamStretch s = stretch();
  blend_additive();
  draw_sprite_ext(sprite_index, 0, s.x, s.y, s.xscale, width(), s.angle, c_white, 1);
  // Blending is a shared drawing state: left additive, it would affect whatever is drawn next.
  blend_normal();
}

}  // namespace skirmada

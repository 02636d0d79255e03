/*
 * The end step runs the fade, then refreshes the stored ends; the draw turns those stored ends and
 * width_factor() into two lines. This class starts the fade itself only when an end is gone. While
 * both ends exist, the beam stays at full width until its firer sets despawning.
 */
#include "src/combat/effects/eff_trooper_laser.h"

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/beam_stretch.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("trooper_laser");

}  // namespace

Value eff_trooper_laser_register() {
  using L = eff_trooper_laser;
  return object_register<L>(
      "eff_trooper_laser",
      {.vars = {ENGINE_VAR(L, source_instance), ENGINE_VAR(L, target_instance),
                ENGINE_VAR(L, despawning), ENGINE_VAR(L, despawn_timer),
                ENGINE_VAR(L, despawn_maxtime), ENGINE_VAR(L, x_source), ENGINE_VAR(L, y_source),
                ENGINE_VAR(L, z_source), ENGINE_VAR(L, x_target), ENGINE_VAR(L, y_target),
                ENGINE_VAR(L, z_target)}});
}
Value eff_trooper_laser_object() { return object_of<eff_trooper_laser>(); }

void eff_trooper_laser::on_create() {
  source_instance = noone;
  target_instance = noone;
  despawning = false;
  despawn_timer = 0;
  despawn_maxtime = 0.15;
  x_source = y_source = z_source = 0;
  x_target = y_target = z_target = 0;
}

void eff_trooper_laser::on_end_step() {
  // Comes first so that a finished beam goes to its pool without reading its ends again.
  if (beam_fade_over(despawning, despawn_timer, despawn_maxtime, real(SLOMO_SECONDS))) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  EffectTargetBody from, to;
  // Each end is read for its height and lift: the bolt may start at a laser grenade.
  const unsigned ends = body_field::z | body_field::height;
  // Both reads must succeed before anything is copied; if either fails, the stored pair stays as
  // it was and the beam fades there.
  if (effect_target_body(source_instance, from, ends) &&
      effect_target_body(target_instance, to, ends)) {
    // A z of 20 and a height of 100 put this end 70 above the ground line.
    beam_copy_end(from.x, from.y, from.z + from.height * 0.5, x_source, y_source, z_source);
    beam_copy_end(to.x, to.y, to.z + to.height * 0.5, x_target, y_target, z_target);
    // Ends at y 300 and 500 give depth -400.
    depth = -(from.y + to.y) / 2;
  } else {
    despawning = true;
  }
}

double eff_trooper_laser::width_factor() const { return 1 - despawn_timer / despawn_maxtime; }

void eff_trooper_laser::on_draw() {
  const double f = width_factor();
  // Lifts each end up the screen by its stored height.
  const double x1 = x_source, y1 = y_source - z_source, x2 = x_target, y2 = y_target - z_target;
  blend_additive();
  // Both lines shrink by the same factor, so the core stays half as wide throughout the fade.
  draw_line_width_colour(x1, y1, x2, y2, TROOPER_LASER_WIDTH * f, c_red, c_red);
  draw_line_width_colour(x1, y1, x2, y2, TROOPER_LASER_CORE_WIDTH * f, c_white, c_white);
  // Restores normal blending for whatever is drawn after the beam.
  blend_normal();
}

}  // namespace skirmada

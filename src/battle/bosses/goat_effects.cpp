/*
 * Draws short-lived battle effects: flickering overlays that follow a combatant, an expanding
 * ring, and an electric bolt from a fixed point to a combatant. Each counts time in SLOMO_SECONDS
 * and destroys itself when its time is up; those with a target also end when the target is gone.
 * Their targets start as noone, so whoever creates one must set instance_target before its first
 * end step. Overlays and ring advance their timers while drawing, the bolt in its end step.
 */
#include "src/battle/bosses/goat_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/bosses/the_goat.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/scalepop.h"

namespace skirmada {

using namespace engine;

namespace {

double sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Both overlays have the same four variables, so one template registers either type.
template <typename T>
Value register_overlay(const char* name) {
  return object_register<T>(
      name, {.vars = {ENGINE_VAR(T, instance_target), ENGINE_VAR(T, lifetime), ENGINE_VAR(T, timer),
                      ENGINE_VAR(T, image_cycle_timer)}});
}

}  // namespace

// --- The body overlays -----------------------------------------------------------------------

void eff_goat_body_overlay::on_create() {
  sprite_index = asset_get_index(sprite_name());
  instance_target = noone;
  lifetime = 0.35;
  timer = 0;
  // The random start keeps overlays created together from flickering in step.
  image_cycle_timer = random(0.1);
  // Stops the automatic animation, as on_draw switches the frames itself.
  image_speed = 0;
}

void eff_goat_body_overlay::on_end_step() {
  const Instance* t = instance_get(instance_target);
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  if (timer >= lifetime) {
    instance_destroy(id.value());
    return;
  }
  // Taken anew each step, so the overlay keeps its place in the draw order as the target's depth
  // changes.
  depth = t->depth + depth_offset();
}

void eff_goat_body_overlay::on_draw() {
  timer += SLOMO_SECONDS;
  // Fetched once per draw: the factor is random, and separate calls for width and height would
  // distort the sprite.
  const double factor = scale_factor();
  image_cycle_timer -= SLOMO_SECONDS;
  if (image_cycle_timer <= Value(0)) {
    image_cycle_timer = random_range(0.01, 0.05);
    // Alternates between frames 0 and 1, at random intervals of 0.01 to 0.05 seconds.
    image_index = real_eq(image_index, 0) ? 1 : 0;
  }
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!t) return;
  blend_additive();
  draw_sprite_ext(sprite_index, image_index, t->xdraw, t->ydraw + draw_y_offset(),
                  t->xscale_draw * factor, t->yscale_draw * factor, angle(), c_white, 1);
  // The blend mode outlasts this call, so it is put back for whatever is drawn next.
  blend_normal();
}

double eff_goat_leap_wind::scale_factor() const {
  const double l = real(lifetime);
  // Progress stays at 1 once the lifetime is over, and a zero lifetime counts as over. At 0.14 of
  // 0.35 seconds it is 0.4.
  const double progress = l > 0 ? std::min(real(timer) / l, 1.0) : 1.0;
  return scalepop(progress, 0.3, 0.1, 0.5, 1, ease_out_back_sf) * random_range(0.95, 1);
}

double eff_goat_rush_overlay::scale_factor() const { return random_range(0.95, 1); }

double eff_goat_rush_overlay::angle() const {
  const auto* t = instance_get<o_combatant>(instance_target);
  // Mirrors the angle with the sprite: a rotation of 15 becomes -15 when the target is flipped
  // horizontally.
  return t ? t->rotation * sign_of(t->xscale_draw) : 0;
}

// --- The pulse ring --------------------------------------------------------------------------

void eff_goat_pulse::on_create() {
  sprite_index = asset_get_index("sp_goat_pulse_ring");
  timer = 0;
  // A lower depth is drawn later, which puts the ring in front of the buff effects.
  depth = real(ds_map_find_value(DEPTHS, o_buff_effect_object())) - 1;
  pulse_base_width = 1100;
  base_radius = pulse_base_width * 0.5;
  final_radius = GOAT_PULSE_RADIUS;
  final_scale = final_radius / base_radius;
  maxtime = 0.35;
}

double eff_goat_pulse::ring_scale() const {
  const double fs = real(final_scale);
  // Grows from 90 % to full size within the first 0.1 seconds, then holds.
  return ease_out_back_sf(0.9 * fs, fs, std::min(1.0, real(timer) / 0.1));
}

double eff_goat_pulse::ring_color() const {
  const double t = real(timer), m = real(maxtime);
  if (!real_ge(t, m - 0.05)) return c_white;
  // Under additive blending black adds nothing, so this fades the ring out. With a maxtime of 0.35
  // the fade starts at 0.30 and is half done at 0.325.
  return merge_color(c_white, c_black, (t - (m - 0.05)) / 0.05);
}

void eff_goat_pulse::on_draw() {
  // The cap keeps the colour mix from going past 1 on the last draw.
  timer = std::min(real(timer + SLOMO_SECONDS), real(maxtime));
  const double scale = ring_scale();
  blend_additive();
  draw_sprite_ext(sprite_index, 0, x, y, scale, scale, 0, ring_color(), 1);
  blend_normal();
  if (timer >= maxtime) instance_destroy(id.value());
}

// --- The shock bolt --------------------------------------------------------------------------

void eff_goat_shock_bolt::on_create() {
  instance_target = noone;
  timer = 0;
  yflip_timer = random_range(0.02, 0.05);
  yflip = random(1) < 0.5 ? -1 : 1;
  color = make_color_rgb(255, 20, 57);
}

void eff_goat_shock_bolt::on_end_step() {
  const Instance* t = instance_get(instance_target);
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  timer += SLOMO_SECONDS;
  if (timer >= Value(0.3)) {
    instance_destroy(id.value());
    return;
  }
  depth = t->depth - 1;
}

// Leaves ex and ey untouched when it returns false.
bool eff_goat_shock_bolt::end_point(double& ex, double& ey) const {
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!t) return false;
  ex = t->x;
  // Height and scaled offset both raise the point: y 200, z 30, y_offset 20 and a modifier of 1.5
  // give 140.
  ey = t->y - t->z - t->y_offset * t->visual_scale_modifier;
  return true;
}

void eff_goat_shock_bolt::on_draw() {
  double ex = 0, ey = 0;
  if (!end_point(ex, ey)) return;
  yflip_timer -= SLOMO_SECONDS;
  if (yflip_timer <= Value(0)) {
    yflip_timer = random_range(0.02, 0.05);
    // Flipping the sign at random intervals mirrors the arc, which makes it flicker.
    yflip *= -1;
  }
  draw_electricity(x, y, ex, ey, real(color), real(yflip));
}

Value eff_goat_leap_wind_register() {
  return register_overlay<eff_goat_leap_wind>("eff_goat_leap_wind");
}
Value eff_goat_leap_wind_object() { return object_of<eff_goat_leap_wind>(); }
Value eff_goat_rush_overlay_register() {
  return register_overlay<eff_goat_rush_overlay>("eff_goat_rush_overlay");
}
Value eff_goat_rush_overlay_object() { return object_of<eff_goat_rush_overlay>(); }

Value eff_goat_pulse_register() {
  return object_register<eff_goat_pulse>(
      "eff_goat_pulse",
      {.vars = {ENGINE_VAR(eff_goat_pulse, timer), ENGINE_VAR(eff_goat_pulse, pulse_base_width),
                ENGINE_VAR(eff_goat_pulse, base_radius), ENGINE_VAR(eff_goat_pulse, final_radius),
                ENGINE_VAR(eff_goat_pulse, final_scale), ENGINE_VAR(eff_goat_pulse, maxtime)}});
}
Value eff_goat_pulse_object() { return object_of<eff_goat_pulse>(); }

Value eff_goat_shock_bolt_register() {
  return object_register<eff_goat_shock_bolt>(
      "eff_goat_shock_bolt",
      {.vars = {ENGINE_VAR(eff_goat_shock_bolt, instance_target),
                ENGINE_VAR(eff_goat_shock_bolt, timer),
                ENGINE_VAR(eff_goat_shock_bolt, yflip_timer),
                ENGINE_VAR(eff_goat_shock_bolt, yflip), ENGINE_VAR(eff_goat_shock_bolt, color)}});
}
Value eff_goat_shock_bolt_object() { return object_of<eff_goat_shock_bolt>(); }

}  // namespace skirmada

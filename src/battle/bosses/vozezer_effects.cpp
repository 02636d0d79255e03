/*
 * Draws four battle effects: a growing ring, a swelling aura behind a fighter, an electric bolt
 * between two fighters and a shield with turning beams of light. on_create leaves the fighters at
 * noone, so the spawner must fill them in before the next end step, or the effect ends there. The
 * end step follows the fighters and decides when to stop, while drawing also advances the clocks
 * of the ring, aura and shield. The ring and the bolt return to pools; the aura and the shield are
 * destroyed.
 */
#include "src/battle/bosses/vozezer_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

double sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

double buff_effect_depth() { return real(ds_map_find_value(DEPTHS, o_buff_effect_object())); }

// The drawn body point of a fighter: its ground point lifted by its height and body offset.
void body_point(const o_combatant& f, double& bx, double& by) {
  // Screen y grows downward, so lifting subtracts: y 500, z 100, an offset of 80 and a scale of
  // 0.9 give 328.
  bx = f.x;
  by = f.y - f.z - f.y_offset * f.visual_scale_modifier;
}

}  // namespace

// --- The pushback ring -----------------------------------------------------------------------

void eff_vozezer_push::on_create() {
  depth = buff_effect_depth() - 1;
  final_radius = 1000;
  timer = 0;
  maxtime = 0.23;
  // The radius that stands for scale 1: a final radius of 1000 gives a scale of about 1.75.
  base_radius = 571;
}

void eff_vozezer_push::on_end_step() {
  // on_draw caps the timer at maxtime, so the full-size frame has been drawn before this holds.
  // The ring is parked with its time used up and needs the timer back at 0 to play again.
  if (timer >= maxtime) instance_add_to_pool(id.value(), "vozezer_push", true);
}

double eff_vozezer_push::ring_scale() const {
  const double m = real(maxtime);
  // Grows from a tenth of the final size, a scale of about 0.175, to all of it. A maxtime of 0
  // counts as complete and avoids the division.
  const double progress = m > 0 ? real(timer) / m : 1;
  return real(final_radius) / real(base_radius) * lerp(0.1, 1, progress);
}

double eff_vozezer_push::ring_alpha() const {
  const double t = real(timer), m = real(maxtime);
  if (!real_ge(t, m - 0.05)) return 1;
  // Fades linearly over the last 0.05 seconds: with a maxtime of 0.23 the fade begins at 0.18 and
  // has reached 0.5 at 0.205.
  return 1 - (t - (m - 0.05)) / 0.05;
}

void eff_vozezer_push::on_draw() {
  timer = std::min(real(timer + SLOMO_SECONDS), real(maxtime));
  const double scale = ring_scale();
  draw_sprite_ext(asset_get_index("sp_vozezer_ring"), 0, x, y, scale, scale, 0, c_white,
                  ring_alpha());
}

// --- The weakness aura -----------------------------------------------------------------------

void eff_vozezer_weak_aura::on_create() {
  instance_target = noone;
  lifetime = 0.35;
  timer = 0;
}

void eff_vozezer_weak_aura::on_end_step() {
  const Instance* t = instance_get(instance_target);
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  if (timer >= lifetime) {
    instance_destroy(id.value());
    return;
  }
  // A depth one greater than the target's keeps the aura just behind it as it moves.
  depth = t->depth + 1;
}

double eff_vozezer_weak_aura::aura_scale() const {
  const double l = real(lifetime);
  const double progress = l > 0 ? std::min(1.0, real(timer) / l) : 1;
  return 1 + 0.5 * progress;
}

double eff_vozezer_weak_aura::aura_color() const {
  const double t = real(timer), l = real(lifetime);
  if (!real_ge(t, l - 0.1)) return c_white;
  // Under additive blending a darker tint adds less light, so dimming the white fades the aura
  // out. With a lifetime of 0.35 the factor is 0.5 at 0.3 seconds.
  return color_change(c_white, 1 - (t - (l - 0.1)) / 0.1);
}

void eff_vozezer_weak_aura::on_draw() {
  // This clock takes the seconds_delta of TRELLANEFRAMES, not SLOMO_SECONDS as the other effects
  // here do; while the pointer is null the aura does not age.
  if (TRELLANEFRAMES) timer += TRELLANEFRAMES->seconds_delta;
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!t) return;
  const double scale = aura_scale();
  const char* aura =
      t->sprite == vozezer_emerged_sprite() ? "sp_vozezer_aura_emerged" : "sp_vozezer_aura_cosmic";
  blend_additive();
  // yscale_draw serves both axes, so a mirrored fighter does not mirror its aura; the sign of
  // xscale_draw reverses the rotation instead.
  draw_sprite_ext(asset_get_index(aura), 0, t->xdraw, t->ydraw, t->yscale_draw * scale,
                  t->yscale_draw * scale, t->rotation * sign_of(t->xscale_draw), aura_color(), 1);
  // The blend mode is shared drawing state; left additive, it would carry over to whatever is
  // drawn next.
  blend_normal();
}

// --- The zap ---------------------------------------------------------------------------------

void eff_vozezer_zap::on_create() {
  instance_source = noone;
  instance_target = noone;
  timer = 0;
  duration = 0.4;
  yflip_timer = random_range(0.02, 0.05);
  yflip = choose({-1, 1});
  // Packed with red in the lowest byte: blue 255, green 114, red 28.
  color = 16740892;
}

void eff_vozezer_zap::on_end_step() {
  const Instance* t = instance_get(instance_target);
  const Instance* s = instance_get(instance_source);
  if (!t || !s) {
    instance_add_to_pool(id.value(), "vozezer_zap", true);
    return;
  }
  timer += SLOMO_SECONDS;
  // As with the ring, a parked bolt has its time used up and needs the timer back at 0 before it
  // can show again.
  if (timer >= duration) {
    instance_add_to_pool(id.value(), "vozezer_zap", true);
    return;
  }
  depth = (t->depth + s->depth) / 2;
}

bool eff_vozezer_zap::bolt_ends(double& sx, double& sy, double& tx, double& ty) const {
  const auto* s = instance_get<o_combatant>(instance_source);
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!s || !t) return false;
  body_point(*s, sx, sy);
  body_point(*t, tx, ty);
  const double d = point_direction(sx, sy, tx, ty);
  // Moves the start 40 percent of the source's radius towards the target, so the bolt does not
  // begin at the body's centre. The vertical part is shrunk further: with a radius of 100 and a
  // ratio of 0.5 the shift is 40 px sideways but 10 px straight up.
  sx += lengthdir_x(0.4 * s->radius, d);
  sy += lengthdir_y(0.4 * s->radius, d) * real(ARENA_RATIO) * 0.5;
  return true;
}

void eff_vozezer_zap::on_draw() {
  double sx = 0, sy = 0, tx = 0, ty = 0;
  if (!bolt_ends(sx, sy, tx, ty)) return;
  yflip_timer -= SLOMO_SECONDS;
  // Mirroring the bolt every 0.03 to 0.07 seconds makes it flicker; the countdown slows with slow
  // motion.
  if (yflip_timer <= Value(0)) {
    yflip_timer = random_range(0.03, 0.07);
    yflip = -yflip;
  }
  draw_electricity(sx, sy, tx, ty, real(color), real(yflip));
}

// --- The invulnerability shield --------------------------------------------------------------

void eff_vozezer_weak_invuln::add_beam() {
  // Each beam gets its own life, size and turning speed, 10 to 50 degrees per second either way
  // round. on_draw ages and turns the struct in place.
  const double direction = random(360);
  const double maxtime_ = random_range(0.4, 0.7);
  const double scale = random_range(0.7, 1.0);
  const double yscale = random_range(0.8, 1.2);
  const double turn = real(choose({-1, 1})) * random_range(10, 50);
  array_push(beams, struct_create({{"direction", direction},
                                   {"timer", 0},
                                   {"maxtime", maxtime_},
                                   {"scale", scale},
                                   {"yscale", yscale},
                                   {"rotation_speed", turn}}));
}

void eff_vozezer_weak_invuln::on_create() {
  instance_target = noone;
  timer = 0;
  beams = array_create(0);
  new_beam_timer = 0;
  new_beam_maxtime = 0.15;
  create_beam = method(id.value(), [](const Value& self, Args) {
    if (auto* e = instance_get<eff_vozezer_weak_invuln>(self)) e->add_beam();
    return Value();
  });
  // Five beams at once keep the shield from starting bare.
  for (int i = 0; i < 5; ++i) add_beam();
}

void eff_vozezer_weak_invuln::on_end_step() {
  // The shield has no time limit of its own; within this code only the loss of its target ends it.
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  x = t->x;
  y = t->y - t->z - t->y_offset * t->visual_scale_modifier;
  depth = t->depth + 1;
  new_beam_timer -= SLOMO_SECONDS;
  if (new_beam_timer <= Value(0)) {
    // Adding keeps the overshoot, and a step adds at most one beam. With about 0.15 seconds
    // between beams that live 0.4 to 0.7 seconds, roughly four are present once the first five are
    // gone.
    new_beam_timer += vary(new_beam_maxtime, 0.2);
    add_beam();
  }
}

double eff_vozezer_weak_invuln::pop_scale() const {
  const double t = real(timer);
  // The elastic curve swings past 1 before settling, so the shield pops into place during its
  // first 0.4 seconds.
  return t < 0.4 ? ease_out_elastic_sf(0.5, 1, t / 0.4) : 1;
}

double vozezer_beam_color(double timer, double maxtime) {
  const double f = 0.05;
  // Brightens over the first 0.05 seconds and dims over the last: with a maxtime of 0.4 the factor
  // is 0.5 at 0.025 and again at 0.375 seconds.
  if (real_le(timer, f)) return color_change(c_white, timer / f);
  if (real_gt(timer, maxtime - f)) return color_change(c_white, 1 - (timer - (maxtime - f)) / f);
  return c_white;
}

void eff_vozezer_weak_invuln::on_draw() {
  const auto* t = instance_get<o_combatant>(instance_target);
  if (!t) return;
  const double dt = real(SLOMO_SECONDS);
  timer += dt;
  double s = pop_scale();
  const char* shield = "sp_vozezer_shield";
  if (t->sprite == vozezer_cosmic_sprite()) {
    shield = "sp_vozezer_shield_cosmic";
    s *= t->visual_scale_modifier;
  }
  const double tm = real(timer);
  // The sine part runs from 0.98 to 1 and the random part from 0.99 to 1.01, so each axis stays
  // between about 0.97 and 1.01 of s. Different frequencies keep width and height from pulsing in
  // step.
  const double xs = s * (0.99 + 0.01 * std::sin(7 * tm)) * random_range(0.99, 1.01);
  const double ys = s * (0.99 + 0.01 * std::sin(9.3 * tm + 5)) * random_range(0.99, 1.01);
  draw_sprite_ext(asset_get_index(shield), 0, x, y, xs, ys, 0, c_white, 1);
  blend_additive();
  const Value beam_sprite = asset_get_index("sp_vozezer_beam");
  // Runs backwards so that deleting a beam does not shift those still to be visited.
  for (int i = array_length(beams) - 1; i >= 0; --i) {
    const Value beam = beams[i];
    const double bmax = real(beam["maxtime"]);
    const double bt = std::min(real(beam["timer"]) + dt, bmax);
    struct_set(beam, "timer", bt);
    const double b = s * real(beam["scale"]);
    const double direction = real(beam["direction"]) + real(beam["rotation_speed"]) * dt;
    struct_set(beam, "direction", direction);
    draw_sprite_ext(beam_sprite, 0, x, y, b, b * 4 * real(beam["yscale"]), direction,
                    vozezer_beam_color(bt, bmax), 1);
    if (real_ge(bt, bmax)) array_delete(beams, i, 1);
  }
  blend_normal();
}

// --- Registration ----------------------------------------------------------------------------

Value eff_vozezer_push_register() {
  return object_register<eff_vozezer_push>(
      "eff_vozezer_push",
      {.vars = {ENGINE_VAR(eff_vozezer_push, final_radius), ENGINE_VAR(eff_vozezer_push, timer),
                ENGINE_VAR(eff_vozezer_push, maxtime), ENGINE_VAR(eff_vozezer_push, base_radius)}});
}
Value eff_vozezer_push_object() { return object_of<eff_vozezer_push>(); }

Value eff_vozezer_weak_aura_register() {
  return object_register<eff_vozezer_weak_aura>(
      "eff_vozezer_weak_aura", {.vars = {ENGINE_VAR(eff_vozezer_weak_aura, instance_target),
                                         ENGINE_VAR(eff_vozezer_weak_aura, lifetime),
                                         ENGINE_VAR(eff_vozezer_weak_aura, timer)}});
}
Value eff_vozezer_weak_aura_object() { return object_of<eff_vozezer_weak_aura>(); }

Value eff_vozezer_zap_register() {
  return object_register<eff_vozezer_zap>(
      "eff_vozezer_zap",
      {.vars = {ENGINE_VAR(eff_vozezer_zap, instance_source),
                ENGINE_VAR(eff_vozezer_zap, instance_target), ENGINE_VAR(eff_vozezer_zap, timer),
                ENGINE_VAR(eff_vozezer_zap, duration), ENGINE_VAR(eff_vozezer_zap, yflip_timer),
                ENGINE_VAR(eff_vozezer_zap, yflip), ENGINE_VAR(eff_vozezer_zap, color)}});
}
Value eff_vozezer_zap_object() { return object_of<eff_vozezer_zap>(); }

Value eff_vozezer_weak_invuln_register() {
  // create_beam is listed with the data fields because it is a variable too, holding a method
  // bound to this shield.
  return object_register<eff_vozezer_weak_invuln>(
      "eff_vozezer_weak_invuln", {.vars = {ENGINE_VAR(eff_vozezer_weak_invuln, instance_target),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, buff_id),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, timer),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, beams),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, new_beam_timer),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, new_beam_maxtime),
                                           ENGINE_VAR(eff_vozezer_weak_invuln, create_beam)}});
}
Value eff_vozezer_weak_invuln_object() { return object_of<eff_vozezer_weak_invuln>(); }

}  // namespace skirmada

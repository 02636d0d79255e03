/*
 * Simulates the fighters of the menu's brawl and the bursts their blows leave. on_step moves a
 * combatant through gravity, knockback and stun, then picks the nearest enemy, strikes it or walks
 * towards it; a blow can throw the target and its neighbours by setting their knock, stun and jump
 * fields, which their own steps then play out. Drawing is part of the simulation: it runs down
 * swing_timer and ages the bursts, so steps without draws leave swings unfinished. x and y are the
 * ground position and z is the height above it. The dude and the gorilla differ only in the values
 * their on_create sets.
 */
#include "src/screens/mainmenu_fighters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/music.h"
#include "src/audio/skd_audio.h"
#include "src/battle/animal_type.h"
#include "src/combat/world_units.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Fighters and bursts both take their time step from here, so they slow down and speed up
// together.
double slomo() { return real(SLOMO_SECONDS); }

// The thrown sound a type names, whether it keeps a name or a method that answers one.
Value thrown_sound_of(const Value& type) {
  // Anything that is neither a method nor a string, a missing type included, ends as an empty
  // string.
  const Value s = type.is_struct_value() ? type["get_thrown_sound"] : Value();
  if (s.is_method()) return method_call(s, {});
  return s.is_string() ? s : Value("");
}

// The vertical distance between a sprite's origin and a type's foot point, at a drawing scale.
double foot_offset(const Value& sprite, const Value& type, double scale) {
  const Value foot = type.is_struct_value() ? type["foot_position"] : Value();
  // A type without a foot point falls back to the sprite's origin, which makes the offset 0. A
  // foot below the origin gives a negative result: origin 200, foot 350 and scale 1.2 give -180.
  const double foot_y = foot.is_struct_value() ? real(foot["y"]) : sprite_get_yoffset(sprite);
  return (sprite_get_yoffset(sprite) - foot_y) * scale;
}

// A burst between the attacker and the one it hit, two thirds of the way to the latter, at the
// mean of their body heights; small for a dude's blow.
void burst_between(const o_mainmenu_combatant& attacker, const o_mainmenu_combatant& hit) {
  // y_offset is negative when the feet lie below the sprite's origin, so the absolute values are
  // averaged.
  const double height = (std::abs(real(attacker.y_offset)) + std::abs(real(hit.y_offset))) / 2;
  mainmenu_impact_spawn(0.33 * attacker.x + 0.66 * hit.x, 0.33 * attacker.y + 0.66 * hit.y, height,
                        attacker.team == Value(0) ? 0.3 : 1);
}

}  // namespace

// Measured between the rims of the two circles, so it turns negative when they overlap: centres
// 300 apart with radii 260 and 80 give -40. Callers rely on that sign.
double mainmenu_combatant_gap(const o_mainmenu_combatant& a, const o_mainmenu_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (real(a.radius) + real(b.radius));
}

// Sets the shared defaults. The dude and the gorilla call this first and then overwrite what
// differs; the other order would lose their values.
void o_mainmenu_combatant::on_create() {
  xdraw = x;
  ydraw = y;
  rotation = 0;
  xscale = 1;
  yscale = 1;
  scale = 1;
  z = 0;
  z_speed = 0;
  radius = 100;
  y_offset = 0;
  team = 0;
  image_speed = 0;
  attack_timer = 0;
  swing_timer = 0;
  attack_maxtime = 0.5;
  swing_maxtime = real(attack_maxtime) * 0.3;
  knock_speed = 0;
  knock_direction = 0;
  stun_timer = 0;
  stun_duration = 3;
  xscale_cooldown = 0;
  x_target = x;
  y_target = y;
  attack_range = 80;
  run_speed = RUN_SPEED_PIXELS_PER_SECOND;
  // A random starting leg keeps the crowd from rocking in step.
  leg_forward = choose({0, 1});
  throw_chance = 0;
  swing_direction = 0;
  // By default any other combatant is an enemy, itself included in the object, which is why the
  // searches below skip this.
  hostile_object = o_mainmenu_combatant_object();
  // Degrees per second, turning either way; used while a thrown body is in the air.
  spin_speed = real(choose({-1, 1})) * random_range(800, 1500);
  speed_modifier = 1;
  smear_sprite = -1;
  height = 0;
  hit_sound = "sfx_combat_punch";
}

void o_mainmenu_combatant::on_step() {
  if (MUSIC_ID.is_string() && !MUSIC_ID.str().empty()) {
    const Value entry =
        MUSIC_BPM.is_struct_value() ? variable_struct_get(MUSIC_BPM, MUSIC_ID.str()) : Value();
    const double bpm = entry.is_undefined() ? 80 : real(entry);
    // An attack takes 0.65 of a beat: at 120 beats per minute 0.65 * 60 / 120 = 0.325 seconds,
    // with a swing of about 0.114. Music without a tempo entry counts as 80; without music the
    // last values stay.
    attack_maxtime = 0.65 * 60 / bpm;
    swing_maxtime = real(attack_maxtime) * 0.35;
  }
  const double dt = slomo() * real(speed_modifier);
  attack_timer = real(attack_timer) - dt;
  xscale_cooldown = std::max(0.0, real(xscale_cooldown) - dt);
  // The goal is reset to the current place each step, so a combatant without a target has no
  // distance to cover and stands still.
  x_target = x;
  y_target = y;

  z_speed = real(z_speed) - real(GRAVITY) * dt;
  // Only the height is held at the ground; z_speed goes on falling below 0 until a hop or throw
  // sets it. The draw uses that sign to tell a landed body from one just launched.
  z = std::max(0.0, real(z) + real(z_speed) * dt);

  if (real(knock_speed) > 0) {
    // Friction acts on the ground only, so a thrown body keeps its speed in flight. Landing at
    // 1400 it slides for 1400 / 7000 = 0.2 seconds.
    if (real(z) <= 0) knock_speed = std::max(0.0, real(knock_speed) - 7000 * dt);
    x += lengthdir_x(real(knock_speed) * dt, real(knock_direction));
    y += lengthdir_y(real(knock_speed) * dt, real(knock_direction));
  }

  if (real(stun_timer) > 0) {
    // Stun runs down only after landing. Meanwhile the attack timer is held at half an attack or
    // more, so a fighter does not strike the moment it recovers, and the end of the stun gives it
    // a small hop to its feet.
    if (real(z) <= 0) {
      stun_timer = real(stun_timer) - dt;
      attack_timer = std::max(real(attack_timer), real(attack_maxtime) * 0.5);
      if (real(stun_timer) <= 0) z_speed = real(GRAVITY) * 0.15;
    }
    // A stunned combatant neither looks for a target nor walks.
    return;
  }

  o_mainmenu_combatant* target = nullptr;
  // A target is sought only once the attack timer has run out, so after a blow the fighter holds
  // its place until it is ready again.
  if (real(attack_timer) <= 0 && object_exists(hostile_object)) {
    double best = 1000000;
    with<o_mainmenu_combatant>(hostile_object, [&](o_mainmenu_combatant& other) {
      if (&other == this) return;
      const double gap = mainmenu_combatant_gap(*this, other);
      if (gap < best) {
        best = gap;
        target = &other;
      }
    });
  }
  if (target) {
    const double gap = mainmenu_combatant_gap(*this, *target);
    const double d = point_direction(x, y, target->x, target->y);
    if (real(swing_timer) <= 0) {
      // The goal lies twice the gap away along the line to the target. A negative gap reverses
      // that direction, so overlapping fighters back away from each other.
      x_target = real(x_target) + 2 * lengthdir_x(gap, d);
      y_target = real(y_target) + 2 * lengthdir_y(gap, d);
    }
    if (real(xscale_cooldown) <= 0) {
      // The sign is 0 when both share the same x; that is skipped, as an xscale of 0 would flatten
      // the sprite. The cooldown stops rapid flipping when the target crosses from side to side.
      const double s = sign(target->x - x);
      if (s != 0 && s != real(xscale)) {
        xscale_cooldown = vary(0.5, 0.5);
        xscale = s;
      }
    }
    // Team 0 strikes as soon as it is ready and in reach; the other team also waits for a frame
    // marked as a pulse, so the gorilla's blows fall on it.
    if (real(attack_timer) <= 0 && gap < real(attack_range) &&
        (team == Value(0) || static_cast<bool>(MAINMENU_PULSED_THIS_FRAME))) {
      _attack_target(*target);
    }
  }
  // While knocked, the body is moved by the knockback alone.
  if (real(knock_speed) <= 0) _move_towards_target();
}

void o_mainmenu_combatant::_move_towards_target() {
  const double dt = slomo() * real(speed_modifier);
  const double dist = point_distance(x, y, real(x_target), real(y_target));
  // Twice the distance per second, capped at run_speed, so a fighter slows down as it closes in:
  // 100 pixels from its goal it moves at 200 per second at most.
  const double step = std::min(2 * dist, real(run_speed)) * dt;
  // Written as a negation so that a step that is not a number leaves here too.
  if (!(step > 0)) return;
  const double direction = point_direction(x, y, real(x_target), real(y_target));
  x += lengthdir_x(step, direction);
  y += lengthdir_y(step, direction);
  // A hop needs more than 60 percent of the run speed, which counts as 1000 at most: with a
  // run_speed of 800 that is 480 pixels per second. Each hop swaps the leading leg, and the draw
  // tilts the body to that side.
  if (step > std::min(real(run_speed), 1000.0) * 0.6 * dt && real(swing_timer) <= 0 &&
      real(z) <= 0) {
    leg_forward = real(leg_forward) != 0 ? 0 : 1;
    z_speed = vary(real(GRAVITY) * 0.1 * (1 + 0.05 * real(scale)), 0.1);
  }
}

// Sets the start of the flight only; on_step plays out flight, slide and stun. A second throw
// before the first is over starts them afresh.
void o_mainmenu_combatant::_get_thrown(double direction) {
  knock_speed = vary(1400, 0.2);
  knock_direction = direction;
  stun_timer = vary(stun_duration, 0.15);
  z_speed = vary(real(GRAVITY) * 0.25, 0.15);
}

void o_mainmenu_combatant::_attack_target(o_mainmenu_combatant& target) {
  attack_timer = vary(attack_maxtime, 0.2);
  // Started here but run down in draw_mainmenu_combatant.
  swing_timer = swing_maxtime;
  swing_direction = point_direction(x, y, target.x, target.y);
  // throw_chance is 0 by default and 1 for the gorilla. A blow that does not throw leaves its
  // target's state unchanged and shows only the burst.
  const bool thrown = random_roll(real(throw_chance));
  if (thrown) {
    target._get_thrown(point_direction(x, y, target.x, target.y) + random_range(-10, 10));
  }
  burst_between(*this, target);
  if (!thrown) return;
  const Value queue = ds_priority_create();
  int candidates = 0;
  with<o_mainmenu_combatant>(hostile_object, [&](o_mainmenu_combatant& other) {
    if (&other == &target || &other == this) return;
    const double gap = mainmenu_combatant_gap(*this, other);
    // A throw also sweeps up enemies near both the attacker and the first target. That target is
    // skipped above because it has already been thrown.
    if (gap < 140 && mainmenu_combatant_gap(target, other) < 250) {
      ds_priority_add(queue, other.id.value(), gap);
      ++candidates;
    }
  });
  // Takes the nearest first, at most five, so one blow throws six at most. Bounding the loop by
  // the number queued keeps it from reading an empty queue.
  for (int k = std::min(5, candidates); k > 0; --k) {
    o_mainmenu_combatant* other = instance_get<o_mainmenu_combatant>(ds_priority_delete_min(queue));
    if (!other) continue;
    other->_get_thrown(point_direction(x, y, other->x, other->y) + random_range(-10, 10));
    burst_between(*this, *other);
  }
  ds_priority_destroy(queue);
}

void o_mainmenu_combatant::draw_mainmenu_combatant() {
  const double dt = slomo() * real(speed_modifier);
  double bx = real(xdraw);
  // Screen y grows downwards, so the height z is subtracted, and y_offset lifts the sprite until
  // its feet are on the ground point.
  double by = real(ydraw) - real(z) + real(y_offset);
  int frame = 0;
  // The swing is tested first, so its frame and upright pose win over stun and hopping.
  if (real(swing_timer) > 0) {
    rotation = 0;
    frame = 2;
  } else if (real(stun_timer) > 0) {
    swing_timer = 0;
    // Frame 1 is for a stunned body that has landed. The test of z_speed keeps one that was thrown
    // this moment, still at height 0, from being shown as landed.
    if (real(z) <= 0 && real(z_speed) <= 0) {
      frame = 1;
      rotation = 0;
    } else {
      rotation = real(rotation) + real(spin_speed) * dt;
    }
  } else if (real(z) > 0 && real(knock_speed) <= 0) {
    // A leading leg of 0 tilts to 25 degrees, 1 to -25, approached gradually.
    rotation = lerp_realtime(real(rotation), 25 * (1 - 2 * real(leg_forward)), 0.3);
  } else {
    rotation = lerp_realtime(real(rotation), 0, 0.35);
  }
  const bool swinging = real(swing_timer) > 0;
  if (swinging && real(swing_maxtime) > 0) {
    // The body starts the swing 50 pixels towards its target and slides back as the timer runs
    // out: halfway through it is 25 pixels ahead.
    const double lunge = 50 * real(swing_timer) / real(swing_maxtime);
    bx += lengthdir_x(lunge, real(swing_direction));
    by += lengthdir_y(lunge, real(swing_direction));
  }
  const double sx = real(xscale) * real(scale), sy = real(yscale) * real(scale);
  if (sprite_exists(sprite_index)) {
    draw_sprite_ext(sprite_index, frame, bx, by, sx, sy, real(rotation), 16777215, 1);
  }
  // The smear shows only in the first 30 percent of the swing, while the remaining share is above
  // 0.7.
  if (swinging && smear_sprite != Value(-1) && sprite_exists(smear_sprite) &&
      real(swing_maxtime) > 0 && real(swing_timer) / real(swing_maxtime) > 0.7) {
    draw_sprite_ext(smear_sprite, 0, bx, by, sx, sy, real(rotation), 16777215, 1);
  }
  // Counted down after drawing, so the first frame of a swing shows the full lunge.
  swing_timer = std::max(0.0, real(swing_timer) - dt);
}

void o_mainmenu_dude::on_create() {
  o_mainmenu_combatant::on_create();
  const Value basic = dude_type_get("basic");
  sprite_index = basic.is_struct_value() ? basic["sprite"] : Value(-1);
  // If the type gives no usable sprite, the body is looked up by its asset name instead.
  if (!sprite_exists(sprite_index)) sprite_index = asset_get_index(assets_dude_body_name("basic"));
  scale = 0.6;
  radius = 80;
  // These values fit the "basic" type; _mainmenu_brawl_spawn replaces them when it assigns another
  // one.
  y_offset = foot_offset(sprite_index, basic, 0.6);
  thrown_sound = thrown_sound_of(basic);
  hostile_object = o_mainmenu_gorilla_object();
  smear_sprite = asset_get_index("sp_smear_dude");
  height = 2 * std::abs(real(y_offset));
}

void o_mainmenu_gorilla::on_create() {
  o_mainmenu_combatant::on_create();
  sprite_index = asset_get_index(assets_enemy_body_name("gorilla"));
  const Value gorilla = animal_type_get("gorilla");
  // Being outside team 0 makes its attacks wait for the pulse and gives its blows the full-sized
  // burst.
  team = 1;
  scale = 1.2;
  radius = 260;
  y_offset = foot_offset(sprite_index, gorilla, 1.2);
  throw_chance = 1;
  thrown_sound = thrown_sound_of(gorilla);
  hostile_object = o_mainmenu_dude_object();
  hit_sound = "sfx_combat_slap_large";
  smear_sprite = asset_get_index("sp_smear_gorilla");
  height = 2 * std::abs(real(y_offset));
}

void eff_mainmenu_impact::on_create() {
  timer = 0;
  maxtime = 0.25;
  scale = 1;
  z = 30;
  depth = -y;
  rotation = random(360);
  xdraw = x;
  ydraw = y;
  sprite_index = asset_get_index("sp_mainmenu_burst");
}

void eff_mainmenu_impact::_mainmenu_impact_draw() {
  // Age advances per draw, so a burst that is not drawn does not grow older.
  timer += slomo();
  // Progress runs from 0 to 1 and shrinks the burst from full size to nothing: 0.125 of 0.25
  // seconds gives half size. A maxtime of 0 counts as finished at once.
  const double progress = real(maxtime) > 0 ? real(timer) / real(maxtime) : 1;
  const double k = real(scale) * lerp(1, 0, progress);
  if (sprite_exists(sprite_index)) {
    draw_sprite_ext(sprite_index, 0, real(xdraw), real(ydraw) - real(z), k, k, real(rotation),
                    16777215, 1);
  }
  // Removal comes last, after the fields have been used for drawing.
  if (!(real(timer) < real(maxtime))) instance_destroy(id.value());
}

Value o_mainmenu_combatant_register() {
  return object_register<o_mainmenu_combatant>(
      "o_mainmenu_combatant", {.vars = {ENGINE_VAR(o_mainmenu_combatant, xdraw),
                                        ENGINE_VAR(o_mainmenu_combatant, ydraw),
                                        ENGINE_VAR(o_mainmenu_combatant, rotation),
                                        ENGINE_VAR(o_mainmenu_combatant, xscale),
                                        ENGINE_VAR(o_mainmenu_combatant, yscale),
                                        ENGINE_VAR(o_mainmenu_combatant, scale),
                                        ENGINE_VAR(o_mainmenu_combatant, z),
                                        ENGINE_VAR(o_mainmenu_combatant, z_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, radius),
                                        ENGINE_VAR(o_mainmenu_combatant, y_offset),
                                        ENGINE_VAR(o_mainmenu_combatant, team),
                                        ENGINE_VAR(o_mainmenu_combatant, attack_timer),
                                        ENGINE_VAR(o_mainmenu_combatant, swing_timer),
                                        ENGINE_VAR(o_mainmenu_combatant, attack_maxtime),
                                        ENGINE_VAR(o_mainmenu_combatant, swing_maxtime),
                                        ENGINE_VAR(o_mainmenu_combatant, knock_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, knock_direction),
                                        ENGINE_VAR(o_mainmenu_combatant, stun_timer),
                                        ENGINE_VAR(o_mainmenu_combatant, stun_duration),
                                        ENGINE_VAR(o_mainmenu_combatant, xscale_cooldown),
                                        ENGINE_VAR(o_mainmenu_combatant, x_target),
                                        ENGINE_VAR(o_mainmenu_combatant, y_target),
                                        ENGINE_VAR(o_mainmenu_combatant, attack_range),
                                        ENGINE_VAR(o_mainmenu_combatant, run_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, leg_forward),
                                        ENGINE_VAR(o_mainmenu_combatant, throw_chance),
                                        ENGINE_VAR(o_mainmenu_combatant, swing_direction),
                                        ENGINE_VAR(o_mainmenu_combatant, hostile_object),
                                        ENGINE_VAR(o_mainmenu_combatant, spin_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, speed_modifier),
                                        ENGINE_VAR(o_mainmenu_combatant, smear_sprite),
                                        ENGINE_VAR(o_mainmenu_combatant, height),
                                        ENGINE_VAR(o_mainmenu_combatant, hit_sound),
                                        ENGINE_VAR(o_mainmenu_combatant, thrown_sound),
                                        ENGINE_VAR(o_mainmenu_combatant, dude_type)}});
}
// Naming o_mainmenu_combatant as the parent lets a loop over that object reach dudes and gorilla
// alike, which the shadows and the depth queue depend on.
Value o_mainmenu_dude_register() {
  return object_register<o_mainmenu_dude, o_mainmenu_combatant>("o_mainmenu_dude");
}
Value o_mainmenu_gorilla_register() {
  return object_register<o_mainmenu_gorilla, o_mainmenu_combatant>("o_mainmenu_gorilla");
}
Value eff_mainmenu_impact_register() {
  return object_register<eff_mainmenu_impact>(
      "eff_mainmenu_impact",
      {.vars = {ENGINE_VAR(eff_mainmenu_impact, timer), ENGINE_VAR(eff_mainmenu_impact, maxtime),
                ENGINE_VAR(eff_mainmenu_impact, scale), ENGINE_VAR(eff_mainmenu_impact, z),
                ENGINE_VAR(eff_mainmenu_impact, rotation), ENGINE_VAR(eff_mainmenu_impact, xdraw),
                ENGINE_VAR(eff_mainmenu_impact, ydraw)}});
}
Value o_mainmenu_combatant_object() { return object_of<o_mainmenu_combatant>(); }
Value o_mainmenu_dude_object() { return object_of<o_mainmenu_dude>(); }
Value o_mainmenu_gorilla_object() { return object_of<o_mainmenu_gorilla>(); }
Value eff_mainmenu_impact_object() { return object_of<eff_mainmenu_impact>(); }

}  // namespace skirmada

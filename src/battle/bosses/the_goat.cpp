/*
 * Runs a boss fighter through the attack, damage, set-up and step hooks that init_the_goat enters
 * in its enemy definition. Set-up seeds named instance variables with cooldowns and mode flags;
 * goat_step counts them down and chooses between leap, charge and plain fighting, while the pulse
 * keeps its own clock. Leap and charge exclude each other, and a finished leap leads into a charge
 * by zeroing the charge timer. Both take over the fighter through trait_behavior_override and have
 * to hand it back when they end or when it is felled.
 */
#include "src/battle/bosses/the_goat.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/goat_effects.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/directions.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/perspective.h"
#include "src/graphics/visual_effects.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// Hooks are handed no fighter, so they act on the engine's current self and leave when this gives
// null.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// The boss keeps its extra state as instance variables found by name, so a name read here has to
// match a string set in goat_setup.
double num(const o_combatant& f, const char* name) { return real(f.get(name)); }
bool flag(const o_combatant& f, const char* name) { return static_cast<bool>(f.get(name)); }

// A dude's own hit points (those of its record).
double hp_of(const o_combatant& d) { return d.record_hp(); }

// Every instance of the G.O.A.T.'s hostile object, in the engine's order.
template <typename F>
void each_dude(const o_combatant& goat, F&& f) {
  with<o_combatant>(Value(goat.hostile_object), [&](o_combatant& d) { f(d); });
}

// The first timers are random: the pulse first fires after 0.5 to 2 s, the charge after 2 to 7 s
// and the leap after 4 to 12 s. Later rounds use the fixed cooldowns of 1.5, 7 and 12.
Value goat_setup(const Value&, Args) {
  o_combatant* g = self_fighter("goat_setup");
  if (!g) return undefined;
  g->x = real(ARENA_CENTER_X);
  g->y = real(ARENA_CENTER_Y);
  g->stun_immune = true;
  g->throw_immune = true;
  g->set("goat_electricity_cooldown", 1.5);
  g->set("goat_electricity_timer", random(1.5) + 0.5);
  g->set("goat_charge_cooldown", 7);
  g->set("goat_charge_timer", random_range(2, 7));
  g->set("goat_charging", false);
  g->set("goat_charge_destination_x", 0);
  g->set("goat_charge_destination_y", 0);
  g->set("goat_trample_timer", 0);
  g->set("goat_charge_direction", 0);
  g->set("goat_leap_cooldown", 12);
  g->set("goat_leap_cooldown_timer", random_range(4, 12));
  g->set("goat_leaping", false);
  g->set("goat_leap_timer", 0);
  // The set of combatant ids already trampled. goat_trample looks ids up in it, so it has to exist
  // before the first charge.
  g->set("goat_charge_targets_hit", struct_create());
  return undefined;
}

Value goat_attack(const Value&, Args) {
  camera_shake(0.5, true);
  return undefined;
}

Value goat_take_damage(const Value&, Args args) {
  o_combatant* g = self_fighter("goat_take_damage");
  const Value& info = arg(args, 0);
  if (!g || !info.is_struct_value()) return undefined;
  // Leap and charge set these flags again on each of their steps, but goat_step leaves early once
  // the hit points are gone. Without this release a fighter felled in mid-charge would keep both.
  if (static_cast<bool>(info["killing_blow"])) {
    g->trait_behavior_override = false;
    g->dashing = false;
  }
  return undefined;
}

// Strikes around the spot where the G.O.A.T. stands now, whatever else it is doing, and ties one
// bolt to each dude it shocks.
void goat_pulse(o_combatant& g) {
  const double cx = g.x, cy = g.y;
  instance_create(cx, cy, eff_goat_pulse_object());
  const double reach = real(GOAT_PULSE_RADIUS), ratio = real(ARENA_RATIO);
  const Value goat = g.id.value();
  each_dude(g, [&](o_combatant& d) {
    if (!(hp_of(d) > 0) || !d.alive || d.invisible || d.invulnerable) return;
    // The dude's radius widens the reach, so touching its edge is enough: with a reach of 3000, a
    // dude of radius 50 is hit up to 3050 away.
    if (!perspective_in_range(d.x, d.y, cx, cy, reach + d.radius, ratio)) return;
    const Value bolt = instance_create(cx, cy, eff_goat_shock_bolt_object());
    if (auto* b = instance_get<eff_goat_shock_bolt>(bolt)) b->instance_target = d.id.value();
    take_damage(d.id.value(), goat, 200, false, undefined, false, GOAT_LIGHTNING_SCOREBOARD_SOURCE,
                undefined);
    d.flash = 4;
  });
}

// The cooldown restarts at take-off, so the time in the air and the landing pause count towards
// the next leap. Zeroing the attack and swing timers drops a blow under way, and a swing left
// running would also hold back the charge that follows.
void goat_leap_start(o_combatant& g) {
  g.set("goat_leap_cooldown_timer", g.get("goat_leap_cooldown"));
  g.set("goat_leaping", true);
  g.set("goat_leap_timer", 0);
  g.attack_timer = 0;
  g.swing_timer = 0;
  combatant_sound_play("sfx_thegoat_leap");
  g.z_speed = 0.6 * real(GRAVITY);
  g.knock_speed = 0;
  slomo_flash(0.3, 0.25);
  const Value wind = instance_create(g.x, g.y, eff_goat_leap_wind_object());
  if (auto* w = instance_get<eff_goat_leap_wind>(wind)) {
    w->instance_target = g.id.value();
    w->lifetime = 0.5;
  }
}

// Unlike the pulse, the slam has no range check: a dude with hit points left takes the 250 damage
// wherever it stands. The roll on throw resistance decides only whether it is thrown as well,
// straight away from the point of impact.
void goat_slam(o_combatant& g) {
  camera_shake(2, true);
  slomo_flash(0.4, 0.1);
  sonavel_play(sound_fallback("sfx_thegoat_slam", "sfx_ui_combat_final_punch"));
  const Value goat = g.id.value();
  each_dude(g, [&](o_combatant& d) {
    if (!real_gt(hp_of(d), 0)) return;
    if (!random_roll(d.throw_resistance_realtime)) {
      d.get_thrown(point_direction(g.x, g.y, d.x, d.y), 4000);
    }
    take_damage(d.id.value(), goat, 250, false, undefined, false, GOAT_SMASH_SCOREBOARD_SOURCE,
                undefined);
  });
}

// The leap under way: the fall, the slam and the landing pause.
void goat_leap_step(o_combatant& g) {
  g.fixed_target_reset();
  g.trait_behavior_override = true;
  // Past the top of the jump extra gravity is added each frame, so the fall is quicker than the
  // rise.
  if (real_le(g.z_speed, 0) && real_gt(g.z, 0)) g.z_speed -= 2.5 * real(GRAVITY_PER_FRAME);
  // Both tests are needed: at take-off the height is still 0, and only the upward speed keeps that
  // step from counting as a landing.
  if (!(real_le(g.z, 0) && real_le(g.z_speed, 0))) return;
  // goat_leap_timer stays 0 in the air and counts time on the ground afterwards, so a zero marks
  // the first landed step. The addition below makes it positive, which keeps the slam to one per
  // leap.
  if (real_le(num(g, "goat_leap_timer"), 0)) goat_slam(g);
  const double on_ground = num(g, "goat_leap_timer") + real(SLOMO_SECONDS);
  g.set("goat_leap_timer", on_ground);
  if (real_ge(on_ground, 0.5)) {
    g.set("goat_leap_timer", 0);
    // An expired charge timer lets goat_step, which goes on after this call, start a charge in the
    // same step if no swing is running.
    g.set("goat_charge_timer", 0);
    g.trait_behavior_override = false;
    g.set("goat_leaping", false);
  }
}

// Picks a random living dude within the run's length and charges through it: the end point lies
// the full 4000 to 5000 away, not at the dude. It is fixed here, so a dude that moves later does
// not bend the run.
void goat_charge_start(o_combatant& g, double charge_speed) {
  const double distance = random_range(4000, 5000);
  g.set("goat_charging", true);
  combatant_sound_play("sfx_thegoat_charge");
  const Value list = ds_list_create();
  const double ratio = real(ARENA_RATIO);
  each_dude(g, [&](o_combatant& d) {
    if (real_gt(hp_of(d), 0) && perspective_in_range(d.x, d.y, g.x, g.y, distance, ratio)) {
      ds_list_add(list, d.id.value());
    }
  });
  Value target = noone;
  if (ds_list_size(list) > 0) target = ds_list_get_random(list);
  // The list has to be freed by hand; the chosen id has already been taken out of it.
  ds_list_destroy(list);
  const Instance* t = instance_get(target);
  double dx, dy, direction;
  if (t) {
    direction = point_direction(g.x, g.y, t->x, t->y);
    dx = g.x + lengthdir_x(distance, direction);
    dy = g.y + lengthdir_y(distance, direction);
  } else {
    // With nobody in range it runs roughly towards the arena's centre, up to 20 degrees off.
    // Scaling the vertical part by the arena ratio changes the angle, so the direction is measured
    // again from the final point. At a ratio of 0.5, for example, an aim of 45 degrees flattens to
    // about 27.
    const double aim = point_direction(g.x, g.y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y)) +
                       random_range(-20, 20);
    dx = g.x + lengthdir_x(distance, aim);
    dy = g.y + lengthdir_y(distance, aim) * ratio;
    direction = point_direction(g.x, g.y, dx, dy);
  }
  g.set("goat_charge_direction", direction);
  g.set("goat_charge_destination_x", dx);
  g.set("goat_charge_destination_y", dy);
  g.set("goat_charge_timer", g.get("goat_charge_cooldown"));
  // A G.O.A.T. that cannot run takes no time over a charge that goes nowhere.
  const double travel = charge_speed > 0 ? point_distance(g.x, g.y, dx, dy) / charge_speed : 0;
  const Value rush = instance_create(g.x, g.y, eff_goat_rush_overlay_object());
  if (auto* r = instance_get<eff_goat_rush_overlay>(rush)) {
    r->instance_target = g.id.value();
    // The overlay ends before the run does: 4500 units at a speed of 3000 take 1.5 s, and the rush
    // lasts 0.9 s of it.
    r->lifetime = travel * 0.6;
  }
  slomo_flash(travel, 0.2);
}

// Hits each dude whose body overlaps the G.O.A.T.'s, once per charge. Dudes that are knocked out,
// invisible or invulnerable are passed over without being marked, so they can still be hit later
// in the same charge.
void goat_trample(o_combatant& g) {
  const Value hit = g.get("goat_charge_targets_hit");
  const double direction = num(g, "goat_charge_direction");
  const Value goat = g.id.value();
  each_dude(g, [&](o_combatant& d) {
    if (!real_gt(hp_of(d), 0) || d.knocked_out || d.invisible || d.invulnerable) return;
    const std::string key = engine::string(d.combatant_id);
    if (struct_exists(hit, key)) return;
    // The distance between the two edges; a negative gap means the circles overlap. Centres 100
    // apart with radii of 70 and 50 give -20, a hit.
    const double gap = point_distance(d.x, d.y, g.x, g.y) - (d.radius + g.radius);
    if (!(gap < 0)) return;
    if (random_roll(1 - d.throw_resistance_realtime)) {
      d.get_thrown(direction + random_range(-10, 10), d.get_knock_speed() * 2);
      stun_target(d.id.value(), 1, 2);
    }
    take_damage(d.id.value(), goat, 0.9 * g.damage_realtime, false, undefined, true,
                GOAT_TRAMPLE_SCOREBOARD_SOURCE, undefined);
    // Marked whether or not the dude was thrown; otherwise the next scan would hurt it again while
    // the bodies still overlap.
    struct_set(hit, key, true);
  });
}

// Moves the fighter itself, one stride a step, measuring the remaining way anew from where it
// stands. The attack timers are cleared each step so that no ordinary blow starts during the run.
void goat_charge_step(o_combatant& g, double charge_speed) {
  const double dx = num(g, "goat_charge_destination_x");
  const double dy = num(g, "goat_charge_destination_y");
  g.fixed_target_reset();
  g.attack_timer = 0;
  g.swing_timer = 0;
  g.trait_behavior_override = true;
  g.dashing = true;
  g.x_target = dx;
  g.y_target = dy;
  const double reach = charge_speed * real(SLOMO_SECONDS);
  const double remaining = point_distance(g.x, g.y, dx, dy);
  // The stride is capped at what is left, so the run cannot overshoot its end point and swing
  // back.
  const double stride = std::min(remaining, reach);
  const double direction = point_direction(g.x, g.y, dx, dy);
  const bool arrived = real_le(remaining, reach);
  if (arrived) {
    // The last stride lands exactly on the end point.
    g.x = dx;
    g.y = dy;
  } else {
    g.x += lengthdir_x(stride, direction);
    g.y += lengthdir_y(stride, direction);
  }
  g.xscale = get_xscale_for_direction(direction);
  if (arrived) {
    // Three times in ten the run chains: goat_charging stays true and the expired timer makes the
    // next goat_step choose a new destination. The set of trampled ids is kept, so a dude hit in
    // one run is spared in the runs chained to it.
    if (real_le(random(1), 0.3)) {
      g.set("goat_charge_timer", 0);
    } else {
      g.set("goat_charge_targets_hit", struct_create());
      g.set("goat_charging", false);
      g.dashing = false;
      g.trait_behavior_override = false;
    }
    return;
  }
  // Overlaps are scanned at most once per step and about 0.01 s apart. At 1/60 s a step that is
  // every step; slowed to 0.004 s a step, it is every third.
  const double trample = num(g, "goat_trample_timer") - real(SLOMO_SECONDS);
  g.set("goat_trample_timer", trample);
  if (real_le(trample, 0)) {
    g.set("goat_trample_timer", 0.01);
    goat_trample(g);
  }
}

Value goat_step(const Value&, Args) {
  o_combatant* self = self_fighter("goat_step");
  if (!self) return undefined;
  o_combatant& g = *self;
  // With no hit points left or the game's speed at zero nothing runs, so the timers stand still
  // too.
  if (real_le(g.record_hp(), 0) || real_le(real(SPD), 0)) return undefined;
  const double dt = real(SLOMO_SECONDS);
  // The pulse runs whatever else the G.O.A.T. is doing.
  double pulse = num(g, "goat_electricity_timer") - dt;
  if (real_le(pulse, 0)) {
    // The cooldown is added to the overshoot instead of replacing it, which keeps the rhythm even:
    // a timer at -0.01 becomes 1.49, not 1.5.
    pulse += num(g, "goat_electricity_cooldown");
    g.set("goat_electricity_timer", pulse);
    goat_pulse(g);
  } else {
    g.set("goat_electricity_timer", pulse);
  }
  g.set("goat_leap_cooldown_timer", num(g, "goat_leap_cooldown_timer") - dt);
  g.set("goat_charge_timer", num(g, "goat_charge_timer") - dt);
  // A leap that falls due during a charge waits: its timer keeps sinking below zero, and it starts
  // once the charge and its chained runs are over.
  if (real_le(num(g, "goat_leap_cooldown_timer"), 0) && !flag(g, "goat_charging") &&
      real_le(g.z, 0)) {
    goat_leap_start(g);
  }
  if (flag(g, "goat_leaping")) goat_leap_step(g);
  const double charge_speed = 5 * g.run_speed_realtime;
  // Read again because goat_leap_step may just have ended the leap; only then may a charge begin
  // in this step.
  if (flag(g, "goat_leaping")) return undefined;
  if (real_le(num(g, "goat_charge_timer"), 0) && real_le(g.swing_timer, 0)) {
    goat_charge_start(g, charge_speed);
  }
  if (!flag(g, "goat_charging")) return undefined;
  goat_charge_step(g, charge_speed);
  return undefined;
}

// One row per attack. The key names the text and is also handed to the scoreboard source, so the
// two have to agree; global is the variable that receives the finished source.
struct SourceText {
  const char* id;
  const char* key;
  const char* text;
  const char* note;
  Value* global;
};

}  // namespace

// Has to run before the boss fights, since its attacks pass these source globals to take_damage.
// The three sources share the enemy's own icon.
void init_the_goat() {
  GOAT_PULSE_RADIUS = 3000;
  LOCTEXT->sort_key_default = "enemies";
  const Value icon = asset_get_index(assets_enemy_icon_name("the_goat"));
  const SourceText sources[] = {
      {"goat_lightning", "goat_shock", "G.O.A.T. Bolt",
       "The name of the electrical shock ability performed by The G.O.A.T. boss. This ability "
       "will show up on the scoreboard's 'Damage Taken' section.",
       &GOAT_LIGHTNING_SCOREBOARD_SOURCE},
      {"goat_trample", "goat_trample", "G.O.A.T. Trample",
       "The name of the trample ability performed by The G.O.A.T. boss. This ability will show up "
       "on the scoreboard's 'Damage Taken' section.",
       &GOAT_TRAMPLE_SCOREBOARD_SOURCE},
      {"goat_smash", "goat_smash", "G.O.A.T. Shockwave",
       "The name of the shockwave ability performed by the G.O.A.T. boss when he smashes the "
       "ground. This will show up on the Damage Taken section in the scoreboard.",
       &GOAT_SMASH_SCOREBOARD_SOURCE},
  };
  for (const SourceText& s : sources) {
    skd_loctext_setup(s.key, s.text, s.note);
    *s.global = Value(struct_new<ScoreboardSourceInfo>(Value(s.id), Value(s.key), icon));
  }
  enemy_type_define(
      "the_goat", "The G.O.A.T.",
      enemy_definition("the_goat", 865, 1168,
                       hit_sounds_preferred("sfx_thegoat_headbutt", {"sfx_impact_club"}),
                       {{"height_modifier", 1.15},
                        {"left", 500},
                        {"visual_scale", 1.5},
                        {"get_thrown_sound", "sfx_animal_thegoat_thrown"},
                        {"size", 3},
                        {"hpmax", 3600},
                        {"stun_resistance", 1000000},
                        {"throw_resistance", 1},
                        {"attack_speed", 0.85},
                        {"dps", 25},
                        {"cleave", 12},
                        {"cleave_reduction", 0.15},
                        {"throw_chance", 0.35},
                        {"throw_targets", 15},
                        {"speed", 3},
                        {"starting_week", 100},
                        {"on_attack", function_value(goat_attack)},
                        {"on_take_damage", function_value(goat_take_damage)},
                        {"on_setup", function_value(goat_setup)},
                        {"on_step", function_value(goat_step)}}));
}

}  // namespace skirmada

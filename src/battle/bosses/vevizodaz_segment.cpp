// The Vevizodaz's body segments: the chain they form behind the head, their glide out when the
// body splits, their easing back into place, the closing of the chain around a dead link, and
// their two attacks, the mortar and the shock.

#include <algorithm>
#include <cstdint>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/vevizodaz.h"
#include "src/battle/bosses/vevizodaz_mortar.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/perspective.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// The red of the shock's discharge: red 255, green 20, blue 20.
constexpr double kShockColor = 1316095;

// Tries the value handed to the hook first and falls back on the current self. The result can be
// null, which the hooks check.
o_combatant* fighter_of(const Value& self) {
  if (o_combatant* f = combatant_instance(self)) return f;
  return self_instance_as<o_combatant>("vevizodaz_segment hook");
}

double num(const o_combatant& f, const char* name) { return real(f.get(name)); }

int64_t state_of(const o_combatant& s) { return static_cast<int64_t>(real(s.get("state"))); }

// Starts the return into the chain from wherever the segment stands. The start point is stored
// because the steps overwrite x and y while easing.
void enter_gap_close(o_combatant& s) {
  s.set("state", Value::int64(VEVIZODAZ_SEGMENT_GAP_CLOSE));
  s.set("gap_close_xstart", s.x);
  s.set("gap_close_ystart", s.y);
  s.set("gap_close_timer", 0);
}

void fire_mortar(o_combatant& s) {
  const Value targets = ds_list_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    if (real_gt(d.record_hp(), 0)) ds_list_add(targets, d.id.value());
  });
  // With nobody alive no shell is fired and the attack and swing timers stay as they are, but
  // mortar_timer_step has already begun the next cooldown.
  if (ds_list_size(targets) > 0) {
    combatant_sound_play(sound_fallback("sfx_vevizodaz_mortar_shoot", "sfx_combat_zombie_explode"));
    s.attack_timer = real(vary(s.attack_maxtime, 0.1));
    s.swing_timer = s.swing_maxtime;
    const Instance* target = instance_get(ds_list_get_random(targets));
    const Value shell_id =
        instance_create_pooled(s.x, s.y, o_vevizodaz_mortar_object(), VEVIZODAZ_MORTAR_POOL);
    auto* shell = instance_get<o_vevizodaz_mortar>(shell_id);
    if (shell && target) {
      // A shell from the pool still has finished set from its last burst; left true, the next end
      // step would park it again. The height has to precede fly_towards_target, which computes the
      // flight time from it. With dps_realtime at 8 the damage is 4.
      shell->finished = false;
      shell->z = s.z + s.height + 150;
      shell->damage = s.dps_realtime * 0.5;
      shell->caster_instance = s.id.value();
      shell->fly_towards_target(target->x, target->y);
    }
  }
  ds_list_destroy(targets);
}

void shock_zuvov(o_combatant& s) {
  const Value queue = ds_priority_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0) || d.invulnerable || d.invisible) return;
    // The key is the gap between the two edges: centres 300 px apart with radii 50 and 60 give
    // 190, and overlapping fighters give a negative key and come first. There is no range limit,
    // so the nearest dudes are shocked however far away they are.
    ds_priority_add(queue, d.id.value(),
                    point_distance(d.x, d.y, s.x, s.y) - (d.radius + s.radius));
  });
  const double n = std::min(num(s, "shock_num_zuvov"), ds_priority_size(queue));
  const Value segment = s.id.value();
  for (double i = 0; i < n; ++i) {
    const Value dude = ds_priority_delete_min(queue);
    // Damage to an earlier dude may have side effects on the rest, so each id is checked again at
    // its turn.
    if (!instance_exists(dude)) continue;
    eff_spawn_static_discharge(segment, dude, 0.2, kShockColor);
    const Value r = deal_damage(dude, segment, 2 * s.dps_realtime, -1, "", undefined, true,
                                VEVIZODAZ_SHOCK_SCOREBOARD_SOURCE);
    o_combatant* d = combatant_instance(dude);
    // The throw, directly away from the segment at 1.5 times the dude's knock speed, follows only
    // when deal_damage returned 0.
    if (r == Value(0) && d) {
      d->get_thrown(point_direction(s.x, s.y, d->x, d->y), d->get_knock_speed() * 1.5);
    }
  }
  ds_priority_destroy(queue);
}

// The place behind the link, at follow_distance on the ground plane.
void follow_point(const o_combatant& s, const Instance& link, double& px, double& py) {
  const double ratio = real(ARENA_RATIO);
  const double a = point_direction(link.x, link.y, s.x, s.y);
  // The angle seen on screen is turned back into a ground angle, the distance is laid off there,
  // and y is flattened again. With a ratio of 0.5 and a distance of 100, a segment straight below
  // its link stands 50 px lower, one beside it 100 px away. The bearing is the segment's own
  // current one, so the chain trails instead of turning rigidly.
  const double b = perspective_unsquish_direction(a, ratio);
  const double d = num(s, "follow_distance");
  px = link.x + lengthdir_x(d, b);
  py = link.y + lengthdir_y(d, b) * ratio;
}

void mortar_timer_step(o_combatant& s, double dt) {
  // In other head states the countdown stands still and is not reset. The numeric test covers the
  // time before a head has stepped, when the state is undefined.
  if (!VEVIZODAZ_STATE.is_numeric() || !real_eq(real(VEVIZODAZ_STATE), VEVIZODAZ_REATTACH)) return;
  double timer = num(s, "mortar_timer") - dt;
  if (real_le(timer, 0)) {
    // Adding the cooldown keeps the overshoot: a timer at -0.01 becomes 1.99, so the rhythm does
    // not drift later.
    timer += num(s, "mortar_cooldown");
    s.set("mortar_timer", timer);
    vevizodaz_call(s, "fire_mortar");
    return;
  }
  s.set("mortar_timer", timer);
}

// Reached only while the segment is attached, so the countdown freezes during a split. It restarts
// from a newly varied 0.6 seconds and drops any overshoot.
void shock_timer_step(o_combatant& s, double dt) {
  const double timer = num(s, "shock_timer") - dt;
  s.set("shock_timer", timer);
  if (real_le(timer, 0)) {
    s.set("shock_timer", vary(s.get("shock_maxtime"), 0.2));
    vevizodaz_call(s, "shock_zuvov");
  }
}

// An eased straight line from (x0, y0) towards (x1, y1) at the progress.
void ease_along(double x0, double y0, double x1, double y1, double progress, double& ox,
                double& oy) {
  // The cubic curve covers most of the way early: at progress 0.5 it has done 87.5 percent, or 350
  // of 400 px.
  const double d = point_distance(x0, y0, x1, y1);
  const double c = point_direction(x0, y0, x1, y1);
  const double e = ease_out_cubic_sf(0, d, progress);
  ox = x0 + lengthdir_x(e, c);
  oy = y0 + lengthdir_y(e, c);
}

// The order decides who may do what: a dead segment does nothing, the mortar timer runs for
// detached and attached segments alike, and the early return of a detached one keeps it from
// shocking and from being placed behind its link.
Value segment_step(const Value& self, Args) {
  o_combatant* seg = fighter_of(self);
  if (!seg) return undefined;
  o_combatant& s = *seg;
  if (!real_gt(s.record_hp(), 0)) return undefined;
  const double dt = real(SLOMO_SECONDS);
  s.trait_behavior_override = true;
  mortar_timer_step(s, dt);
  if (state_of(s) == VEVIZODAZ_SEGMENT_SPLIT) {
    const double t = num(s, "split_timer") + dt;
    s.set("split_timer", t);
    const double maxtime = num(s, "split_move_maxtime");
    // Within the tolerance of its end the glide is over: at 60 frames a second the 30th step
    // leaves the segment where the 29th put it, a hair short of the target.
    if (real_lt(t, maxtime)) {
      double px, py;
      ease_along(num(s, "split_xstart"), num(s, "split_ystart"), num(s, "split_xtarget"),
                 num(s, "split_ytarget"), t / maxtime, px, py);
      s.x = px;
      s.y = py;
    }
    return undefined;
  }
  shock_timer_step(s, dt);
  const Instance* link = instance_get(s.get("following"));
  // Without a link the segment still shocks, but it stays where it is.
  if (!link) return undefined;
  double px, py;
  follow_point(s, *link, px, py);
  double nx = px, ny = py;
  if (state_of(s) == VEVIZODAZ_SEGMENT_GAP_CLOSE) {
    const double maxtime = num(s, "gap_close_maxtime");
    // The goal is worked out anew each step, so the segment homes in on its place even while the
    // chain moves. Once the time is up, nx and ny still hold that place and the segment lands on
    // it exactly.
    const double t = std::min(num(s, "gap_close_timer") + dt, maxtime);
    s.set("gap_close_timer", t);
    if (real_ge(t, maxtime)) {
      s.set("state", Value::int64(VEVIZODAZ_SEGMENT_FOLLOW));
      s.set("gap_close_timer", 0);
    } else {
      ease_along(num(s, "gap_close_xstart"), num(s, "gap_close_ystart"), px, py, t / maxtime, nx,
                 ny);
    }
  }
  s.x = nx;
  s.y = ny;
  return undefined;
}

// Creates the variables and methods that the step looks up by name, so it must run before the
// first step. The segment begins detached with start and target both at its own position, so the
// glide leaves it there until other coordinates are written.
Value segment_setup(const Value& self, Args) {
  o_combatant* seg = fighter_of(self);
  if (!seg) return undefined;
  o_combatant& s = *seg;
  const Value id = s.id.value();
  // Binds a plain function to this segment's id so that vevizodaz_call can run it by name.
  const auto bind = [&](void (*fn)(o_combatant&)) {
    return method(id, [fn](const Value& me, Args) {
      if (o_combatant* f = fighter_of(me)) fn(*f);
      return undefined;
    });
  };
  s.set("fire_mortar", bind(fire_mortar));
  s.set("enter_gap_close", bind(enter_gap_close));
  s.set("shock_maxtime", 0.6);
  // A random start, as for the mortar timer below, keeps segments that are set up together from
  // attacking in unison.
  s.set("shock_timer", random(0.6));
  s.set("shock_num_zuvov", 2);
  s.set("shock_zuvov", bind(shock_zuvov));
  s.set("state", Value::int64(VEVIZODAZ_SEGMENT_SPLIT));
  s.set("split_timer", 0);
  s.set("split_move_maxtime", 0.5);
  s.set("split_xstart", s.x);
  s.set("split_ystart", s.y);
  s.set("split_xtarget", s.x);
  s.set("split_ytarget", s.y);
  s.set("gap_close_xstart", s.x);
  s.set("gap_close_ystart", s.y);
  s.set("gap_close_timer", 0);
  s.set("gap_close_maxtime", 0.2);
  s.stun_immune = true;
  s.throw_immune = true;
  s.set("following", noone);
  // Two radii put neighbours of equal size edge to edge.
  s.set("follow_distance", 2 * s.radius);
  s.set("mortar_cooldown", 2);
  s.set("mortar_timer", random(2));
  return undefined;
}

Value segment_take_damage(const Value&, Args args) {
  const Value info = arg(args, 0);
  if (!info.is_struct_value() || !static_cast<bool>(info["killing_blow"])) return undefined;
  // The function called here takes the dying segment from the self scope, so it has to run as the
  // target.
  with(info["target"], [](Instance&) { _vevizodaz_segment_die(); });
  return undefined;
}

}  // namespace

void _vevizodaz_segment_die() {
  const Instance* dying = self_instance_as<o_combatant>("_vevizodaz_segment_die");
  if (!dying) return;
  const Value s = dying->id.value();
  const Value its_link = dying->get("following");
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (e.type == Value("vevizodaz")) {
      array_delete_element(e.get("segments"), s);
    } else if (e.type == Value("vevizodaz_segment") && e.get("following") == s) {
      // If C follows B and B follows A, the death of B makes C follow A. Only a C in the follow
      // state starts a gap close: one already closing carries on towards its new place, and a
      // detached one stays detached.
      e.set("following", its_link);
      if (state_of(e) == VEVIZODAZ_SEGMENT_FOLLOW) vevizodaz_call(e, "enter_gap_close");
    }
  });
}

Value vevizodaz_segment_definition(const Value& foot_position, const Value& hit_sounds) {
  // The last three entries hook in the functions above: setup creates the variables, the step
  // reads them, and the damage hook mends the chain on a killing blow.
  const Value d = enemy_definition("vevizodaz_segment", 604, 1249, hit_sounds,
                                   {{"height_modifier", 1},
                                    {"left", 291},
                                    {"visual_scale", 1},
                                    {"get_thrown_sound", "sfx_animal_vevizodaz_segment_thrown"},
                                    {"selectable", false},
                                    {"hpmax", 1100},
                                    {"stun_resistance", 1000000},
                                    {"throw_resistance", 1},
                                    {"taunt_resistance", 1},
                                    {"attack_speed", 0.85},
                                    {"dps", 8},
                                    {"cleave", 0},
                                    {"throw_chance", 0},
                                    {"throw_targets", 0},
                                    {"speed", 2},
                                    {"visual_scale_modifier", 0.9},
                                    {"starting_week", 100},
                                    {"on_setup", function_value(segment_setup)},
                                    {"on_step", function_value(segment_step)},
                                    {"on_take_damage", function_value(segment_take_damage)}});
  struct_set(d, "foot_position", foot_position);
  return d;
}

}  // namespace skirmada

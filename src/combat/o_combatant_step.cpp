// The fighter's step: the frame order with its gates, vertical motion and flight, landing,
// knockback, stun, victory bounce, dashing, and targeting and engagement.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/distance_floor.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/combat/target_grid.h"
#include "src/core/geometry/directions.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing.h"
#include "src/settings/skd_settings.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/alien_dude.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBestStart = 1000000;

// Whether a hook is the shared do-nothing function (every fighter's hook that no record sets):
// calling it changes nothing, so the call is left out.
bool does_nothing(const Value& hook) noexcept {
  static const HeapObject* const nothing = noop().heap();
  return hook.is_method() && hook.heap() == nothing;
}

CallbackEventName thrown_end_of("on_thrown_end_");
CallbackEventName dash_end_of("on_dash_end_");
constexpr double kKnockFriction = 7000;
constexpr double kKnockCap = 2500;
constexpr double kHopFactor = 0.15;
// The depth of buff effects when the depth table has no row for them.
constexpr double kBuffEffectDepth = 99995;

double dt() { return SLOMO_SECONDS.number(); }

double underfoot_depth() {
  if (ds_exists(DEPTHS, ds_type_map)) {
    const Value row = ds_map_find_value(DEPTHS, o_buff_effect_object());
    if (row.is_numeric()) return row.number() - 1;
  }
  return kBuffEffectDepth - 1;
}

void update_store(const Value& store) {
  if (auto* d = struct_cast<DamageOverTime>(store)) d->update();
}

double edge_gap(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

// A stat member of a struct of stats, 1 when absent.
double stat_or_one(const Value& stats, const char* name) {
  if (!stats.is_struct_value()) return 1;
  const Value v = struct_get(stats, name);
  return v.is_numeric() ? v.number() : 1;
}

}  // namespace

void o_combatant::fighter_step() {
  const double step_seconds = dt();
  // 1-7: the preamble.
  audio_emitter_position(emitter, x, y, 0);
  timer += step_seconds;
  dashing = false;
  depth = underfoot ? underfoot_depth() : -y;
  xscale_cooldown = std::max(0.0, xscale_cooldown - step_seconds);
  x_target = x;
  y_target = y;
  if (SPD > Value(0)) {
    trait_behavior_override = false;
    visuals_override = false;
  }
  // 8
  const bool was_airborne = step_vertical_motion();
  // 9
  if (GAMEPLAY_STATE == Value(0) || knocked_out) {
    refresh_draw_variables();
    return;
  }
  // 10-11
  grid_pos_update();
  attack_timer -= step_seconds * attack_timer_speed;
  // 12: the combat upkeep, before stun and knockback.
  if (GAMEPLAY_STATE == Value(1) && alive) {
    if (real_eq(team, 0)) {
      if (!laughing_gas.is_undefined()) update_store(laughing_gas);
      if (!bad_credit.is_undefined()) update_store(bad_credit);
    }
    if (real_gt(regeneration_realtime, 0)) {
      regeneration_timer -= step_seconds;
      if (real_le(regeneration_timer, 0)) {
        regeneration_timer += 1;
        if (real_gt(record_hp(), 0)) {
          heal_percent(id.value(), id.value(), regeneration_realtime, Value(), Value(), Value(),
                       REGENERATION_SCOREBOARD_SOURCE);
        }
      }
    }
    fixed_target_update();
    if (!does_nothing(on_step)) on_step();
    run_step_callbacks();
  }
  // 13: on the ground.
  if (real_le(z, 0) && real_lt(z_speed, 0)) {
    if (real_le(record_hp(), 0)) {
      if (real_eq(team, 0)) {
        if (!knocked_out) {
          combatant_sound_play("sfx_explode_big_flesh");
          get_knocked_out();
        }
      } else {
        on_death();
        if (real_le(record_hp(), 0)) {
          const char* chosen =
              static_cast<bool>(GORE) ? "sfx_combat_explode_large" : "sfx_combat_poof_large";
          combatant_sound_play(sound_fallback(chosen, "sfx_combat_explode_large"));
          NUM_ENEMIES_ACTIVE -= 1;
          explode();
        }
      }
      refresh_draw_variables();
      return;
    }
    step_landing(was_airborne);
  }
  // 14-15
  step_knockback(was_airborne);
  if (step_stun()) {
    refresh_draw_variables();
    return;
  }
  // 16-17
  if (incapacitated || !alive) {
    refresh_draw_variables();
    return;
  }
  knock_cooldown = std::max(0.0, knock_cooldown - step_seconds);
  // 18
  if (!trait_behavior_override && !step_dash()) step_targeting();
  // 19-20
  step_victory_bounce();
  refresh_draw_variables();
}

bool o_combatant::step_vertical_motion() {
  const bool was_airborne = real_gt(z, 0);
  if (flying && real_le(stun_timer, 0) && real_gt(record_hp(), 0)) {
    z_speed = 0;
    flight_timer += dt() * flight_timer_speed;
    const double hover = flight_height + 20 * std::sin(2 * flight_timer);
    z = lerp_realtime(z, hover, 0.5);
  } else {
    z_speed -= GRAVITY_PER_FRAME.number();
  }
  z = std::max(0.0, z + z_speed * dt());
  return was_airborne;
}

void o_combatant::step_landing(bool was_airborne) {
  if (!real_gt(stun_timer, 0)) return;
  const Value self = id.value();
  if (was_airborne && real_eq(team, 0)) {
    static const int32_t thrown_end_dude = variable_get_hash("on_thrown_end_dude");
    gameplay_callback_emit_hash(thrown_end_dude, self);
    gameplay_callback_emit_hash(thrown_end_of.hash(type), self);
    // A landing hook may have put the fighter on its feet: no stars for a stun already over.
    if (!real_gt(stun_timer, 0)) return;
  }
  if (stun_instance == Value(noone) && !invulnerable) stun_instance = eff_spawn_stun(x, y, self);
}

void o_combatant::step_knockback(bool was_airborne) {
  if (!real_gt(knock_speed, 0)) return;
  if (real_le(z, 0)) {
    knock_speed = std::min(kKnockCap, std::max(0.0, knock_speed - kKnockFriction * dt()));
    if (was_airborne && real_gt(stun_timer, 0)) {
      combatant_sound_play(sound_fallback("sfx_combat_faceplant", "sfx_throwable_thud"));
    }
  }
  x += lengthdir_x(knock_speed * dt(), knock_direction);
  y += lengthdir_y(knock_speed * dt(), knock_direction);
  xscale_cooldown = 0.25;
}

bool o_combatant::step_stun() {
  if (!real_gt(stun_timer, 0)) {
    // Whatever ended the last stun (its own countdown, a teleport, a revive, a pull), the next
    // one gets stars of its own.
    stun_instance = noone;
    return false;
  }
  if (real_le(z, 0)) {
    stun_timer -= dt();
    attack_timer = std::max(attack_timer, attack_maxtime * 0.5);
    if (real_le(stun_timer, 0) && !flying) {
      combatant_sound_play(sound_fallback("sfx_combat_stun_recover", "snd_get_up"));
      z_speed = GRAVITY.number() * kHopFactor;
    }
    if (real_le(stun_timer, 0)) stun_instance = noone;
  }
  return true;
}

void o_combatant::step_victory_bounce() {
  if (flying || !(GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5))) return;
  victory_bounce_cooldown -= dt();
  if (!real_le(victory_bounce_cooldown, 0) || !real_le(z, 0)) return;
  victory_bounce_cooldown = vary(victory_bounce_maxcool, 0.1).number();
  leg_forward = real_eq(leg_forward, 0) ? 1 : 0;
  z_speed = vary(GRAVITY.number() * kHopFactor * (1 + 0.05 * scale * visual_scale_modifier), 0.1)
                .number();
}

bool o_combatant::step_dash() {
  if (dash_target == Value(noone)) return false;
  dashing = true;
  const o_combatant* target = combatant_instance(dash_target);
  const bool lost =
      !target || real_le(target->record_hp(), 0) || target->invisible || target->invulnerable;
  bool reaimed = false;
  if (lost && beamed) {
    // The alien that beamed this fighter chooses a new destination, as long as he exists.
    // An enemy turned invulnerable still qualifies for the beam, so it may hand him back: the
    // fighter then dashes on at him, beamed by the same alien.
    const Value self = id.value();
    with(beam_source, [&] { reaimed = alien_dude_set_beam_destination(self); });
  }
  if (lost && !reaimed) {
    on_dash_target_lost();
    dash_target = noone;
    beamed = false;
    lassoed = false;
    dashing = false;
    beam_source = noone;
  }
  attack_timer = 0;
  swing_timer = 0;
  target = combatant_instance(dash_target);
  if (!target) return true;
  if (!real_eq(target->team, team)) {
    target_find_cooldown = 0.05;
    current_target = dash_target;
  } else {
    current_target = noone;
  }
  double gap = edge_gap(*this, *target);
  double step = 5000 * dt() * stat_or_one(stats, "speed") * stat_or_one(stat_modifiers, "speed");
  if (beamed || lassoed) step = std::max(step, 9000 * dt());
  step = engine::clamp(step, 0, gap + 0.1 * attack_range);
  const double dir = point_direction(x, y, target->x, target->y);
  x += lengthdir_x(step, dir);
  y += lengthdir_y(step, dir);
  xscale = get_xscale_for_direction(dir);
  gap = edge_gap(*this, *target);
  if (real_lt(gap, 0.5 * attack_range)) {
    const Value self = id.value();
    dash_target = noone;
    static const int32_t dude_dash_end = variable_get_hash("on_dude_dash_end");
    if (real_eq(team, 0)) gameplay_callback_emit_hash(dude_dash_end, self);
    gameplay_callback_emit_hash(dash_end_of.hash(type), self);
    beamed = false;
    lassoed = false;
    beam_source = noone;
    dashing = false;
  }
  return true;
}

void o_combatant::step_targeting() {
  // 1
  separate_from_friendlies();
  // 2: choosing a target.
  if (real_le(attack_timer, 0) && GAMEPLAY_STATE == Value(1)) {
    if (instance_exists(fixed_target)) {
      current_target = fixed_target;
    } else {
      if (const o_combatant* c = combatant_instance(current_target);
          c && real_le(c->record_hp(), 0)) {
        target_find_cooldown = 0;
      }
      target_find_cooldown -= dt();
      if (real_le(target_find_cooldown, 0)) {
        Value nearest = noone, nearest_ethereal = noone;
        double best = kBestStart, best_ethereal = kBestStart;
        target_find_cooldown = random_range(0.08, 0.12);
        // A foe changes the choice only when it is nearer than the best of its kind so far, so
        // the distance is tested before the foe's record is read, and most foes fail the test
        // already on the distance's floor.
        auto can_choose = [](const o_combatant& o) {
          return !(real_le(o.record_hp(), 0) || o.knocked_out || o.invisible || o.dashing ||
                   o.invulnerable);
        };
        auto consider = [&](o_combatant& o) {
          const double reach = o.radius + radius;
          const double bar = o.ethereal ? best_ethereal : best;
          if (!real_lt(point_distance_floor(o.x, o.y, x, y) - reach, bar)) return;
          const double d = point_distance(o.x, o.y, x, y) - reach;
          if (!real_lt(d, bar) || !can_choose(o)) return;
          if (o.ethereal) {
            nearest_ethereal = o.id.value();
            best_ethereal = d;
          } else {
            best = d;
            nearest = o.id.value();
          }
        };
        if (TargetGrid* foes = TargetGrid::of(hostile_object)) {
          // The same visit over the foes that can win it, in the same order; the ethereal
          // count only when no other foe can be chosen.
          thread_local std::vector<o_combatant*> near;
          near.clear();
          foes->target_candidates(x, y, radius, kBestStart, can_choose, near);
          for (o_combatant* o : near) consider(*o);
        } else {
          with<o_combatant>(hostile_object, consider);
        }
        if (nearest == Value(noone)) nearest = nearest_ethereal;
        current_target = nearest;
      }
    }
  }
  // 3: engaging.
  if (const o_combatant* t = combatant_instance(current_target)) {
    const double gap = edge_gap(*this, *t);
    const double dir = point_direction(x, y, t->x, t->y);
    if (real_le(swing_timer, 0)) {
      x_target += 2 * lengthdir_x(gap, dir);
      y_target += 2 * lengthdir_y(gap, dir);
    }
    if (real_le(xscale_cooldown, 0)) {
      const double facing = engine::sign(t->x - x);
      if (facing != 0 && !real_eq(facing, xscale)) {
        xscale_cooldown = vary(0.5, 0.5).number();
        xscale = facing;
      }
    }
    if (real_le(attack_timer, 0) && real_lt(gap, attack_range)) {
      attack_target(current_target);
      target_find_cooldown = 0;
      current_target = noone;
    }
  } else {
    target_find_cooldown = 0;
  }
  // 4
  if (real_le(knock_speed, 0)) move_towards_target();
}

}  // namespace skirmada

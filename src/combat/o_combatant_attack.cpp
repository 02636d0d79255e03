// The fighter's attack and the rolls that the damage pipeline asks of a fighter being hit.

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/graphics/camera.h"
#include "src/zuvov/hacker.h"

namespace skirmada {

using namespace engine;

namespace {

// Both reaches are measured between the fighters' edges, and an extra target must lie strictly
// inside each: under 140 from the attacker and under 250 from the main target.
constexpr double kReachFromAttacker = 140;

CallbackEventName attack_of("on_attack_");
CallbackEventName dash_start_of("on_dash_start_");
constexpr double kReachFromTarget = 250;

// With centres 230 apart and radii 40 and 60 the gap is 130. Overlapping fighters give a negative
// gap, so they pass any reach test and sort first.
double edge_gap(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

// Throws the fighter away from the thrower unless it resists (a fighter at 0 hit points never
// resists); with speed undefined the throw takes the fighter's own knock speed.
bool throw_unless_resisted(o_combatant& victim, const Value& thrower, const Value& speed) {
  if (random_roll(victim.throw_resistance_realtime) && real_gt(victim.record_hp(), 0)) {
    return false;
  }
  const double dir = victim.get_direction_to_be_thrown(thrower);
  victim.get_thrown(dir, speed);
  return true;
}

}  // namespace

// Restarts the timers, hits the main target, tells the listeners, then throws or cleaves. The
// order matters: the throw chance is taken before the damage, and the target's hit points are read
// after the callbacks, so what a listener changes counts.
void o_combatant::attack_target(const Value& target) {
  // An attack runs as the attacker, also when a trait or a projectile makes it attack.
  const SelfScope as_self(*this);
  const Value self = id.value();
  const bool dude = real_eq(team, 0);
  // 1-3
  attack_timer = vary(attack_maxtime, 0.1).number();
  swing_timer = swing_maxtime;
  if (const o_combatant* t = combatant_instance(target)) {
    swing_direction = point_direction(x, y, t->x, t->y);
  }
  // 4
  if (const Combatant* r = record(); r && r->hit_sounds.is_array()) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(r->hit_sounds)); ++i) {
      combatant_sound_play(r->hit_sounds.at(i));
    }
  }
  // 5: the chance sees the target before the hit.
  const double chance = get_throw_chance(target);
  // 6-9
  const Value result = deal_attack_damage(*this, target, false);
  if (dude) {
    static const int32_t attack_dude = variable_get_hash("on_attack_dude");
    gameplay_callback_emit_hash(attack_dude, self);
    exploit_use(*this, target);
  }
  gameplay_callback_emit_hash(attack_of.hash(type), self);
  on_attack(target, result);
  // 10-12
  bool throwing = random_roll(chance);
  double impacts = 0;
  double knockouts = result == Value(1) ? 1 : 0;
  // throw_targets includes the main target, so 3 leaves 2 extra ones. The count is fixed here: a
  // cleave that the next step turns into a throw keeps its cleave count.
  double extra = throwing ? throw_targets - 1 : get_cleave_targets();
  // 13: a killing blow always throws, and makes the whole attack a throwing one.
  if (o_combatant* t = combatant_instance(target)) {
    if (real_le(t->record_hp(), 0)) throwing = true;
    // A hit that did not succeed throws nobody, even when the chance came up.
    if (throwing && damage_succeeded(result) && throw_unless_resisted(*t, self, Value())) {
      impacts += 1;
    }
  }
  // 14: extra targets, nearest to the attacker first.
  if (real_gt(extra, 0)) {
    // The queue is a handle that must be destroyed by hand, which is why it is made only when
    // there are extra targets to find.
    const double queue = ds_priority_create();
    // The target may be gone after the hit and its callbacks; the reach around it is then not
    // tested.
    const o_combatant* main = combatant_instance(target);
    with<o_combatant>(hostile_object, [&](o_combatant& c) {
      if (!c.alive || c.invisible || !c.cleavable || c.invulnerable || c.ethereal) return;
      if (!real_gt(c.record_hp(), 0)) return;
      if (&c == this || c.id.value() == target) return;
      // A cleave may still hit a fighter in its knock cooldown; a throw passes it over.
      if (throwing && real_gt(c.knock_cooldown, 0)) return;
      const double d = edge_gap(c, *this);
      if (!real_lt(d, kReachFromAttacker)) return;
      if (main && !real_lt(edge_gap(c, *main), kReachFromTarget)) return;
      ds_priority_add(queue, c.id.value(), d);
    });
    // Keeps the loop from taking from an empty queue: with 4 extra targets allowed and 2
    // candidates, it runs twice.
    extra = std::min(ds_priority_size(queue), extra);
    const int n = static_cast<int>(engine::floor(extra));
    for (int i = 0; i < n; ++i) {
      const Value candidate = ds_priority_delete_min(queue);
      // Only a dude's throw deals its extra hits as full attacks; an enemy's throw and every
      // cleave pass true.
      const bool as_cleave = !(throwing && dude);
      const Value hit = deal_attack_damage(*this, candidate, as_cleave);
      if (throwing || hit == Value(1)) impacts += 1;
      if (hit == Value(1)) knockouts += 1;
      if (!throwing) continue;
      // Looked up again, since the damage just dealt may have removed the fighter.
      if (o_combatant* c = combatant_instance(candidate)) {
        throw_unless_resisted(*c, self, c->get_knock_speed());
      }
    }
    ds_priority_destroy(queue);
  }
  // 15: only an enemy's attack shakes the camera.
  if (!dude && (real_gt(impacts, 2) || real_gt(knockouts, 0))) camera_shake(1);
}

// The fraction is the chance of one more target: 1.4 gives 1, or 2 in 40% of the rolls.
double o_combatant::get_cleave_targets() {
  const double n = engine::floor(cleave_realtime);
  return random_roll(cleave_realtime - n) ? n + 1 : n;
}

// Two separate rolls, both weakened by crit resistance. With chance 0.3, crittable 0.2 and
// resistance 0.5 they are 0.15 and 0.1, together 1 - 0.85 * 0.9 = 0.235.
bool o_combatant::roll_being_crit(double chance) {
  const double m = 1 - crit_resistance_realtime;
  if (random_roll(chance * m)) return true;
  return random_roll(crittable_realtime * m);
}

bool o_combatant::check_evasion() { return random_roll(evasion_realtime); }

bool o_combatant::check_block() { return random_roll(block_realtime); }

void o_combatant::dash_start(const Value& target) {
  const SelfScope as_self(*this);
  // Asking again for the current target emits no second event.
  if (target == dash_target || !instance_exists(target)) return;
  dash_target = target;
  gameplay_callback_emit_hash(dash_start_of.hash(type), id.value());
}

void o_combatant::run_step_callbacks() {
  if (!real_gt(num_step_functions, 0)) return;
  const Value self = id.value();
  // The count is read anew on each pass, so a callback that changes it changes this loop.
  for (int64_t i = 0; Value(static_cast<double>(i)) < Value(num_step_functions); ++i) {
    const Value callback = step_functions.at(i);
    if (callback.is_method()) callback(self);
  }
}

}  // namespace skirmada

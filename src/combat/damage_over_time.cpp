/*
 * Holds a fighter's pending damage as a queue of tick slots, front slot due next, beside a running
 * total. Additions and removals change the slots and the total together, since the total decides
 * whether ticking runs at all. The per-frame update pays the front slot through take_damage, then
 * shifts the queue by one.
 */
#include "src/combat/damage_over_time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

const StructType& DamageOverTime::type_info() {
  static const StructType t(
      "DamageOverTime", nullptr,
      {ENGINE_FIELD(DamageOverTime, instance), ENGINE_FIELD(DamageOverTime, scoreboard_source),
       ENGINE_FIELD(DamageOverTime, relic_id), ENGINE_FIELD(DamageOverTime, combatant_struct),
       ENGINE_FIELD(DamageOverTime, duration), ENGINE_FIELD(DamageOverTime, damage),
       ENGINE_FIELD(DamageOverTime, tick_interval), ENGINE_FIELD(DamageOverTime, timer),
       ENGINE_FIELD(DamageOverTime, num_ticks), ENGINE_FIELD(DamageOverTime, damage_ticks)},
      struct_factory<DamageOverTime>);
  return t;
}

DamageOverTime::DamageOverTime(const Value& owner, const Value& seconds, const Value& source,
                               const Value& relic)
    : Struct(type_info()), instance(owner), scoreboard_source(source), relic_id(relic) {
  if (o_combatant* f = combatant_instance(owner)) combatant_struct = f->combatant_struct;
  duration = seconds;
  damage = 0;
  tick_interval = 0.5;
  timer = 0.5;
  // Subtracting the epsilon keeps rounding error in an exact quotient from adding a tick; 3.2
  // seconds gives 6.4, so 7 ticks.
  num_ticks = std::max(1.0, engine::ceil(seconds.number() / 0.5 - math_epsilon));
  damage_ticks = array_create(num_ticks.number(), 0);
}

void DamageOverTime::reset() {
  timer = tick_interval;
  damage = 0;
  auto& ticks = array_items(damage_ticks);
  std::fill(ticks.begin(), ticks.end(), Value(0));
}

void DamageOverTime::change(double amount) {
  if (real_eq(amount, 0)) return;
  auto& ticks = array_items(damage_ticks);
  if (amount < 0) {
    const double pending = damage.number();
    // Removing 4 from a pending 10 gives 0.4, so every slot keeps 60%; removing more than is
    // pending caps at 1 and empties them.
    const double fraction = real_eq(pending, 0) ? 1 : std::min(1.0, std::fabs(amount / pending));
    damage = std::max(0.0, pending + amount);
    for (auto it = ticks.rbegin(); it != ticks.rend(); ++it) {
      *it = Value(it->number() - it->number() * fraction);
    }
    return;
  }
  damage += amount;
  const double share = amount / static_cast<double>(ticks.size());
  for (Value& t : ticks) t = Value(t.number() + share);
}

void DamageOverTime::update() {
  // Holding the timer at a full interval while idle makes newly added damage wait a whole tick.
  if (damage <= Value(0) || combatant_struct["hp"] <= Value(0)) {
    timer = tick_interval;
    if (damage != Value(0)) reset();
    return;
  }
  timer = timer - SLOMO_SECONDS;
  if (timer > Value(0)) return;
  // Adding the interval instead of assigning it carries the overshoot forward: -0.02 becomes 0.48.
  timer = timer + tick_interval;
  auto& ticks = array_items(damage_ticks);
  const double due = ticks.empty() ? 0 : ticks.front().number();
  if (!real_gt(due, 0)) return;
  // Hooks inside this hit may change this same store, so the slots are read afresh afterwards.
  take_damage(instance, instance, due, false, relic_id, false, scoreboard_source);
  // The front entry leaves whole, with whatever the tick's own hit put back into it, so the
  // pending total stays the sum of the entries.
  auto& after = array_items(damage_ticks);
  damage -= after.front();
  after.erase(after.begin());
  // The zero slot at the back keeps the queue length constant, so later additions spread over the
  // full duration.
  after.emplace_back(0);
}

void dude_remove_damage_over_time(o_combatant& fighter) {
  // The pact is read only on a warlock; a value that holds no store is skipped by the cast.
  for (const Value& store : {fighter.type == Value("warlock") ? fighter.get("pact") : Value(),
                             fighter.bad_credit, fighter.laughing_gas}) {
    if (auto* d = struct_cast<DamageOverTime>(store)) d->reset();
  }
}

}  // namespace skirmada

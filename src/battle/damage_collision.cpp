/*
 * Lets a moving fighter damage and throw the foes it touches, each at most once per activation.
 * set_active starts a run with an empty hit list, and update, called every step, counts down a
 * timer in slowed time and then tests each foe for overlap. Nothing here ends a run: whoever
 * started it must clear active.
 */
#include "src/battle/damage_collision.h"

#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/instance.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

const StructType& DamageCollision::type_info() {
  static const StructType t(
      "DamageCollision", nullptr,
      {ENGINE_FIELD(DamageCollision, instance), ENGINE_FIELD(DamageCollision, scoreboard_source),
       ENGINE_FIELD(DamageCollision, interval), ENGINE_FIELD(DamageCollision, timer),
       ENGINE_FIELD(DamageCollision, damage), ENGINE_FIELD(DamageCollision, throw_speed_modifier),
       ENGINE_FIELD(DamageCollision, throw_direction), ENGINE_FIELD(DamageCollision, active),
       ENGINE_FIELD(DamageCollision, damaged_targets)},
      struct_factory<DamageCollision>);
  return t;
}

DamageCollision::DamageCollision() : Struct(type_info()) { damaged_targets = struct_create(); }

DamageCollision::DamageCollision(const Value& instance_, const Value& scoreboard_source_,
                                 const Value& damage_, const Value& throw_speed_modifier_)
    : Struct(type_info()) {
  instance = instance_;
  scoreboard_source = scoreboard_source_;
  interval = 0.05;
  timer = 0;
  damage = damage_;
  // Only undefined selects the default of 1.5; an explicit 0 is kept.
  throw_speed_modifier = throw_speed_modifier_.is_undefined() ? Value(1.5) : throw_speed_modifier_;
  throw_direction = undefined;
  active = false;
  damaged_targets = struct_create();
}

// The new hit list lets foes struck in an earlier run be struck again, and the zero timer makes
// the next update test at once.
void DamageCollision::set_active() {
  active = true;
  timer = 0;
  damaged_targets = struct_create();
}

void DamageCollision::update() {
  const double seconds = real(SLOMO_SECONDS);
  if (!static_cast<bool>(active)) return;
  timer = real(timer) - seconds;
  if (!real_le(real(timer), 0) || !instance_exists(instance)) return;
  // With steps of 0.02 s the timer goes 0.05, 0.03, 0.01, -0.01, so every third step tests. The
  // overshoot is dropped.
  timer = interval;
  const Value source = scoreboard_source, damaged = damaged_targets;
  const double modifier = real(throw_speed_modifier);
  const Value amount = damage, fixed = throw_direction;
  const o_combatant* owner = combatant_instance(instance);
  if (!owner) return;
  const double ox = owner->x, oy = owner->y, orad = owner->radius;
  const Value owner_id = instance;
  with<o_combatant>(owner->hostile_object, [&](o_combatant& foe) {
    // Foes skipped here are not recorded, so they can still be hit later in the run.
    if (real_le(foe.record_hp(), 0) || foe.knocked_out || foe.invulnerable || foe.invisible ||
        real_gt(foe.knock_speed, 0) || real_gt(foe.stun_timer, 0) || foe.dashing) {
      return;
    }
    const std::string key = engine::string(foe.combatant_id);
    if (struct_exists(damaged, key)) return;
    // With radii 40 and 60, a distance of 99 hits and 100 does not.
    if (!real_lt(point_distance(foe.x, foe.y, ox, oy) - (foe.radius + orad), 0)) return;
    // Recorded before the resistance roll, so a foe that resists is spared both damage and throw
    // for the whole run.
    struct_set(damaged, key, true);
    if (!random_roll(1 - foe.throw_resistance_realtime)) return;
    const Value target = foe.id.value();
    deal_damage(target, owner_id, amount, undefined, "", undefined, false, source);
    // Looked up again because the damage may have removed the foe.
    o_combatant* victim = combatant_instance(target);
    if (!victim) return;
    const o_combatant* now = combatant_instance(owner_id);
    // A numeric throw_direction wins; otherwise the foe flies away from the owner, or from its
    // earlier position if it is gone.
    const double direction = fixed.is_undefined() || !fixed.is_numeric()
                                 ? (now ? point_direction(now->x, now->y, victim->x, victim->y)
                                        : point_direction(ox, oy, victim->x, victim->y))
                                 : real(fixed);
    const double offset = real(random_range(-15, 15));
    victim->get_thrown(direction + offset, victim->get_knock_speed() * modifier);
  });
}

}  // namespace skirmada

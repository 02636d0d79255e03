/*
 * Rolls a taunt against the target's resistance, announces it and locks the target onto the
 * taunter. taunt_enemies_in_range ranks the hostiles in a priority queue, passes them one by one
 * to taunt_enemy and collects those it reports as locked. Within taunt_enemy the rolls come first,
 * then the callbacks, and the lock last.
 */
#include "src/combat/taunting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"

namespace skirmada {

using namespace engine;

// The function static gives all TauntInfo records one shared type object, built on first use.
const StructType& TauntInfo::type_info() {
  static const StructType t("TauntInfo", nullptr,
                            {ENGINE_FIELD(TauntInfo, taunter), ENGINE_FIELD(TauntInfo, taunted)},
                            struct_factory<TauntInfo>);
  return t;
}

bool taunt_enemy(const Value& taunter, const Value& taunted, const Value& duration) {
  if (arena_modifier_is_active("arenamod_careless") && random_roll(0.25)) return false;
  if (o_combatant* t = combatant_instance(taunted);
      t && random_roll(t->taunt_resistance_realtime)) {
    return false;
  }
  if (o_combatant* s = combatant_instance(taunter)) {
    const Value info = constructor_get_pooled<TauntInfo>(TAUNT_INFO_POOL, TAUNT_INFO_TO_POOL);
    auto* record = struct_cast<TauntInfo>(info);
    // Both fields are written before the first callback, because a pooled record may still hold an
    // earlier taunt. The two callbacks receive the same record.
    record->taunted = taunted;
    record->taunter = s->id.value();
    gameplay_callback_emit("on_taunt_" + engine::string(s->type), info);
    if (s->team == 0) gameplay_callback_emit("on_taunt_dude", info);
    eff_spawn_taunt(taunter, 0.5, true);
  }
  // The target is looked up again because callbacks have run since the first lookup; without a
  // fighter there is no lock and the answer is false.
  o_combatant* t = combatant_instance(taunted);
  if (!t) return false;
  // This must precede fixed_target_set, as it asks about the previous target.
  if (!instance_exists(t->fixed_target)) eff_spawn_taunt(taunted, duration, false);
  t->fixed_target_set(taunter, duration.number());
  return true;
}

Value taunt_enemies_in_range(const Value& range, const Value& max_enemies, const Value& duration,
                             const Value& farthest_first, const Value& skip_locked) {
  const Value result = array_create(0);
  o_combatant* self = self_instance_as<o_combatant>("taunt_enemies_in_range");
  if (!self) return result;
  const bool farthest = static_cast<bool>(farthest_first);
  const bool skip = static_cast<bool>(skip_locked);
  const Value queue = ds_priority_create();
  if (object_exists(self->hostile_object)) {
    with<o_combatant>(self->hostile_object, [&](o_combatant& c) {
      if (!c.alive) return;
      const double d = point_distance(self->x, self->y, c.x, c.y) - c.radius - self->radius;
      if (!(Value(d) <= range)) return;
      if (skip && instance_exists(c.fixed_target)) return;
      double priority = d;
      // The offset puts locked fighters behind free ones. Nearest first, a locked one at 50 gets
      // 10050 and comes after a free one at 900; farthest first it gets -9950, and the maximum is
      // taken first. Any target other than noone counts here, even one that no longer exists.
      if (c.fixed_target != Value(noone)) priority += farthest ? -10000 : 10000;
      ds_priority_add(queue, c.id.value(), priority);
    });
  }
  // A fraction is dropped, so a maximum of 2.7 allows 2 tries. A resisted taunt uses up its try,
  // so the result can be shorter than the maximum even with candidates left.
  const double tries = std::trunc(std::min(ds_priority_size(queue), max_enemies.number()));
  const Value me = self->id.value();
  for (double i = 0; i < tries; ++i) {
    const Value candidate =
        farthest ? ds_priority_delete_max(queue) : ds_priority_delete_min(queue);
    if (taunt_enemy(me, candidate, duration)) array_push(result, candidate);
  }
  ds_priority_destroy(queue);
  return result;
}

}  // namespace skirmada

/*
 * Resolves combatant ids to records, turns records into fighters on the field, and computes the
 * key that orders health bars. Both spawners end in one helper that creates the instance, binds
 * the record and only then runs setup. The sort key starts again from hp_percent on each call, so
 * repeated calls do not accumulate.
 */
#include "src/combat/combatant_lookup.h"

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/core/instances/instance_create.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

Value combatant_get_struct(const Value& combatant_id) {
  const Value dude = dude_get(combatant_id);
  return dude.is_undefined() ? animal_get(combatant_id) : dude;
}

Value combatant_get_instance(const Value& combatant_id) {
  const Value record = combatant_get_struct(combatant_id);
  if (record.is_undefined()) return noone;
  return record["instance"];
}

Value combatant_get_icon(const Value& record) {
  const Value type = record["type"];
  if (record["combatant_type"] == Value(0)) return dude_type_get(type)["icon"];
  return animal_type_get(type)["icon"];
}

namespace {

// An id that names no record spawns nothing: set-up reads the record's fields at once, and a
// fighter without one would bring the battle down with it.
Value spawn(const Value& record, const Value& x, const Value& y, const Value& object) {
  if (!record.is_struct_value()) return undefined;
  const Value inst = instance_create(x, y, object);
  o_combatant* f = combatant_instance(inst);
  // Without a fighter behind the new instance there is nothing to bind, and the caller gets
  // undefined, as for a missing record.
  if (!f) return undefined;
  f->combatant_struct = record;
  f->setup();
  return inst;
}

}  // namespace

// Asks for the animal directly, so an id shared with a dude still spawns the enemy here, unlike in
// combatant_get_struct.
Value enemy_spawn(const Value& combatant_id, const Value& x, const Value& y) {
  return spawn(animal_get(combatant_id), x, y, o_enemy_object());
}

Value dude_spawn(const Value& combatant_id, const Value& x, const Value& y) {
  const Value record = dude_get(combatant_id);
  // Checked here as well as in spawn, because the record's type is read first to choose the
  // object.
  if (!record.is_struct_value()) return undefined;
  const Value object =
      dude_type_is_temporary(record["type"]) ? o_dude_object() : o_roster_dude_object();
  return spawn(record, x, y, object);
}

void combatant_struct_refresh_sort_order(const Value& record) {
  Combatant* r = combatant_of(record);
  if (!r) return;
  static const int32_t hpmax_hash = variable_get_hash("hpmax");
  r->healthbar_sort_value = r->hp_percent;
  if (is_instanceof(record, Dude::type_info())) {
    // The stats are read only for a share to add (most bars, every frame, have none).
    auto hpmax = [r] { return struct_get_from_hash(r->stats, hpmax_hash); };
    Value f = 0;
    // The map may not exist, and a dude without an entry in it has nothing pending; both leave the
    // share at 0.
    if (ds_exists(FLOOFBALL_HEALING, ds_type_map)) {
      const Value pending = ds_map_find_value(FLOOFBALL_HEALING, r->id);
      if (!pending.is_undefined()) f = pending;
    }
    // With hpmax 200, a dude at 0.5 with 20 healing pending sorts at 0.6. The sum is not capped at
    // 1.
    if (f > Value(0)) r->healthbar_sort_value = r->healthbar_sort_value + f / hpmax();
    if (r->hp_percent >= Value(1)) {
      // A negative key skips the buff lookup and counts as no temporary hit points. Otherwise 50
      // of them on an hpmax of 200 lift a full bar to 1.25, ahead of one that is merely full.
      const int32_t key = r->id_key.of(r->id);
      const double t = key < 0 ? 0 : buffs_temp_hp_value(struct_get_from_hash(ENTITY_BUFFS, key));
      if (Value(t) > Value(0)) {
        r->healthbar_sort_value = r->healthbar_sort_value + Value(t) / hpmax();
      }
    }
    return;
  }
  if (o_combatant* f = combatant_instance(r->instance)) {
    if (Value(f->doom_stacks) > Value(0)) {
      // The hpmax comes from the fighter's stats here, not the record's. At 0.5 with 30 stacks on
      // 100 the key is 0.2, and enough stacks take it below 0.
      r->healthbar_sort_value = r->healthbar_sort_value -
                                Value(f->doom_stacks) / struct_get_from_hash(f->stats, hpmax_hash);
    }
  }
}

}  // namespace skirmada

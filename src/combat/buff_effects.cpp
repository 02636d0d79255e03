// The effect objects that show a fighter's buffs on the battlefield: one instance per buff id.

#include <string>

#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/eff_bard_song.h"
#include "src/combat/entity_buffs.h"
#include "src/core/instances/instance_create.h"

namespace skirmada {

using namespace engine;

namespace {

void _destroy_effect_instance(const Value& /*key*/, const Value& effect) {
  // The record may still name an effect that is already gone, hence the check.
  if (instance_exists(effect)) instance_destroy(effect);
}

void despawn_all(EntityBuffs& record) {
  for (const std::string& key : struct_get_names_list(record.buff_effect_instances)) {
    _destroy_effect_instance(Value(key), struct_get(record.buff_effect_instances, key));
  }
  // A new struct replaces the old one, so no id of a destroyed effect stays behind.
  record.buff_effect_instances = struct_create();
}

}  // namespace

// Expects a valid applied buff and an existing entity record whenever the buff has an effect
// object, as neither is checked. Storing under a buff id does not destroy an effect already kept
// there, so buffs_respawn_effect_objects empties the table first.
void buff_spawn_effect_object_instance(const Value& fighter, const Value& entity_buffs,
                                       const Value& applied_buff) {
  const AppliedBuff& b = *applied_buff_of(applied_buff);
  if (b.effect_object.is_undefined()) return;
  const Value effect = instance_create(variable_instance_get(fighter, "x"),
                                       variable_instance_get(fighter, "y"), b.effect_object);
  variable_instance_set(effect, "buff_id", b.id);
  variable_instance_set(effect, "instance_target", fighter);
  struct_set(entity_buffs_of(entity_buffs)->buff_effect_instances, engine::string(b.id), effect);
}

void buffs_despawn_effect_objects(const Value& combatant_id) {
  EntityBuffs* record = entity_buffs_of(entity_get_buffs(combatant_id));
  if (!record) return;
  // A song stops where it was while its fighter is down, and goes on there when he is revived.
  for (const std::string& key : struct_get_names_list(record->buff_effect_instances)) {
    const Value effect = struct_get(record->buff_effect_instances, key);
    if (auto* song = instance_exists(effect) ? instance_get<eff_bard_song>(effect) : nullptr) {
      // The timer has to be read before despawn_all destroys the song that holds it.
      record->knocked_out_song_times[key] = real(song->timer);
    }
  }
  despawn_all(*record);
}

void buffs_respawn_effect_objects(const Value& combatant_id) {
  const Value records = entity_get_buffs(combatant_id);
  EntityBuffs* record = entity_buffs_of(records);
  if (!record) return;
  const Value fighter = combatant_get_instance(combatant_id);
  // Leaving here keeps the saved song times for a later call, when the fighter has an instance
  // again.
  if (!instance_exists(fighter)) return;
  despawn_all(*record);
  // Effects are rebuilt from the buffs the fighter holds now, so a buff that ended while he was
  // down gets none.
  for (const std::string& id : struct_get_names_list(record->buffs_lookup)) {
    const Value list = struct_get(record->buffs_lookup, id);
    if (!list.is_array() || array_length(list) == 0) continue;
    // Several applications of one buff share a single effect, taken from the first in the list.
    const Value oldest = list.at(0);
    buff_spawn_effect_object_instance(fighter, records, oldest);
    if (const auto stopped = record->knocked_out_song_times.find(id);
        stopped != record->knocked_out_song_times.end()) {
      const Value effect = struct_get(record->buff_effect_instances, id);
      if (auto* song = instance_exists(effect) ? instance_get<eff_bard_song>(effect) : nullptr) {
        // A song saved at 3.2 starts again at 3.2 instead of at the value it was created with.
        song->timer = stopped->second;
      }
      // Each saved time serves once; kept, it would set the song back to that old point at the
      // next respawn. It is dropped even when the buff has no song to resume.
      record->knocked_out_song_times.erase(stopped);
    }
    if (id == "bless") {
      const Value source = combatant_get_instance(applied_buff_of(oldest)->source_combatant_id);
      // The source is looked up again by its combatant id, and -4 is stored when it has no living
      // instance, so the fighter does not keep the id of one that is gone.
      variable_instance_set(fighter, "blessing_source", instance_exists(source) ? source : -4);
    }
  }
}

}  // namespace skirmada

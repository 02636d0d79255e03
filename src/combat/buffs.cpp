#include "src/combat/buffs.h"

#include <string>

#include "engine/core/array.h"

#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

void entity_refresh_buff_values(const Value& combatant_id) {
  o_combatant* f = combatant_instance(combatant_get_instance(combatant_id));
  if (!f || f->knocked_out) return;
  f->invisible = false;
  f->invulnerable = false;
  f->incapacitated = false;
  f->underfoot = false;
  f->buff_color = Value();
  f->buff_alpha = 1;
  f->sprite = f->sprite_base;
  f->visual_scale_modifier = f->stats["visual_scale_modifier"].number();
  f->stat_modifiers = struct_create();
  const Value m = struct_get(f->stat_modifiers, "visual_scale_modifier");
  f->visual_scale_modifier *= m.is_undefined() ? 1 : m.number();
  f->realtime_stats_refresh();
}

Value entity_get_buff_stacks(const Value& /*combatant_id*/, const Value& /*buff_id*/) { return 0; }

void buffs_despawn_effect_objects(const Value& /*combatant_id*/) {}

Value entity_get_buffs(const Value& combatant_id) {
  return struct_get(ENTITY_BUFFS, engine::string(combatant_id));
}

void buffs_trigger_callback(const Value& fighter, const Value& callback_name,
                            const Value& argument) {
  const o_combatant* f = combatant_instance(fighter);
  if (!f) return;
  const Value record = entity_get_buffs(f->combatant_id);
  if (!record.is_struct_value()) return;
  const Value callbacks = struct_get(record, "buff_callbacks");
  if (!callbacks.is_struct_value()) return;
  const Value listed = struct_get(callbacks, engine::string(callback_name));
  if (!listed.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(listed)); ++i) {
    const Value callback = struct_get(listed.at(i), engine::string(callback_name));
    if (callback.is_method()) callback(argument);
  }
}

void buff_apply_temp_health(const Value& combatant_id, const Value& buff_id, const Value& amount,
                            const Value& duration, const Value& source_dude_type,
                            const Value& relic, const Value& trinket_id, const Value& synergy,
                            const Value& scoreboard_source) {
  const std::string key = engine::string(combatant_id);
  Value record = struct_get(ENTITY_BUFFS, key);
  if (!record.is_struct_value()) {
    record = struct_create({{"hp_temporary", 0},
                            {"temp_hp_buffs_array", array_create(0)},
                            {"buffs_lookup", struct_create()},
                            {"buff_stacks", struct_create()},
                            {"buff_callbacks", struct_create()}});
    struct_set(ENTITY_BUFFS, key, record);
  }
  const Value buffs = struct_get(record, "temp_hp_buffs_array");
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(buffs)); ++i) {
    const Value b = buffs.at(i);
    if (struct_get(b, "id") != buff_id) continue;
    const Value old = struct_get(b, "hp_temporary");
    if (amount > old) {
      struct_set(b, "hp_temporary", amount);
      struct_set(record, "hp_temporary", struct_get(record, "hp_temporary") + (amount - old));
    }
    struct_set(b, "duration", duration);
    return;
  }
  array_push(buffs, struct_create({{"id", buff_id},
                                   {"hp_temporary", amount},
                                   {"duration", duration},
                                   {"source_dude_type", source_dude_type},
                                   {"relic", relic},
                                   {"trinket_id", trinket_id},
                                   {"synergy", synergy},
                                   {"scoreboard_source", scoreboard_source},
                                   {"source_combatant_id", Value()}}));
  struct_set(record, "hp_temporary", struct_get(record, "hp_temporary") + amount);
}

void buff_queue_for_expiration(const Value& applied_buff) {
  if (ds_list_find_index(BUFF_EXPIRATION_QUEUE, applied_buff) < 0) {
    ds_list_add(BUFF_EXPIRATION_QUEUE, applied_buff);
  }
}

}  // namespace skirmada

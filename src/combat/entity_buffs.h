#pragma once
// EntityBuffs: the buff record of one fighter (by combatant id): its applied buffs in order of
// application, those carrying temporary health, the buffs of each id (oldest first), the stack
// total of each id, the buffs that registered each callback, one effect instance per buff id
// and the damage over time still to come from each id.

#include <map>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

struct BuffClock;
struct BuffValueCopy;

class EntityBuffs : public engine::Struct {
 public:
  // The members that the per-frame pass and the value refresh read for every record lie
  // together, on 64 bytes: the clock (AppliedBuff::clock) of each buff of buffs_array, at the
  // same index, for the pass, kept in step by entity_buffs_add and entity_buffs_delete; the
  // buffs array; and the value copy (AppliedBuff::value_copy) of each buff, at the same index,
  // for the refresh, kept in step as the clocks are.
  std::vector<BuffClock*> clocks;
  engine::Value buffs_array;  // AppliedBuff, in order of application
  std::vector<BuffValueCopy*> copies;
  engine::Value entity_id = "";
  engine::Value hp_temporary = 0;
  engine::Value temp_hp_buffs_array;      // those that carried temporary health
  engine::Value buffs_lookup;             // buff id -> array of AppliedBuff, oldest first
  engine::Value buff_stacks;              // buff id -> total stacks
  engine::Value buff_callbacks;           // callback name -> array of AppliedBuff
  engine::Value buff_effect_instances;    // buff id -> effect instance
  engine::Value damage_over_time_totals;  // buff id -> damage still to come
  // The song's clock on a fighter knocked out, by buff id: its display goes with the fighter,
  // and the one made for him when he is revived goes on from this time.
  std::map<std::string, double> knocked_out_song_times;

  EntityBuffs();
  explicit EntityBuffs(const engine::Value& id);
  static const engine::StructType& type_info();
};

// Appends the applied buff to the record's buffs array.
void entity_buffs_add(EntityBuffs& record, const engine::Value& buff);
// Deletes the buff from the record's buffs array (array_delete_element).
void entity_buffs_delete(EntityBuffs& record, const engine::Value& buff);

// The record behind a value, or nullptr. A record of the type itself (the per-frame passes'
// case) is known by one comparison, before the engine's walk up the types.
inline EntityBuffs* entity_buffs_of(const engine::Value& v) noexcept {
  static const engine::StructType* const own = &EntityBuffs::type_info();
  if (v.is_struct_value() && v.struct_obj()->struct_type() == own) {
    return static_cast<EntityBuffs*>(v.struct_obj());
  }
  return engine::struct_cast<EntityBuffs>(v);
}

}  // namespace skirmada

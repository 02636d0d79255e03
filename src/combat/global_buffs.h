#pragma once
// Global buffs: timed, stackable modifiers of every fighter of a global type: "dude", "enemy" or
// a combatant type id. They change values only (stats per stack, the four flags, tint, alpha,
// sprite); each application is a new AppliedGlobalBuff (not pooled) in its type's GlobalBuffs.
// Every change marks the type in TYPES_NEEDING_BUFF_VALUE_REFRESH; the battle's end step turns
// a type mark into one mark per fighter of the type. All of them end with the battle room.

#include <cstdint>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class GlobalBuffs : public engine::Struct {
 public:
  engine::Value type = "";
  engine::Value buffs_array;   // AppliedGlobalBuff, in order of application
  engine::Value buffs_lookup;  // buff id -> array of AppliedGlobalBuff
  engine::Value buff_stacks;   // buff id -> total stacks

  GlobalBuffs();
  explicit GlobalBuffs(const engine::Value& global_type);
  static const engine::StructType& type_info();
};

class AppliedGlobalBuff : public engine::Struct {
 public:
  engine::Value id = "", global_type = "", dude_synergy, alpha = 1, icon, name, relic, trinket_id,
                color, duration = 0, stacks = 1, stack_max = 1, sprite, timer = 0, expired = false,
                underfoot = false, incapacitated = false, invulnerable = false, invisible = false,
                stats, stat_ids, num_stats = 0;
  // The engine's name hashes of stat_ids, in the same order, for the value refresh.
  std::vector<int32_t> stat_hashes;

  AppliedGlobalBuff() : Struct(type_info()) {}
  // From the definition; a definition without stack_max holds one stack at most.
  explicit AppliedGlobalBuff(const engine::Value& definition);
  static const engine::StructType& type_info();
};

inline engine::Value GLOBAL_BUFFS = engine::struct_create();         // type -> GlobalBuffs
inline engine::Value GLOBAL_BUFF_STRUCTS = engine::array_create(0);  // in order of registration
inline engine::Value TYPES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();  // type -> true

void global_buffs_register_type(const engine::Value& global_type);
// The type's record, or undefined.
engine::Value global_buffs_get(const engine::Value& global_type);
// Adds the definition's stacks (default 1) to its live applications, or creates one.
void global_buff_apply(const engine::Value& definition);
// Adds stacks (default 1) to every live application of the id on the definition's type, each up
// to its own cap, restarting each; true when there was one.
bool global_buff_add_stacks(const engine::Value& definition,
                            const engine::Value& count = engine::undefined);
// The id's stack total on the type; 0 without one.
double global_buff_get_stacks(const engine::Value& global_type, const engine::Value& buff_id);
void global_buff_refresh_timer(const engine::Value& global_type, const engine::Value& buff_id);

// Ends the application (once).
void global_buff_expire(const engine::Value& applied_global_buff);
// Ends every application of the id on the type.
void global_buff_expire_id(const engine::Value& global_type, const engine::Value& buff_id);
// Removes stacks (default 1), newest first, ending applications left with none; marks the type.
void global_buff_remove_stacks(const engine::Value& global_type, const engine::Value& buff_id,
                               const engine::Value& count = engine::undefined);
// Brings the id's total on the definition's type to the count (see buff_set_stacks).
void global_buff_set_stacks(const engine::Value& definition, const engine::Value& count,
                            const engine::Value& restart = engine::undefined);
// In the combat state: advances every timed application and ends those whose time is up.
void global_buffs_process();
// Marks every fighter of the type: "dude" every roster dude, "enemy" every enemy of the battle,
// another type its enemies of the battle, else its roster dudes.
void global_buff_type_mark_entities_for_refresh(const engine::Value& global_type,
                                                const engine::Value& unused = engine::undefined);
void _global_buff_ids_struct_mark_for_refresh(const engine::Value& combatant_id,
                                              const engine::Value& unused = engine::undefined);

}  // namespace skirmada

#pragma once
// The hit points the lich, mummy and ghost mechanics read: those of a roster or enemy record, or
// of a fighter's record (0 when it has none).

#include "engine/core/struct.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

inline double record_hp(const engine::Value& record) {
  return record.is_struct_value() ? engine::real(record["hp"]) : 0;
}
inline double record_hpmax(const engine::Value& record) {
  return record.is_struct_value() ? engine::real(record["stats"]["hpmax"]) : 0;
}
inline double fighter_hp(const o_combatant& f) { return record_hp(f.combatant_struct); }

}  // namespace skirmada

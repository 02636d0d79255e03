#pragma once
// Dude types: DudeType, one kind of dude (the regular dude, a class, a summon), and the registry
// that holds them. Each type owns a stat template under its id. init_dude_types defines the
// game's dude types; until the dude classes exist it defines none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant_type.h"

namespace skirmada {

class DudeType : public CombatantType {
 public:
  engine::Value temporary = false;  // a summoned type
  engine::Value tags;               // family ids
  engine::Value stat_template;

  DudeType() : CombatantType(type_info()) {}
  // Builds the type: id and name, the dudes' foot position (670, 732), the temporary flag,
  // combatant_type_inherit with the definition, the visual scale lerp(0.5, 0.8, size / SIZE_MAX_),
  // registration in DUDE_TYPES and DUDE_TYPE_IDS, the definition's families, the stat template.
  DudeType(const engine::Value& type_id, const engine::Value& english_name,
           const engine::Value& definition);
  static const engine::StructType& type_info();
};

inline engine::Value DUDE_TYPES = engine::struct_create();     // id -> DudeType
inline engine::Value DUDE_TYPE_IDS = engine::array_create(0);  // in construction order

// The dude type registered under the id, or undefined.
engine::Value dude_type_get(const engine::Value& type_id);
// The type's temporary flag (false for an unknown type).
bool dude_type_is_temporary(const engine::Value& type_id);
void init_dude_types();

}  // namespace skirmada

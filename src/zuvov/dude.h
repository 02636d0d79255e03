#pragma once
// Roster dudes: Dude, one dude of the player's roster, registered in ZUVOV by its combatant id,
// and the combatant ids that dudes and enemies share.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant.h"

namespace skirmada {

class Dude : public Combatant {
 public:
  Dude() : Combatant(type_info()) {}
  // A dude of the type with the id (a new combatant id when undefined): combatant_type 0, the
  // type's colour, icon, sprite and visual scale, the type's inheritance, foot position
  // (670, 732), radius 60, the punch hit sound, full hit points; registered in ZUVOV and in the
  // type's entry of DUDE_IDS_BY_TYPE.
  explicit Dude(const engine::Value& type_id,
                const engine::Value& combatant_id = engine::undefined);
  static const engine::StructType& type_info();
};

inline engine::Value ZUVOV = engine::struct_create();             // combatant id -> Dude
inline engine::Value DUDE_IDS_BY_TYPE = engine::struct_create();  // type id -> combatant ids

// A combatant id that no dude and no enemy holds: three characters (a consonant, then digits
// and consonants) from the engine's generator, one character longer after each clash.
std::string _combatant_id_generate();
// The roster dude with the id, or undefined.
engine::Value dude_get(const engine::Value& combatant_id);
// The combatant ids of the type's roster dudes (the registry's own array), or undefined.
engine::Value dude_type_get_dude_ids(const engine::Value& type_id);

}  // namespace skirmada

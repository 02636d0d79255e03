#pragma once
// Roster dudes: Dude, one dude of the player's roster, and the roster registries. A dude's
// `stats` are its type's stat template's struct, shared by every dude of the type. Combatant ids
// are shared with the enemy records of the battle.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant.h"

namespace skirmada {

class Dude : public Combatant {
 public:
  Dude() : Combatant(type_info()) {}
  // A dude of the type with the id (a new combatant id when undefined or a null pointer):
  // combatant_type 0, the type's colour and icon, the type's inheritance, registered in ZUVOV,
  // DUDE_TALLY, DUDE_IDS_BY_TYPE, the roster order and DUDE_IDS; the type's sprite and visual
  // scale, foot position (670, 732), radius 60, the punch hit sound, full hit points.
  explicit Dude(const engine::Value& type_id,
                const engine::Value& combatant_id = engine::undefined);
  static const engine::StructType& type_info();
};

inline engine::Value ZUVOV = engine::struct_create();             // combatant id -> Dude
inline engine::Value ROSTER_ORDER = engine::array_create(0);      // dude type ids, in line
inline engine::Value DUDE_IDS = engine::array_create(0);          // in order of creation
inline engine::Value DUDE_TALLY = engine::struct_create();        // type id -> number of dudes
inline engine::Value DUDE_IDS_BY_TYPE = engine::struct_create();  // type id -> combatant ids

// A combatant id that no dude and no enemy holds: three characters (a consonant, then digits
// and consonants) from the engine's generator, one character longer after each clash.
std::string _combatant_id_generate();
// Adds a dude of the type to the roster. In the ranch room it rebuilds the roster list (a type
// new to the roster) or announces the changed tally, puts a ranch dude on the ranch and
// recalculates the stats; elsewhere the dude joins the running battle. A dude made again from a
// saved run (discover false) earns no discovery of his type: what he earned, he earned when he
// first came.
engine::Value dude_generate(const engine::Value& type_id,
                            const engine::Value& combatant_id = engine::undefined,
                            bool discover = true);
// The roster dude with the id, or undefined.
engine::Value dude_get(const engine::Value& combatant_id);
bool dude_is_temporary(const engine::Value& combatant_id);
// Full health for every dude that is not knocked out.
void zuvov_heal_all();
// Empties the roster and its counters and rebuilds every dude type's template from its type.
void zuvov_clear();

}  // namespace skirmada

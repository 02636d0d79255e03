#pragma once
// Enemy records of the coming or current battle: Animal, one enemy made from an enemy type, and
// the registries that index the records by id, by type, by consciousness and by the count still
// conscious per type (the last two in gameplay_globals.h).

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant.h"

namespace skirmada {

class Animal : public Combatant {
 public:
  Animal() : Combatant(type_info()) {}
  // A new enemy of the type: a fresh combatant id, combatant_type 1, the type's foot position,
  // smear sprite, icon, sprite and visual scale, the grey of the dark interface or the red
  // colour, the type's radius times its visual scale, its hit sounds, the type's inheritance
  // (its stat template's stats) and full hit points; registered in ANIMALS, ANIMAL_IDS_BY_TYPE,
  // NUM_ANIMALS_REMAINING_BY_TYPE and ANIMALS_CONSCIOUS. A type id that no enemy type holds is
  // refused with a log line: the record keeps its defaults and joins no registry.
  explicit Animal(const engine::Value& type_id);
  static const engine::StructType& type_info();
};

// Combatant id -> Animal: the enemies of the coming or current battle.
inline engine::Value ANIMALS = engine::struct_create();
// Enemy type id -> the combatant ids of its records, in creation order (no key for a type
// without records).
inline engine::Value ANIMAL_IDS_BY_TYPE = engine::struct_create();

// New empty ANIMALS, ANIMAL_IDS_BY_TYPE, NUM_ANIMALS_REMAINING_BY_TYPE and ANIMALS_CONSCIOUS;
// NUM_ENEMIES_ACTIVE and the living-instance lists are left alone.
void animals_clear();
// A new record of the type; in the battle room it also counts one more enemy in the fight.
// Undefined (and nothing registered) for a type id that no enemy type holds.
engine::Value animal_generate(const engine::Value& type_id);
// The enemy record with the id, or undefined.
engine::Value animal_get(const engine::Value& combatant_id);
// Removes the record from every registry; a record still conscious lowers its type's remaining
// count (the key stays at 0). An id without a record: nothing.
void animal_delete(const engine::Value& combatant_id);

}  // namespace skirmada

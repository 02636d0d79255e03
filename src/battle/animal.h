#pragma once
// Enemy records of the current battle: Animal, one enemy, registered in ANIMALS by its
// combatant id.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant.h"

namespace skirmada {

class Animal : public Combatant {
 public:
  Animal() : Combatant(type_info()) {}
  // A new enemy of the type: a fresh combatant id, combatant_type 1, the type's foot position,
  // smear sprite, icon, colour, sprite, visual scale, radius and hit sounds, the type's
  // inheritance (its stat template's stats), full hit points; registered in ANIMALS and
  // ANIMAL_IDS_BY_TYPE.
  explicit Animal(const engine::Value& type_id);
  static const engine::StructType& type_info();
};

// Combatant id -> Animal: the enemies of the current battle.
inline engine::Value ANIMALS = engine::struct_create();
// Enemy type id -> the combatant ids of the battle's enemies of that type (no key for a type
// without enemies); each new record joins its type's array.
inline engine::Value ANIMAL_IDS_BY_TYPE = engine::struct_create();

// The enemy record with the id, or undefined.
engine::Value animal_get(const engine::Value& combatant_id);

}  // namespace skirmada

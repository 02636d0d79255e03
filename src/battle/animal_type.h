#pragma once
// Enemy types: AnimalType, one kind of enemy, and the registry that holds them. Each type owns a
// stat template under its id. init_animal_types defines the game's enemy types; until the enemy
// tables exist it defines none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant_type.h"

namespace skirmada {

class AnimalType : public CombatantType {
 public:
  engine::Value stat_template;

  AnimalType() : CombatantType(type_info()) {}
  // Builds the type from the definition (combatant_type_inherit, then foot_position,
  // smear_sprite, visual_scale, radius and hit_sounds from the definition when it gives them),
  // registers it in ANIMAL_TYPES and ANIMAL_TYPE_IDS and creates its stat template.
  AnimalType(const engine::Value& type_id, const engine::Value& english_name,
             const engine::Value& definition);
  static const engine::StructType& type_info();
};

inline engine::Value ANIMAL_TYPES = engine::struct_create();     // id -> AnimalType
inline engine::Value ANIMAL_TYPE_IDS = engine::array_create(0);  // in definition order

// The enemy type registered under the id, or undefined.
engine::Value animal_type_get(const engine::Value& type_id);
void init_animal_types();

}  // namespace skirmada

#include "src/battle/animal_type.h"

#include "src/combat/combatant_inherit.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

const StructType& AnimalType::type_info() {
  static const StructType t("AnimalType", &CombatantType::type_info(),
                            {ENGINE_FIELD(AnimalType, stat_template)}, struct_factory<AnimalType>);
  return t;
}

AnimalType::AnimalType(const Value& type_id, const Value& english_name, const Value& definition)
    : CombatantType(type_info()) {
  const Value self(this);
  id = type_id;
  name = english_name;
  combatant_type_inherit(self, definition);
  for (const char* field : {"foot_position", "smear_sprite", "visual_scale", "radius", "hit_sounds",
                            "height_modifier"}) {
    const Value v = struct_get(definition, field);
    if (!v.is_undefined()) set(field, v);
  }
  struct_set(ANIMAL_TYPES, engine::string(id), self);
  array_push(ANIMAL_TYPE_IDS, id);
  stat_template = Value(struct_new<StatTemplate>(id, self));
}

Value animal_type_get(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  return struct_get(ANIMAL_TYPES, type_id.str());
}

void init_animal_types() {
  ANIMAL_TYPES = struct_create();
  ANIMAL_TYPE_IDS = array_create(0);
}

}  // namespace skirmada

#include "src/battle/animal.h"

#include "src/battle/animal_type.h"
#include "src/combat/combatant_inherit.h"
#include "src/core/data/struct_inherit.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

const StructType& Animal::type_info() {
  static const StructType t("Animal", &Combatant::type_info(), {}, struct_factory<Animal>);
  return t;
}

Animal::Animal(const Value& type_id) : Combatant(type_info()) {
  const Value self(this);
  const Value t = animal_type_get(type_id);
  id = Value(_combatant_id_generate());
  type = type_id;
  combatant_type = 1;
  foot_position = t["foot_position"];
  smear_sprite = t["smear_sprite"];
  icon = t["icon"];
  color = t["color"];
  sprite = t["sprite"];
  visual_scale = t["visual_scale"];
  radius = t["radius"];
  hit_sounds = t["hit_sounds"];
  combatant_inherit_from_type(self, t);
  hp = stats["hpmax"];
  hp_percent = 1;
  struct_set(ANIMALS, id.str(), self);
  struct_array_push(ANIMAL_IDS_BY_TYPE, type, id);
}

Value animal_get(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  return struct_get(ANIMALS, combatant_id.str());
}

}  // namespace skirmada

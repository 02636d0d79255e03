/*
 * Creates the enemy records of a battle and keeps four registries in step: the records by id, the
 * ids by type, the number remaining by type and the set of conscious ids. The constructor enters a
 * new animal in all four, and animal_delete takes it out again. The remaining count goes with the
 * conscious mark, not with the record.
 */
#include "src/battle/animal.h"

#include <string>

#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_inherit.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/log/tracelet.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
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
  // An unregistered type leaves a record that has its type but no new id and is in no registry.
  // animal_generate tests the type first, so it does not hand out such a record.
  if (!t.is_struct_value()) {
    tracelet("animal", "Refused an enemy of the unregistered type", type_id);
    type = type_id;
    return;
  }
  id = Value(_combatant_id_generate());
  type = type_id;
  combatant_type = Value::int64(1);
  foot_position = t["foot_position"];
  smear_sprite = t["smear_sprite"];
  icon = t["icon"];
  color = static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781;
  sprite = t["sprite"];
  // A type without a scale keeps the one the record already has. The scale must be settled before
  // the radius: a type radius of 20 at scale 1.5 gives 30.
  if (!t["visual_scale"].is_undefined()) visual_scale = t["visual_scale"];
  radius = t["radius"] * visual_scale;
  hit_sounds = t["hit_sounds"];
  combatant_inherit_from_type(self, t);
  // Read after combatant_inherit_from_type, so the starting hp reflects what that call puts into
  // stats.
  hp = stats["hpmax"];
  hp_percent = 1;
  // Registration comes after the fields are filled, so a lookup by id finds a complete record.
  struct_set(ANIMALS, id.str(), self);
  struct_array_push(ANIMAL_IDS_BY_TYPE, type, id);
  struct_increment(NUM_ANIMALS_REMAINING_BY_TYPE, type, 1);
  struct_set(ANIMALS_CONSCIOUS, id.str(), true);
}

void animals_clear() {
  // All four are replaced together; a leftover count or id list would refer to animals that can no
  // longer be looked up.
  ANIMALS = struct_create();
  ANIMAL_IDS_BY_TYPE = struct_create();
  NUM_ANIMALS_REMAINING_BY_TYPE = struct_create();
  ANIMALS_CONSCIOUS = struct_create();
}

Value animal_generate(const Value& type_id) {
  if (!animal_type_get(type_id).is_struct_value()) {
    tracelet("animal", "Refused an enemy of the unregistered type", type_id);
    return undefined;
  }
  const Value record(struct_new<Animal>(type_id));
  // Animals generated outside the battle room are registered but not added to this count.
  if (room() == room_battle()) NUM_ENEMIES_ACTIVE += 1;
  return record;
}

Value animal_get(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  return struct_get(ANIMALS, combatant_id.str());
}

void animal_delete(const Value& combatant_id) {
  // This local value keeps the record reachable after its removal from ANIMALS, so its type can
  // still be read below.
  const Value record = animal_get(combatant_id);
  if (!record.is_struct_value()) return;
  const std::string key = combatant_id.str();
  struct_remove(ANIMALS, key);
  struct_array_delete_element(ANIMAL_IDS_BY_TYPE, record["type"], combatant_id);
  // An animal that has already lost its conscious mark does not lower the count here, so code that
  // removes the mark earlier must lower it itself. Deleting one conscious animal of two takes the
  // count from 2 to 1.
  if (struct_exists(ANIMALS_CONSCIOUS, key)) {
    struct_remove(ANIMALS_CONSCIOUS, key);
    struct_increment(NUM_ANIMALS_REMAINING_BY_TYPE, record["type"], -1);
  }
}

}  // namespace skirmada

/*
 * Makes a combatant an enemy: creation points it at its own kind as friends and at the zuvov as
 * foes, and destruction strikes it from the two living-enemy registries.
 */
#include "src/battle/o_enemy.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/object.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/lists/ds_list.h"

namespace skirmada {

using namespace engine;

Value o_enemy_register() { return object_register<o_enemy, o_combatant>("o_enemy"); }
Value o_enemy_object() { return object_of<o_enemy>(); }

void o_enemy::on_create() {
  o_combatant::on_create();
  // Set after the fighter's event, so these replace whatever objects it chose.
  friendly_object = o_enemy_object();
  hostile_object = o_all_zuvov_object();
}

void o_enemy::on_destroy() {
  o_combatant::on_destroy();
  // Every occurrence, and the type's key with its last instance.
  struct_array_delete_element(LIVING_ENEMY_INSTANCES_BY_TYPE, type, id.value());
  // The list may no longer exist, so it is checked before use.
  if (ds_exists(LIVING_ENEMY_INSTANCES, ds_type_list)) {
    ds_list_delete_element(LIVING_ENEMY_INSTANCES, id.value());
  }
}

}  // namespace skirmada

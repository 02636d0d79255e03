#include "src/zuvov/o_dude.h"

#include "engine/world/object.h"
#include "src/battle/o_enemy.h"

namespace skirmada {

using namespace engine;

Value o_dude_register() { return object_register<o_dude, o_all_zuvov>("o_dude"); }
Value o_roster_dude_register() { return object_register<o_roster_dude, o_dude>("o_roster_dude"); }
Value o_dude_object() { return object_of<o_dude>(); }
Value o_roster_dude_object() { return object_of<o_roster_dude>(); }

void o_dude::on_create() {
  o_combatant::on_create();
  friendly_object = o_all_zuvov_object();
  hostile_object = o_enemy_object();
}

}  // namespace skirmada

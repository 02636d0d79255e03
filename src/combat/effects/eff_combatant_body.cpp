/*
 * Sets up a motionless body: its depth is taken once from the y it is created at, and its frame
 * does not advance by itself.
 */
#include "src/combat/effects/eff_combatant_body.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value eff_combatant_body_register() {
  return object_register<eff_combatant_body>(
      "eff_combatant_body", {.vars = {ENGINE_VAR(eff_combatant_body, combatant_id)}});
}

Value eff_combatant_body_object() { return object_of<eff_combatant_body>(); }

void eff_combatant_body::on_create() {
  combatant_id = undefined;
  depth = -y;
  image_speed = 0;
}

}  // namespace skirmada

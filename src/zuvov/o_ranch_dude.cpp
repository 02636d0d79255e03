#include "src/zuvov/o_ranch_dude.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_ranch_dude_register() {
  return object_register<o_ranch_dude>(
      "o_ranch_dude",
      {.vars = {ENGINE_VAR(o_ranch_dude, combatant_struct), ENGINE_VAR(o_ranch_dude, combatant_id),
                ENGINE_VAR(o_ranch_dude, color), ENGINE_VAR(o_ranch_dude, visual_scale)}});
}

Value o_ranch_dude_object() { return object_of<o_ranch_dude>(); }

void o_ranch_dude::setup() {
  combatant_id = combatant_struct["id"];
  color = combatant_struct["color"];
  visual_scale = combatant_struct["visual_scale"];
  sprite_index = combatant_struct["sprite"];
  image_xscale = visual_scale.number();
  image_yscale = visual_scale.number();
}

}  // namespace skirmada

#include "src/zuvov/o_ranch_dude.h"

#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_ranch_dude_register() {
  return object_register<o_ranch_dude>(
      "o_ranch_dude",
      {.vars = {ENGINE_VAR(o_ranch_dude, combatant_struct), ENGINE_VAR(o_ranch_dude, combatant_id),
                ENGINE_VAR(o_ranch_dude, color), ENGINE_VAR(o_ranch_dude, visual_scale),
                ENGINE_VAR(o_ranch_dude, radius), ENGINE_VAR(o_ranch_dude, height)}});
}

Value o_ranch_dude_object() { return object_of<o_ranch_dude>(); }

void o_ranch_dude::setup() {
  combatant_id = combatant_struct["id"];
  color = combatant_struct["color"];
  visual_scale = combatant_struct["visual_scale"];
  sprite_index = combatant_struct["sprite"];
  image_xscale = visual_scale.number();
  image_yscale = visual_scale.number();
  if (combatant_struct["radius"].is_numeric()) radius = combatant_struct["radius"];
  const Value h = struct_get(combatant_struct, "height");
  if (h.is_numeric()) {
    height = h;
  } else if (sprite_index.is_numeric() && sprite_index.number() >= 0) {
    height = sprite_get_height(sprite_index) * visual_scale.number();
  }
}

}  // namespace skirmada

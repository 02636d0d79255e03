#include "src/combat/effects/eff_lightning_bolt.h"

#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

Value eff_lightning_bolt_register() {
  return object_register<eff_lightning_bolt>("eff_lightning_bolt", {});
}

Value eff_lightning_bolt_object() { return object_of<eff_lightning_bolt>(); }

void eff_lightning_bolt::on_create() { sprite_index = asset_get_index("sp_lightning_bolt"); }

void eff_lightning_bolt::on_step() {
  o_combatant* target = instance_get<o_combatant>(instance_target);
  if (!target || !instance_exists(instance_target)) {
    instance_destroy(id.value());
    return;
  }
  x = target->x;
  y = target->y - target->z;
  depth = target->depth - 1;
  target->flash = 1;
}

}  // namespace skirmada

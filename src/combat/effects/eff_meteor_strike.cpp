/*
 * Sets sprite, depth and facing once, at creation, from the position the meteor already has.
 */
#include "src/combat/effects/eff_meteor_strike.h"

#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/startup/view_globals.h"

namespace skirmada {

using namespace engine;

Value eff_meteor_strike_register() {
  return object_register<eff_meteor_strike>("eff_meteor_strike", {});
}

Value eff_meteor_strike_object() { return object_of<eff_meteor_strike>(); }

void eff_meteor_strike::on_create() {
  sprite_index = asset_get_index("sp_meteor_strike");
  depth = -y;
  // The sprite stays unmirrored at the centre itself and to its left.
  if (x > VIEW_CENTER_X.number()) image_xscale = -1;
}

}  // namespace skirmada

/*
 * Chooses the sprite by the GORE setting, then a random frame and side, and leaves the painting to
 * one decal_draw call.
 */
#include "src/graphics/eff_create_blood_splatter.h"

#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "src/assets/sprites.h"
#include "src/graphics/decals.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

void eff_create_blood_splatter(const Value& x, const Value& y, const Value& scale) {
  const Value sprite = assets_sprite_find(static_cast<bool>(GORE) ? "sp_blood_splatter"
                                                                  : "sp_blood_splatter_nogore");
  // irandom includes its upper bound, so a sprite of 4 frames needs 3 here to give 0 to 3.
  const double image = irandom(sprite_get_number(sprite) - 1);
  const double factor = real(choose({-1, 1}));
  decal_draw(sprite, image, real(x), real(y), real(scale), factor);
}

}  // namespace skirmada

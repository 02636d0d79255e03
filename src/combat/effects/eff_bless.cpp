#include "src/combat/effects/eff_bless.h"

#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"

namespace skirmada {

using namespace engine;

namespace {

// The bless sprite's natural size fits a body of this radius.
constexpr double kSpriteRadius = 75;

}  // namespace

Value eff_bless_register() {
  return object_register<eff_bless>("eff_bless", {.vars = {ENGINE_VAR(eff_bless, instance_target),
                                                           ENGINE_VAR(eff_bless, bless_radius)}});
}

Value eff_bless_object() { return object_of<eff_bless>(); }

void eff_bless::on_create() {
  instance_target = noone;
  bless_radius = 75;
  sprite_index = asset_get_index("sp_bless");
  image_alpha = 0.6;
}

void eff_bless::on_end_step() {
  if (!effect_target_exists(instance_target)) {
    instance_destroy(id);
    return;
  }
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target);
  depth = effect_target_depth(instance_target) - 1;
  image_xscale = image_yscale = real(bless_radius) / kSpriteRadius;
}

}  // namespace skirmada

/*
 * Fades a still sprite and parks it when its time runs out. Only on_end_step lowers lifetime;
 * on_draw turns what is left into an alpha, so 0.05 s left draws at 0.1.
 */
#include "src/combat/effects/eff_dash_ghost.h"

#include "engine/core/compare.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_dash_ghost_register() {
  return object_register<eff_dash_ghost>("eff_dash_ghost",
                                         {.vars = {ENGINE_VAR(eff_dash_ghost, lifetime)}});
}

Value eff_dash_ghost_object() { return object_of<eff_dash_ghost>(); }

void eff_dash_ghost::on_create() {
  lifetime = 0.15;
  image_speed = 0;
}

void eff_dash_ghost::on_end_step() {
  lifetime -= SLOMO_SECONDS;
  if (real_le(lifetime.number(), 0)) instance_add_to_pool(id.value(), "dash_ghost", true);
}

void eff_dash_ghost::on_draw() {
  // on_create picks no sprite, so nothing shows until the ghost is given one that exists.
  if (!visible || !sprite_exists(sprite_index)) return;
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                  image_blend, 2 * lifetime.number());
}

}  // namespace skirmada

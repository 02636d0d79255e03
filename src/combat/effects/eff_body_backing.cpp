#include "src/combat/effects/eff_body_backing.h"

#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/patterns/instance_pool.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

Value eff_body_backing_register() {
  return object_register<eff_body_backing>(
      "eff_body_backing",
      {.vars = {ENGINE_VAR(eff_body_backing, instance_target), ENGINE_VAR(eff_body_backing, timer),
                ENGINE_VAR(eff_body_backing, scale), ENGINE_VAR(eff_body_backing, lifetime),
                ENGINE_VAR(eff_body_backing, xscale)}});
}

Value eff_body_backing_object() { return object_of<eff_body_backing>(); }

void eff_body_backing::on_create() {
  instance_target = noone;
  timer = 0;
  scale = 1;
  lifetime = 0.5;
  xscale = choose({-1, 1});
}

void eff_body_backing::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= lifetime) {
    instance_add_to_pool(id, "body_backing", true);
    return;
  }
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target);
  depth = effect_target_depth(instance_target) + 1;
}

void eff_body_backing::on_draw() {
  if (TRELLANEFRAMES) timer = timer + TRELLANEFRAMES->seconds_delta;
}

}  // namespace skirmada

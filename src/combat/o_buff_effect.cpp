/*
 * Registers the buff display and, at each end step, moves it to its fighter's position or destroys
 * it when the fighter is gone.
 */
#include "src/combat/o_buff_effect.h"

#include "engine/world/object.h"
#include "src/combat/effects/effect_target.h"
#include "src/graphics/depths.h"

namespace skirmada {

using namespace engine;

Value o_buff_effect_register() {
  return object_register<o_buff_effect>(
      "o_buff_effect",
      {.vars = {ENGINE_VAR(o_buff_effect, buff_id), ENGINE_VAR(o_buff_effect, instance_target),
                ENGINE_VAR(o_buff_effect, underfoot)}});
}

Value o_buff_effect_object() { return object_of<o_buff_effect>(); }

void o_buff_effect::on_create() {
  buff_id = undefined;
  instance_target = noone;
  underfoot = false;
  set_depth_default();
}

void o_buff_effect::on_end_step() {
  if (!effect_target_exists(instance_target)) {
    instance_destroy(id.value());
    return;
  }
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target);
  // An underfoot display stays at the fighter's ground position and keeps the depth it got at
  // creation.
  if (static_cast<bool>(underfoot)) return;
  // Smaller y is higher: z 40, y_offset 10 and modifier 2 turn y 500 into 440.
  y -= effect_target_real(instance_target, "z") +
       effect_target_real(instance_target, "y_offset") *
           effect_target_real(instance_target, "visual_scale_modifier");
  depth = effect_target_depth(instance_target) - 1;
}

}  // namespace skirmada

#include "src/combat/effects/eff_teleport_ghost.h"

#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_teleport_ghost_register() {
  return object_register<eff_teleport_ghost>(
      "eff_teleport_ghost",
      {.vars = {
           ENGINE_VAR(eff_teleport_ghost, lifetime), ENGINE_VAR(eff_teleport_ghost, ghost_duration),
           ENGINE_VAR(eff_teleport_ghost, line_duration), ENGINE_VAR(eff_teleport_ghost, timer),
           ENGINE_VAR(eff_teleport_ghost, x_base), ENGINE_VAR(eff_teleport_ghost, y_base),
           ENGINE_VAR(eff_teleport_ghost, show_lines), ENGINE_VAR(eff_teleport_ghost, color)}});
}

Value eff_teleport_ghost_object() { return object_of<eff_teleport_ghost>(); }

void eff_teleport_ghost::on_create() {
  lifetime = 0.2;
  ghost_duration = 0.2;
  line_duration = 0.2;
  timer = 0;
  x_base = x;
  y_base = y;
  image_speed = 0;
  color = 16777215;
}

void eff_teleport_ghost::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  if (timer >= lifetime) instance_add_to_pool(id, "teleport_ghost", true);
}

}  // namespace skirmada

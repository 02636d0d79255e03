#include "src/combat/effects/eff_explosion.h"

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_explosion_register() {
  return object_register<eff_explosion>(
      "eff_explosion",
      {.vars = {ENGINE_VAR(eff_explosion, z), ENGINE_VAR(eff_explosion, timer),
                ENGINE_VAR(eff_explosion, frame_timer), ENGINE_VAR(eff_explosion, color),
                ENGINE_VAR(eff_explosion, scale), ENGINE_VAR(eff_explosion, frame_durations),
                ENGINE_VAR(eff_explosion, rotation), ENGINE_VAR(eff_explosion, xscale),
                ENGINE_VAR(eff_explosion, frame)}});
}

Value eff_explosion_object() { return object_of<eff_explosion>(); }

void eff_explosion::on_create() {
  z = 0;
  timer = 0;
  frame_timer = 0;
  color = 852463;
  scale = 1;
  frame_durations = array_of({1 / 24.0, 1 / 24.0, 2 / 24.0, 2 / 24.0, 2 / 24.0});
  rotation = irandom(360);
  xscale = choose({-1, 1});
  frame = 0;
}

void eff_explosion::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  frame_timer = frame_timer + SLOMO_SECONDS;
  const Value duration = array_get(frame_durations, real(frame));
  if (frame_timer >= duration && SPD > Value(0)) {
    frame_timer = frame_timer - duration;  // the rest carries into the next frame
    frame = frame + 1;
    if (frame >= Value(array_length(frame_durations))) instance_add_to_pool(id, "explosions", true);
  }
}

}  // namespace skirmada

#include "src/core/geometry/accel.h"

#include "engine/core/math.h"
#include "engine/world/game.h"

using namespace engine;

namespace skirmada {

Value accel_frame_movement_modifier(const Value& acceleration) {
  return accel_frame_movement_modifier(acceleration, delta_time() / 1000000);
}

Value accel_frame_movement_modifier(const Value& acceleration, const Value& seconds) {
  const Value fps = game_get_speed(gamespeed_fps);
  const Value per_step = acceleration / fps;
  const Value extra_steps = engine::max({(fps * seconds - Value(1)).real(), 0.0});
  return per_step / Value(2) * extra_steps * seconds;
}

Value accel_get_pos_modifier_capped(const Value& modifier, const Value& speed, const Value& maximum,
                                    const Value& factor) {
  const Value headroom = maximum - speed;
  if (modifier == Value(0)) return modifier;
  return modifier * Value(clamp((headroom * factor / modifier).real(), -1, 1));
}

}  // namespace skirmada

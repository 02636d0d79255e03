#include "src/input/onscreen/set_joystick_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "src/core/geometry/number_helpers.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

void set_joystick_input(const Value& x_, const Value& y_, const Value& stick, const Value& player,
                        const Value& use_deadzone, const Value& square_gate) {
  const double x = std::clamp(real(x_), -1.0, 1.0);
  const double y = std::clamp(real(y_), -1.0, 1.0);
  const double length = point_distance(0, 0, x, y);
  const bool deadzone = use_deadzone.is_undefined() || static_cast<bool>(use_deadzone);
  if (deadzone && Value(length) < GAMEPAD_DEADZONE) return;
  Joystick* j = detail::joystick_at(player.is_undefined() ? 0 : real(player), real(stick));
  if (!j) {
    detail::input_log("set_joystick_input: no stick " + string(stick) + " for player", player);
    return;
  }
  const double direction = point_direction(0, 0, x, y);
  j->direction = direction;
  if (square_gate.is_undefined() || static_cast<bool>(square_gate)) {
    // The edge of the unit square lies 1 / cos(a) away, a being the angle to the nearest axis.
    const double nearest = real(round_to_nearest(direction, 90));
    const double t = std::tan(degtorad(std::fabs(nearest - direction)));
    j->distance = length / point_distance(0, 0, t, 1);
  } else {
    j->distance = std::min(length, 1.0);
  }
  j->x = x;
  j->y = y;
}

}  // namespace skirmada

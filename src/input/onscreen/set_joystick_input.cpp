/*
 * Turns one pair of axis values into a stick's direction, distance and position, after the dead
 * zone test and the lookup of the stick.
 */
#include "src/input/onscreen/set_joystick_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

void set_joystick_input(const Value& x_, const Value& y_, const Value& stick, const Value& player,
                        const Value& use_deadzone, const Value& square_gate) {
  const double x = std::clamp(real(x_), -1.0, 1.0);
  const double y = std::clamp(real(y_), -1.0, 1.0);
  const double deflection = std::hypot(x, y);
  const bool deadzone = use_deadzone.is_undefined() || static_cast<bool>(use_deadzone);
  // Tested before the stick is looked up, so a weak reading returns without a log line even for a
  // stick that does not exist.
  if (deadzone && !(Value(deflection) >= GAMEPAD_DEADZONE)) return;
  Joystick* j = detail::joystick_at(player.is_undefined() ? 0 : real(player), real(stick));
  if (!j) {
    detail::input_log("set_joystick_input: no stick " + string(stick) + " for player", player);
    return;
  }
  const double direction = point_direction(0, 0, x, y);
  j->direction = direction;
  if (square_gate.is_undefined() || static_cast<bool>(square_gate)) {
    // The distance from the origin to the square's edge is 1 / cos of the angle between the
    // direction and the nearest axis.
    const double off = std::fabs(direction - std::round(direction / 90) * 90);
    // For (0.6, 0.6) the deflection is about 0.849 and off is 45, so the distance is 0.849 * 0.707
    // = 0.6; without the square gate it would be 0.849.
    j->distance = deflection * std::cos(degtorad(off));
  } else {
    j->distance = std::min(deflection, 1.0);
  }
  j->x = x;
  j->y = y;
}

}  // namespace skirmada

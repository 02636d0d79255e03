#pragma once
// Writing one stick reading from a pair of axis values.

#include "engine/core/value.h"

namespace skirmada {

// Clamps x and y to -1 .. 1 and, when the deflection (the distance of (x, y) from the origin)
// reaches GAMEPAD_DEADZONE or use_deadzone is false, writes JOYSTICKS [player][stick]:
// direction the angle of (x, y) in degrees, x and y the clamped values, and distance the
// deflection divided by the distance to the edge of the unit square in that direction
// (square_gate true) or the deflection capped at 1 (square_gate false). Below the dead zone it
// writes nothing. Defaults: player 0, use_deadzone true, square_gate true.
void set_joystick_input(const engine::Value& x, const engine::Value& y, const engine::Value& stick,
                        const engine::Value& player = engine::undefined,
                        const engine::Value& use_deadzone = engine::undefined,
                        const engine::Value& square_gate = engine::undefined);

}  // namespace skirmada

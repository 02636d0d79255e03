#pragma once
// Publishing one analogue stick reading, from a real gamepad or an on-screen stick, into the
// shared stick records of JOYSTICKS. Every stick reader reads those records and cannot tell the
// two apart.

#include "engine/core/value.h"

namespace skirmada {

// Clamps x and y to -1 .. 1 and measures the Euclidean length of (x, y). With the dead zone
// (use_deadzone, default true) a length below GAMEPAD_DEADZONE writes nothing (the record keeps
// what it held; a length equal to it passes). Otherwise writes JOYSTICKS [player][stick]:
// direction the angle of (x, y) in degrees (0 right, 90 up, y down positive), unrounded; x and
// y the clamped values; distance the length measured against the unit square (square_gate,
// default true: the larger of |x| and |y|) or against the unit circle (the length capped at 1).
// Default player 0. A player or stick that has no record writes nothing and logs.
void set_joystick_input(const engine::Value& x, const engine::Value& y, const engine::Value& stick,
                        const engine::Value& player = engine::undefined,
                        const engine::Value& use_deadzone = engine::undefined,
                        const engine::Value& square_gate = engine::undefined);

}  // namespace skirmada

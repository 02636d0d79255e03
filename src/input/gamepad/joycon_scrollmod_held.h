#pragma once
// The scroll modifier of a single Joy-Con.

#include "engine/core/value.h"

namespace skirmada {

// Whether the player plays on a single Joy-Con (joycon_is_split) and holds its scroll modifier,
// the left trigger (through the style's remap). False everywhere but on a Switch in gamepad
// mode, without asking the gamepad.
bool joycon_scrollmod_held(const engine::Value& player);

}  // namespace skirmada

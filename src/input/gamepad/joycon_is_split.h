#pragma once
// Whether a player's Switch controller is a single Joy-Con.

#include "engine/core/value.h"

namespace skirmada {

// True only in gamepad mode on a real Switch (the platform test mode does not count) when the
// player's device of ACTIVE_GAMEPADS is a left or right Joy-Con alone (JOYCON_MODES 8 or 16; a
// device without an entry counts as two Joy-Cons together). A player beyond the list has none.
bool joycon_is_split(const engine::Value& player);

}  // namespace skirmada

#pragma once
// The gamepads that feed the players, as far as the rest of the game reads them so far: which
// device slots are active and whether the UI is driven by a gamepad.
//
// Detecting controllers, their styles and glyphs comes with the gamepad subsystem; until then
// no gamepad is ever active.

#include "engine/core/value.h"

namespace skirmada {

// ds_list of gamepad device slots: the entry at position p feeds player p. -1 while there is
// no list.
inline engine::Value ACTIVE_GAMEPADS = -1;
// True while the game is in gamepad mode.
inline engine::Value GAMEPAD_ACTIVE = false;

}  // namespace skirmada

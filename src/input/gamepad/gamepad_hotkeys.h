#pragma once
// Gamepad buttons of a player: the device at the player's position of ACTIVE_GAMEPADS, asked
// about a button after the controller style's remap (which is the identity until controller
// styles exist).

#include "engine/core/value.h"

namespace skirmada {

// False when ACTIVE_GAMEPADS has no entry at the player's position or the entry is -1;
// otherwise whether the (remapped, when remap is true) button went down this frame, or with
// held true whether it is down. Defaults: held false, player 0, remap true.
bool gamepad_hotkey_pressed(const engine::Value& button,
                            const engine::Value& held = engine::undefined,
                            const engine::Value& player = engine::undefined,
                            const engine::Value& remap = engine::undefined);
// False when ACTIVE_GAMEPADS has no entry at the player's position; otherwise whether the
// remapped button came up this frame.
bool gamepad_hotkey_released(const engine::Value& button,
                             const engine::Value& player = engine::undefined);

namespace detail {
// The two queries for a device slot already taken from ACTIVE_GAMEPADS (the input object takes
// each channel's slot once a frame): the button remapped, then the engine's check.
bool gamepad_slot_pressed(double slot, double button, bool held);
bool gamepad_slot_released(double slot, double button);
}  // namespace detail

}  // namespace skirmada

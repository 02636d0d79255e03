#pragma once
// The per-player state of an input action, as widgets and the UI ask for it.
//
// Until the input subsystem keeps a state per player (with press buffers, gamepads and rebound
// keys), an action of an active group is pressed, held or released as its default keyboard keys
// and its mouse button are this frame; the player and the buffer flag are not looked at.

#include "engine/core/value.h"

namespace skirmada {

// True when the action's state for the player is pressed, or, with buffered true, while its
// press timer is still above 0.
bool input_pressed(const engine::Value& action, const engine::Value& buffered = engine::undefined,
                   const engine::Value& player = engine::undefined);
// True when the action's state for the player is pressed or held.
bool input_held(const engine::Value& action, const engine::Value& player = engine::undefined);
// True when the action's state for the player is released.
bool input_released(const engine::Value& action, const engine::Value& player = engine::undefined);

}  // namespace skirmada

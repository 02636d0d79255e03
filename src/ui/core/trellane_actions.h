#pragma once
// The state of the game's input actions as the framework's widgets ask for it.

#include "engine/core/value.h"

namespace skirmada {

// Whether the action is in its pressed state for the player (default 0); the press buffer is not
// consulted.
bool tl_action_pressed(const engine::Value& action,
                       const engine::Value& player = engine::undefined);
// Whether the action is pressed or held; the player is passed on as given, undefined included.
bool tl_action_held(const engine::Value& action, const engine::Value& player = engine::undefined);
// Whether the action is in its released state for the player (default 0).
bool tl_action_released(const engine::Value& action,
                        const engine::Value& player = engine::undefined);

}  // namespace skirmada

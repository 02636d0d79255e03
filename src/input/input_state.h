#pragma once
// The per-player state of an input action, as widgets, the UI and the scrollers ask for it: the
// press-cycle code in the action's record of INPUTS (0 none, 1 pressed, 2 held, 3 released).
// An action that has no record, or a player that has no entry, is at rest.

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

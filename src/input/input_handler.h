#pragma once
// The game's input actions as the rest of the game walks them: the registered actions, the
// active ones and the number of input channels (players).
//
// The action table, its bindings and the polling of the devices are not here yet: nothing
// registers an action on its own, so INPUTS and INPUTS_ACTIVE stay empty until code fills them.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Every registered action's record by id; a record's `state` holds one code per player:
// 1 pressed in this frame, 2 held, 3 released in this frame, anything else idle.
inline engine::Value INPUTS = engine::struct_create();
// The ids of the active input actions, in the order of activation.
inline engine::Value INPUTS_ACTIVE = engine::array_create(0);
// The number of player slots.
inline engine::Value MAX_PLAYERS = 1;

// The action's record, or undefined for an id that names no registered action.
engine::Value input_get(const engine::Value& input_id);

// The number of input channels: the number of active gamepads (ACTIVE_GAMEPADS) clamped to
// 1 .. MAX_PLAYERS. Players count from 0 below it.
double num_input_channels();

}  // namespace skirmada

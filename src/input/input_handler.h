#pragma once
// The game's input actions as the rest of the game walks them: the active actions and the
// number of input channels (players).
//
// No action is registered yet: INPUTS_ACTIVE stays empty and there is one channel.

#include "engine/core/value.h"

namespace skirmada {

// The ids of the active input actions, in the order of activation.
inline engine::Value INPUTS_ACTIVE;

// The number of input channels; players count from 0 below it.
double num_input_channels();

}  // namespace skirmada

#pragma once
// On-screen virtual inputs: a touch of a frame bound to an input action simulates that action.
//
// None exist yet: starting one does nothing.

#include "engine/core/value.h"

namespace skirmada {

// Starts, or joins, the on-screen virtual input of the frame when it has a virtual input action.
void tl_virtual_input_begin(const engine::Value& trellane_id, const engine::Value& touch_id);

}  // namespace skirmada

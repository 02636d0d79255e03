#pragma once
// On-screen virtual inputs: a frame bound to an input action that, while touched, drives that
// action on channel 0 in place of the devices.

#include "engine/core/value.h"

namespace skirmada {

// The state (0 none, 1 pressed, 2 held, 3 released) of the virtual input registered in the UI
// registry's virtual_inputs under the action id; 0 when none is (or there is no registry yet).
engine::Value tl_virtual_input_get_state(const engine::Value& input_id);

}  // namespace skirmada

#pragma once
// On-screen virtual inputs: a touch of a frame bound to an input action simulates that action;
// the registry's virtual_inputs holds them by action id, and the input object reads their state
// on channel 0.
//
// None is started yet: starting one does nothing, and the per-frame step only steps what the
// registry's virtual_inputs_active list holds.

#include "engine/core/value.h"

namespace skirmada {

// Starts, or joins, the on-screen virtual input of the frame when it has a virtual input action.
void tl_virtual_input_begin(const engine::Value& trellane_id, const engine::Value& touch_id);
// The state (0 none, 1 pressed, 2 held, 3 released) of the virtual input registered under the
// action id; 0 when none is (or there is no registry yet).
engine::Value tl_virtual_input_get_state(const engine::Value& input_id);

// Steps the running virtual inputs once per frame: the `update` method of each one listed in
// virtual_inputs_active, in order, the length read again before each.
void tl_virtual_inputs_update();

}  // namespace skirmada

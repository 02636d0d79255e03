#pragma once
// On-screen virtual inputs: a touch of a frame bound to an input action simulates that action.
//
// The registry lists the running ones in virtual_inputs_active and maps each input action id to
// its virtual input in virtual_inputs. None are made yet: starting one does nothing, and the
// per-frame step only steps what the list holds.

#include "engine/core/value.h"

namespace skirmada {

// Starts, or joins, the on-screen virtual input of the frame when it has a virtual input action.
void tl_virtual_input_begin(const engine::Value& trellane_id, const engine::Value& touch_id);

// Steps the running virtual inputs once per frame: the `update` method of each one listed in
// virtual_inputs_active, in order, the length read again before each.
void tl_virtual_inputs_update();

}  // namespace skirmada

#pragma once
// On-screen virtual inputs: a frame whose virtual_input_action names an input action acts as that
// action's button while the cursor that pressed it holds it. One record exists per action, shared
// by every frame that names it; the registry keeps them in virtual_inputs (action name -> record)
// and their names in virtual_inputs_active, in order of creation. Each frame the update follows
// the held state of the cursor that began a record through pressed (1), held (2) and released
// (3), and drops it after that; the input poller reads the state on channel 0.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneVirtualInput : public engine::Struct {
 public:
  engine::Value input_action;    // the action's name, and the record's key in the registry
  engine::Value state = 0.0;     // 0 none, 1 pressed, 2 held, 3 released
  engine::Value touch_id = 0.0;  // 0 the player-0 cursor, 1 to 3 player 0's touch cursors
  engine::Value trellaneframes;  // ids of the frames holding the record, each once

  // The touch id is 0 when undefined.
  explicit TrellaneVirtualInput(const engine::Value& input_action = engine::undefined,
                                const engine::Value& touch_id = engine::undefined);
  static const engine::StructType& type_info();
};

// Begins, or joins, the virtual input of the frame's virtual_input_action: a frame press calls it
// with the pressing cursor's touch id (undefined counts as 0). A frame that does not exist or
// names no action does nothing; an existing record keeps its touch id and state.
void tl_virtual_input_begin(const engine::Value& trellane_id,
                            const engine::Value& touch_id = engine::undefined);
// The state of the virtual input of the action, 0 when none runs (or there is no registry yet).
engine::Value tl_virtual_input_get_state(const engine::Value& input_id);

// Steps the running virtual inputs once per frame, from the last to the first: a record whose
// action is inactive, or whose frames are all gone or inactive, is dropped at once; the others
// move through their press cycle with their cursor's held state and are dropped at state 0.
void tl_virtual_inputs_update();

}  // namespace skirmada

#pragma once
// The input globals as the program has them when it loads: no actions, groups or active
// actions, the idle timer at 0, the cursor speed at 1 and no group being filled.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/skd_inputs.h"

namespace skirmada::testing {

inline void input_tables_clear() {
  INPUTS = engine::struct_create();
  INPUT_GROUPS = engine::struct_create();
  INPUTS_ACTIVE = engine::array_create(0);
  INPUT_ORDER = engine::array_create(0);
  INPUT_IDLE_TIMER = 0;
  CURSOR_SPEED_MODIFIER = 1;
  SKD_INPUT_GROUP_CURRENT = "";
}

}  // namespace skirmada::testing

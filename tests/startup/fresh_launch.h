#pragma once
// A second launch within one process, for the tests and benchmarks that run the real start-up
// more than once: the engine reset, the input tables as the program loads them (the start-up
// refuses to create an action twice) and the registration table run again.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/skd_inputs.h"
#include "src/startup/registration_table.h"

namespace skirmada::testing {

inline void fresh_launch() {
  engine::engine_reset();
  INPUTS = engine::struct_create();
  INPUT_GROUPS = engine::struct_create();
  INPUTS_ACTIVE = engine::array_create(0);
  INPUT_ORDER = engine::array_create(0);
  INPUT_IDLE_TIMER = 0;
  CURSOR_SPEED_MODIFIER = 1;
  SKD_INPUT_GROUP_CURRENT = "";
  registration_table_run();
}

}  // namespace skirmada::testing

#pragma once
// A second launch within one process, for the tests and benchmarks that run the real start-up
// more than once: the engine reset, the input tables and the UI registry as the program loads
// them (the start-up refuses to create an action twice, and a registry left by an earlier launch
// would hold that launch's frames) and the registration table run again.

#include "engine/world/game.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/input/input_tables_clear.h"

namespace skirmada::testing {

inline void fresh_launch() {
  engine::engine_reset();
  input_tables_clear();
  trellaneframes_unit_start();
  registration_table_run();
}

}  // namespace skirmada::testing

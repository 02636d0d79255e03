#pragma once
// A second launch within one process, for the tests and benchmarks that run the real start-up
// more than once: the engine reset, the input tables as the program loads them (the start-up
// refuses to create an action twice) and the registration table run again.

#include "engine/world/game.h"
#include "src/startup/registration_table.h"
#include "tests/input/input_tables_clear.h"

namespace skirmada::testing {

inline void fresh_launch() {
  engine::engine_reset();
  input_tables_clear();
  registration_table_run();
}

}  // namespace skirmada::testing

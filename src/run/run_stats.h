#pragma once
// The run statistics. The statistic tree (money spent and total earnings with their children)
// comes with the run state; until then RUN_STAT_INFO holds none.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value RUN_STAT_INFO = engine::struct_create();

void init_run_stats();

}  // namespace skirmada

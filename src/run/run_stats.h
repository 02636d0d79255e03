#pragma once
// The run statistics. The statistic tree (money spent and total earnings with their children)
// comes with the run state; until then RUN_STAT_INFO holds none, and each statistic stands alone.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Statistic id -> its definition (`parent`: the id of the statistic it counts towards).
inline engine::Value RUN_STAT_INFO = engine::struct_create();
// Statistic id -> the run's running total.
inline engine::Value RUN_STATS = engine::struct_create();

void init_run_stats();
// Adds the amount to the statistic in RUN_STATS and to each statistic above it in RUN_STAT_INFO.
void run_stat_increment(const engine::Value& stat_id, const engine::Value& amount);

}  // namespace skirmada

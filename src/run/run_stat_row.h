#pragma once
// One display row of a run statistic, as the run summary and the cash tracker list them: the
// statistic's name at the left, its value as cash at the right, a line between them, indented
// by its depth in the statistics tree.

#include "engine/core/value.h"

namespace skirmada {

// The row of the statistic at the scale (text size and indentation) and depth (undefined: 0),
// or undefined when its value rounds to 0 and it is neither "total_earnings" nor "money_spent".
// Names of statistics with children are gold, the others cream.
engine::Value run_stat_row(const engine::Value& stat_id, const engine::Value& scale,
                           const engine::Value& depth = engine::undefined);

}  // namespace skirmada

#pragma once
// One display row of a run statistic, as the run summary and the cash tracker list them.

#include "engine/core/value.h"

namespace skirmada {

// "name ... amount", indented by 40 x scale per depth, at the scale.
engine::Value run_stat_row(const engine::Value& stat_id, const engine::Value& scale,
                           const engine::Value& depth);

}  // namespace skirmada

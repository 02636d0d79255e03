#pragma once
// Folding this device's meta-progress (achievements, best runs, collectibles) into a downloaded
// cloud copy of the global save, in place, keeping the better of each value.

#include "engine/core/value.h"

namespace skirmada {

void global_progress_merge(const engine::Value& cloud_global);
void achievements_merge(const engine::Value& cloud_global);
void best_runs_merge(const engine::Value& cloud_global);
void collectibles_merge(const engine::Value& cloud_global);

}  // namespace skirmada

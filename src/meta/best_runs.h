#pragma once
// The player's best runs: the highest round reached among them.

#include "engine/core/value.h"

namespace skirmada {

// The highest round reached among the recorded best runs; 0 when there are none.
inline engine::Value BEST_RUN = 0;

}  // namespace skirmada

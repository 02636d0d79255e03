#pragma once
// The run's tier and the tier table, as the gold-star round reads them until tier selection
// exists: TIER_INFO is indexed by tier (1 to 3; entry 0 unused), each entry a record with its
// `winning_round`.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TIER = 1;
inline engine::Value TIER_INFO = engine::array_create(0);

}  // namespace skirmada

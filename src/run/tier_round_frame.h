#pragma once
// The top-right frame's cell of the run's tier and round.

#include "engine/core/value.h"

namespace skirmada {

// "tier_round_frame": the tier's icon and the round number.
engine::Value tier_round_frame();

}  // namespace skirmada

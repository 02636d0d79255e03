#pragma once
// The game modes' state kept with the profile. GAME_MODE and the mode registry GAME_MODES live
// with the tiers until the game modes come.

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/run/tiers.h"

namespace skirmada {

// Indexed by tier number (entry 0 belongs to no tier): the dude type ids last chosen on the
// ensemble screen for that tier.
inline engine::Value ENSEMBLE_FLYERS_CACHE_BY_TIER = engine::array_create(0);

}  // namespace skirmada

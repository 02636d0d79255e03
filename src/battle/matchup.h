#pragma once
// The matchup being fought. Matchups come with matchup generation: until then none is current,
// and a battle without one pays nothing.

#include "engine/core/value.h"

namespace skirmada {

// The Matchup being fought (its `payout` is paid on victory), or undefined.
inline engine::Value CURRENT_MATCHUP;

}  // namespace skirmada

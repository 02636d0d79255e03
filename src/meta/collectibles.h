#pragma once
// The collectibles' gold-star round, as the music reads it.

#include "engine/core/value.h"

namespace skirmada {

// The round at which the tier's gold stars are earned: the `winning_round` of the tier's entry
// in TIER_INFO (TIER when undefined); 105, a tier's default winning round, while the table has
// no such entry.
engine::Value gold_star_round(const engine::Value& tier = engine::undefined);

}  // namespace skirmada

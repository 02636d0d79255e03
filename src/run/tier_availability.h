#pragma once
// Which tiers are unlocked and which dude types a tier allows, from the gold stars of the
// collectible records (the live ones, this run's stars included): a tier above the first allows
// the types holding a gold star in the tier below, and unlocks once five types hold one there.

#include "engine/core/value.h"

namespace skirmada {

// Dude types needed: gold stars below to unlock a tier, available types to play it.
inline constexpr double TIER_DUDE_TYPES_REQUIRED = 5;

// Recomputes TIERS_UNLOCKED for tiers 1 .. length of TIER_INFO - 1 (index 0 untouched).
void tiers_refresh_unlocked();
// True in tier 1 (and below); above, whether the type holds a gold star in the tier below.
bool dude_type_is_available_in_tier(const engine::Value& dude_type_id, const engine::Value& tier);
// Whether at least five registered dude types are available in the tier.
bool tier_has_enough_zuvov_available(const engine::Value& tier);
// Whether every type of today's daily roster is available in the tier.
bool tier_meets_daily_dude(const engine::Value& tier);
// Whether the rematch roster is not empty and every type of it is available in the tier.
bool rematch_eligible_for_tier(const engine::Value& tier);
// Whether a run of the mode may start in the tier: always in tier 1; otherwise by the daily
// roster, the rematch roster, five available and discovered types ("custom"), or five available
// types (any other mode).
bool tier_is_playable(const engine::Value& game_mode, const engine::Value& tier);

}  // namespace skirmada

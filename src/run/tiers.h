#pragma once
// Difficulty tiers and game modes. TIER_INFO is indexed by tier (1 to 3; entry 0 unused); each
// tier's `mutators` take over the keys of the tier below unless they set their own, and its
// `winning_round` (when given) is the round of its gold stars. The tier
// texts, icons and the remaining mutators come with tier selection, the game modes with the
// game modes.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TIER = 1;  // the run's tier
inline engine::Value TIER_INFO = engine::array_create(0);
// One flag per index of TIER_INFO: true when that tier may be chosen (index 0 and tier 1 always).
inline engine::Value TIERS_UNLOCKED = engine::array_create(0);
inline engine::Value GAME_MODES = engine::struct_create();
// The current run's game mode: "classic" for the standard mode ("daily_challenge", "rematch",
// "custom" for the others).
inline engine::Value GAME_MODE = "classic";
// The rematch roster: dude type ids, kept in the profile.
inline engine::Value REMATCH_DUDE_TYPES = engine::array_create(0);
// Indexed by tier number (entry 0 belongs to no tier): the dude type ids last chosen on the
// ensemble screen for that tier.
inline engine::Value ENSEMBLE_FLYERS_CACHE_BY_TIER = engine::array_create(0);

// Tiers 1 to 3, their gold stars at rounds 105, 110 and 115: the first without mutators, the second
// enraging every 20 s, the third every 10 s.
void init_tiers();
// Makes the tier, clamped to 1 .. the last index of TIER_INFO, the current one, and its
// collectible records the current COLLECTIBLES.
void tier_set(const engine::Value& tier);
// Tier 1 is unlocked; each higher tier once 5 dude types hold the gold star in the tier below.
void tiers_refresh_unlocked();
void init_game_modes();

}  // namespace skirmada

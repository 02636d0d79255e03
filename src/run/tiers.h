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

// Tiers 1 to 3, their gold stars at rounds 105, 110 and 115: the first without mutators, the second
// enraging every 20 s, the third every 10 s.
void init_tiers();
// Makes the tier, clamped to 1 .. the last index of TIER_INFO, the current one, and its
// collectible records the current COLLECTIBLES.
void tier_set(const engine::Value& tier);
void init_game_modes();

}  // namespace skirmada

#pragma once
// The start of a run, and the run globals that belong to the run state itself. Every run global
// gets its run-start value from progress_clear.

#include "engine/core/value.h"

namespace skirmada {

// The current run's id; a new one with every clear of the run.
inline engine::Value CURRENT_RUN_ID = "";
// Dude juice has been used in this run.
inline engine::Value DUDE_JUICE_USED_THIS_RUN = false;
// A consumable other than the pocket dice has been used in a boss-round battle of this run.
inline engine::Value CONSUMABLES_USED_IN_BOSS_FIGHT = false;
// The merchant's free dude juice has been taken; while false, dude juice costs nothing.
inline engine::Value FREE_DUDE_JUICE_ACQUIRED = false;

// Starts a run of the game mode ("classic" when undefined) on the tier (1 when undefined): the
// tier set, the run cleared, one regular dude, the mode's roster posted as flyers, the pending
// new-run choice consumed, the ranch room requested and the first act transition opened. Saves
// nothing.
void new_run_start(const engine::Value& game_mode = engine::undefined,
                   const engine::Value& tier = engine::undefined);
// How many runs new_run_start has started, for the callers' tests.
inline int NEW_RUN_START_CALLS = 0;

}  // namespace skirmada

#pragma once
// The ensemble ("custom") mode as the new-run screens start it. The screen on which the player
// pre-posts flyers comes with the ensemble mode; until then its start goes on to the run.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The unlock table's flyer-slot rewards, in the order they were built (each appends itself).
inline engine::Value ENSEMBLE_FLYER_UNLOCKS = engine::array_create(0);
// The flyers the ensemble mode lets the player pre-post before any slot reward: 5 when the game
// loads, one less for every flyer-slot reward built.
inline engine::Value ENSEMBLE_STARTING_FLYERS = 5;

// ENSEMBLE_STARTING_FLYERS plus one for every unlocked reward of ENSEMBLE_FLYER_UNLOCKS (this
// run's counts included).
double ensemble_flyers_get_unlocked();

// Whether the ensemble mode is unlocked: the discovered collectibles reach its required
// discoveries.
bool ensemble_mode_is_available();
// Opens the ensemble screen for a new "custom" run on the tier; for now the run is asked for at
// once through new_run_prompt("custom", tier).
void ensemble_mode_spawn_selector(const engine::Value& tier);

}  // namespace skirmada

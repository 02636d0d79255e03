#pragma once
// The ensemble ("custom") mode as the new-run screens start it. The screen on which the player
// pre-posts flyers comes with the ensemble mode; until then its start goes on to the run.

#include "engine/core/value.h"

namespace skirmada {

// Whether the ensemble mode is unlocked: the discovered collectibles reach its required
// discoveries.
bool ensemble_mode_is_available();
// Opens the ensemble screen for a new "custom" run on the tier; for now the run is asked for at
// once through new_run_prompt("custom", tier).
void ensemble_mode_spawn_selector(const engine::Value& tier);

}  // namespace skirmada

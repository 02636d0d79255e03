#pragma once
// Loading the run save and continuing the saved run.

#include "engine/core/value.h"

namespace skirmada {

// Clears the run, then restores the user's run save (TANDRY_CURRENT_USER when undefined): the
// main file, or its backup when the main file has no content or fails to restore. A save that
// cannot be restored leaves a cleared run (TIER and GAME_MODE keep what the file gave them);
// so does a saved run without a conscious dude. Writes nothing.
void load_progress(const engine::Value& user = engine::undefined);
// The play button: loads the run save and goes on to the ranch when the saved run is past round
// 1 and has a dude with hit points left; otherwise opens the new-run modal.
void play_game();

}  // namespace skirmada

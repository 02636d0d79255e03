#include "src/run/ensemble_mode.h"

#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"

namespace skirmada {

bool ensemble_mode_is_available() { return gamemode_is_unlocked("custom"); }

void ensemble_mode_spawn_selector(const engine::Value& tier) { new_run_prompt("custom", tier); }

}  // namespace skirmada

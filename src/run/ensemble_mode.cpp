#include "src/run/ensemble_mode.h"

#include "src/meta/unlockables.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"

namespace skirmada {

double ensemble_flyers_get_unlocked() {
  double n = ENSEMBLE_STARTING_FLYERS.number();
  const int64_t count = static_cast<int64_t>(engine::array_length(ENSEMBLE_FLYER_UNLOCKS));
  for (int64_t i = 0; i < count; ++i) {
    if (unlockable_item_is_unlocked(ENSEMBLE_FLYER_UNLOCKS.at(i))) n += 1;
  }
  return n;
}

bool ensemble_mode_is_available() { return gamemode_is_unlocked("custom"); }

void ensemble_mode_spawn_selector(const engine::Value& tier) { new_run_prompt("custom", tier); }

}  // namespace skirmada

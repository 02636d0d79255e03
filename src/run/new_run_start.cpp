#include "src/run/new_run_start.h"

#include "src/battle/gameplay_globals.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"

namespace skirmada {

void new_run_start(const engine::Value& game_mode, const engine::Value& tier) {
  ++NEW_RUN_START_CALLS;
  NEW_RUN_INFO = engine::undefined;
  GAME_MODE = game_mode;
  tier_set(tier);
}

}  // namespace skirmada

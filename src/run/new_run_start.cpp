/*
 * Turns a mode and tier into a fresh run in the ranch room. The clear comes before everything that
 * fills the run, so the first dude, the mode and the posted flyers survive it.
 */
#include "src/run/new_run_start.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/data/array_basics.h"
#include "src/ranch/flyers.h"
#include "src/run/daily_challenge.h"
#include "src/run/game_modes.h"
#include "src/run/progress_clear.h"
#include "src/run/rematch_mode.h"
#include "src/run/tiers.h"
#include "src/screens/act_transition.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

void new_run_start(const Value& game_mode, const Value& tier) {
  ++NEW_RUN_START_CALLS;
  // Held in a local because game_mode is a reference: the choice stays the same even if the
  // caller's variable changes during the clear.
  const Value mode = game_mode.is_undefined() ? Value("classic") : game_mode;  // 1
  tier_set(tier.is_undefined() ? Value(1) : tier);                             // 2
  progress_clear();                                                            // 3
  dude_generate("basic");                                                      // 4
  zuvov_recalculate_stats();                                                   // 5
  GAME_MODE = mode;                                                            // 6
  if (GAME_MODE == Value("daily_challenge")) {                                 // 7
    FLYERS_POSTED = daily_challenge_get_roster();
  } else if (GAME_MODE == Value("rematch")) {
    // Cloned so that changes to this run's flyers do not reach the profile's rematch roster, which
    // outlives the run.
    FLYERS_POSTED = variable_clone(REMATCH_DUDE_TYPES);
  } else if (GAME_MODE == Value("custom")) {
    // Two separate clones, so the two posted lists share no array with each other or with the
    // source.
    ENSEMBLE_FLYERS_POSTED = variable_clone(ENSEMBLE_FLYERS_TO_POST);
    FLYERS_POSTED = variable_clone(ENSEMBLE_FLYERS_TO_POST);
  }
  if (GAME_MODE != Value("classic") && FLYERS_POSTED.is_array()) {  // 8
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(FLYERS_POSTED)); ++i) {
      // Skips types already present: basic with flyers a, b, a becomes basic, a, b.
      array_push_unique(ROSTER_ORDER, FLYERS_POSTED.at(i));
    }
  }
  // Dropped once used, so a parked choice cannot carry over to a later start.
  NEW_RUN_INFO = undefined;  // 9
  room_goto(room_ranch());   // 10
  act_transition_spawn(0);   // 11
}

}  // namespace skirmada

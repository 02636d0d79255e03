#pragma once
// Starting a new run. Until the run state has its clear and start-up, a new run takes its game
// mode and tier and drops the pending choice; the calls are counted for the callers' tests.

#include "engine/core/value.h"

namespace skirmada {

// NEW_RUN_INFO = undefined, then GAME_MODE = the mode and tier_set(tier).
void new_run_start(const engine::Value& game_mode, const engine::Value& tier);
inline int NEW_RUN_START_CALLS = 0;

}  // namespace skirmada

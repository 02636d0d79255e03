#pragma once
// The attack and cleave scoreboard sources, made as the start-up makes them after its
// registries: the fighter tests' battlefield does not run that step, and hooks that tell attack
// hits from other damage compare against these.

#include "engine/core/struct.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/startup/game_globals.h"

namespace skirmada::testing {

inline void attack_sources_make() {
  ATTACK_DAMAGE_SCOREBOARD_SOURCE =
      engine::Value(engine::struct_new<ScoreboardSourceInfo>("attack", "sb_attack", -1));
  CLEAVE_DAMAGE_SCOREBOARD_SOURCE =
      engine::Value(engine::struct_new<ScoreboardSourceInfo>("attack_cleave", "cleave", -1));
}

}  // namespace skirmada::testing

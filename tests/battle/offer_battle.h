#pragma once
// A battle begun as a round's offer from the real start-up, headless, for the tests that watch
// enemies' traits act on the field: the generator seeded after the launch, a roster of regular
// dudes, the given enemies, one frame in the battle room (its bus and its trait hooks are made);
// and a listener on the hits that an enemy type deals in a trait's name.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

// Launches the game on a fixed date, seeds the generator, fills the roster with `dudes` regular
// dudes and begins the offer of the enemies (a struct of type id to count) in round 1. Ends after
// the battle room's first frame.
inline void offer_battle_begin(double seed, int dudes, const engine::Value& enemies) {
  using namespace engine;
  date_set_clock([] { return 1740830400.0; });
  fresh_launch();
  ASSERT_TRUE(user_transition_entered());
  random_set_seed(seed);
  WEEK = 1;
  zuvov_clear();
  for (int i = 0; i < dudes; ++i) dude_generate("basic");
  ROUND_END_REWARDS = struct_create();
  matchup_begin(
      struct_create({{"enemies", enemies}, {"arena_modifiers", array_create(0)}, {"payout", 0}}));
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
}

// Calls `seen` with the damage record of every hit that a fighter of the enemy type deals under
// the trait's scoreboard source.
inline void on_trait_hits(const std::string& type, const char* trait,
                          const std::function<void(const engine::Value&)>& seen) {
  using namespace engine;
  Value list = struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_" + type);
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(GAMEPLAY_CALLBACKS, "on_deal_damage_" + type, list);
  }
  array_push(list, function_value([trait, seen](const Value&, Args a) {
               if (a[0]["scoreboard_source_info"]["id"] == Value(trait)) seen(a[0]);
               return Value();
             }));
}

}  // namespace skirmada::testing

// From a won battle to the user-transition room and back into the run, from the real start-up:
// the relics and the roster the player held survive the reload. Two ways lead there from the
// battle room: the cloud syncer's reload button (a transition for the same user, which saves
// nothing first and reloads the run saved at the fight's start) and its incompatible-save button
// (a switch to the guest, which saves the run being left first).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/round_end_rewards.h"
#include "src/items/relics.h"
#include "src/online/tandry_users.h"
#include "src/run/run_load.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/zuvov/dude.h"
#include "tests/screens/round_end_road.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr const char* kHeldBefore[] = {"r_coupon", "r_jazz_flute"};

class BattleToUserTransition : public skirmada::testing::RoundEndRoad {
 protected:
  // Round 2 (a free relic in its reward chain) won with two relics held since the ranch; then one
  // relic of the chain's offers is taken, as its choose button does, while still in the battle.
  void win_round_two_and_take_a_relic() {
    ASSERT_NO_FATAL_FAILURE(fight(4, 3, 2, Value(), [] {
      for (const char* id : kHeldBefore) relic_acquire(id);
    }));
    ASSERT_EQ(GAMEPLAY_STATE, Value(3));
    ASSERT_EQ(room(), room_battle());
    for (const char* id : kHeldBefore) ASSERT_TRUE(relic_owned(id)) << id;
    roster_ = struct_get_names_list(ZUVOV);
    const Value offers = struct_get(ROUND_END_REWARDS, "relics");
    ASSERT_TRUE(offers.is_array());
    ASSERT_GT(array_length(offers), 0);
    // The chain's first offer: the relics the chooser shows.
    const Value shown = offers.at(0);
    ASSERT_TRUE(shown.is_array());
    ASSERT_GT(array_length(shown), 0);
    chain_relic_ = shown.at(0);
    ASSERT_FALSE(relic_owned(chain_relic_));
    relic_acquire(chain_relic_);
    ASSERT_TRUE(relic_owned(chain_relic_));
  }
  // Goes to the user-transition room for the target user and runs the transition until the
  // main menu (through the studio splash when it is still to be shown).
  static void transition_to(const Value& target) {
    TANDRY_TARGET_USER = target;
    room_goto(room_user_transition());
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 5));
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 60 * 30));
  }
  // CONTINUE RUN from the main menu: the run save loaded again, into the ranch.
  static void continue_run() {
    play_game();
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  }
  void expect_held_relics_and_roster() {
    for (const char* id : kHeldBefore) {
      EXPECT_TRUE(relic_owned(id)) << id;
      EXPECT_TRUE(array_contains(RELIC_ACQUISITION_ORDER, Value(id))) << id;
    }
    EXPECT_EQ(struct_get_names_list(ZUVOV), roster_);
  }
  std::vector<std::string> roster_;
  Value chain_relic_;
};

}  // namespace

// The reload button of the cloud syncer's "save updated" dialog: the same user, nothing saved
// before the reload, so the run comes back as the fight's start saved it, relics and all.
TEST_F(BattleToUserTransition, TheSameUsersReloadKeepsTheRelicsHeldWhenTheFightBegan) {
  ASSERT_NO_FATAL_FAILURE(win_round_two_and_take_a_relic());
  ASSERT_NO_FATAL_FAILURE(transition_to(TANDRY_CURRENT_USER));
  expect_held_relics_and_roster();
  ASSERT_NO_FATAL_FAILURE(continue_run());
  expect_held_relics_and_roster();
  EXPECT_EQ(WEEK, Value(2));  // the round as its fight began
}

// A switch to another profile straight from the battle (as the incompatible-save dialog's button
// makes one): the run being left is saved first, with the relic just taken; coming back to that
// profile restores all of it.
TEST_F(BattleToUserTransition, ASwitchAwayAndBackKeepsEveryRelicIncludingTheOneJustTaken) {
  ASSERT_NO_FATAL_FAILURE(win_round_two_and_take_a_relic());
  const Value player = TANDRY_CURRENT_USER;
  ASSERT_NO_FATAL_FAILURE(transition_to(Value("u_other")));
  EXPECT_FALSE(relic_owned(kHeldBefore[0]));  // the other profile has a run of its own
  ASSERT_NO_FATAL_FAILURE(transition_to(player));
  ASSERT_NO_FATAL_FAILURE(continue_run());
  expect_held_relics_and_roster();
  EXPECT_TRUE(relic_owned(chain_relic_));
}

// The game closed in the middle of the reward chain and started again: the start-up's own
// transition loads the run saved at the fight's start, with the relics held then.
TEST_F(BattleToUserTransition, ARelaunchFromTheRewardChainKeepsTheRelicsHeldWhenTheFightBegan) {
  ASSERT_NO_FATAL_FAILURE(win_round_two_and_take_a_relic());
  skirmada::testing::started_screen_close();
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform_));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 60 * 30));
  expect_held_relics_and_roster();
  ASSERT_NO_FATAL_FAILURE(continue_run());
  expect_held_relics_and_roster();
  EXPECT_EQ(WEEK, Value(2));
}

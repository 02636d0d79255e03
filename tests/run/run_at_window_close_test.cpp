// A run in progress when the player closes the game's window, from the real start-up: in the
// ranch and in the middle of a battle. The next launch continues the run as it was last saved:
// the ranch of the same round, with the same roster, money, relics and round rewards.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/round_end_rewards.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/run/progress_clear.h"
#include "src/run/run_load.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunAtWindowClose : public RanchScreen {
 protected:
  // What a continued run must bring back.
  static std::string run_state() {
    return "round " + json_stringify(WEEK) + ", tier " + json_stringify(TIER) + ", cash " +
           json_stringify(CASH) + ", dudes " + json_stringify(DUDE_IDS) + ", tally " +
           json_stringify(DUDE_TALLY) + ", relics " + json_stringify(RELICS_OWNED) + ", rewards " +
           json_stringify(ROUND_END_REWARDS);
  }
};

TEST_F(RunAtWindowClose, TheNextLaunchContinuesTheRunFromItsLastSave) {
  struct Case {
    const char* where;
    bool in_battle;
  };
  for (const Case& c : {Case{"in the ranch", false}, Case{"in the middle of a battle", true}}) {
    SCOPED_TRACE(c.where);
    if (c.in_battle) {
      started_screen_close();
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    // A run of round 3 that owns a relic and more than its starting money.
    new_run_start("classic", 1);
    WEEK = 3;
    CASH = 275;
    relic_acquire("caboose");
    RANCH_POPUP_SHOWING = false;
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    game_frames(30);
    if (c.in_battle) {
      game_frames(20);  // the button takes presses half a second after its creation
      click(fight_button(0));
      ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 60));
      game_frames(120);
      ASSERT_EQ(room(), room_battle());
    }
    const std::string before = run_state();

    started_screen_window_closed();
    ASSERT_TRUE(game_ended());
    started_screen_close();
    progress_clear();  // the next launch knows the run from its files alone
    ASSERT_NE(run_state(), before);
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    NEW_RUN_MODAL_SPAWNS = 0;
    play_game();  // the main menu's Play
    game_frames(2);
    EXPECT_EQ(NEW_RUN_MODAL_SPAWNS, Value(0));
    EXPECT_EQ(room(), room_ranch());
    EXPECT_EQ(run_state(), before);
  }
}

}  // namespace

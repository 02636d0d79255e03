// The back action after the program's real start-up, headless: what going back does in each room
// and state (dialog, popup tooltips, act transition, revive report, main menu and its quit
// prompt, the menu rooms, battle on desktop and on Android, custom matchups).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/combat/combat_ui.h"
#include "src/core/patterns/state_manager.h"
#include "src/platform/platform_checks.h"
#include "src/ranch/ranch_hub.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class BackAction : public RanchScreen {
 protected:
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    CUSTOM_MATCHUP_MODE = false;
    PAUSED = false;
    popup_tooltips_clear_all();
    RanchScreen::TearDown();
  }
  static std::string room_name() { return room_get_name(room()); }
  static void popup(const char* id, bool destroyable = true) {
    popup_tooltip_spawn(def({{"id", id}, {"size", 100}}), undefined, destroyable);
  }
  // Goes back, then lets a room change take effect.
  static void back() {
    trigger_back_action();
    game_frames(2);
  }
};

TEST_F(BackAction, ADialogStopsItAndPopupsCloseOneAtATimeUnlessTheyMayNot) {
  enter_ranch(3, false);
  spawn_skd_confirmation("Q");
  back();
  EXPECT_EQ(room_name(), "rm_ranch");
  EXPECT_TRUE(skd_confirmation_exists());
  skd_confirmation_dismiss();
  popup("first");
  popup("second");
  back();
  EXPECT_FALSE(tl_exists("second"));
  EXPECT_TRUE(tl_exists("first"));
  back();
  EXPECT_FALSE(tl_exists("first"));
  EXPECT_EQ(room_name(), "rm_ranch");
  // A popup that may not close lets the walk go on: the run is saved and the menu entered.
  popup("stuck", false);
  RANCH_POPUP_SHOWING = false;
  back();
  EXPECT_TRUE(tl_exists("stuck") || room_name() == "rm_mainmenu");
  EXPECT_EQ(room_name(), "rm_mainmenu");
  EXPECT_EQ(saved_popup_flag(), Value(false));
}

TEST_F(BackAction, AnActTransitionIsSkippedToItsLastStateOnlyWhileItRuns) {
  enter_ranch(3, false);
  struct Case {
    double state, after;
  } cases[] = {{3, 7}, {1, 7}, {0, 0}, {7, 7}, {8, 8}};
  for (const Case& c : cases) {
    const Value states = Value(struct_new<StateManager>());
    struct_cast<StateManager>(states)->set_maxtime(9, -1);  // ten states without time limits
    struct_cast<StateManager>(states)->advance(c.state);
    ASSERT_EQ(struct_cast<StateManager>(states)->state, Value(c.state));
    tl_parse(def({{"id", "act_transition"},
                  {"size", 10},
                  {"properties", def({{"controller", def({{"states", states}})}})}}));
    back();
    EXPECT_EQ(struct_cast<StateManager>(states)->state, Value(c.after)) << c.state;
    EXPECT_EQ(room_name(), "rm_ranch") << c.state;  // the room is not looked at
    tl_destroy("act_transition");
  }
}

TEST_F(BackAction, AtTheRanchItClosesTheReviveReportFirst) {
  enter_ranch(3, false);
  tl_parse(def({{"id", "knockout_report"}, {"size", 10}}));
  back();
  EXPECT_FALSE(tl_exists("knockout_report"));
  EXPECT_EQ(room_name(), "rm_ranch");
  back();
  EXPECT_EQ(room_name(), "rm_mainmenu");
}

TEST_F(BackAction, TheMainMenuAsksToQuitAndNevermindOrByeAnswer) {
  go_to("rm_mainmenu");
  ASSERT_TRUE(tl_exists("mainmenu_ui"));
  back();
  ASSERT_TRUE(skd_confirmation_exists());
  const Value header = tl_get_frame(Value(dialog_header_id()))["renderers"].at(1);
  EXPECT_EQ(header["text"], Value("QUIT GAME?"));
  EXPECT_EQ(tl_get_frame(Value(dialog_body_id()))["renderers"].at(1)["text"],
            Value("Your Zarav will be sad if you leave, but one day... they'll understand."));
  EXPECT_EQ(tl_get_frame(Value(dialog_button_id(0)))["renderers"].at(1)["text"],
            Value("Nevermind!"));
  EXPECT_EQ(tl_get_frame(Value(dialog_button_id(1)))["renderers"].at(1)["text"], Value("BYE!"));
  // While it is open going back leaves it alone; the back input presses "Nevermind!" once the
  // buttons' cooldown is over.
  back();
  EXPECT_TRUE(skd_confirmation_exists());
  game_frames(20);
  press_back();
  game_frames(10);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(room_name(), "rm_mainmenu");
  // "BYE!" leaves through the save-and-exit room, which ends the game.
  back();
  game_frames(20);
  click(dialog_button_id(1));
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_TRUE(game_ended() || room_name() == "rm_save_and_exit");
}

TEST_F(BackAction, MenuRoomsReturnToTheMainMenuAndBattleDependsOnModeAndPlatform) {
  for (const char* name : {"rm_best_runs", "rm_collections", "rm_saves_manager",
                           "rm_custom_matchup", "rm_settings", "rm_achievements"}) {
    go_to(name);
    back();
    EXPECT_EQ(room_name(), "rm_mainmenu") << name;
  }
  // The account room keeps its sign-in menu only while the game is online.
  engine::detail::os_set_network_stand_in(true);
  go_to("rm_tandry_login");
  back();
  EXPECT_EQ(room_name(), "rm_tandry_login");  // any other room: nothing
  engine::detail::os_set_network_stand_in(std::nullopt);
  struct Case {
    bool custom, android, hotbar, paused_before;
    const char* room;
  } cases[] = {
      {true, false, false, false, "rm_custom_matchup"},
      {true, true, true, false, "rm_custom_matchup"},
      {false, false, true, false, "rm_battle"},
      {false, true, true, false, "rm_battle"},
      {false, true, true, true, "rm_battle"},
      {false, true, false, false, "rm_battle"},
  };
  for (const Case& c : cases) {
    go_to("rm_battle");
    CUSTOM_MATCHUP_MODE = c.custom;
    PLATFORM_TEST_MODE = c.android ? 4 : 0;
    if (!tl_exists("combat_hotbar") && c.hotbar)
      tl_parse(def({{"id", "combat_hotbar"}, {"size", 1}}));
    if (tl_exists("combat_hotbar") && !c.hotbar) tl_destroy("combat_hotbar");
    if (c.paused_before) {
      pause_game();
    } else {
      unpause_game();
    }
    const bool before = static_cast<bool>(PAUSED);
    trigger_back_action();
    const bool after = static_cast<bool>(PAUSED);
    game_frames(2);
    const std::string at = std::to_string(c.custom) + std::to_string(c.android) +
                           std::to_string(c.hotbar) + std::to_string(c.paused_before);
    EXPECT_EQ(room_name(), c.room) << at;
    if (!c.custom) {
      EXPECT_EQ(after, before != (c.android && c.hotbar)) << at;
    }
    CUSTOM_MATCHUP_MODE = false;
    PLATFORM_TEST_MODE = 0;
    unpause_game();
  }
}

}  // namespace

// The Switch controller against the Switch layer's stand-in: its set-up at creation (applet,
// account choice, save data, exit listening, online state) and, from the real start-up of a
// Switch build, the exit request: everything saved, the writes waited for, the save data
// committed and the exit handed back.

#include "src/platform/o_switch_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_save.h"
#include "src/input/actions/input_handler.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/platform/switch_layer.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

using Strings = std::vector<std::string>;

// Keeps the message text of the lines that parse as echo output and drops the others, so debug
// lines of another form do not disturb the comparisons. The null arguments are parts of the line
// that are not wanted here.
Strings echo_messages(const skirmada::testing::DebugCapture& c) {
  Strings out;
  for (const std::string& l : c.lines) {
    std::string m;
    if (!skirmada::testing::split_echo_line(l, nullptr, nullptr, &m)) continue;
    while (!m.empty() && m.back() == ' ') m.pop_back();
    out.push_back(m);
  }
  return out;
}

// The calls whose name begins so.
Strings calls_named(const std::string& prefix) {
  Strings out;
  for (const std::string& c : switch_layer_stand_in_get()->calls) {
    // Searching back from position 0 matches at the start of the string alone. So
    // "save_data_mount" does not pick up "save_data_unmount", but a prefix does match longer names
    // that begin with it.
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

// Runs the controller in a bare room without the game's start-up, so the calls recorded come from
// the controller and not from the other objects a full start would create.
class SwitchController : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_switch_test", 640, 480));
    SWITCH_MAINID = -1;
    // Starting from false means that a true seen later was set by the controller, or by the test
    // itself.
    SWITCH_CAN_USE_INTERNET = false;
    QUERIED_SWITCH_ONLINE_STATE = false;
    MAX_PLAYERS = 1;
  }
  void TearDown() override {
    switch_layer_stand_in(std::nullopt);
    SWITCH_MAINID = -1;
    SWITCH_CAN_USE_INTERNET = true;
    QUERIED_SWITCH_ONLINE_STATE = false;
    MAX_PLAYERS = 1;
    engine_reset();
  }
  static o_switch_controller& create(SwitchStandIn s) {
    switch_layer_stand_in(std::move(s));
    const Value id = instance_create_depth(0, 0, 0, o_switch_controller_object());
    return *instance_get<o_switch_controller>(id);
  }
};

TEST_F(SwitchController, CreationSetsTheAppletUpAndAsksForAnAccountUntilOneIsChosen) {
  skirmada::testing::DebugCapture capture;
  // The two -1 entries are cancelled choices, so the controller asks three times and stops at
  // account 0, which is a valid account and must not be taken for no choice.
  o_switch_controller& c = create(SwitchStandIn{.account_choices = {-1, -1, 0}});
  // The complete list is compared, which pins the order too: the account is chosen before its save
  // data can be mounted, and whatever was mounted is unmounted first. No login follows, as account
  // 0 is not among the open ones.
  EXPECT_EQ(switch_layer_stand_in_get()->calls,
            (Strings{"controller_support_set_defaults",
                     "controller_support_set_singleplayer_only true",
                     "controller_support_set_player_max 1",
                     "controller_support_set_permit_joycon_dual true",
                     "controller_support_set_show_explain_text true",
                     "controller_support_set_explain_text Player 1 (Main)|1",
                     "controller_support_set_explain_text Player 2|2",
                     "controller_support_set_explain_text Player 3|3",
                     "controller_support_set_explain_text Player 4|4",
                     "controller_support_set_show_identification_colors true",
                     "theme_set 3",
                     "controller_set_supported_styles 31",
                     "joycon_set_holdtype 1",
                     "select_account true false false",
                     "select_account true false false",
                     "select_account true false false",
                     "save_data_unmount",
                     "save_data_mount 0",
                     "exit_signal_listen",
                     "network_check",
                     "is_user_open 0"}));
  EXPECT_EQ(SWITCH_MAINID, Value(0));
  EXPECT_EQ(c.switch_is_exiting, Value(false));
  EXPECT_EQ(echo_messages(capture), Strings{"Listening for switch exit signal"});
  // Account 0 is not open: no login, no internet, but the online state is known.
  EXPECT_EQ(SWITCH_CAN_USE_INTERNET, Value(false));
  EXPECT_EQ(QUERIED_SWITCH_ONLINE_STATE, Value(true));
}

TEST_F(SwitchController, TheOnlineStateFollowsTheNetworkTheOpenAccountAndItsLogin) {
  struct Case {
    const char* what;
    double chosen_before;
    bool network, open, login;
    Strings asked;  // select, is_user_open and login calls
    bool internet, queried;
  };
  // Account 3 is set beforehand, so no row expects a selection. Each step is reached only if the
  // one before succeeds: network, open account, login. Without a network nothing is asked and the
  // internet flag keeps its earlier value, as the last two rows show with false and true, while
  // the state stays unqueried.
  const Case cases[] = {
      {"chosen already", 3, true, true, true, {"is_user_open 3", "login_user 3"}, true, true},
      {"login refused", 3, true, true, false, {"is_user_open 3", "login_user 3"}, false, true},
      {"account closed", 3, true, false, true, {"is_user_open 3"}, false, true},
      {"no network", 3, false, true, true, {}, false, false},
      {"no network, internet known", 3, false, true, true, {}, true, false},
  };
  for (const Case& k : cases) {
    SWITCH_MAINID = k.chosen_before;
    // Only the last row starts with the flag at true; with false everywhere, a controller that
    // cleared it would look the same as one that left it alone.
    SWITCH_CAN_USE_INTERNET = std::string(k.what) == "no network, internet known";
    QUERIED_SWITCH_ONLINE_STATE = false;
    SwitchStandIn s{.network = k.network};
    s.login_succeeds = k.login;
    if (k.open) s.open_accounts = {k.chosen_before};
    create(s);
    // The calls are gathered by name and not by time, so this list shows which questions were
    // asked but not their order relative to each other.
    Strings asked = calls_named("select_account");
    for (const std::string& a : calls_named("is_user_open")) asked.push_back(a);
    for (const std::string& a : calls_named("login_user")) asked.push_back(a);
    EXPECT_EQ(asked, k.asked) << k.what;
    // The save data is mounted in every row, with or without a network or login.
    EXPECT_EQ(calls_named("save_data_mount"), Strings{"save_data_mount 3"}) << k.what;
    EXPECT_EQ(SWITCH_MAINID, Value(3)) << k.what;
    EXPECT_EQ(SWITCH_CAN_USE_INTERNET, Value(k.internet)) << k.what;
    EXPECT_EQ(QUERIED_SWITCH_ONLINE_STATE, Value(k.queried)) << k.what;
    // Removes this row's controller so that the next row does not run beside it.
    instance_destroy(o_switch_controller_object());
  }
}

TEST_F(SwitchController, TheAppletServesAsManyPlayersAsTheInputSystem) {
  // Must be set before the creation, which reads it to set up the applet; TearDown puts it back to
  // 1.
  MAX_PLAYERS = 2;
  create(SwitchStandIn{});
  EXPECT_EQ(calls_named("controller_support_set_singleplayer_only"),
            Strings{"controller_support_set_singleplayer_only false"});
  EXPECT_EQ(calls_named("controller_support_set_player_max"),
            Strings{"controller_support_set_player_max 2"});
  // The four explain texts are set whatever the player count is: two players here, one in the
  // creation test, four texts in both.
  EXPECT_EQ(calls_named("controller_support_set_explain_text").size(), 4u);
}

TEST_F(SwitchController, WithoutAnExitRequestTheStepDoesNothing) {
  o_switch_controller& c = create(SwitchStandIn{});
  // Clears what the creation recorded, and the capture starts after it too, so anything found
  // below would come from the five steps.
  switch_layer_stand_in_get()->calls.clear();
  skirmada::testing::DebugCapture capture;
  game_frames(5);
  EXPECT_TRUE(switch_layer_stand_in_get()->calls.empty());
  EXPECT_TRUE(capture.lines.empty());
  EXPECT_EQ(c.switch_is_exiting, Value(false));
}

// A Switch build from its real start-up: the service client's start creates the controller,
// which has the player choose account 0 after one cancelled choice; the exit request then saves
// everything and waits for the file manager before it commits and completes the exit.
TEST(SwitchStartUp, TheExitRequestSavesWaitsForTheWritesThenCommitsAndCompletes) {
  OffscreenPlatform platform;
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform, 480, 270, [] {
    skirmada::testing::started_screen_without_splash();
    platform_set_os_type(21);
    SwitchStandIn s{.account_choices = {-1, 0}};
    s.open_accounts = {0};
    switch_layer_stand_in(s);
  }));
  ASSERT_EQ(instance_number(o_switch_controller_object()), 1);
  EXPECT_EQ(SWITCH_MAINID, Value(0));
  // The choices are -1 and then 0, so the first is cancelled and the second ends the asking.
  EXPECT_EQ(calls_named("select_account").size(), 2u);
  // The controller mounts the chosen account's save data, and the user transition's account
  // set-up mounts it again in place of whatever was mounted.
  EXPECT_EQ(calls_named("save_data_mount"), (Strings{"save_data_mount 0", "save_data_mount 0"}));
  EXPECT_EQ(calls_named("login_user"), Strings{"login_user 0"});
  EXPECT_EQ(SWITCH_CAN_USE_INTERNET, Value(true));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
  game_frames(30);
  auto* c = instance_get<o_switch_controller>(instance_find(o_switch_controller_object(), 0));
  ASSERT_NE(c, nullptr);

  // Two writes under way when the system asks the game to close.
  async_manager_save_string("first", "Game/exit_first.txt");
  async_manager_save_string("second", "Game/exit_second.txt");
  // Makes sure that the writes are still pending; had they finished already, the waiting part of
  // the exit would not be exercised.
  ASSERT_TRUE(async_manager_has_save_operations());
  // The start-up's calls are cleared before the request is raised, so the final list holds nothing
  // but the exit's own.
  switch_layer_stand_in_get()->calls.clear();
  switch_layer_stand_in_get()->exit_requested = true;
  Strings lines;
  {
    skirmada::testing::DebugCapture capture;
    game_frame();
    EXPECT_EQ(c->switch_is_exiting, Value(true));
    EXPECT_TRUE(switch_layer_stand_in_get()->calls.empty());  // this step only starts saving
    // Runs until the exit is first completed; the limit of 600 frames turns an exit that never
    // completes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 600 && calls_named("exit_signal_complete").empty(); ++i) game_frame();
    // Two further steps show that the controller repeats the commit and the completion while the
    // game is still running.
    game_frames(2);
    for (const std::string& m : echo_messages(capture)) {
      // Other parts of the running game may log as well, so only the exit's own lines are kept.
      if (m.rfind("Game ", 0) == 0 || m == "Still saving" ||
          m == "Saving completed, shutting down") {
        lines.push_back(m);
      }
    }
  }
  // Guards the indexing of the first line below.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Game exit signal detected");
  size_t i = 1;
  int still = 0;
  while (i + 1 < lines.size() && lines[i + 1] == "Still saving") {
    EXPECT_EQ(lines[i], "Game is exiting");
    i += 2;
    ++still;
  }
  EXPECT_GE(still, 1);  // the two writes were waited for
  // Then on each step: the commit, its line and the exit's completion.
  const Strings done(lines.begin() + static_cast<long>(i), lines.end());
  // Three pairs: one from the step that ended the frame loop and two from the extra frames.
  EXPECT_EQ(done, (Strings{"Game is exiting", "Saving completed, shutting down", "Game is exiting",
                           "Saving completed, shutting down", "Game is exiting",
                           "Saving completed, shutting down"}));
  // The commit comes before the completion each time, since the completion hands the exit back to
  // the system and the saved data must be committed by then.
  EXPECT_EQ(switch_layer_stand_in_get()->calls,
            (Strings{"save_data_commit", "exit_signal_complete", "save_data_commit",
                     "exit_signal_complete", "save_data_commit", "exit_signal_complete"}));
  // Both files being there shows that the exit waited for the writes already under way and did not
  // drop them.
  EXPECT_TRUE(file_exists("Game/exit_first.txt"));
  EXPECT_TRUE(file_exists("Game/exit_second.txt"));
  switch_layer_stand_in(std::nullopt);
  // This test has no fixture to restore the globals, so the system type is cleared by hand.
  platform_set_os_type(undefined);
  skirmada::testing::started_screen_close();
}

}  // namespace

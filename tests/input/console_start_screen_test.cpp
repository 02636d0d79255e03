// The console start screen: an Xbox build's real start-up stops on it until a pad is pressed,
// then asks for the main account on every step; the title and prompt pop in over a second after
// a half-second delay. Any other build passes straight on to the user transition.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/o_xbox_gamepad_init.h"
#include "src/platform/device_users.h"
#include "src/platform/o_xbox_controller.h"
#include "src/platform/platform_checks.h"
#include "src/platform/xbox_layer.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/init_qlory.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

class ConsoleStartScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    t::started_screen_close();
    platform_set_os_type(Value());
    xbox_layer_stand_in(std::nullopt);
  }
  // The real start-up on the operating system given; false when the start screen's room is not
  // reached.
  bool start(const Value& os) {
    t::fresh_launch();
    platform_set_os_type(os);
    xbox_layer_stand_in(XboxStandIn{});
    if (!platform_.open(1280, 720)) return false;
    game_set_platform(&platform_);
    game_start();
    t::exact_screen(1280, 720);
    return game_run_until([] { return room() == room_get_index("rm_xbox_gamepad_init"); }, 20);
  }
  // How many account pickers were opened.
  static int pickers_opened() {
    int n = 0;
    for (const std::string& c : xbox_layer_stand_in_get()->calls) {
      n += c.rfind("show_account_picker ", 0) == 0;
    }
    return n;
  }
  static o_xbox_gamepad_init* screen() {
    return instance_get<o_xbox_gamepad_init>(instance_find(o_xbox_gamepad_init_object(), 0));
  }
  OffscreenPlatform platform_;
};

TEST_F(ConsoleStartScreen, AnXboxBuildWaitsForAPadPressAndThenAsksForTheMainAccount) {
  ASSERT_TRUE(start(15));
  ASSERT_NE(screen(), nullptr);
  game_frame();
  EXPECT_EQ(screen()->drawn_pop, 0);  // nothing pops in during the first half second
  const double pad = input_inject_gamepad_connect("Xbox Wireless Controller");
  game_frames(120);
  EXPECT_EQ(room(), room_get_index("rm_xbox_gamepad_init"));
  EXPECT_EQ(pickers_opened(), 0);     // no press, no request
  EXPECT_EQ(screen()->drawn_pop, 1);  // settled once the timer passed 1
  EXPECT_TRUE(t::started_screen_save("skirmada_console_start", "console_start_screen.png"));

  t::DebugCapture capture;
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  EXPECT_EQ(ds_list_find_value(ACTIVE_GAMEPADS, 0), Value(pad));
  EXPECT_EQ(pickers_opened(), 1);
  input_inject_gamepad_button(pad, gp_face1, false);
  game_frames(3);
  // While the request runs, further asks are only logged; the screen stays.
  EXPECT_EQ(pickers_opened(), 1);
  int busy = 0;
  for (const std::string& l : capture.lines) {
    busy += l.find("Game is checking identity currently.") != std::string::npos;
  }
  EXPECT_GE(busy, 3);
  EXPECT_EQ(room(), room_get_index("rm_xbox_gamepad_init"));
}

// The controller's lines as the start screen asks for the main account: none before a press,
// the state change carrying the screen's reason in the step of the press, then one busy line a
// step while the picker is open, and none once the answer has established the identity. With
// echo off the same asks write nothing.
TEST_F(ConsoleStartScreen, EachStepsAskWhileThePickerIsOpenIsLoggedAsBusy) {
  const std::string asked =
      "Changed xbox controller state: Checking Identity -- Message:Waiting for user input to "
      "establish main account";
  const std::string busy = "Game is checking identity currently.";
  const std::string established =
      "Changed xbox controller state: Identity Established -- Message:Handling identity change.";
  for (const bool echo_on : {true, false}) {
    SCOPED_TRACE(echo_on);
    ASSERT_TRUE(start(15));
    const Value controller = instance_find(o_xbox_controller_object(), 0);
    ASSERT_TRUE(instance_exists(controller));
    t::DebugCapture capture(echo_on);
    // The controller's lines among the captured ones, each without echo's closing blank.
    const auto lines = [&capture] {
      std::vector<std::string> out;
      for (const std::string& m : t::echo_messages(capture.lines)) {
        if (m.starts_with("Changed xbox controller state") || m.starts_with("Game is checking")) {
          out.push_back(m);
        }
      }
      return out;
    };
    const double pad = input_inject_gamepad_connect("Xbox Wireless Controller");
    game_frames(30);
    EXPECT_EQ(lines(), std::vector<std::string>{});  // no press, no ask
    input_inject_gamepad_button(pad, gp_face1, true);
    game_frame();
    std::vector<std::string> expected;
    if (echo_on) expected.push_back(asked);
    EXPECT_EQ(lines(), expected);
    input_inject_gamepad_button(pad, gp_face1, false);
    game_frames(4);
    if (echo_on) expected.insert(expected.end(), 4, busy);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(pickers_opened(), 1);
    // The player picks account 4242: the identity is established and the asks stop.
    xbox_layer_stand_in_get()->signed_in = {"4242"};
    xbox_layer_stand_in_get()->pad_users = {{pad, Value(4242)}};
    async_post(controller, AsyncKind::Dialog,
               struct_create({{"id", 1}, {"user", 4242}, {"pad_index", pad}}));
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_user_transition"); }, 5));
    game_frames(5);
    const std::vector<std::string> after = lines();
    const auto at = std::find(after.begin(), after.end(), established);
    if (echo_on) {
      ASSERT_NE(at, after.end());
      EXPECT_EQ(std::count(at, after.end(), busy), 0);
      EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + expected.size()), expected);
    } else {
      EXPECT_EQ(after, std::vector<std::string>{});
    }
    t::started_screen_close();
  }
}

// The picker's answer makes the chosen user the main user and hands over to the user
// transition, which sets the console account up once the identity is known; the controller then
// keeps watching the main pad.
TEST_F(ConsoleStartScreen, ThePickersAnswerMakesTheMainUserAndTheUserTransitionTakesIt) {
  ASSERT_TRUE(start(15));
  const Value controller = instance_find(o_xbox_controller_object(), 0);
  ASSERT_TRUE(instance_exists(controller));
  const double pad = input_inject_gamepad_connect("Xbox Wireless Controller");
  game_frames(5);
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  auto* c = instance_get<o_xbox_controller>(controller);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, Value(0));
  EXPECT_EQ(c->identity_query_id, Value(1));
  EXPECT_EQ(xbox_layer_stand_in_get()->calls,
            std::vector<std::string>{"show_account_picker " + string(Value(pad)) + " 0"});
  EXPECT_TRUE(xbox_is_checking_identity());
  // The player picks account 4242 with that pad.
  xbox_layer_stand_in_get()->signed_in = {"4242"};
  xbox_layer_stand_in_get()->pad_users = {{pad, Value(4242)}};
  async_post(controller, AsyncKind::Dialog,
             struct_create({{"id", 1}, {"user", 4242}, {"pad_index", pad}}));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_user_transition"); }, 5));
  EXPECT_EQ(XBOX_MAIN_ID, Value(4242));
  EXPECT_EQ(XBOX_MAIN_PAD, Value(pad));
  EXPECT_EQ(DEVICE_TARGET_USER, Value(4242));
  EXPECT_EQ(c->state, Value(1));
  ASSERT_TRUE(game_run_until([] { return DEVICE_CURRENT_USER == Value(4242); }, 600));
  game_frames(10);
  EXPECT_EQ(pickers_opened(), 1);  // the main user holds the main pad: no new picker
  // The player signs out on the pad: the next step asks for the account again.
  xbox_layer_stand_in_get()->pad_users.clear();
  game_frame();
  EXPECT_EQ(pickers_opened(), 2);
  EXPECT_TRUE(xbox_is_checking_identity());
}

// With two pads on, the account is asked for the pad whose press seated the first player, not
// for the lowest connected one; a picker closed without an account comes back on that same pad.
TEST_F(ConsoleStartScreen, ThePickerIsForThePadThatWasPressed) {
  ASSERT_TRUE(start(15));
  const Value controller = instance_find(o_xbox_controller_object(), 0);
  ASSERT_TRUE(instance_exists(controller));
  const double idle = input_inject_gamepad_connect("Xbox Wireless Controller");
  const double pressed = input_inject_gamepad_connect("Xbox Wireless Controller");
  ASSERT_LT(idle, pressed);
  game_frames(30);
  input_inject_gamepad_button(pressed, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pressed, gp_face1, false);
  game_frames(2);
  EXPECT_EQ(ds_list_find_value(ACTIVE_GAMEPADS, 0), Value(pressed));
  const std::string on_pressed = "show_account_picker " + string(Value(pressed)) + " 0";
  EXPECT_EQ(xbox_layer_stand_in_get()->calls, std::vector<std::string>{on_pressed});
  // The player closes the picker without choosing: it opens again at once, on the same pad.
  async_post(controller, AsyncKind::Dialog, struct_create({{"id", 1}, {"user", 0}}));
  game_frames(2);
  EXPECT_EQ(xbox_layer_stand_in_get()->calls, (std::vector<std::string>{on_pressed, on_pressed}));
  EXPECT_TRUE(xbox_is_checking_identity());
  EXPECT_EQ(room(), room_get_index("rm_xbox_gamepad_init"));
}

TEST_F(ConsoleStartScreen, OtherBuildsPassStraightOnToTheUserTransition) {
  EXPECT_FALSE(start(Value()));  // the real system
  EXPECT_EQ(room(), room_get_index("rm_user_transition"));
  // Placed in a room of its own, the screen leaves at its first step.
  room_goto(room_get_index("rm_xbox_gamepad_init"));
  game_frame();
  ASSERT_EQ(room(), room_get_index("rm_xbox_gamepad_init"));
  ASSERT_NE(screen(), nullptr);
  game_frame();
  EXPECT_EQ(room(), room_get_index("rm_user_transition"));
  EXPECT_EQ(pickers_opened(), 0);
}

}  // namespace

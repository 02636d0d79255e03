// The persistent controller's housekeeping over frames.

#include "src/startup/o_persistent_controller.h"

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/dialog.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/input/actions/cursor.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Reads PREVIOUS_ROOM in its create event.
class o_previous_room_probe : public Instance {
 public:
  Value seen;
  void on_create() override { seen = PREVIOUS_ROOM; }
};

// The real start-up, then the controller it leaves behind, from the user-transition room.
class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    object_register<o_previous_room_probe>(
        "o_previous_room_probe", {.internal = {ENGINE_INTERNAL(o_previous_room_probe, seen)}});
    probe_room = room_register(
        {.name = "rm_probe", .instances = {{.object = object_of<o_previous_room_probe>()}}});
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    ASSERT_EQ(instance_number(o_persistent_controller_object()), 1);
    MINUTES_PLAYED = 0;
    IDLE_TIMER = 0;
    DEVELOPER_MODE = false;
    AUTO_SCREENSHOTTING = false;
    SCREEN_MODE = Value::int64(1);
    RESOLUTION_FORCE_WIDTH = 0;
    RESOLUTION_FORCE_HEIGHT = 0;
  }
  void TearDown() override { engine_reset(); }
  // Changes to the room and runs the frame that enters it.
  static void enter(const Value& r) {
    room_goto(r);
    game_frame();
  }
  Value probe_room;
};

TEST_F(Controller, MinutesCountOnlyInTheRanchAndBattleRoomsAndWhileNotIdle) {
  // The user-transition room: idle time but no minutes.
  game_frames(60);
  EXPECT_NEAR(IDLE_TIMER.number(), 1, 1e-6);
  EXPECT_EQ(MINUTES_PLAYED, Value(0));
  enter(room_ranch());
  IDLE_TIMER = 0;
  MINUTES_PLAYED = 0;
  game_frames(60);
  EXPECT_NEAR(MINUTES_PLAYED.number(), 1.0 / 60, 1e-6);
  // 30 seconds without a press stop the count.
  IDLE_TIMER = 30;
  const Value before = MINUTES_PLAYED;
  game_frames(60);
  EXPECT_EQ(MINUTES_PLAYED, before);
  // A press of the UI cursor resets the idle time and the minutes count in the step that sees
  // it: the drawn cursor the ranch makes turns the mouse into player 0's game cursor in its
  // begin step, the driver presses the UI cursor in its draw-GUI event, the step of the next
  // frame reads it.
  ASSERT_EQ(instance_number(o_ql_cursor_object()), 1);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  EXPECT_EQ(MINUTES_PLAYED, before);
  game_frame();
  EXPECT_EQ(IDLE_TIMER, Value(0));
  EXPECT_GT(MINUTES_PLAYED, before);
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  enter(room_battle());
  IDLE_TIMER = 0;
  const Value in_battle = MINUTES_PLAYED;
  game_frames(6);
  EXPECT_GT(MINUTES_PLAYED, in_battle);
}

TEST_F(Controller, TheTimeBaseAdvancesInTheBeginStep) {
  const Value passed = GAME_SECONDS_PASSED;
  game_frames(3);
  EXPECT_NEAR((GAME_SECONDS_PASSED - passed).number(), 3.0 / 60, 1e-9);
  EXPECT_NEAR(SECONDS_SINCE_UPDATE.number(), 1.0 / 60, 1e-9);
}

TEST_F(Controller, F9StartsTheScreenshotsInDeveloperModeOnly) {
  int prompts = 0;
  dialog_set_answer_hook([&prompts](const DialogRequest&) {
    ++prompts;
    return DialogAnswer{true, "shot"};
  });
  input_inject_key_down(120);
  game_frame();
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
  input_inject_key_up(120);
  game_frame();
  DEVELOPER_MODE = true;
  input_inject_key_down(120);
  // The room start of a room change refreshes the developer mode, so stay in the room.
  game_frame();
  dialog_set_answer_hook({});
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(true));
  EXPECT_EQ(instance_number(o_auto_screenshotter_object()), 1);
}

TEST_F(Controller, AWindowResizedByHandBecomesTheForcedResolutionOnce) {
  SCREEN_MODE = Value::int64(2);
  window_set_size(1600, 900);
  game_frame();
  EXPECT_EQ(RESOLUTION_FORCE_WIDTH, Value(1600));
  EXPECT_EQ(RESOLUTION_FORCE_HEIGHT, Value(900));
  SCREEN_MODE = Value::int64(1);
  game_frame();
  EXPECT_EQ(RESOLUTION_FORCE_WIDTH, Value(0));
  EXPECT_EQ(RESOLUTION_FORCE_HEIGHT, Value(0));
  // While the automatic screenshots run the window is not followed.
  SCREEN_MODE = Value::int64(2);
  AUTO_SCREENSHOTTING = true;
  window_set_size(1200, 700);
  game_frame();
  EXPECT_EQ(RESOLUTION_FORCE_WIDTH, Value(0));
}

TEST_F(Controller, AChangedDeviceConfigurationRereadsTheWindowFiveFramesLater) {
  auto* c =
      instance_get<o_persistent_controller>(instance_find(o_persistent_controller_object(), 0));
  ASSERT_NE(c, nullptr);
  const double width = c->window_width;
  window_set_size(1500, 800);
  // Other social events, and ones without a type, leave the window alone.
  async_post(Value(all), AsyncKind::Social, struct_create({{"type", "achievement_unlocked"}}));
  async_post(Value(all), AsyncKind::Social, struct_create({{"id", 3}}));
  game_frames(10);
  EXPECT_EQ(c->window_width, width);
  async_post(Value(all), AsyncKind::Social,
             struct_create({{"type", "android_configuration_changed"}}));
  game_frames(3);
  EXPECT_EQ(c->window_width, width);
  game_frames(4);
  EXPECT_EQ(c->window_width, 1500);
  EXPECT_EQ(c->window_height, 800);
}

TEST_F(Controller, TheRoomLeftIsRecordedBeforeTheNewRoomsInstancesAreCreated) {
  enter(probe_room);
  const auto* probe =
      instance_get<o_previous_room_probe>(instance_find(object_of<o_previous_room_probe>(), 0));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seen, room_user_transition());
  EXPECT_EQ(PREVIOUS_ROOM, room_user_transition());
  enter(room_ranch());
  EXPECT_EQ(PREVIOUS_ROOM, probe_room);
}

}  // namespace

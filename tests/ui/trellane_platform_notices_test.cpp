// What reaches the framework from outside it: the driver's asynchronous notices (video end,
// the Android and deskhook input switches, the pointer moved to a touch release, Steam's text
// input closed, the on-screen keyboard's status), the on-screen keyboard and IME switch as text
// entry uses them, and on-screen virtual inputs pressed through player 0's cursor from the real
// start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_virtual_inputs.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

class PlatformNotices : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    room = room_register("rm_ui_notices", 1280, 720);
    trellaneframes_init();
    game_start(room);
    game_frame();  // the first pass settles the input mode (and dismisses any keyboard)
    tl_parse(def({{"id", "watch"}}));
    tl_callback_register("watch", "tl_virtual_keyboard_change", "watch_cb",
                         fn([this](const Value&, Args) {
                           log.push_back(tl_virtual_keyboard_showing() ? "shown" : "hidden");
                           return Value();
                         }));
  }
  void TearDown() override {
    set_debug_message_sink({});
    echo_disable();
    TrellaneTest::TearDown();
  }
  o_trellaneframes& driver() {
    return *instance_get<o_trellaneframes>(instance_find(o_trellaneframes_object(), 0));
  }
  void post(AsyncKind kind, Fields fields) {
    async_post(driver().id, kind, def(fields));
    game_frame();
  }
  Value room;
  Log log;
};

TEST_F(PlatformNotices, SocialReportsSetTheIntendedModeAndMoveThePointer) {
  std::vector<std::string> echoes;
  echo_enable();
  set_debug_message_sink([&echoes](const std::string& line) { echoes.push_back(line); });
  struct Case {
    const char* what;
    Fields fields;
    double mode;            // the intended mode after it
    double from = 0;        // the intended mode before it
    const char* said = "";  // the switch it echoes, "" for none
  } cases[] = {
      {"Android touch",
       {{"type", "android_input_detected"}, {"input_type", "touch"}},
       2,
       0,
       "Switching to touch input"},
      {"Android mouse",
       {{"type", "android_input_detected"}, {"input_type", "mouse"}},
       0,
       2,
       "Switching to mouse input"},
      {"Android gamepad: nothing",
       {{"type", "android_input_detected"}, {"input_type", "gamepad"}},
       0},
      {"Android without a kind: nothing", {{"type", "android_input_detected"}}, 0},
      {"deskhook hides the mouse", {{"event_type", "windows_should_hide_mouse_sprite"}}, 2},
      {"neither key: nothing", {{"input_type", "touch"}}, 0},
      {"an unknown type: nothing", {{"type", "elsewhere"}}, 0},
  };
  for (const Case& c : cases) {
    driver().trellane_intended_input_mode = c.from;
    echoes.clear();
    post(AsyncKind::Social, c.fields);
    EXPECT_EQ(driver().trellane_intended_input_mode, Value(c.mode)) << c.what;
    // A mode the report stores is a 64-bit integer.
    if (c.mode != c.from) {
      EXPECT_TRUE(driver().trellane_intended_input_mode.is_int64()) << c.what;
    }
    std::vector<std::string> said;
    for (const std::string& e : echoes) {
      if (e.find("Switching to") != std::string::npos) said.push_back(echo_message(e));
    }
    EXPECT_EQ(said, *c.said ? std::vector<std::string>{std::string(c.said) + " "}
                            : std::vector<std::string>())
        << c.what;
  }
  echoes.clear();
  // Both keys in one map: the type first, then the event type (the last report wins).
  driver().trellane_intended_input_mode = 0;
  post(AsyncKind::Social, {{"type", "android_input_detected"},
                           {"input_type", "touch"},
                           {"event_type", "windows_should_show_mouse_sprite"}});
  EXPECT_EQ(driver().trellane_intended_input_mode, Value(0));
  EXPECT_TRUE(driver().trellane_intended_input_mode.is_int64());
  int switches = 0;
  for (const std::string& e : echoes)
    switches += e.find("Switching to touch input") != std::string::npos;
  EXPECT_EQ(switches, 1);
  // A touch release moves the pointer there, but only with both coordinates as numbers.
  post(AsyncKind::Social,
       {{"event_type", "windows_touch_release_coordinate"}, {"x", 300}, {"y", 200}});
  EXPECT_EQ(window_mouse_get_x(), 300);
  EXPECT_EQ(window_mouse_get_y(), 200);
  post(AsyncKind::Social, {{"event_type", "windows_touch_release_coordinate"}, {"x", 10}});
  post(AsyncKind::Social,
       {{"event_type", "windows_touch_release_coordinate"}, {"x", "10"}, {"y", 5}});
  EXPECT_EQ(window_mouse_get_x(), 300);
  // Under Wine deskhook changes nothing; the Android report still does.
  driver().is_running_on_real_windows = false;
  post(AsyncKind::Social, {{"event_type", "windows_should_hide_mouse_sprite"}});
  EXPECT_EQ(driver().trellane_intended_input_mode, Value(0));
  post(AsyncKind::Social, {{"type", "android_input_detected"}, {"input_type", "touch"}});
  EXPECT_EQ(driver().trellane_intended_input_mode, Value(2));
  post(AsyncKind::Social, {{"type", "android_input_detected"}, {"input_type", "mouse"}});
  EXPECT_EQ(driver().trellane_intended_input_mode, Value(0));
}

TEST_F(PlatformNotices, AVideoEndDestroysEveryVideoFrameAndClosesTheVideo) {
  tl_parse(def({{"id", "player"},
                {"tags", arr({"tl_video_player"})},
                {"cells", arr({def({{"id", "inner"}, {"tags", arr({"tl_video_player"})}})})}}));
  tl_parse(def({{"id", "hidden_player"}, {"tags", arr({"tl_video_player"})}}));
  tl_set_active("hidden_player", false);
  tl_parse(def({{"id", "other"}}));
  reg().video_path = "intro.mp4";
  post(AsyncKind::Social, {{"type", "video_end"}});
  EXPECT_FALSE(tl_exists("player"));
  EXPECT_FALSE(tl_exists("inner"));
  EXPECT_FALSE(tl_exists("hidden_player"));
  EXPECT_TRUE(tl_exists("other"));
  EXPECT_TRUE(reg().video_path.is_undefined());
  // Again, with nothing to destroy and no video open.
  post(AsyncKind::Social, {{"type", "video_end"}});
  EXPECT_TRUE(tl_exists("other"));
}

TEST_F(PlatformNotices, TheKeyboardStatusAndSteamsDismissalReachTheKeyboardState) {
  const struct {
    const char* status;
    bool showing;
  } statuses[] = {{"visible", true}, {"visible", true},   {"showing", true}, {"hiding", false},
                  {"hidden", false}, {"sideways", false}, {"showing", true}};
  for (const auto& s : statuses) {
    post(AsyncKind::System,
         {{"event_type", "virtual keyboard status"}, {"keyboard_status", s.status}});
    EXPECT_EQ(tl_virtual_keyboard_showing(), s.showing) << s.status;
  }
  EXPECT_EQ(log, (Log{"shown", "hidden", "shown"}));
  post(AsyncKind::System, {{"event_type", "something else"}, {"keyboard_status", "hidden"}});
  post(AsyncKind::System, {{"event_type", "virtual keyboard status"}});
  EXPECT_TRUE(tl_virtual_keyboard_showing());
  post(AsyncKind::Steam, {{"event_type", "overlay_activated"}});
  EXPECT_TRUE(tl_virtual_keyboard_showing());
  reg().ime_enabled = true;
  post(AsyncKind::Steam, {{"event_type", "floating_gamepad_text_input_dismissed"}});
  EXPECT_FALSE(tl_virtual_keyboard_showing());
  EXPECT_FALSE(tl_ime_is_enabled());
  EXPECT_EQ(log, (Log{"shown", "hidden", "shown", "hidden"}));
}

TEST_F(PlatformNotices, OnADesktopTextEntryOnlySwitchesTheImeAndTheHeightFollowsTheGui) {
  // No keyboard can be summoned here: show answers false but the IME is wanted.
  EXPECT_FALSE(tl_virtual_keyboard_can_summon());
  EXPECT_FALSE(tl_virtual_keyboard_show(3));
  EXPECT_TRUE(tl_ime_is_enabled());
  EXPECT_FALSE(tl_virtual_keyboard_showing());
  EXPECT_EQ(tl_virtual_keyboard_get_height(), 0);
  EXPECT_FALSE(tl_virtual_keyboard_dismiss());
  EXPECT_FALSE(tl_ime_is_enabled());
  EXPECT_TRUE(log.empty());
  // A keyboard that the system reports: the state changes once, and under Steam it covers 0.4
  // of the GUI's height.
  tl_virtual_keyboard_set_state(true);
  tl_virtual_keyboard_set_state(true);
  EXPECT_EQ(log, (Log{"shown"}));
  GUIHEIGHT = 1080;
  EXPECT_EQ(tl_virtual_keyboard_get_height(), 432);
  EXPECT_FALSE(tl_virtual_keyboard_show());  // one shows already
  EXPECT_TRUE(tl_virtual_keyboard_dismiss());
  EXPECT_EQ(log, (Log{"shown", "hidden"}));
}

// --- Virtual inputs, from the real start-up -----------------------------------------------------

class VirtualInputScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
  }
  void TearDown() override { started_screen_close(); }
  // A button for the action at x.
  void button(const char* id, double x, const char* action) {
    tl_parse(def({{"id", id},
                  {"size", pair(120, 120)},
                  {"position", pair(x, 360)},
                  {"interactive", true},
                  {"virtual_input_action", action},
                  {"renderers", arr({def({{"color", 0x4060A0}})})}}));
  }
  double state() { return num(tl_virtual_input_get_state("back")); }
  OffscreenPlatform platform_;
};

TEST_F(VirtualInputScreen, AHeldFrameRunsItsActionsPressCycle) {
  ASSERT_TRUE(input_is_active("back"));
  button("pad_back", 400, "back");
  button("pad_back_too", 800, "back");
  input_inject_mouse_move_gui(0, 400, 360);
  game_frames(2);
  EXPECT_EQ(state(), 0);
  std::vector<double> states;
  std::vector<int> pressed;
  input_inject_mouse_button_down(0, mb_left);
  for (int f = 0; f < 3; ++f) {
    game_frame();
    states.push_back(state());
    pressed.push_back(input_pressed("back", false) ? 1 : 0);
  }
  input_inject_mouse_button_up(0, mb_left);
  for (int f = 0; f < 2; ++f) {
    game_frame();
    states.push_back(state());
    pressed.push_back(input_pressed("back", false) ? 1 : 0);
  }
  EXPECT_EQ(states, (std::vector<double>{1, 2, 2, 3, 0}));
  // The poller reads the state in the next frame's begin step: pressed one frame late, once.
  EXPECT_EQ(pressed, (std::vector<int>{0, 1, 0, 0, 0}));
  EXPECT_EQ(array_length(TRELLANEFRAMES->virtual_inputs_active), 0);

  // Two frames on one action share one record; it ends at once, without a release, when its
  // frames are gone.
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  tl_virtual_input_begin("pad_back_too", 2);  // joins: the record keeps its cursor and state
  const Value record = struct_get(TRELLANEFRAMES->virtual_inputs, "back");
  ASSERT_TRUE(record.is_struct_value());
  EXPECT_EQ(record["touch_id"], Value(0));
  EXPECT_EQ(array_length(record["trellaneframes"]), 2);
  game_frame();
  EXPECT_EQ(state(), 2);
  tl_set_active("pad_back", false);
  tl_destroy("pad_back_too");
  game_frame();
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(struct_names_count(TRELLANEFRAMES->virtual_inputs), 0);
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  // A frame naming no action, or no frame, begins nothing.
  tl_virtual_input_begin("nothing_here");
  tl_parse(def({{"id", "plain"}}));
  tl_virtual_input_begin("plain");
  EXPECT_EQ(array_length(TRELLANEFRAMES->virtual_inputs_active), 0);
}

TEST_F(VirtualInputScreen, ABeginWithoutAHeldCursorEndsWithoutAPress) {
  button("pad_back", 400, "back");
  game_frame();
  tl_virtual_input_begin("pad_back");
  EXPECT_EQ(state(), 0);
  game_frame();
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(array_length(TRELLANEFRAMES->virtual_inputs_active), 0);
}

}  // namespace

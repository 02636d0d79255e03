// A screen of buttons after the program's real start-up, headless, drawn offscreen, pressed by
// injected mouse and keyboard events as a player would: a plain button with a sound and an
// action, a repeating hold button that speeds up, an unusable button with a fail action, and a
// button that the "back" action presses. The picture taken during the hold is saved as a PNG.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Engine colours (blue in the high byte).
constexpr double kScreen = 0x202020, kButton = 0x00A0FF;

using Log = std::vector<std::string>;

class ButtonScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
    random_set_seed(5);
  }
  void TearDown() override { started_screen_close(); }
  Value logs(const std::string& word, bool timed = false) {
    return fn([this, word, timed](const Value&, Args) {
      log.push_back(word);
      if (timed) times.push_back(num(TRELLANEFRAMES->total_seconds));
      return Value();
    });
  }
  Value button_def(const char* id, Fields settings) {
    Value format = def({{"type", "button"}});
    for (const auto& [k, v] : settings) format.set(k, v);
    return def({{"id", id},
                {"size", pair(300, 80)},
                {"renderers", def({{"color", kButton}})},
                {"format", format}});
  }
  // The screen: a column of the four buttons in the middle of the GUI.
  Value screen() {
    const Value click_sound = fn([this](const Value&, Args) {
      log.push_back("plain sound");
      return Value("sfx_ui_click");
    });
    return def(
        {{"id", "buttons"},
         {"size", pair(400, 440)},
         {"position", pair(num(display_get_gui_width()) / 2, num(display_get_gui_height()) / 2)},
         {"padding", 20},
         {"cells_type", "column"},
         {"cells_gap", 20},
         {"renderers", def({{"color", kScreen}})},
         {"cells",
          arr({button_def("plain", {{"sound", click_sound}, {"action", logs("plain", true)}}),
               button_def("repeat", {{"repeating", true},
                                     {"hold_seconds", 0.5},
                                     {"hold_change_seconds", -0.1},
                                     {"hold_min_seconds", 0.1},
                                     {"action", logs("repeat", true)}}),
               button_def("unusable",
                          {{"usable", fn([](const Value&, Args) { return Value(false); })},
                           {"action", logs("unusable action")},
                           {"fail_action", logs("unusable fail")}}),
               button_def("back", {{"input_action", "back"}, {"action", logs("back")}})})}});
  }
  const TrellaneBox& edge(const char* id) { return box(tl_frame(id)->edge); }
  // Player 0's mouse over the frame's centre, pressed or let go, in the next frame.
  void mouse_to(const char* id) {
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
  }
  void press() { input_inject_mouse_button_down(0, mb_left); }
  void release() { input_inject_mouse_button_up(0, mb_left); }
  static bool save(const std::string& name) {
    return started_screen_save("skirmada_ui_button_screen", name);
  }
  OffscreenPlatform platform_;
  Log log;
  std::vector<double> times;
};

TEST_F(ButtonScreen, PlayerZeroPressesHoldsFailsAndGoesBack) {
  tl_parse(screen());
  mouse_to("plain");
  game_frames(3);
  ASSERT_TRUE(sonavel_sound_exists("sfx_ui_click"));
  // The plain button sounds once at the press and acts 0.1 s later.
  press();
  game_frame();
  const double pressed = num(TRELLANEFRAMES->total_seconds);
  EXPECT_EQ(log, Log({"plain sound"}));
  EXPECT_NEAR(num(_sonavel_sound_find("sfx_ui_click")->time_last_played), pressed, 0.02);
  release();
  game_frames(10);
  EXPECT_EQ(log, Log({"plain sound", "plain"}));
  ASSERT_EQ(times.size(), 1u);
  EXPECT_GE(times[0] - pressed, 0.1 - 1e-9);
  EXPECT_LT(times[0] - pressed, 0.1 + 1.5 / 60);

  // The repeating hold button held for 1.45 s acts four times, drawn shrunk while held.
  log.clear();
  times.clear();
  mouse_to("repeat");
  game_frame();
  press();
  game_frame();
  const double hold_start = num(TRELLANEFRAMES->total_seconds);
  game_frames(30);
  EXPECT_EQ(tl_frame("repeat")->properties["button_holding"], Value(true));
  const TrellaneBox& held_box = edge("repeat");
  const TrellaneBox& drawn = box(struct_cast<TrellaneVisual>(tl_frame("repeat")->visual)->edge);
  EXPECT_LT(num(drawn.width), num(held_box.width) - 10);
  EXPECT_EQ(gui_pixel(num(held_box.left) + 3, num(held_box.ycenter)), backbuffer_rgb(kScreen));
  EXPECT_EQ(gui_pixel(num(held_box.xcenter), num(held_box.ycenter)), backbuffer_rgb(kButton));
  EXPECT_EQ(gui_pixel(num(edge("plain").left) + 3, num(edge("plain").ycenter)),
            backbuffer_rgb(kButton));
  EXPECT_TRUE(save("trellane_button_screen_hold.png"));
  game_frames(87 - 31);  // 87 frames of 1/60 s held: 1.45 s
  release();
  game_frames(20);
  EXPECT_EQ(log, Log({"repeat", "repeat", "repeat", "repeat"}));
  ASSERT_EQ(times.size(), 4u);
  const double expected[] = {0.5, 0.9, 1.2, 1.4};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(times[i] - hold_start, expected[i], 1.5 / 60) << i;
  EXPECT_EQ(gui_pixel(num(held_box.left) + 3, num(held_box.ycenter)),
            backbuffer_rgb(kButton));  // sprung back

  // The unusable button fails.
  log.clear();
  mouse_to("unusable");
  game_frame();
  press();
  game_frame();
  release();
  game_frames(10);
  EXPECT_EQ(log, Log({"unusable fail"}));
  EXPECT_EQ(tl_button_is_usable("unusable"), Value(false));

  // A press of "back", as the driver emits it, clicks its button.
  log.clear();
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frames(10);
  EXPECT_EQ(log, Log({"back"}));
  EXPECT_TRUE(struct_cast<TrellaneButtonProperties>(tl_frame("back")->properties)
                  ->button_cursor.is_undefined());
  EXPECT_EQ(tl_frame("back")->properties["button_input_struct"]["input_action"], Value("back"));
}

}  // namespace

// The object-based confirmation window after the program's real start-up, headless: what its
// spawner builds, the band and the row of buttons it draws, a press that closes it and runs the
// callback, and the interface items and buttons it silences while it is open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/resolution.h"
#include "src/text/ql_fonts.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/o_interface_item.h"
#include "src/ui_kit/button_confirmation.h"
#include "src/ui_kit/o_confirmation_window.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kWhite = 16777215, kGrey = 8421504;

class ConfirmationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    const Value settings = room_get_index("rm_settings");
    room_goto(settings);
    ASSERT_TRUE(game_run_until([settings] { return room() == settings; }, 5));
    game_frames(30);
  }
  void TearDown() override {
    instance_destroy(o_confirmation_window_object());
    started_screen_close();
  }
  static o_confirmation_window* window() {
    o_confirmation_window* out = nullptr;
    with<o_confirmation_window>(o_confirmation_window_object(),
                                [&out](o_confirmation_window& w) { out = &w; });
    return out;
  }
  static std::vector<button_confirmation*> buttons() {
    std::vector<button_confirmation*> out;
    const o_confirmation_window* w = window();
    if (!w) return out;
    for (double i = 0; i < ds_list_size(w->my_buttons); ++i) {
      out.push_back(instance_get<button_confirmation>(ds_list_find_value(w->my_buttons, i)));
    }
    return out;
  }
  // A callback that logs its argument.
  Value logs() {
    return fn([this](const Value&, Args a) {
      log.push_back(string(arg(a, 0)));
      return Value();
    });
  }
  static void click_gui(double x, double y) {
    input_inject_mouse_move_gui(0, x, y);
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
  }
  std::vector<std::string> log;
  OffscreenPlatform platform_;
};

// Each channel of a pixel times the factor.
uint32_t scaled(uint32_t rgb, double f) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    out |= static_cast<uint32_t>(((rgb >> shift) & 0xFF) * f + 0.5) << shift;
  }
  return out;
}
bool near_rgb(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
  }
  return true;
}

TEST_F(ConfirmationWindow, AnEmptyWindowDrawsABandOneLineHighAndASecondSpawnChangesNothing) {
  const double cy = 0.4 * GUIHEIGHT;
  const uint32_t above = gui_pixel(GUIWIDTH * 0.3, GUIHEIGHT * 0.1);
  const uint32_t behind = gui_pixel(GUIWIDTH * 0.3, cy);
  spawn_confirmation_window("", kWhite, 0, kGrey, FONT_REGULAR, 1, button_confirmation_object());
  o_confirmation_window* w = window();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->my_text, Value(""));
  EXPECT_EQ(w->my_line_color, Value(kGrey));
  EXPECT_EQ(ds_list_size(w->my_buttons), 0);
  EXPECT_EQ(array_length(w->depth_sorting), 1);
  EXPECT_NEAR(w->x, GUI_XCENTER, 1e-9);
  spawn_confirmation_window("Other?", 255, 0, 0, FONT_REGULAR, 2, button_confirmation_object(),
                            "Yes", kWhite, logs(), 1, -1, -1);
  EXPECT_EQ(instance_number(o_confirmation_window_object()), 1);
  EXPECT_EQ(w->my_text, Value(""));
  EXPECT_EQ(instance_number(button_confirmation_object()), 0);
  game_frames(120);
  ASSERT_TRUE(window());  // nothing closes it from inside
  // The two edge lines lie 50 plus one line apart around 40 % of the GUI height.
  font_set(FONT_REGULAR, 1, 1);
  const double h = 50 + string_height_scaled("", 1, real(FONT_SPACING), 0.8 * GUIWIDTH);
  EXPECT_NEAR(h, 50 + real(FONT_SPACING), 1e-9);
  const uint32_t line = backbuffer_rgb(kGrey);
  EXPECT_EQ(gui_pixel(GUIWIDTH / 2, cy - h / 2), line);
  EXPECT_EQ(gui_pixel(GUIWIDTH / 4, cy + h / 2), line);
  EXPECT_NE(gui_pixel(GUIWIDTH / 2, cy), line);
  ASSERT_TRUE(started_screen_save("skirmada_confirmation_window", "empty.png"));
  // The dimmer and the band stop at their caps however long it stays open: 75 % darker above
  // the band, and the black band at 0.8 over that.
  EXPECT_GT(real(w->my_vis), 9);
  EXPECT_TRUE(near_rgb(gui_pixel(GUIWIDTH * 0.3, GUIHEIGHT * 0.1), scaled(above, 0.25)));
  EXPECT_TRUE(near_rgb(gui_pixel(GUIWIDTH * 0.3, cy), scaled(behind, 0.25 * 0.2)));
}

TEST_F(ConfirmationWindow, ButtonsLineUpTwentyPixelsBelowTheBandAndEmptyTextsAreSkipped) {
  spawn_confirmation_window("Sure?", kWhite, 0, kGrey, FONT_REGULAR, 1,
                            button_confirmation_object(), "One", 255, logs(), "a", -1, -1,  //
                            "", 255, logs(), "skipped", -1, -1,                             //
                            "Two", 65280, logs(), "b", -1, -1,                              //
                            "Three", 16711680, logs(), "c");  // the rest left out
  const std::vector<button_confirmation*> b = buttons();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0]->my_text, Value("One"));
  EXPECT_EQ(b[1]->my_text, Value("Two"));
  EXPECT_EQ(b[2]->callback_argument, Value("c"));
  EXPECT_TRUE(b[2]->my_hotkey.is_undefined());
  EXPECT_TRUE(b[2]->gamepad_key.is_undefined());
  EXPECT_EQ(b[0]->scale, Value(0.9));
  EXPECT_NEAR(b[0]->x, -1000, 1e-9);  // off screen until the window lays the row out
  EXPECT_EQ(array_length(window()->depth_sorting), 4);
  b[2]->height = 120.0;
  game_frames(3);
  font_set(FONT_REGULAR, 1, 1);
  const double h = 50 + string_height_scaled("Sure?", 1, real(FONT_SPACING), 0.8 * GUIWIDTH);
  const double row = 0.4 * GUIHEIGHT + h / 2 + 80;  // 20 + 120 / 2 below the band
  for (button_confirmation* button : b) EXPECT_NEAR(button->y, row, 1e-6);
  EXPECT_NEAR(b[1]->x, GUI_XCENTER, 1e-6);
  EXPECT_NEAR(b[1]->x - b[0]->x, 400 + 20, 1e-6);
  EXPECT_NEAR(b[2]->x - b[1]->x, 400 + 20, 1e-6);
  // Each later part draws in front of the one before.
  const o_confirmation_window& w = *window();
  EXPECT_LT(b[0]->depth, w.depth);
  EXPECT_LT(b[2]->depth, b[1]->depth);
  game_frames(30);
  ASSERT_TRUE(started_screen_save("skirmada_confirmation_window", "three_buttons.png"));
}

TEST_F(ConfirmationWindow, APressClosesTheWindowRunsTheCallbackOnceAndCoolsEveryButtonDown) {
  // An interface item already off before the window stays off after it.
  o_interface_item& off =
      *instance_get<o_interface_item>(instance_create_depth(5, 5, 0, o_interface_item_object()));
  off.active = false;
  o_interface_item& on =
      *instance_get<o_interface_item>(instance_create_depth(9, 9, 0, o_interface_item_object()));
  // An ordinary button with a hotkey: silent while the window is open.
  o_button& plain =
      *instance_get<o_button>(instance_create_depth(-500, -500, 0, o_button_object()));
  plain.my_hotkey = vk_space;
  // The callback runs once the window and its buttons are gone.
  double cooldown_then = -1;
  bool window_then = true;
  const Value on_yes = fn([&](const Value&, Args a) {
    log.push_back(string(arg(a, 0)));
    cooldown_then = plain.click_cooldown.number();
    window_then = instance_exists(o_confirmation_window_object());
    return Value();
  });
  spawn_confirmation_window("Go on?", kWhite, 0, kGrey, FONT_REGULAR, 1,
                            button_confirmation_object(), "Yes", 65280, on_yes, "yes", vk_enter, -1,
                            "No", 255, logs(), "no", -1, -1);
  EXPECT_FALSE(static_cast<bool>(on.active));
  game_frames(20);
  input_inject_key_down(vk_space);
  game_frame();
  input_inject_key_up(vk_space);
  game_frames(10);
  EXPECT_FALSE(static_cast<bool>(plain.pressed));
  ASSERT_TRUE(window());
  // The hotkey presses the window's own button: some 0.1 s later all is gone.
  input_inject_key_down(vk_enter);
  game_frame();
  input_inject_key_up(vk_enter);
  game_frames(4);
  EXPECT_TRUE(log.empty());
  game_frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"yes"}));
  EXPECT_FALSE(window());
  EXPECT_EQ(instance_number(button_confirmation_object()), 0);
  EXPECT_NEAR(cooldown_then, 0.25, 1e-9);
  EXPECT_FALSE(window_then);
  EXPECT_TRUE(static_cast<bool>(on.active));
  EXPECT_FALSE(static_cast<bool>(off.active));
  game_frames(30);
  EXPECT_EQ(log.size(), 1u);

  // A click on a button works the same; a callback that is no function runs nothing.
  spawn_confirmation_window("Again?", kWhite, 0, kGrey, FONT_REGULAR, 1,
                            button_confirmation_object(), "Yes", 65280, "not a function", 1, -1,
                            -1);
  game_frames(20);
  const button_confirmation& yes = *buttons()[0];
  click_gui(yes.x, yes.y);
  game_frames(10);
  EXPECT_FALSE(window());
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace

// Scroll areas kept in an instance's variables, stepped by a probe object's step event after the
// program's real start-up: the press cooldown, drags and flings, taps, the wheel and its axis,
// hotkeys, bounds, and the clean-up of the position lists.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/graphics/resolution.h"
#include "src/ui/scroll_areas.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Two areas: 0 scrolls vertically (wheel step 100, hotkeys W and S, bounds 0..500 down), 1
// horizontally only (the wheel's vertical axis is not allowed).
class o_scroll_probe : public Instance {
 public:
  std::vector<double> taps;
  void on_create() override {
    const Value a[] = {0,  false, true, false, false, false, ord("W"), ord("S"),
                       -1, -1,    1,    0,     0,     -500,  0,        100};
    scroll_init(Args(a, 16));
    const Value b[] = {1, true, false, false, false, false, -1, -1, -1, -1, 1, -300, 0, 0, 0};
    scroll_init(Args(b, 15));
  }
  void on_step() override {
    const Value a[] = {0, 100, 100, 500, 400};
    taps.push_back(scroll_check(Args(a, 5)));
    const Value b[] = {1, 600, 100, 900, 400};
    scroll_check(Args(b, 5));
  }
  void on_clean_up() override { scroll_cleanup(); }
};

class ScrollAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    Value probe;
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1280, 720, [&probe] {
      probe = object_register<o_scroll_probe>("o_scroll_probe", {});
    }));
    ASSERT_TRUE(studio_splash_room_emptied());
    id = instance_create_depth(0, 0, 0, probe);
  }
  void TearDown() override { started_screen_close(); }
  o_scroll_probe& p() { return *instance_get<o_scroll_probe>(id); }
  double var(const char* name, double i, int axis = -1) {
    const Value v = array_get(variable_instance_get(id, name), i);
    return axis < 0 ? v.number() : v.at(axis).number();
  }
  void mouse(double x, double y) { input_inject_mouse_move_gui(0, x, y); }
  OffscreenPlatform platform_;
  Value id;
};

TEST_F(ScrollAreas, DragsFlingTapsAndTheCooldownFollowThePointer) {
  EXPECT_EQ(var("sc_mousewheel_distance", 1), GUI_YCENTER);
  // A press in the first frames after the set-up starts nothing.
  mouse(300, 250);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  EXPECT_EQ(var("sc_device", 0), -1);
  input_inject_mouse_button_up(0, mb_left);
  game_frames(10);
  // A drag upwards by 60 over three frames: the target follows from the offset at the press
  // (vertical only), and the release flings by the last two frames' travel.
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  EXPECT_EQ(var("sc_device", 0), 0);
  for (double y : {230.0, 210.0, 190.0}) {
    mouse(340, y);
    game_frame();
  }
  EXPECT_EQ(var("sc_targ", 0, 1), -60);
  EXPECT_EQ(var("sc_targ", 0, 0), 0);
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(var("sc_device", 0), -1);
  EXPECT_EQ(p().taps.back(), -1);
  EXPECT_NEAR(var("sc_speed", 0, 1), -40 * 0.93, 1e-9);
  EXPECT_LT(var("sc_targ", 0, 1), -60);
  game_frames(120);
  EXPECT_NEAR(var("sc_offset", 0, 1), var("sc_targ", 0, 1), 1);
  EXPECT_EQ(var("sc_scrolling", 0, 1), 0);
  // A short, still press is a tap of device 0.
  p().taps.clear();
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(p().taps, (std::vector<double>{-1, 0}));
  // Outside the rectangle nothing holds.
  mouse(50, 50);
  game_frame();
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  EXPECT_EQ(var("sc_device", 0), -1);
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
}

// The cooldown runs down by the frame's seconds and is over once what is left counts as nothing:
// after six frames of 1/60 s a hair of it remains, and a press in the seventh starts a hold.
TEST_F(ScrollAreas, APressHoldsFromTheFrameInWhichTheCooldownHasRunOut) {
  mouse(300, 250);
  game_frames(6);
  EXPECT_GT(var("sc_click_cooldown", 0), 0);
  EXPECT_LT(var("sc_click_cooldown", 0), 1e-9);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  EXPECT_EQ(var("sc_device", 0), 0);
}

TEST_F(ScrollAreas, TheWheelHotkeysAndBoundsMoveTheTarget) {
  game_frames(10);
  mouse(300, 250);
  game_frame();
  input_inject_mouse_wheel(-1);
  game_frame();
  EXPECT_EQ(var("sc_targ", 0, 1), -100);
  // Over the horizontal area the wheel's vertical axis is not allowed: nothing.
  mouse(700, 250);
  game_frame();
  input_inject_mouse_wheel(1);
  game_frame();
  EXPECT_EQ(var("sc_targ", 1, 1), 0);
  EXPECT_EQ(var("sc_targ", 1, 0), 0);
  // W held for one frame: 1.75 GUI heights a second, wherever the pointer is; then the bound 0.
  const double before = var("sc_targ", 0, 1);
  input_inject_key_down(ord("S"));
  game_frame();
  input_inject_key_up(ord("S"));
  EXPECT_NEAR(var("sc_targ", 0, 1), before - GUIHEIGHT * 1.75 / 60, 0.5);
  // Bounds that exclude the target pull it in at the next check; a minimum above the maximum
  // keeps it at the maximum.
  with(id, [] { scroll_set_minmax(0, 0, 0, -20, -10); });
  game_frame();
  EXPECT_EQ(var("sc_targ", 0, 1), -20);
  with(id, [] { scroll_set_minmax(0, 0, 0, 50, 10); });
  game_frame();
  EXPECT_EQ(var("sc_targ", 0, 1), 10);
  // Clean-up frees both areas' lists.
  const Value lists = array_get(variable_instance_get(id, "sc_lastpositions"), 1);
  instance_destroy(id);
  EXPECT_FALSE(ds_exists(lists.at(0), ds_type_list));
  EXPECT_FALSE(ds_exists(lists.at(1), ds_type_list));
}

}  // namespace

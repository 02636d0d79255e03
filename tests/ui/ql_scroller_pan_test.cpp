// Panning a scroller with sticks, held input actions and the mouse wheel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/input/gamepad.h"
#include "engine/io/environment.h"
#include "src/input/actions/joystick.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_detail.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using skirmada::tl_detail::pair_get;
using skirmada::tl_detail::pair_set;

namespace {

// A scroller over (100, 100) .. (500, 500) with a range of +-1000 on both axes, past its
// cooldown, at 60 frames a second.
class ScrollerPan : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    sv = qlscroller_create();
    s().cooldown = 0;
    qlscroller_set_screen_region(sv, 100, 100, 500, 500);
    qlscroller_set_range(sv, -1000, 1000, -1000, 1000);
    point(300, 300, 0);
    ds_list_add(ACTIVE_GAMEPADS, 0);
  }
  QLScroller& s() { return *struct_cast<QLScroller>(sv); }
  // A stick reading of player p.
  void stick(double player, double which, double x, double y) {
    Joystick& j = *skirmada::detail::joystick_at(player, which);
    j.x = x;
    j.y = y;
    j.distance = std::max(std::fabs(x), std::fabs(y));
  }
  // The pan steps that one pass of the readers leaves, as the update reads them.
  std::vector<double> pan_of(double players = 1) {
    pair_set(s().pan_amount, 0, 0.0);
    pair_set(s().pan_amount, 1, 0.0);
    for (double p = 0; p < players; ++p) {
      s()._read_inputs(p);
      s()._read_joysticks(p);
    }
    return {pair_get(s().pan_amount, 0), pair_get(s().pan_amount, 1)};
  }
  void wheel(double direction) {
    input_inject_mouse_wheel(direction);
    devices_frame();
  }
  Value sv;
};

TEST_F(ScrollerPan, AScrollerAsMadeListensToNothing) {
  stick(0, 0, 1, 1);
  stick(0, 1, 1, 1);
  hold_action("ui_up", 0);
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));
  wheel(1);
  s()._read_mouse_wheel();
  EXPECT_EQ(pair_get(s().offset_target, 1), 0);
}

TEST_F(ScrollerPan, SticksPanAgainstThePushInProportion) {
  qlscroller_set_pan_speeds(sv, 600, 600);
  struct Case {
    double left_factor, right_factor, x, y, which;
    std::vector<double> pan;
  } cases[] = {
      {1, 0, 1, 0, 0, {-10, 0}},      // full push right: the x target falls at full speed
      {1, 0, 0.5, -0.5, 0, {-5, 5}},  // each axis by its own deflection
      {-1, 0, 1, 0, 0, {10, 0}},      // a negative factor pans with the push
      {2, 0, 0.5, 0, 0, {-10, 0}},    // the factor scales the speed
      {0, 1, 1, 0, 0, {0, 0}},        // the left stick is not read
      {0, 1, 0, 1, 1, {0, -10}},      // the right stick is
      {1, 0, 0.1, 0.1, 0, {0, 0}},    // inside the dead zone (distance 0 below)
  };
  for (const Case& c : cases) {
    qlscroller_set_joysticks(sv, c.left_factor, c.right_factor);
    stick(0, 0, 0, 0);
    stick(0, 1, 0, 0);
    stick(0, c.which, c.x, c.y);
    if (c.x == 0.1) skirmada::detail::joystick_at(0, 0)->distance = 0;
    const std::vector<double> pan = pan_of();
    EXPECT_NEAR(pan[0], c.pan[0], 1e-9) << c.left_factor << " " << c.x;
    EXPECT_NEAR(pan[1], c.pan[1], 1e-9) << c.left_factor << " " << c.x;
  }
  // Without a gamepad for the player, no stick is read.
  ds_list_clear(ACTIVE_GAMEPADS);
  qlscroller_set_joysticks(sv, 1, 1);
  stick(0, 0, 1, 1);
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));
  // On a console every player plays on a gamepad.
  platform_set_os_type(os_switch);
  EXPECT_EQ(pan_of(), std::vector<double>({-10, -10}));
  platform_set_os_type(Value());
}

TEST_F(ScrollerPan, InBoundsSticksNeedTheGameCursorInTheRegion) {
  qlscroller_set_pan_speeds(sv, 600, 600);
  stick(0, 0, 1, 0);
  struct Case {
    bool in_bounds;
    double cursor_x;
    bool pans;
  } cases[] = {{false, 900, true}, {true, 900, false}, {true, 500, true}, {true, 300, true}};
  for (const Case& c : cases) {
    qlscroller_set_joysticks(sv, 1, 0, c.in_bounds);
    point(c.cursor_x, 300, 0);
    EXPECT_EQ(pan_of()[0] != 0, c.pans) << c.in_bounds << " " << c.cursor_x;
  }
}

// A Joy-Con used on its own (on Switch, in gamepad mode) drives the right-stick slot with its one
// stick while the scroll modifier is held, at the right slot's factor.
TEST_F(ScrollerPan, TheJoyConModifierRedirectsTheRightSlot) {
  platform_set_os_type(os_switch);
  GAMEPAD_ACTIVE = true;
  const int slot = input_inject_gamepad_connect("Joy-Con (L)");
  devices_frame();
  ds_list_clear(ACTIVE_GAMEPADS);
  ds_list_add(ACTIVE_GAMEPADS, slot);
  ds_map_set(JOYCON_MODES, slot, 8);
  qlscroller_set_pan_speeds(sv, 600, 600);
  qlscroller_set_joysticks(sv, 0, 1);
  stick(0, 0, 0, 1);
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));
  input_inject_gamepad_axis(slot, gp_shoulderlb, 1);
  devices_frame();
  EXPECT_NEAR(pan_of()[1], -10, 1e-9);
  s().allow_joycon_scrollmod = false;
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));
  // Two Joy-Cons together are no lone stick.
  s().allow_joycon_scrollmod = true;
  ds_map_set(JOYCON_MODES, slot, 4);
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));
  GAMEPAD_ACTIVE = false;
  platform_set_os_type(engine::undefined);
}

TEST_F(ScrollerPan, HeldActionsPanAtFullSpeed) {
  qlscroller_set_vertical_inputs(sv, "ui_up", "ui_down", 0, 600);
  qlscroller_set_horizontal_inputs(sv, "ui_left", "ui_right", 0, 0);
  hold_action("ui_up", 0);
  EXPECT_NEAR(pan_of()[1], -10, 1e-9);
  hold_action("ui_down", 0);
  EXPECT_NEAR(pan_of()[1], 10, 1e-9);  // both held: the second wins
  hold_action("ui_up", 0, false);
  hold_action("ui_down", 0, false);
  hold_action("ui_left", 0);
  EXPECT_EQ(pan_of(), std::vector<double>({0, 0}));  // no pan speed across
  // -1 is no action: never asked about.
  qlscroller_set_vertical_inputs(sv, -1, "ui_down", 0, 600);
  hold_action("ui_down", 0);
  EXPECT_NEAR(pan_of()[1], 10, 1e-9);
}

TEST_F(ScrollerPan, TheLastNonZeroStepWins) {
  qlscroller_set_vertical_inputs(sv, "ui_up", "ui_down", 0, 600);
  qlscroller_set_joysticks(sv, 1, 0);
  hold_action("ui_up", 0);
  stick(0, 0, 0, 0.5);  // for one player a stick beats an action
  EXPECT_NEAR(pan_of()[1], -5, 1e-9);
  stick(0, 0, 0.5, 0);  // a stick at 0 on the axis leaves the action's step
  EXPECT_NEAR(pan_of()[1], -10, 1e-9);
  // Players in rising order: the highest with a step wins.
  init_inputs(2);
  ds_list_add(ACTIVE_GAMEPADS, 1);
  hold_action("ui_down", 1);
  EXPECT_NEAR(pan_of(2)[1], 10, 1e-9);
  hold_action("ui_down", 1, false);
  hold_action("ui_up", 0);
  EXPECT_NEAR(pan_of(2)[1], -10, 1e-9);
}

TEST_F(ScrollerPan, PansStopTheFlingAndLongFramesAreCapped) {
  qlscroller_set_vertical_inputs(sv, "ui_up", "ui_down", 0, 600);
  pair_set(s().current_speed, 0, 300.0);
  pair_set(s().current_speed, 1, 300.0);
  pan_of();
  EXPECT_EQ(pair_get(s().current_speed, 0), 300);  // nothing pans: the fling goes on
  hold_action("ui_down", 0);
  reg().seconds_delta = 0.1;  // the UI clock is capped at 0.1 s
  EXPECT_NEAR(pan_of()[1], 60, 1e-9);
  EXPECT_EQ(pair_get(s().current_speed, 0), 0);
  EXPECT_EQ(pair_get(s().current_speed, 1), 0);
}

TEST_F(ScrollerPan, TheWheelStepsTheTargetOncePerFrame) {
  qlscroller_set_vertical_inputs(sv, -1, -1, 120, 0);
  struct Case {
    double cursor_x, direction, target;
  } cases[] = {{300, 1, 120}, {300, -1, 0}, {500, 1, 120}, {501, 1, 120}, {300, 1, 240}};
  for (const Case& c : cases) {
    ui_cursor()._set_position(c.cursor_x, 300);  // the UI cursor, not the game cursor
    wheel(c.direction);
    s()._read_mouse_wheel();
    EXPECT_EQ(pair_get(s().offset_target, 1), c.target) << c.cursor_x;
  }
  // Not scaled by time, and clamped at the end of the range.
  reg().seconds_delta = 0.1;
  pair_set(s().offset_target, 1, 950.0);
  wheel(1);
  s()._read_mouse_wheel();
  EXPECT_EQ(pair_get(s().offset_target, 1), 1000);
  // Both axes at once; a wheel step stops the fling.
  qlscroller_set_horizontal_inputs(sv, -1, -1, 50, 0);
  pair_set(s().current_speed, 0, 300.0);
  wheel(-1);
  s()._read_mouse_wheel();
  EXPECT_EQ(pair_get(s().offset_target, 0), -50);
  EXPECT_EQ(pair_get(s().offset_target, 1), 880);
  EXPECT_EQ(pair_get(s().current_speed, 0), 0);
}

// Through the update: nothing pans while the scroller takes no inputs or cools down.
TEST_F(ScrollerPan, NoPanningWithoutInputsOrInTheCooldown) {
  qlscroller_set_vertical_inputs(sv, "ui_up", "ui_down", 120, 600);
  hold_action("ui_down", 0);
  qlscroller_update(sv, false);
  EXPECT_EQ(pair_get(s().offset_target, 1), 0);
  s().cooldown = 0.05;
  qlscroller_update(sv);
  EXPECT_EQ(pair_get(s().offset_target, 1), 0);
  EXPECT_EQ(pair_get(s().pan_amount, 1), 0);
  s().cooldown = 0;
  qlscroller_update(sv);
  EXPECT_NEAR(pair_get(s().offset_target, 1), 10, 1e-9);
}

}  // namespace

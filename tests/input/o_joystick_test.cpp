// The on-screen stick: its sizes, hit test, capture and drag by pointer devices, easing, the
// offset the input object publishes, the knob it draws, and a stick without a usable radius.

#include "src/input/onscreen/o_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/joystick.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class OnScreenStick : public InputWorld {
 protected:
  void TearDown() override {
    GUIWIDTH = 3840;
    GUIHEIGHT = 2160;
    InputWorld::TearDown();
  }
  o_joystick& make(double x, double y) {
    return *instance_get<o_joystick>(instance_create_depth(x, y, 0, o_joystick_object()));
  }
  static void press(double device, double x, double y) {
    input_inject_mouse_move_gui(device, x, y);
    input_inject_mouse_button_down(device, mb_left);
  }
  static void let_go(double device) { input_inject_mouse_button_up(device, mb_left); }
  static double num(const Value& v) { return real(v); }
};

TEST_F(OnScreenStick, SizesComeFromTheGuiHeightAtCreation) {
  o_joystick& j = make(1000, 1500);
  EXPECT_EQ(j.max_radius, Value(540));
  EXPECT_EQ(j.shrunken_radius, Value(270));
  EXPECT_EQ(j.radius, Value(270));
  EXPECT_EQ(j.shrunken_scale, Value(0.5));
  EXPECT_EQ(j.scale, Value(0.5));
  EXPECT_EQ(j.click_detection_radius, Value(540));
  EXPECT_EQ(j.x_origin, Value(1000));
  EXPECT_EQ(j.y_origin, Value(1500));
  EXPECT_EQ(j.click_device, Value(-1));
  EXPECT_EQ(j.color, Value(16777215));
  EXPECT_EQ(j.stick_sprite, Value(-1));
  GUIHEIGHT = 1000;  // a later GUI size does not resize it
  step();
  EXPECT_EQ(j.max_radius, Value(540));

  spawn_joystick(200, 300, 1, 400, 100);
  auto* s = instance_get<o_joystick>(instance_find(o_joystick_object(), 1));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->x, 200);
  EXPECT_EQ(s->stick, Value(1));
  EXPECT_EQ(s->max_radius, Value(400));
  EXPECT_EQ(s->click_detection_radius, Value(400));
  EXPECT_EQ(s->shrunken_scale, Value(0.25));
  EXPECT_EQ(s->scale, Value(0.25));
  EXPECT_EQ(s->radius, Value(100));
  EXPECT_EQ(s->using_deadzone, Value(true));
  EXPECT_EQ(s->my_gamepad_slot, Value(0));
  spawn_joystick(0, 0, 0, 400, 200, 50, 255, 7);
  s = instance_get<o_joystick>(instance_find(o_joystick_object(), 2));
  EXPECT_EQ(s->click_detection_radius, Value(50));
  EXPECT_EQ(s->color, Value(255));
  EXPECT_EQ(s->stick_sprite, Value(7));
}

TEST_F(OnScreenStick, TheClickableArea) {
  o_joystick& j = make(1000, 1500);  // detection radius 540
  struct Case {
    bool floating;
    double px, py;
    bool in;
  };
  const Case cases[] = {
      {false, 1000, 1500, true},  {false, 1539, 1500, true},   // the disc
      {false, 1500, 1100, false}, {false, 0, 961, true},       // far left, less than r above
      {false, 0, 959, false},     {false, 1540, 2150, true},   // below, up to r to the right
      {false, 1541, 2150, false}, {false, 2080, 1510, false},  // x + 2r, y + 10
      {true, 384, 1944, true},    {true, 1920, 1944, false},   // 10 % and 50 % across
      {true, 1343, 865, true},    {true, 1344, 865, false},   {true, 1343, 864, false},
  };
  for (const Case& c : cases) {
    j.floating = c.floating;
    EXPECT_EQ(j.point_in_clickable_area(c.px, c.py), c.in)
        << c.floating << " " << c.px << "," << c.py;
  }
}

TEST_F(OnScreenStick, OnlyAPressThatBeginsInsideCapturesIt) {
  o_joystick& j = make(1000, 1500);
  // Pressed outside, then slid inside: no capture.
  press(1, 2500, 500);
  step();
  input_inject_mouse_move_gui(1, 1000, 1500);
  step();
  EXPECT_EQ(j.click_device, Value(-1));
  let_go(1);
  step();
  // Two devices pressing inside in the same step: the lower one holds it.
  press(3, 1100, 1500);
  press(2, 900, 1500);
  step();
  EXPECT_EQ(j.click_device, Value(2));
  EXPECT_NEAR(num(j.joy_x), -100.0 / 540, 1e-6);
  // Dragged beyond the full radius and out of the area: length 1, still held.
  input_inject_mouse_move_gui(2, 3000, 1500 - 2000 * std::sqrt(3));  // 60 degrees up-right
  step();
  EXPECT_EQ(j.click_device, Value(2));
  EXPECT_NEAR(num(j.joy_x), 0.5, 1e-5);
  EXPECT_NEAR(num(j.joy_y), -std::sqrt(3) / 2, 1e-5);
  // On the centre: no offset. Released: free, offset 0.
  input_inject_mouse_move_gui(2, 1000, 1500);
  step();
  EXPECT_EQ(j.joy_x, Value(0));
  EXPECT_EQ(j.joy_y, Value(0));
  let_go(2);
  step();
  EXPECT_EQ(j.click_device, Value(-1));
  // Device 3 was already down: it never captures the freed stick.
  step();
  EXPECT_EQ(j.click_device, Value(-1));
}

TEST_F(OnScreenStick, ItGrowsWhileHeldAndShrinksWhenFreePerStep) {
  o_joystick& j = make(1000, 1500);
  press(0, 1000, 1500);
  step();
  EXPECT_NEAR(num(j.scale), 0.65, 1e-12);  // 0.3 of the way to 1
  EXPECT_NEAR(num(j.radius), 540 * 0.65, 1e-9);
  step();
  EXPECT_NEAR(num(j.scale), 0.755, 1e-12);
  let_go(0);
  step();  // the step that finds the button up still grows it, then lets go
  EXPECT_NEAR(num(j.scale), 0.8285, 1e-12);
  EXPECT_EQ(j.click_device, Value(-1));
  step();
  EXPECT_NEAR(num(j.scale), 0.8285 + (0.5 - 0.8285) * 0.2, 1e-12);  // 0.2 back toward rest
}

TEST_F(OnScreenStick, AFloatingStickJumpsToThePressAndStaysThere) {
  o_joystick& j = make(1000, 1500);
  j.floating = true;
  press(1, 384, 1944);
  step();
  EXPECT_EQ(j.click_device, Value(1));
  EXPECT_EQ(j.x, 384);
  EXPECT_EQ(j.y, 1944);
  let_go(1);
  step();
  step();
  EXPECT_EQ(j.x, 384);   // until the next capture
  press(1, 1920, 1944);  // half way across: never
  step();
  EXPECT_EQ(j.click_device, Value(-1));
}

TEST_F(OnScreenStick, WhileChangingShapeTheStepDoesNothing) {
  o_joystick& j = make(1000, 1500);
  press(1, 1270, 1500);
  step();
  ASSERT_NEAR(num(j.joy_x), 0.5, 1e-6);
  j.changing_shape = true;
  let_go(1);
  step(3);
  EXPECT_EQ(j.click_device, Value(1));
  EXPECT_NEAR(num(j.joy_x), 0.5, 1e-6);  // still published, frozen
  EXPECT_NEAR(num(skirmada::detail::joystick_at(0, 0)->x), 0.5, 1e-6);
}

TEST_F(OnScreenStick, TheOffsetReachesTheStickRecordsOneFrameLater) {
  o_joystick& j = make(1000, 1500);
  j.stick = 1;
  Joystick* record = skirmada::detail::joystick_at(0, 1);
  press(1, 1270, 1500);  // half the full radius to the right
  step();
  EXPECT_EQ(record->distance, Value(0));             // the input object ran before the stick's step
  input_inject_mouse_move_gui(1, 1000, 1500 + 540);  // straight down, full deflection
  step();
  EXPECT_NEAR(num(record->x), 0.5, 1e-6);
  EXPECT_NEAR(num(record->distance), 0.5, 1e-6);
  EXPECT_NEAR(num(record->direction), 0, 1e-4);
  step();
  EXPECT_NEAR(num(record->y), 1, 1e-6);
  EXPECT_NEAR(num(record->direction), 270, 1e-4);
  // Within the dead zone nothing is published, unless the stick says otherwise.
  input_inject_mouse_move_gui(1, 1000 + 54, 1500);  // 0.1
  step(2);
  EXPECT_EQ(record->distance, Value(0));
  j.using_deadzone = false;
  step();
  EXPECT_NEAR(num(record->distance), 0.1, 1e-6);
  let_go(1);
  step(2);
  EXPECT_EQ(record->distance, Value(0));
}

TEST_F(OnScreenStick, AnUntouchedKnobEasesTowardTheRealStick) {
  o_joystick& j = make(1000, 1500);
  const double pad = add_pad();
  input_inject_gamepad_axis(pad, gp_axislh, 1);
  step();
  // Full deflection at rest: radius x scale = 270 x 0.5; half of it in the first frame.
  EXPECT_NEAR(num(j.joy_xdraw), 67.5, 1e-4);
  step();
  EXPECT_NEAR(num(j.joy_xdraw), 101.25, 1e-4);
  // Held, the knob sits on the published offset at once.
  input_inject_gamepad_axis(pad, gp_axislh, 0);
  press(1, 1000, 1500 - 540);
  step();
  EXPECT_NEAR(num(j.joy_ydraw), 0, 1e-4);  // captured in this step, published in the next
  step();
  EXPECT_NEAR(num(j.joy_ydraw), -num(j.radius) * num(j.scale), 1e-3);
}

TEST_F(OnScreenStick, AStickWithoutAUsableRadiusIsRefused) {
  DebugCapture capture;
  GUIHEIGHT = 0;
  o_joystick& j = make(1000, 1500);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(echo_message(capture.lines[0]).find("max_radius above 0"), std::string::npos);
  EXPECT_EQ(j.shrunken_scale, Value(0));
  press(1, 1000, 1500);
  step(3);
  EXPECT_EQ(j.click_device, Value(-1));
  EXPECT_EQ(j.joy_x, Value(0));
  Joystick* record = skirmada::detail::joystick_at(0, 0);
  EXPECT_EQ(record->distance, Value(0));
  EXPECT_FALSE(std::isnan(num(record->x)));
  // A spawn with a radius of 0 is refused the same way; one with a radius works.
  GUIHEIGHT = 2160;
  capture.lines.clear();
  spawn_joystick(500, 500, 0, 0, 0);
  EXPECT_EQ(capture.lines.size(), 1u);
  spawn_joystick(j.x, j.y, 0, 200, 100);
  let_go(1);
  step();
  press(1, 1100, 1500);
  step(2);
  EXPECT_NEAR(num(record->x), 0.5, 1e-6);
}

}  // namespace

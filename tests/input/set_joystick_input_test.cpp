#include "src/input/onscreen/set_joystick_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/input/actions/joystick.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using SetJoystickInput = InputTables;

TEST_F(SetJoystickInput, WritesClampedReadingsOutsideTheDeadZone) {
  struct Case {
    double x, y;
    Value use_deadzone, square_gate;
    bool written;
    double direction, distance, out_x, out_y;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {1, 0, undefined, undefined, true, 0, 1, 1, 0},
      {0, -1, undefined, undefined, true, 90, 1, 0, -1},
      {-0.5, 0, undefined, undefined, true, 180, 0.5, -0.5, 0},
      // The square gate: the corner of the square is full deflection.
      {1, 1, undefined, undefined, true, 315, 1, 1, 1},
      {2, -3, undefined, undefined, true, 45, 1, 1, -1},
      {0.5, 0.5, undefined, true, true, 315, 0.5, 0.5, 0.5},
      // Without it the deflection is capped at 1.
      {1, 1, undefined, false, true, 315, 1, 1, 1},
      {r / 2, -r / 2, undefined, false, true, 45, 0.5, r / 2, -r / 2},
      // Below the dead zone of 0.2 nothing is written, unless the dead zone is off.
      {0.1, 0.1, undefined, undefined, false, 0, 0, 0, 0},
      {0.2, 0, true, undefined, true, 0, 0.2, 0.2, 0},
      {0.1, 0, false, false, true, 0, 0.1, 0.1, 0},
      {0, 0, false, undefined, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Joystick* j = skirmada::detail::joystick_at(0, 1);
    j->direction = 7;
    j->distance = 7;
    j->x = 7;
    j->y = 7;
    set_joystick_input(c.x, c.y, 1, 0, c.use_deadzone, c.square_gate);
    if (!c.written) {
      EXPECT_EQ(j->x, Value(7)) << c.x << "," << c.y;
      continue;
    }
    EXPECT_NEAR(real(j->direction), c.direction, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->distance), c.distance, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->x), c.out_x, 1e-12) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->y), c.out_y, 1e-12) << c.x << "," << c.y;
  }
}

TEST_F(SetJoystickInput, TheSquareGateScalesByTheDistanceToTheSquaresEdge) {
  // At 30 degrees the edge of the unit square lies 1 / cos(30) from the centre.
  const double a = 30 * M_PI / 180;
  set_joystick_input(0.5 * std::cos(a), -0.5 * std::sin(a), 0);
  Joystick* j = skirmada::detail::joystick_at(0, 0);
  EXPECT_NEAR(real(j->direction), 30, 1e-9);
  EXPECT_NEAR(real(j->distance), 0.5 * std::cos(a), 1e-12);
  // Another player's or stick's record is not there: nothing is written.
  set_joystick_input(1, 0, 0, 3);
  set_joystick_input(1, 0, 2, 0);
  EXPECT_NEAR(real(j->direction), 30, 1e-9);
}

}  // namespace

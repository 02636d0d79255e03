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

// The engine measures angles and distances in single precision.
constexpr double kAngle = 1e-4, kLength = 1e-6;

TEST_F(SetJoystickInput, WritesClampedReadingsOutsideTheDeadZone) {
  struct Case {
    double x, y, stick;
    Value use_deadzone, square_gate;
    bool written;
    double direction, distance, out_x, out_y;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {1, 0, 1, undefined, undefined, true, 0, 1, 1, 0},
      {0, -1, 1, undefined, undefined, true, 90, 1, 0, -1},
      {-0.5, 0, 1, undefined, undefined, true, 180, 0.5, -0.5, 0},
      {0, 0.7, 1, undefined, undefined, true, 270, 0.7, 0, 0.7},
      {2, 0, 0, undefined, undefined, true, 0, 1, 1, 0},
      // The square gate: the distance is the larger of |x| and |y|, the direction unrounded.
      {0.6, 0.6, 0, undefined, undefined, true, 315, 0.6, 0.6, 0.6},
      {0.5, -0.2, 1, true, true, true, 21.801409, 0.5, 0.5, -0.2},
      {-0.3, -0.9, 1, undefined, undefined, true, 108.434949, 0.9, -0.3, -0.9},
      {1, 1, 1, undefined, undefined, true, 315, 1, 1, 1},
      {2, -3, 1, undefined, undefined, true, 45, 1, 1, -1},
      // Between two axes either neighbour gives the same distance.
      {-0.4, 0.4, 1, undefined, undefined, true, 225, 0.4, -0.4, 0.4},
      {-0.4, -0.4, 1, undefined, undefined, true, 135, 0.4, -0.4, -0.4},
      // Without it the length is capped at 1.
      {0.6, 0.6, 0, undefined, false, true, 315, 0.848528, 0.6, 0.6},
      {1, 1, 1, undefined, false, true, 315, 1, 1, 1},
      {r / 2, -r / 2, 1, undefined, false, true, 45, 0.5, r / 2, -r / 2},
      // The dead zone of 0.2 takes the Euclidean length: below it nothing is written, equal
      // passes, and without the dead zone even the centre is written.
      {0.1, 0.1, 1, undefined, undefined, false, 0, 0, 0, 0},
      {0.15, 0.15, 1, undefined, undefined, true, 315, 0.15, 0.15, 0.15},
      {0.2, 0, 1, true, undefined, true, 0, 0.2, 0.2, 0},
      {0.1, 0, 1, false, false, true, 0, 0.1, 0.1, 0},
      {0, 0, 1, false, undefined, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Joystick* j = skirmada::detail::joystick_at(0, c.stick);
    j->direction = 7;
    j->distance = 7;
    j->x = 7;
    j->y = 7;
    set_joystick_input(c.x, c.y, c.stick, 0, c.use_deadzone, c.square_gate);
    if (!c.written) {
      EXPECT_EQ(j->x, Value(7)) << c.x << "," << c.y;
      EXPECT_EQ(j->distance, Value(7)) << c.x << "," << c.y;
      continue;
    }
    EXPECT_NEAR(real(j->direction), c.direction, kAngle) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->distance), c.distance, kLength) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->x), c.out_x, 1e-12) << c.x << "," << c.y;
    EXPECT_NEAR(real(j->y), c.out_y, 1e-12) << c.x << "," << c.y;
  }
}

TEST_F(SetJoystickInput, TheSquareGateScalesByTheDistanceToTheSquaresEdge) {
  // At 30 degrees the edge of the unit square lies 1 / cos(30) from the centre.
  const double a = 30 * M_PI / 180;
  set_joystick_input(0.5 * std::cos(a), -0.5 * std::sin(a), 0);
  Joystick* j = skirmada::detail::joystick_at(0, 0);
  EXPECT_NEAR(real(j->direction), 30, kAngle);
  EXPECT_NEAR(real(j->distance), 0.5 * std::cos(a), kLength);
  // Another player's or stick's record is not there: nothing is written.
  set_joystick_input(1, 0, 0, 3);
  set_joystick_input(1, 0, 2, 0);
  EXPECT_NEAR(real(j->direction), 30, kAngle);
}

}  // namespace

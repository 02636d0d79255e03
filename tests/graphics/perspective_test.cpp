/*
 * Checks the conversions between distances and directions on the ground and their flattened form
 * on the screen, where the vertical part is multiplied by a ratio. Squishing goes from ground to
 * screen and unsquishing goes back, so the tests compare both with hand-worked values and then
 * with each other. The range test uses the same ellipse, as wide as the range and flattened by the
 * ratio. Zero ranges and ratios are covered separately, since some calls divide by them and others
 * only multiply.
 */
#include "src/graphics/perspective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/struct.h"
#include "src/core/geometry/vec2.h"
#include "tests/support/engine_error_text.h"

using namespace skirmada;
using skirmada::testing::engine_error_text;

namespace {

// The expected radius is d * k / sqrt(k² cos² + sin²) for distance d and ratio k. At 45 degrees
// and 0.5 the root is sqrt(0.25 * 0.5 + 0.5) = sqrt(0.625). Along x the distance is unchanged,
// along y it is scaled by k, a ratio of 1 gives a circle, and a negative distance keeps its sign.
TEST(PerspectiveSquish, RadiusOfTheGroundEllipse) {
  struct Case {
    double distance, direction, ratio, expect;
  };
  const Case cases[] = {
      {10, 0, 0.5, 10},
      {10, 180, 0.5, 10},
      {10, 90, 0.5, 5},
      {10, 270, 0.5, 5},
      {10, 45, 1, 10},
      {10, 123, 1, 10},
      {-4, 0, 0.5, -4},
      {0, 30, 0.5, 0},
      {10, 45, 0.5, 10 * 0.5 / std::sqrt(0.625)},
      {10, -90, 0.25, 2.5},
      {10, 60, 2, 10 * 2 / std::sqrt(4 * 0.25 + 0.75)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(perspective_squish_distance_in_direction(c.distance, c.direction, c.ratio),
                c.expect, 1e-12)
        << c.distance << " " << c.direction << " " << c.ratio;
  }
}

// A point is inside when (dx / range)² + (dy / (range * ratio))² is at most 1, give or take a
// small tolerance. For (8, 3) with range 10 and ratio 0.5 that is 0.64 + 0.36 = 1, on the edge;
// (8, 3.1) gives 1.0244 and is outside.
TEST(PerspectiveInRange, InsideTheEllipseEdgeIncluded) {
  struct Case {
    double x2, y2, range, ratio;
    bool inside;
  };
  const Case cases[] = {
      {10, 0, 10, 0.5, true},
      {0, 5, 10, 0.5, true},
      {0, 5.1, 10, 0.5, false},
      {8, 3, 10, 0.5, true},
      {8, 3.1, 10, 0.5, false},
      {10.00004, 0, 10, 0.5, true},  // sum 1.000008: equal to 1 within the tolerance
      {10.0001, 0, 10, 0.5, false},  // sum 1.00002
  };
  for (const Case& c : cases) {
    EXPECT_EQ(perspective_in_range(0, 0, c.x2, c.y2, c.range, c.ratio), c.inside)
        << c.x2 << "," << c.y2 << " r" << c.range << " k" << c.ratio;
  }
  // Around another centre.
  EXPECT_TRUE(perspective_in_range(100, 50, 95, 52, 10, 0.5));
  // Six pixels down exceeds the vertical radius of 10 * 0.5 = 5, although it is within the range
  // of 10.
  EXPECT_FALSE(perspective_in_range(100, 50, 100, 56, 10, 0.5));
}

// A ratio of 0, or a range of 0, divides by zero: the engine's error, not an answer.
TEST(PerspectiveFailures, ADivisionByZeroIsTheEnginesError) {
  const engine::Value a = engine::struct_create({{"x", 0}, {"y", 10}}),
                      b = engine::struct_create({{"x", 5}, {"y", 20}});
  // A range of 0 fails even for the centre point itself, where the answer might be expected to be
  // true. Squishing along x fails at ratio 0 because both terms under the root vanish.
  const struct {
    const char* call;
    std::function<void()> f;
  } cases[] = {
      {"in range, range 0", [] { return perspective_in_range(0, 0, 0, 0, 0, 0.5); }},
      {"in range, range 0, apart", [] { return perspective_in_range(0, 0, 3, 4, 0, 0.5); }},
      {"in range, ratio 0", [] { return perspective_in_range(0, 0, 3, 4, 10, 0); }},
      {"squish along x, ratio 0",
       [] { return perspective_squish_distance_in_direction(10, 0, 0); }},
      {"unsquish, ratio 0", [] { return perspective_unsquish_distance_in_direction(10, 45, 0); }},
      {"unsquish a direction, ratio 0", [] { return perspective_unsquish_direction(45, 0); }},
      {"unsquish an xy direction, ratio 0",
       [] { return perspective_unsquish_xy_direction(0, 0, 10, 10, 0); }},
      {"unsquish an xy distance, ratio 0",
       [] { return perspective_unsquish_xy_distance(0, 0, 10, 10, 0); }},
      {"unsquish a vec2 distance, ratio 0",
       [&] { return perspective_unsquish_vec2_distance(a, b, 0); }},
  };
  for (const auto& c : cases) EXPECT_EQ(engine_error_text(c.f), "divide by zero") << c.call;
  // Multiplying by a ratio of 0 divides by nothing.
  EXPECT_EQ(perspective_squish_direction(45, 0), 0);
  // The vertical part is flattened to 0 and the horizontal 10 remains.
  EXPECT_EQ(perspective_squish_xy_distance(0, 0, 10, 10, 0), 10);
  // At 90 degrees the root is 1 and not 0, so the same function that fails along x returns 10 * 0
  // / 1 = 0 here.
  EXPECT_NEAR(perspective_squish_distance_in_direction(10, 90, 0), 0, 1e-12);
}

TEST(PerspectiveSquish, DistancesAndDirectionsRoundTrip) {
  EXPECT_NEAR(perspective_squish_distance_in_direction(100, 45, 0.5), 100 * 0.5 / std::sqrt(0.625),
              1e-9);
  // The directions include one or more in each quadrant, so a conversion that lost the signs of
  // the components would not come back to its start.
  for (double direction : {0.0, 30.0, 45.0, 90.0, 135.0, 200.0, 270.0, 333.0}) {
    SCOPED_TRACE(direction);
    for (double ratio : {0.5, 0.6, 1.0}) {
      const double on_screen = perspective_squish_distance_in_direction(80, direction, ratio);
      EXPECT_NEAR(perspective_unsquish_distance_in_direction(on_screen, direction, ratio), 80,
                  1e-9);
      const double d = perspective_squish_direction(direction, ratio);
      // Results are normalised to 0 up to but not including 360.
      EXPECT_GE(d, 0);
      EXPECT_LT(d, 360);
      // The engine's directions are single precision.
      EXPECT_NEAR(perspective_unsquish_direction(d, ratio), direction, 1e-3);
      if (ratio == 1.0) {
        EXPECT_NEAR(d, direction, 1e-3);
      }
    }
  }
  // The tangent is multiplied by the ratio: atan(0.5 * tan 45) is about 26.565 degrees.
  EXPECT_NEAR(perspective_squish_direction(45, 0.5), 26.565, 1e-3);
  // On an axis one component is zero, so scaling the vertical part can't turn the direction.
  for (double axis : {0.0, 90.0, 180.0, 270.0}) {
    EXPECT_NEAR(perspective_squish_direction(axis, 0.5), axis, 1e-3);
    EXPECT_NEAR(perspective_unsquish_direction(axis, 0.5), axis, 1e-3);
  }
}

// Only the vertical difference is multiplied or divided by the ratio. In the last case it is 60,
// giving 60 * 0.6 = 36 squished and 60 / 0.6 = 100 unsquished; the horizontal case stays at 30
// both ways.
TEST(PerspectiveSquish, PointPairsBetweenGroundAndScreen) {
  struct Case {
    double x1, y1, x2, y2, ratio, squished_distance, unsquished_distance;
  } const cases[] = {
      {0, 0, 0, 50, 0.5, 25, 100},
      {0, 0, 30, 0, 0.5, 30, 30},
      {10, 10, 13, 14, 1, 5, 5},
      {-5, 100, -5, 40, 0.6, 36, 100},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(perspective_squish_xy_distance(c.x1, c.y1, c.x2, c.y2, c.ratio),
                c.squished_distance, 1e-3);
    EXPECT_NEAR(perspective_unsquish_xy_distance(c.x1, c.y1, c.x2, c.y2, c.ratio),
                c.unsquished_distance, 1e-3);
  }
  // Straight down the screen is 270 either way; a diagonal flattens or steepens.
  EXPECT_NEAR(perspective_squish_xy_direction(0, 0, 0, 10, 0.5), 270, 1e-3);
  EXPECT_NEAR(perspective_squish_xy_direction(0, 0, 10, -10, 0.5), 26.565, 1e-3);
  // Y grows downward, so this points up and right; the rise of 5 becomes 5 / 0.5 = 10, equal to
  // the run, hence 45.
  EXPECT_NEAR(perspective_unsquish_xy_direction(0, 0, 10, -5, 0.5), 45, 1e-3);
  const engine::Value a =
      engine::Value(engine::struct_new<Vec2>(engine::Value(0), engine::Value(0)));
  const engine::Value b =
      engine::Value(engine::struct_new<Vec2>(engine::Value(0), engine::Value(50)));
  EXPECT_NEAR(perspective_unsquish_vec2_distance(a, b, 0.5), 100, 1e-3);
  // Plain structs with x and y work as well as `Vec2`. The vertical 2 becomes 2 / 0.5 = 4, and
  // with the horizontal 3 the distance is 5.
  EXPECT_NEAR(perspective_unsquish_vec2_distance(engine::struct_create({{"x", 3}, {"y", 0}}),
                                                 engine::struct_create({{"x", 0}, {"y", 2}}), 0.5),
              5, 1e-3);
}

}  // namespace

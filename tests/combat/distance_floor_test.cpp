#include "src/combat/distance_floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/compare.h"
#include "engine/core/math.h"

using namespace engine;
using namespace skirmada;

namespace {

// The loops that test the floor first must drop exactly the points that the test on the
// distance drops: whenever the floor fails a test, the distance fails it too.
void expect_floor_keeps_every_pass(double x1, double y1, double x2, double y2, double reach,
                                   double bar) {
  const double floor = point_distance_floor(x1, y1, x2, y2);
  const double d = point_distance(x1, y1, x2, y2);
  if (!std::isnan(d) && !std::isnan(floor)) {
    EXPECT_LE(floor, d) << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2;
  }
  if (!real_lt(floor - reach, bar)) {
    EXPECT_FALSE(real_lt(d - reach, bar))
        << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << reach << ' ' << bar;
  }
}

TEST(DistanceFloor, NeverLetsThroughWhatTheDistanceStops) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coord(-3000, 3000), radius(0, 400), unit(0, 1);
  for (int k = 0; k < 200000; ++k) {
    const double x1 = coord(rng), y1 = coord(rng);
    double x2 = coord(rng), y2 = coord(rng);
    // Points on a line through the first, where the floor is the distance itself, and points
    // close by, where the float offsets round most.
    if (k % 4 == 1) y2 = y1;
    if (k % 4 == 2) x2 = x1 + unit(rng) * 1e-3;
    const double reach = radius(rng);
    const double d = point_distance(x1, y1, x2, y2) - reach;
    // Bars at the distance, within the tolerance of it on both sides and just beyond it.
    const double offsets[] = {0,          1e-5,        -1e-5, 0.99999e-5, -0.99999e-5,
                              1.00001e-5, -1.00001e-5, 2e-5,  -2e-5,      1e6};
    for (double off : offsets) expect_floor_keeps_every_pass(x1, y1, x2, y2, reach, d + off);
    // A bar near the floor, where the two tests would part if the floor ever overshot.
    const double floor = point_distance_floor(x1, y1, x2, y2) - reach;
    for (double off : offsets) expect_floor_keeps_every_pass(x1, y1, x2, y2, reach, floor + off);
  }
}

TEST(DistanceFloor, OddOffsets) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = 1e300;  // beyond a float: the offset becomes infinite
  struct Case {
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {0, 0, 0, 0},    {5, 5, 5, 5},     {0, 0, 3, 4},     {0, 0, -3, -4},
      {0, 0, big, 0},  {0, 0, big, big}, {0, 0, inf, 0},   {0, 0, nan, 0},
      {0, 0, 0, nan},  {0, 0, nan, inf}, {0, 0, inf, nan}, {0, 0, inf, inf},
      {0, 0, -inf, 3}, {1e-40, 0, 0, 0}, {0, 0, 1e7, 1},   {0, 0, 16777217, 0},
  };
  const double bars[] = {0, 1e-5, -1e-5, 80, 1e6, -1e6};
  const double reaches[] = {0, 130, 260, inf, -inf, nan};
  for (const Case& c : cases) {
    for (double reach : reaches) {
      for (double bar : bars) expect_floor_keeps_every_pass(c.x1, c.y1, c.x2, c.y2, reach, bar);
    }
  }
}

}  // namespace

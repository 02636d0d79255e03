#include "src/core/geometry/directions.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(DirectionScale, StretchesThePlane) {
  EXPECT_NEAR(direction_scale(45, 1, 0.5), 26.565, 1e-3);
  EXPECT_NEAR(direction_scale(30, -1), 150, 1e-4);
  EXPECT_NEAR(direction_scale(30, 1, -1), 330, 1e-4);
  EXPECT_NEAR(direction_scale(30, undefined, undefined), 30, 1e-4);
  EXPECT_DOUBLE_EQ(direction_scale(-90), 270);
  EXPECT_DOUBLE_EQ(direction_scale(360), 0);
  EXPECT_DOUBLE_EQ(direction_scale(123, 0, 0), 0);
  EXPECT_THROW(direction_scale(10, "wide"), EngineThrow);
}

TEST(GetDirdist, DirectionThenDistance) {
  Value a = get_dirdist(0, 0, 3, 4);
  EXPECT_NEAR(a[0].real(), 306.87, 1e-2);
  EXPECT_NEAR(a[1].real(), 5, 1e-6);
  Value b = get_dirdist(5, 5, 5, 10);
  EXPECT_DOUBLE_EQ(b[0].real(), 270);
  EXPECT_DOUBLE_EQ(b[1].real(), 5);
  Value c = get_dirdist(2, 2, 2, 2);
  EXPECT_EQ(c[0], Value(0));
  EXPECT_EQ(c[1], Value(0));
  EXPECT_FALSE(get_dirdist(0, 0, 1, 1).same(get_dirdist(0, 0, 1, 1)));
}

TEST(GetXscaleForDirection, LeftOnlyStrictlyBetween90And270) {
  for (double d : {0.0, 90.0, 270.0, -90.0, 450.0, -180.0, 90.000001, 269.999999}) {
    EXPECT_EQ(get_xscale_for_direction(d), 1) << d;
  }
  for (double d : {90.001, 180.0, 269.999}) EXPECT_EQ(get_xscale_for_direction(d), -1) << d;
  EXPECT_EQ(get_xscale_for_direction(undefined), 1);
}

TEST(HypotenuseCalculate, LengthOfTheLongSide) {
  EXPECT_DOUBLE_EQ(hypotenuse_calculate(3, 4), 5);
  EXPECT_DOUBLE_EQ(hypotenuse_calculate(-3, -4), 5);
  EXPECT_DOUBLE_EQ(hypotenuse_calculate(0, 0), 0);
}

}  // namespace

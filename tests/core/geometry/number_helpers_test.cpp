#include "src/core/geometry/number_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/error.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(RoundToNearest, SnapsToTheGridWithHalvesToEven) {
  struct Case {
    double value, step, expect;
  };
  const Case two_args[] = {{7, 5, 5},     {8, 5, 10},      {-7, 5, -5},     {12.5, 5, 10},
                           {17.5, 5, 20}, {45, 90, 0},     {135, 90, 180},  {315, 90, 360},
                           {7, -5, 5},    {-12.5, 5, -10}, {0.26, 0.5, 0.5}};
  for (const Case& c : two_args) {
    EXPECT_DOUBLE_EQ(round_to_nearest(c.value, c.step).real(), c.expect)
        << c.value << " " << c.step;
  }
  EXPECT_DOUBLE_EQ(round_to_nearest(7, 5, 1).real(), 6);
  EXPECT_DOUBLE_EQ(round_to_nearest(3.5, 5, 1).real(), 1);  // k = 0.5 goes to the even 0
  EXPECT_TRUE(std::isnan(round_to_nearest(7, 0).real()));
  // A third argument is used as given, undefined too.
  EXPECT_THROW(round_to_nearest(7, 5, undefined), EngineThrow);
}

TEST(Toggle, FlipsAgainstTheFirstChoice) {
  EXPECT_EQ(toggle(1, 1, 0), Value(0));
  EXPECT_EQ(toggle(0, 1, 0), Value(1));
  EXPECT_EQ(toggle(7, 1, 0), Value(1));
  EXPECT_EQ(toggle(1.000005, 1, 0), Value(0));
  EXPECT_EQ(toggle(undefined, 1, 0), Value(1));
  EXPECT_EQ(toggle("on", "on", "off"), Value("off"));
}

TEST(NumberIsEven, ExactRemainder) {
  for (Value v : {Value(4), Value(0), Value(-2), Value("8"), Value::int64(10), Value(false)}) {
    EXPECT_TRUE(number_is_even(v)) << string(v);
  }
  for (Value v : {Value(3), Value(-3), Value(2.5), Value(4.000001), Value(true)}) {
    EXPECT_FALSE(number_is_even(v)) << string(v);
  }
  EXPECT_THROW(number_is_even("four"), EngineThrow);
}

TEST(IncrementLooping, WrapsExactlyToTheOtherEnd) {
  struct Case {
    double value, amount, expect;
  };
  const Case cases[] = {{9, 1, 10},   {10, 1, 0},  {0, -1, 10}, {9.5, 1, 0},       {5, 20, 0},
                        {5, -20, 10}, {15, 0, 15}, {1, -1, 0},  {-3, 0.000001, -3}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(increment_looping(c.value, c.amount, 0, 10).real(), c.expect)
        << c.value << " + " << c.amount;
  }
  // Landing within the tolerance of a bound stays.
  EXPECT_DOUBLE_EQ(increment_looping(9, 1.000005, 0, 10).real(), 10.000005);
  // Without bounds nothing wraps.
  EXPECT_EQ(increment_looping(5, 1), Value(6));
}

}  // namespace

#include "engine/core/compare.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Case {
  double a, b;
  bool eq, lt, gt, le, ge;
};

// Each row also checks that the double helpers agree with Value's own operators. The rows are
// the edges the game's rules meet: a timer summed from frames that ends a hair short of its
// length, a draw a hair above its chance, a threshold approached from below, and the tolerance
// written in decimal, whose two doubles lie a little further apart than the tolerance's own.
TEST(RealCompare, FollowsTheEngineTolerance) {
  const Case cases[] = {
      {0, 0, true, false, false, true, true},
      {0.000005, 0, true, false, false, true, true},
      {0.00001, 0, true, false, false, true, true},
      {0.00002, 0, false, false, true, false, true},
      {-0.00002, 0, false, true, false, true, false},
      {1, 1.000009, true, false, false, true, true},
      {140, 139.9, false, false, true, false, true},
      {2, 2.000001, true, false, false, true, true},
      {30 * (1.0 / 60) - 1e-16, 0.5, true, false, false, true, true},
      {0.49999999999999994, 0.5, true, false, false, true, true},
      {0.19999999999999998, 0.2, true, false, false, true, true},
      {0.100005, 0.1, true, false, false, true, true},
      {0.10002, 0.1, false, false, true, false, true},
      {0.249995, 0.25, true, false, false, true, true},
      {0.2499, 0.25, false, true, false, true, false},
      {1, 1.00001, true, false, false, true, true},
      {1.99999, 2, true, false, false, true, true},
      {0.24999, 0.25, true, false, false, true, true},
      {100.00001, 100, true, false, false, true, true},
      {1, 0.9999899, false, false, true, false, true},
      {1000000, 1000000.00001, true, false, false, true, true},
      {HUGE_VAL, HUGE_VAL, true, false, false, true, true},
      {HUGE_VAL, 1e308, false, false, true, false, true},
      {-HUGE_VAL, HUGE_VAL, false, true, false, true, false},
      {NaN, 0, false, false, false, false, false},
      {0, NaN, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(real_eq(c.a, c.b), c.eq);
    EXPECT_EQ(real_ne(c.a, c.b), !c.eq);
    EXPECT_EQ(real_lt(c.a, c.b), c.lt);
    EXPECT_EQ(real_gt(c.a, c.b), c.gt);
    EXPECT_EQ(real_le(c.a, c.b), c.le);
    EXPECT_EQ(real_ge(c.a, c.b), c.ge);
    EXPECT_EQ(Value(c.a) == Value(c.b), c.eq);
    EXPECT_EQ(Value(c.a) < Value(c.b), c.lt);
    EXPECT_EQ(Value(c.a) > Value(c.b), c.gt);
    EXPECT_EQ(Value(c.a) <= Value(c.b), c.le);
    EXPECT_EQ(Value(c.a) >= Value(c.b), c.ge);
  }
}

}  // namespace

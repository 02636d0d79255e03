#include "engine/core/compare.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Case {
  double a, b;
  bool eq, lt, gt, le, ge;
};

// Each row also checks that the double helpers agree with Value's own operators.
TEST(RealCompare, FollowsTheEngineTolerance) {
  const Case cases[] = {
      {0, 0, true, false, false, true, true},        {0.000005, 0, true, false, false, true, true},
      {0.00002, 0, false, false, true, false, true}, {-0.00002, 0, false, true, false, true, false},
      {1, 1.000009, true, false, false, true, true}, {140, 139.9, false, false, true, false, true},
      {NaN, 0, false, false, false, false, false},   {0, NaN, false, false, false, false, false},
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

/*
 * Checks sum, product, mean, maximum and median over engine arrays, including mixed value types,
 * NaN and inputs with no elements. Results are compared as engine values, and where the kind of
 * number matters the type is checked too.
 */
#include "src/core/data/array_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

TEST(ArrayMath, Aggregates) {
  Value a = array_of({2, 3, 4, 5});
  EXPECT_EQ(array_sum(a), Value(14));
  EXPECT_EQ(array_product(a), Value(120));
  EXPECT_EQ(array_mean(array_of({1, 2})), Value(1.5));
  // With all elements negative, a maximum that started from 0 would give 0 here.
  EXPECT_EQ(array_max(array_of({-3, -7})), Value(-3));
  for (const Value& empty : {array_of({}), undefined, Value("x")}) {
    EXPECT_EQ(array_sum(empty), Value(0));
    // The product of nothing is 0, not the mathematical 1. Median alone answers undefined, which a
    // caller must handle before doing arithmetic with it.
    EXPECT_EQ(array_product(empty), Value(0));
    EXPECT_EQ(array_mean(empty), Value(0));
    EXPECT_EQ(array_max(empty), Value(0));
    EXPECT_TRUE(array_median(empty).is_undefined());
  }
}

TEST(ArrayMath, MixedNumbersAddAsNumbers) {
  // True counts as 1 and the numeric text is converted, so 1 + 1 + 2 + 3.5 = 7.5, and the result
  // is a real although one input is an int64.
  Value sum = array_sum(array_of({1, true, Value::int64(2), "3.5"}));
  EXPECT_TRUE(sum.is_real());
  EXPECT_EQ(sum, Value(7.5));
  EXPECT_THROW(array_sum(array_of({1, "x"})), EngineError);
  EXPECT_THROW(array_sum(array_of({1, struct_create()})), EngineError);
}

TEST(ArrayMath, MaxKeepsTheEarliestOfEquals) {
  // The int64 3 comes first and the real 3 merely equals it, so the type of the result reveals
  // which of the two was kept.
  Value m = array_max(array_of({1, Value::int64(3), 3, true}));
  EXPECT_TRUE(m.is_int64());
}

// The running maximum goes through the engine's max, which keeps a NaN in first place and never
// lets one in from second place.
TEST(ArrayMath, MaxFollowsTheEnginesMaxAroundANaN) {
  const double nan = std::nan("");
  struct Case {
    std::vector<Value> in;
    double out;
  };
  const std::vector<Case> cases = {
      {{nan, 1}, nan}, {{nan, 3, 2}, nan}, {{1, nan}, 1}, {{2, nan, 3}, 3}, {{nan, nan}, nan}};
  for (const Case& c : cases) {
    const Value m = array_max(array_from(c.in));
    const double folded = engine::max(Args(c.in.data(), c.in.size()));
    // A NaN is unequal to itself, so an equality check could not pass and the case needs its own
    // branch.
    if (std::isnan(c.out)) {
      EXPECT_TRUE(std::isnan(m.number())) << engine::string(array_from(c.in));
      EXPECT_TRUE(std::isnan(folded));
    } else {
      EXPECT_EQ(m, Value(c.out)) << engine::string(array_from(c.in));
      EXPECT_EQ(folded, c.out);
    }
  }
}

TEST(ArrayMath, MedianSortsACopy) {
  EXPECT_EQ(array_median(array_of({5})), Value(5));
  Value odd = array_of({3, 1, 2});
  EXPECT_EQ(array_median(odd), Value(2));
  EXPECT_EQ(engine::string(odd), "[ 3,1,2 ]");
  Value even = array_of({4, 1, 3, 2});
  // With an even count the two middle values of the sorted copy are averaged: 2 and 3 give 2.5.
  EXPECT_EQ(array_median(even), Value(2.5));
  EXPECT_EQ(engine::string(even), "[ 4,1,3,2 ]");
  EXPECT_EQ(array_median(array_of({"b", "c", "a"})), Value("b"));
}

#include "src/core/data/comparisons.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/boolish.h"
#include "src/core/data/deep_equality.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

// The kinds of value the sameness rules tell apart.
struct Kind {
  const char* name;
  Value value;
};

}  // namespace

// One table for the three notions of sameness across bools, reals, int64s, undefined, the null
// pointer and text: is_equal (strict kinds unless both are boolish), boolish_equals (numbers meet
// across kinds, nullish values meet) and deep_equals (strict kinds at the top).
TEST(Comparisons, SamenessMatrix) {
  const Kind kinds[] = {
      {"true", true},
      {"false", false},
      {"real 1", 1},
      {"real 0", 0},
      {"real 2", 2},
      {"int64 1", Value::int64(1)},
      {"int64 2", Value::int64(2)},
      {"undefined", undefined},
      {"null", pointer_null},
      {"text 1", "1"},
      {"text a", "a"},
  };
  // Expected answers as [is_equal, boolish_equals, deep_equals] for each unordered pair that
  // differs from "not equal under any rule"; the diagonal is equal under all three.
  struct Pair {
    const char* a;
    const char* b;
    bool is_eq, boolish_eq, deep_eq;
  };
  const Pair pairs[] = {
      {"true", "real 1", true, true, false},     {"true", "int64 1", true, true, false},
      {"false", "real 0", true, true, false},    {"real 1", "int64 1", true, true, false},
      {"real 2", "int64 2", false, true, false}, {"undefined", "null", false, true, false},
  };
  auto expected = [&](const Kind& x, const Kind& y, int which) {
    if (std::string(x.name) == y.name) return true;
    for (const auto& p : pairs) {
      if ((p.a == std::string(x.name) && p.b == std::string(y.name)) ||
          (p.b == std::string(x.name) && p.a == std::string(y.name))) {
        return which == 0 ? p.is_eq : which == 1 ? p.boolish_eq : p.deep_eq;
      }
    }
    return false;
  };
  for (const auto& x : kinds) {
    for (const auto& y : kinds) {
      EXPECT_EQ(is_equal(x.value, y.value), expected(x, y, 0)) << x.name << " / " << y.name;
      EXPECT_EQ(boolish_equals(x.value, y.value), expected(x, y, 1)) << x.name << " / " << y.name;
      EXPECT_EQ(deep_equals(x.value, y.value), expected(x, y, 2)) << x.name << " / " << y.name;
    }
  }
}

TEST(Comparisons, IsEqual) {
  EXPECT_TRUE(is_equal(2, 2.000001));
  EXPECT_FALSE(is_equal(2, 2.001));
  EXPECT_FALSE(is_equal(true, 0));
  EXPECT_FALSE(is_equal(0.5, false));
  EXPECT_FALSE(is_equal(5, "5"));
  EXPECT_FALSE(is_equal("a", "A"));
  Value s = struct_create({{"a", 1}});
  EXPECT_TRUE(is_equal(s, s));
  EXPECT_FALSE(is_equal(s, struct_create({{"a", 1}})));
  Value a = array_of({1});
  EXPECT_TRUE(is_equal(a, a));
  EXPECT_FALSE(is_equal(a, array_of({1})));
}

TEST(Comparisons, IsOneOf) {
  EXPECT_TRUE(is_one_of(3, 1, 2, 3));
  EXPECT_FALSE(is_one_of(3));
  EXPECT_TRUE(is_one_of(true, 0, 1));
  EXPECT_FALSE(is_one_of(2, array_of({1, 2})));
  EXPECT_FALSE(is_one_of(2, Value::int64(2)));
}

TEST(Comparisons, ComparisonEvaluateUsesTheFixedNumbers) {
  using namespace comparison_operator;
  EXPECT_EQ(greater_or_equal, 0);
  EXPECT_EQ(equal, 4);
  EXPECT_TRUE(comparison_evaluate(2, greater, 1));
  EXPECT_TRUE(comparison_evaluate(1, greater_or_equal, 1));
  EXPECT_FALSE(comparison_evaluate(1, greater, 1));
  EXPECT_TRUE(comparison_evaluate(1, equal, 1.000001));
  EXPECT_TRUE(comparison_evaluate(1, 4.0, 1));
  EXPECT_FALSE(comparison_evaluate(undefined, less, 5));
  EXPECT_TRUE(comparison_evaluate(1, less_or_equal, 1));
  EXPECT_TRUE(comparison_evaluate("a", less, "b"));
}

TEST(Comparisons, ComparisonEvaluateRefusesOtherOperators) {
  for (const Value& op : {Value(7), Value(0.5), Value("=="), undefined}) {
    try {
      comparison_evaluate(1, op, 1);
      ADD_FAILURE() << "no error for " << engine::string(op);
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(),
                "Operator " + engine::string(op) + " isn't valid. Use a comparison_operator!");
      EXPECT_TRUE(e.abort());
    }
  }
}

TEST(Comparisons, CompareNumbers) {
  EXPECT_TRUE(compare_numbers(1, "<", 2));
  EXPECT_TRUE(compare_numbers("b", ">", "a"));
  EXPECT_TRUE(compare_numbers(1, "!=", undefined));
  EXPECT_FALSE(compare_numbers(1, "==", undefined));
  EXPECT_TRUE(compare_numbers(2, ">=", 2.000001));
  EXPECT_TRUE(compare_numbers(2, "<=", 2));
  EXPECT_TRUE(compare_numbers(2, "==", 2.000001));

  skirmada::testing::DebugCapture capture;
  EXPECT_FALSE(compare_numbers(1, "=>", 2));
  EXPECT_FALSE(compare_numbers(1, " < ", 2));
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(skirmada::testing::echo_message(capture.lines[0]),
            "=> Is not a valid comparison test! ");
}

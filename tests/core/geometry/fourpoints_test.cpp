#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/geometry/fourpoints.h"

using namespace engine;
using skirmada::fourpoints;

namespace {

Value pp(Value a, Value b, Value c, Value d) {
  return array_of({array_of({a, b}), array_of({c, d})});
}

std::string failure_text(const Value& input) {
  try {
    fourpoints(input);
  } catch (const EngineError& e) {
    return "fatal: " + e.message();
  } catch (const EngineThrow& e) {
    return string(e.value());
  }
  return "(passed)";
}

TEST(Fourpoints, NormalisesEveryAcceptedShape) {
  struct Case {
    Value input;
    Value expect;
  };
  const Case cases[] = {
      {undefined, pp(0, 0, 0, 0)},
      {3, pp(3, 3, 3, 3)},
      {-2, pp(-2, -2, -2, -2)},  // a bare number skips the sign check
      {array_of({-2}), pp(-2, -2, -2, -2)},
      {array_of({4, 8}), pp(4, 4, 8, 8)},
      {array_of({array_of({1, 2}), 3}), pp(1, 2, 3, 3)},
      {array_of({array_of({5}), array_of({1, 2})}), pp(5, 5, 1, 2)},
      {array_of({array_of({array_of({1, 2})}), 3}), pp(1, 2, 3, 3)},
      {array_of({1, 2, 3, 4}), pp(1, 2, 3, 4)},
      {array_of({array_of({1, 2, 3, 4})}), pp(1, 2, 3, 4)},
      {array_of({}), pp(0, 0, 0, 0)},
      {array_of({1, 2, 3}), pp(0, 0, 0, 0)},
      {array_of({1, 2, 3, 4, 5}), pp(0, 0, 0, 0)},
      {array_of({0, -0.000005}), pp(0, 0, -0.000005, -0.000005)},
  };
  for (const Case& c : cases) {
    Value got = fourpoints(c.input);
    EXPECT_TRUE(array_equals(got[0], c.expect[0]) && array_equals(got[1], c.expect[1]))
        << string(c.input) << " gave " << string(got);
  }
  EXPECT_TRUE(array_equals(fourpoints()[1], array_of({0, 0})));
}

TEST(Fourpoints, KeepsValuesAsTheyAreAndBuildsNewArrays) {
  Value t = fourpoints(true);
  EXPECT_TRUE(t[0][0].is_bool());
  EXPECT_TRUE(t[1][1].is_bool());
  EXPECT_TRUE(fourpoints(array_of({Value::int64(2), 1}))[0][1].is_int64());
  Value m = function_value([](const Value&, Args) { return Value(1); });
  EXPECT_TRUE(fourpoints(m).same(m));
  Value input = array_of({array_of({1, 2}), 3});
  Value a = fourpoints(input), b = fourpoints(input);
  EXPECT_FALSE(a.same(b));
  EXPECT_FALSE(a[0].same(input[0]));  // the pair is copied, not shared with the input
  array_set(a[0], 0, 99);
  EXPECT_EQ(b[0][0], Value(1));
  EXPECT_EQ(input[0][0], Value(1));
}

TEST(Fourpoints, FailureTexts) {
  EXPECT_EQ(failure_text(array_of({1, -1})),
            "Value needs to be real and >= 0. Instead, got -1 from full value: [ 1,-1 ] ");
  EXPECT_EQ(
      failure_text(array_of({1, 2, 3, array_of({4})})),
      "Value needs to be real and >= 0. Instead, got [ 4 ] from full value: [ 1,2,3,[ 4 ] ] ");
  EXPECT_EQ(failure_text(array_of({1, array_of({1, 2, 3})})),
            "Wrong number of values in array for padding. Required 2. Got 3 ");
  EXPECT_EQ(failure_text("abc"), "Must be an array, method, or real. Got abc ");
  EXPECT_EQ(failure_text(array_of({"abc"})), "Must be an array, method, or real. Got abc ");
  EXPECT_EQ(failure_text(array_of({1, "a"})),
            "fatal: Something went wrong with FourPoints format. Got format: [ 1,\"a\" ]");
  EXPECT_EQ(failure_text(array_of({undefined, 1})),
            "fatal: Something went wrong with FourPoints format. Got format: [ undefined,1 ]");
}

}  // namespace

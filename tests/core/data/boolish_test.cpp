#include "src/core/data/boolish.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

TEST(Boolish, IsBoolish) {
  for (const Value& v : {Value(true), Value(false), Value(0), Value(1), Value(1.000001),
                         Value::int64(1), Value::int32(0), Value(-0.000001)}) {
    EXPECT_TRUE(is_boolish(v)) << engine::string(v);
  }
  for (const Value& v : {Value(0.5), Value(2), Value(-1), Value("1"), Value("true"), undefined,
                         pointer_null, Value::int64(2), struct_create()}) {
    EXPECT_FALSE(is_boolish(v)) << engine::string(v);
  }
}

TEST(Boolish, NullAndNullish) {
  EXPECT_TRUE(is_null(pointer_null));
  for (const Value& v :
       {undefined, Value(0), Value(""), Value::pointer(const_cast<Value*>(&pointer_null))}) {
    EXPECT_FALSE(is_null(v));
  }
  EXPECT_TRUE(is_nullish(undefined));
  EXPECT_TRUE(is_nullish(pointer_null));
  for (const Value& v : {Value(0), Value(false), Value("")}) EXPECT_FALSE(is_nullish(v));
}

TEST(Boolish, TrueAndFalse) {
  for (const Value& v : {Value(true), Value(1), Value(1.000001), Value::int64(1)}) {
    EXPECT_TRUE(boolish_true(v));
    EXPECT_FALSE(boolish_false(v));
  }
  for (const Value& v : {Value(false), Value(0), Value(-0.000001)}) {
    EXPECT_TRUE(boolish_false(v));
    EXPECT_FALSE(boolish_true(v));
  }
  // Neither: not boolish at all.
  for (const Value& v : {Value(2), Value("1"), undefined, Value(""), pointer_null}) {
    EXPECT_FALSE(boolish_true(v));
    EXPECT_FALSE(boolish_false(v));
  }
}

TEST(Boolish, BoolishEquals) {
  Value s = struct_create({{"a", 1}});
  Value a = array_of({1});
  struct Case {
    Value a, b;
    bool equal;
  };
  const Case cases[] = {
      {true, 1, true},
      {false, 0, true},
      {true, 2, false},
      {true, 1.000001, true},
      {1, 1.000001, true},
      {"a", "a", true},
      {"1", 1, false},
      {undefined, undefined, true},
      {undefined, pointer_null, true},
      {pointer_null, undefined, true},
      {undefined, 0, false},
      {undefined, false, false},
      {0, undefined, false},
      {Value(2), Value::int64(2), true},
      {s, struct_create({{"a", 1}}), false},
      {s, s, true},
      {a, array_of({1}), false},
      {a, a, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boolish_equals(c.a, c.b), c.equal)
        << engine::string(c.a) << " vs " << engine::string(c.b);
  }
}

#include "src/core/data/typed_defaults.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/call_if_method.h"

using namespace engine;
using namespace skirmada;

TEST(TypedDefaults, EveryUndefinedAsIsUndefined) {
  for (Value v : {undefined_as_array(), undefined_as_array_of_strings(),
                  undefined_as_array_of_reals(), undefined_as_buffer(), undefined_as_real(),
                  undefined_as_string(), undefined_as_boolean(), undefined_as_struct()}) {
    EXPECT_TRUE(v.is_undefined());
  }
}

TEST(TypedDefaults, FilledArrays) {
  EXPECT_EQ(engine::string(array_create_strings(3)), "[ \"\",\"\",\"\" ]");
  EXPECT_EQ(array_length(array_create_strings()), 0);
  EXPECT_EQ(engine::string(array_create_reals(2, 5)), "[ 5,5 ]");
  EXPECT_EQ(engine::string(array_create_reals(2)), "[ 0,0 ]");
  EXPECT_EQ(engine::string(array_create_strings(2, 7)), "[ 7,7 ]");
  // Only undefined takes the default fill.
  EXPECT_EQ(engine::string(array_create_reals(1, false)), "[ false ]");
  EXPECT_EQ(engine::string(array_create_strings(undefined, "x")), "[  ]");
}

TEST(TypedDefaults, LengthsThatMakeNoArrayRaiseTheEngineError) {
  for (const Value& length : {Value(NaN), Value(1e30)}) {
    try {
      array_create_strings(length);
      ADD_FAILURE() << engine::string(length);
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(),
                "array_create :: invalid array size (size " + engine::string(length) + ")");
    }
    EXPECT_THROW(array_create_reals(length, 1), EngineError);
  }
  EXPECT_THROW(array_create_reals("three"), EngineError);
}

TEST(CallIfMethod, AnErrorOfTheMethodReachesTheCaller) {
  const Value thrown = struct_create({{"why", "broken"}});
  const Value fails = function_value([&](const Value&, Args) -> Value { throw_value(thrown); });
  try {
    call_if_method(fails, 1);
    ADD_FAILURE() << "no error";
  } catch (const EngineThrow& e) {
    EXPECT_TRUE(e.value().same(thrown));
  }
}

TEST(CallIfMethod, CallsMethodsWithExactlyOneArgument) {
  EXPECT_EQ(call_if_method(5), Value(5));
  EXPECT_TRUE(call_if_method(undefined).is_undefined());
  Value count = function_value([](const Value&, Args a) { return Value(a.size()); });
  EXPECT_EQ(call_if_method(count), Value(1));
  Value twice = function_value([](const Value&, Args a) { return arg(a, 0) * Value(2); });
  EXPECT_EQ(call_if_method(twice, 3), Value(6));
  Value self = struct_create({{"k", 4}});
  Value bound = method(self, [](const Value& s, Args) { return s["k"]; });
  EXPECT_EQ(call_if_method(bound, 0), Value(4));
}

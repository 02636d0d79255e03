#include "src/core/data/struct_collection.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }

Value fixture() {
  return S({{"a_string", "stuff"},
            {"a_number", 20},
            {"an_array", array_of({1, 2, 3, 4})},
            {"a_struct", S({{"sub_variable", "yep"}})}});
}

}  // namespace

TEST(WeightedStructPick, DrawsNamesByWeight) {
  {
    skirmada::testing::DebugCapture capture;
    EXPECT_TRUE(struct_get_weighted_random_element(S({})).is_undefined());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(skirmada::testing::echo_message(capture.lines[0]),
              "Attempted to get a weighted random element from an empty struct. ");
  }
  random_set_seed(21);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(struct_get_weighted_random_element(S({{"x", 1}})), Value("x"));
  int a = 0;
  Value weights = S({{"a", 3}, {"b", 1}});
  for (int i = 0; i < 4000; ++i) a += struct_get_weighted_random_element(weights) == Value("a");
  EXPECT_NEAR(a, 3000, 120);
}

TEST(ForeachStruct, CallsWithNameIndexAndTheSameNames) {
  Value s = S({{"a", 10}, {"b", 20}});
  Value context = S({{"calls", 0}});
  std::vector<std::string> seen;
  Value names_seen;
  Value cb = function_value([&](const Value& self, Args a) {
    EXPECT_TRUE(self.same(context));
    if (names_seen.is_undefined()) names_seen = a[2];
    EXPECT_TRUE(a[2].same(names_seen));
    seen.push_back(engine::string(a[0]) + "@" + engine::string(a[1]));
    return Value("ignored");
  });
  EXPECT_TRUE(foreach_struct(undefined, s, cb, context).is_undefined());
  EXPECT_EQ(seen, (std::vector<std::string>{"a@0", "b@1"}));

  // Without a context the callback runs with the caller's self, whatever it was bound to.
  Value caller = S({});
  Value other = S({});
  Value bound = method(other, [&](const Value& self, Args) {
    EXPECT_TRUE(self.same(caller));
    return undefined;
  });
  foreach_struct(caller, s, bound);
  int calls = 0;
  Value count = function_value([&](const Value&, Args) {
    ++calls;
    return undefined;
  });
  foreach_struct(caller, S({}), count);
  EXPECT_EQ(calls, 0);
}

TEST(ForeachStruct, ErrorsReachTheCaller) {
  Value s = S({{"a", 1}, {"b", 2}});
  int calls = 0;
  Value fails = function_value([&](const Value&, Args) -> Value {
    ++calls;
    throw_value(Value("stop"));
  });
  try {
    foreach_struct(undefined, s, fails, S({}));
    ADD_FAILURE() << "no error";
  } catch (const EngineThrow& e) {
    EXPECT_EQ(e.value(), Value("stop"));
  }
  EXPECT_EQ(calls, 1);
  // Undefined has no names to visit.
  try {
    foreach_struct(undefined, undefined, fails, S({}));
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "struct_get_names :: argument 0 is not a struct");
  }
  EXPECT_EQ(calls, 1);
  // A callback that is no function is the engine's error, even for a struct without variables.
  try {
    foreach_struct(undefined, S({}), 5, S({}));
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "method :: argument 1 is not a function");
  }
}

TEST(DataContainsString, SearchesStringValuesIgnoringCase) {
  Value s = fixture();
  struct Case {
    Value needle;
    Value lowered;
    bool found;
  };
  const Case cases[] = {{"stuff", undefined, true},     {"yep", undefined, true},
                        {"whatever", undefined, false}, {"a_number", undefined, false},
                        {"20", undefined, false},       {"STUFF", undefined, true},
                        {"STUFF", false, true},         {"STUFF", true, false},
                        {"tuf", undefined, true},       {"stuff", true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(data_contains_string(c.needle, s, c.lowered), c.found)
        << engine::string(c.needle) << " " << engine::string(c.lowered);
  }
  for (const Value& empty : {array_of({}), S({}), undefined, Value(5)}) {
    EXPECT_FALSE(data_contains_string("x", empty));
  }
  EXPECT_TRUE(data_contains_string("Ell", "Hello"));
  EXPECT_TRUE(data_contains_string("deep", array_of({array_of({S({{"k", "DEEPER"}})})})));
}

TEST(DataContainsString, RefusesANeedleThatIsNotAString) {
  struct Case {
    Value needle;
    Value data;
    Value lowered;
    const char* error;  // nullptr: the search answers false without reading the needle
  };
  const Case cases[] = {
      {20, fixture(), undefined, "string_lower :: argument 0 is not a string"},
      {20, Value(5), false, "string_lower :: argument 0 is not a string"},
      {undefined, array_of({}), undefined, "string_lower :: argument 0 is not a string"},
      {array_of({"stuff"}), fixture(), undefined, "string_lower :: argument 0 is not a string"},
      {20, fixture(), true, "string_count :: argument 0 is not a string"},
      {20, array_of({1, S({})}), true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::string(c.needle) + " in " + engine::string(c.data));
    if (!c.error) {
      EXPECT_FALSE(data_contains_string(c.needle, c.data, c.lowered));
      continue;
    }
    try {
      data_contains_string(c.needle, c.data, c.lowered);
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), c.error);
    }
  }
}

TEST(DataContainsString, RefusesDataThatContainsItself) {
  Value loop = array_of({1});
  array_push(loop, loop);
  EXPECT_THROW(data_contains_string("x", loop), EngineThrow);
  array_resize(loop, 0);
}

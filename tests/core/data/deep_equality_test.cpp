#include "src/core/data/deep_equality.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/boolish.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
Value A(std::initializer_list<Value> v) { return array_of(v); }

// The nested fixture: [[0, 1], [{something: "that"}, 5, 5, "wow", "boop"],
// [{some_arrays_in_a_struct: [10, 10, {oops: <leaf>}]}]].
Value nested(const char* leaf, double second = 10) {
  return A({A({0, 1}), A({S({{"something", "that"}}), 5, 5, "wow", "boop"}),
            A({S({{"some_arrays_in_a_struct", A({10, second, S({{"oops", leaf}})})}})})});
}

}  // namespace

TEST(DeepEquality, StrictAtTheTopBoolishBelow) {
  EXPECT_FALSE(deep_equals(1, true));
  EXPECT_TRUE(deep_equals(A({1}), A({true})));
  EXPECT_TRUE(structs_are_equal(S({{"a", 1}}), S({{"a", true}})));
  EXPECT_FALSE(deep_equals(1, Value::int64(1)));
  EXPECT_TRUE(deep_equals(A({1}), A({Value::int64(1)})));
  EXPECT_TRUE(deep_equals(1, 1.000001));
  EXPECT_TRUE(deep_equals("a", "a"));
  EXPECT_TRUE(deep_equals(undefined, undefined));
  EXPECT_FALSE(deep_equals(undefined, pointer_null));
  EXPECT_TRUE(boolish_deep_equals(undefined, pointer_null));
  EXPECT_TRUE(boolish_deep_equals(1, true));
  EXPECT_TRUE(boolish_deep_equals(A({1}), A({true})));
  EXPECT_FALSE(boolish_deep_equals(A({}), undefined));
}

TEST(DeepEquality, StructsCompareNamesAndValues) {
  struct Case {
    Value a, b;
    bool equal;
  };
  const Case cases[] = {
      {S({{"a", 1}, {"b", 2}}), S({{"b", 2}, {"a", 1}}), true},
      {S({{"a", 1}}), S({{"a", 1}, {"b", undefined}}), false},
      {S({{"a", undefined}}), S({{"b", undefined}}), false},
      {S({{"a", undefined}}), S({{"a", pointer_null}}), true},
      {S({{"k", A({1, 2})}}), S({{"k", A({1, 2})}}), true},
      {S({{"k", A({1, 2})}}), S({{"k", A({2, 1})}}), false},
      {S({{"k", S({})}}), S({{"k", undefined}}), false},
      {S({{"k", undefined}}), S({{"k", S({})}}), false},
      {S({{"k", A({})}}), S({{"k", S({})}}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(structs_are_equal(c.a, c.b), c.equal)
        << engine::string(c.a) << " vs " << engine::string(c.b);
    EXPECT_EQ(deep_equals(c.a, c.b), c.equal);
  }
}

TEST(DeepEquality, ArraysCompareLengthAndElements) {
  Value a = nested("stoops");
  EXPECT_TRUE(arrays_are_equal(a, a));
  EXPECT_TRUE(arrays_are_equal(a, nested("stoops")));
  EXPECT_FALSE(arrays_are_equal(a, nested("changed", 5)));
  EXPECT_FALSE(arrays_are_equal(a, nested("changed")));
  EXPECT_TRUE(arrays_are_equal(A({}), undefined));
  EXPECT_TRUE(arrays_are_equal(undefined, "text"));
  EXPECT_FALSE(arrays_are_equal(A({1}), undefined));
  EXPECT_FALSE(arrays_are_equal(A({1, 2}), A({1, 2, 3})));
}

TEST(DeepEquality, MethodsCountAsStructsWithoutFields) {
  Value f = function_value([](const Value&, Args) { return Value(1); });
  Value g = function_value([](const Value&, Args) { return Value(2); });
  EXPECT_TRUE(deep_equals(f, g));
  EXPECT_TRUE(structs_are_equal(S({{"m", f}}), S({{"m", g}})));
  EXPECT_TRUE(structs_are_equal(S({{"m", f}}), S({{"m", S({})}})));
  EXPECT_FALSE(deep_equals(f, S({})));
  EXPECT_TRUE(boolish_deep_equals(f, S({})));
}

TEST(DeepEquality, DeepContains) {
  Value a = A({1, S({{"x", 2}}), A({3})});
  EXPECT_TRUE(deep_contains(a, S({{"x", 2}})));
  EXPECT_TRUE(deep_contains(a, A({3})));
  EXPECT_FALSE(deep_contains(a, S({{"x", 3}})));
  EXPECT_FALSE(deep_contains(a, true));
  EXPECT_FALSE(deep_contains(undefined, 1));
  EXPECT_FALSE(deep_contains(A({}), undefined));
}

TEST(DeepEquality, AFirstValueThatIsNoStructMeetsTheEnginesStructFunctions) {
  // Equal counts of names lead to the engine's refusal to list the names of what is no struct.
  for (const Value& second : {undefined, S({}), Value(3)}) {
    try {
      structs_are_equal(undefined, second);
      ADD_FAILURE() << "nothing raised against " << engine::string(second);
    } catch (const EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("struct_get_names"), std::string::npos) << e.what();
    }
  }
  // Different counts answer false first; a struct first compares as ever.
  EXPECT_FALSE(structs_are_equal(undefined, S({{"a", 1}})));
  EXPECT_FALSE(structs_are_equal(S({{"a", 1}}), undefined));
  EXPECT_TRUE(structs_are_equal(S({}), undefined));
}

TEST(DeepEquality, SharedValuesAreFineButCyclesAreRefused) {
  Value shared = A({1, 2});
  EXPECT_TRUE(deep_equals(A({shared, shared}), A({A({1, 2}), A({1, 2})})));

  Value a = S({{"n", 1}});
  Value b = S({{"n", 1}});
  struct_set(a, "self", a);
  struct_set(b, "self", b);
  EXPECT_THROW(structs_are_equal(a, b), EngineThrow);
  struct_remove(a, "self");
  struct_remove(b, "self");
}

TEST(DeepEquality, WeakReferencesCompareByTheirRef) {
  Value target = S({{"v", 1}});
  Value twin = S({{"v", 1}});
  Value other = S({{"v", 2}});
  EXPECT_TRUE(deep_equals(weak_ref_create(target), weak_ref_create(target)));
  EXPECT_TRUE(deep_equals(weak_ref_create(target), weak_ref_create(twin)));
  EXPECT_FALSE(deep_equals(weak_ref_create(target), weak_ref_create(other)));
  EXPECT_FALSE(structs_are_equal(weak_ref_create(target), S({})));
  EXPECT_TRUE(structs_are_equal(weak_ref_create(target), S({{"ref", twin}})));
}

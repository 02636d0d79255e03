#include "src/core/data/array_sets.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

Value A(std::initializer_list<Value> v) { return array_of(v); }
Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
std::string text(const Value& v) { return engine::string(v); }

}  // namespace

TEST(ArraySets, LengthOverlapAndSameContents) {
  EXPECT_TRUE(arrays_have_equal_length(A({1, 2}), A({"a", "b"})));
  EXPECT_TRUE(arrays_have_equal_length(undefined, A({})));
  EXPECT_FALSE(arrays_have_equal_length(A({1}), undefined));

  EXPECT_TRUE(arrays_overlap(A({1, 2, 3}), A({3, 4})));
  EXPECT_FALSE(arrays_overlap(A({1, 2}), A({3, 4})));
  EXPECT_FALSE(arrays_overlap(A({}), A({1})));
  EXPECT_FALSE(arrays_overlap(A({1}), undefined));
  EXPECT_TRUE(arrays_overlap(A({1.000001}), A({1})));

  struct Case {
    Value a, b;
    bool same;
  };
  const Case cases[] = {{A({1, 2, 3}), A({3, 2, 1}), true}, {A({1, 2}), A({1, 2, 3}), false},
                        {A({1, 1}), A({1, 2}), true},       {A({1, 2}), A({1, 1}), false},
                        {undefined, A({}), true},           {A({S({})}), A({S({})}), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(arrays_have_same_contents(c.a, c.b), c.same) << text(c.a) << " " << text(c.b);
  }
}

TEST(ArraySets, DifferenceOutersectionSubset) {
  Value a = A({1, 2, 3, 4});
  Value b = A({2, 4});
  EXPECT_EQ(text(array_get_difference(a, b)), "[ 1,3 ]");
  EXPECT_EQ(text(a), "[ 1,2,3,4 ]");
  EXPECT_EQ(text(b), "[ 2,4 ]");
  EXPECT_EQ(text(array_get_difference(A({1, 1, 2}), A({}))), "[ 1,2 ]");
  EXPECT_EQ(text(array_get_difference(A({}), undefined)), "[  ]");

  EXPECT_EQ(text(array_get_outersection(A({1, 2, 3}), A({2, 3, 4, 5}))), "[ 1,4,5 ]");
  EXPECT_EQ(text(array_get_outersection(A({1, 1, 2}), A({2, 3, 3}))), "[ 1,3 ]");
  EXPECT_EQ(text(array_get_outersection(A({1, 2}), A({2, 1}))), "[  ]");

  EXPECT_TRUE(array_is_subset(A({1, 2}), A({2, 1, 3})));
  EXPECT_FALSE(array_is_subset(A({1, 4}), A({1, 2, 3})));
  EXPECT_TRUE(array_is_subset(A({}), undefined));
  EXPECT_TRUE(array_is_subset(undefined, A({1})));
}

TEST(ArraySets, ASecondValueThatIsNoArrayReachesArrayContains) {
  struct Case {
    const char* call;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"difference", [] { array_get_difference(A({1}), undefined); }},
      {"subset", [] { array_is_subset(A({1}), 5); }},
      {"outersection, first empty", [] { array_get_outersection(undefined, A({1})); }},
      {"outersection, second not an array", [] { array_get_outersection(A({1}), "x"); }},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.call << ": no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "array_contains :: argument 0 is not an array") << c.call;
    }
  }
}

TEST(ArraySets, StructMatchByPath) {
  Value first = S({{"id", 1}});
  Value second = S({{"id", 2}, {"other", "x"}});
  Value list = A({first, second, S({{"id", 2}})});
  EXPECT_TRUE(array_find_struct_match(list, "id", 2).same(second));
  EXPECT_TRUE(array_contains_struct_match(list, "id", 2));
  EXPECT_TRUE(array_find_struct_match(list, "id", 3).is_undefined());
  EXPECT_FALSE(array_contains_struct_match(list, "id", 3));
  EXPECT_TRUE(array_find_struct_match(list, 0, 1).is_undefined());

  Value target = S({{"id", 5}});
  EXPECT_TRUE(array_find_struct_match(A({5, A({5}), target}), "id", 5).same(target));

  Value only_a = S({{"a", 1}});
  EXPECT_TRUE(array_find_struct_match(A({only_a}), "id", undefined).same(only_a));
  EXPECT_TRUE(array_find_struct_match(A({only_a}), "id", 1).is_undefined());

  Value held = A({1});
  EXPECT_TRUE(array_find_struct_match(A({S({{"k", held}})}), "k", A({1})).is_undefined());
  EXPECT_FALSE(array_find_struct_match(A({S({{"k", held}})}), "k", held).is_undefined());

  Value nested = S({{"inner", S({{"id", 7}})}, {"inner/id", 8}});
  EXPECT_TRUE(array_find_struct_match(A({nested}), A({"inner", "id"}), 7).same(nested));
  EXPECT_TRUE(array_find_struct_match(A({nested}), "inner/id", 8).same(nested));
  EXPECT_TRUE(array_find_struct_match(undefined, "id", undefined).is_undefined());
}

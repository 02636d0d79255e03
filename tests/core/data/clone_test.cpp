#include "src/core/data/clone.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"
#include "src/core/data/struct_clone_deep.h"

using namespace engine;
using namespace skirmada;

namespace {

// A constructor with a static variable, for statics that a copy must keep.
class Counter : public Struct {
 public:
  Value count = 0;
  static const StructType& type_info() {
    static const StructType t("Counter", nullptr, {ENGINE_FIELD(Counter, count)},
                              struct_factory<Counter>);
    return t;
  }
  Counter() : Struct(type_info()) {}
};

// A method that adds 1 to its self's "hits" and returns its self.
Value hit_method(const Value& self) {
  return method(self, [](const Value& s, Args) {
    struct_set(s, "hits", struct_get(s, "hits") + Value(1));
    return s;
  });
}

// A method that returns a constant.
Value returns(double n) {
  return function_value([n](const Value&, Args) { return Value(n); });
}

// Removes the fields that hold methods bound to an enclosing struct, which would keep the
// fixture alive in a cycle.
void drop(const Value& s, std::initializer_list<std::string_view> names) {
  for (auto n : names) struct_remove(s, n);
}

}  // namespace

TEST(Clone, PlainValuesComeBackThemselves) {
  Value m = returns(1);
  for (const Value& v : {Value(5), Value("s"), undefined, m}) EXPECT_TRUE(clone(v).same(v));
  Value empty = array_of({});
  Value c = clone(empty);
  EXPECT_TRUE(c.is_array());
  EXPECT_FALSE(c.same(empty));
}

TEST(Clone, KeepsStaticsWhileStructCloneDeepDoesNot) {
  struct_set(Counter::type_info().statics(), "limit", 9);
  Value src = Value(struct_new<Counter>());
  Value c = clone(src);
  EXPECT_TRUE(static_get(c).same(Counter::type_info().statics()));
  EXPECT_EQ(struct_get(static_get(c), "limit"), Value(9));
  EXPECT_EQ(c["count"], Value(0));
  EXPECT_EQ(instanceof (c), Value("Counter"));
  EXPECT_FALSE(c.same(src));
  Value d = struct_clone_deep(src);
  EXPECT_FALSE(is_struct(static_get(d)));
  EXPECT_EQ(instanceof (d), Value("struct"));
  // A typed field the source lacks stays absent in the copy.
  struct_remove(src, "count");
  struct_set(src, "extra", 1);
  EXPECT_EQ(struct_get_names_list(clone(src)), std::vector<std::string>{"extra"});
  EXPECT_EQ(d["count"], Value(0));
}

// The binding table: where a method sits and what it is bound to, and what each kind of copy
// binds it to.
TEST(Clone, RebindsMethodsToTheNewestCopy) {
  // A method bound to the struct that holds it: both copies bind it to the copy.
  Value s = struct_create({{"hits", 0}});
  struct_set(s, "hit", hit_method(s));
  for (Value c : {clone(s), struct_clone_deep(s)}) {
    Value got = c["hit"]();
    EXPECT_TRUE(got.same(c));
    EXPECT_EQ(c["hits"], Value(1));
    EXPECT_EQ(s["hits"], Value(0));
  }

  // Bound to an enclosing struct, from a nested struct and from an array.
  Value outer = struct_create({{"hits", 0}});
  struct_set(outer, "inner", struct_create({{"hit", hit_method(outer)}}));
  struct_set(outer, "list", array_of({hit_method(outer)}));
  Value c = clone(outer);
  EXPECT_TRUE(method_get_self(c["inner"]["hit"]).same(c));
  EXPECT_TRUE(method_get_self(c["list"][0]).same(c));
  Value d = struct_clone_deep(outer);
  EXPECT_TRUE(method_get_self(d["inner"]["hit"]).same(outer));
  EXPECT_TRUE(method_get_self(d["list"][0]).same(outer));
  for (const Value& v : {outer, c, d}) {
    drop(v["inner"], {"hit"});
    array_resize(v["list"], 0);
  }
}

TEST(Clone, OnlyStructsCopiedEarlierInTheWalkRebind) {
  Value t = struct_create({{"hits", 0}});
  Value first = clone(array_of({t, hit_method(t)}));
  EXPECT_TRUE(method_get_self(first[1]).same(first[0]));
  Value later = clone(array_of({hit_method(t), t}));
  EXPECT_TRUE(method_get_self(later[0]).same(t));
  // Bound to something outside the copied value: kept.
  Value other = struct_create();
  Value kept = clone(struct_create({{"m", hit_method(other)}}));
  EXPECT_TRUE(method_get_self(kept["m"]).same(other));
}

TEST(Clone, AStructReachedTwiceIsCopiedTwice) {
  Value shared = struct_create({{"v", 1}});
  Value src = struct_create({{"a", shared}, {"b", shared}});
  for (Value c : {clone(src), struct_clone_deep(src)}) {
    EXPECT_FALSE(c["a"].same(c["b"]));
    EXPECT_FALSE(c["a"].same(shared));
    EXPECT_TRUE(structs_are_equal(c, src));
  }
}

TEST(Clone, StructCloneDeepFixture) {
  Value s = struct_create();
  struct_set(s, "a_value", 5);
  struct_set(s, "a_return_function", returns(20));
  struct_set(s, "no_return_function", method(s, [](const Value& self, Args) {
               struct_set(self, "touched", true);
               return undefined;
             }));
  struct_set(s, "a_struct", struct_create({{"return_function", returns(40)}}));
  struct_set(s, "an_array", array_of({1, 2, struct_create({{"surprise", "yep"}}), returns(10)}));
  Value d = struct_clone_deep(s);
  EXPECT_EQ(d["a_return_function"](), Value(20));
  EXPECT_TRUE(d["no_return_function"].is_method());
  d["no_return_function"]();
  EXPECT_EQ(d["touched"], Value(true));
  EXPECT_TRUE(s["touched"].is_undefined());
  EXPECT_EQ(d["a_struct"]["return_function"](), Value(40));
  EXPECT_EQ(d["a_value"], Value(5));
  EXPECT_EQ(d["an_array"][3](), Value(10));
  EXPECT_EQ(d["an_array"][2]["surprise"], Value("yep"));
}

TEST(Clone, CopiesAreIndependentBothWays) {
  Value src = struct_create({{"list", array_of({1, array_of({2})})}, {"in", struct_create()}});
  for (Value c : {clone(src), struct_clone_deep(src)}) {
    array_push(c["list"][1], 3);
    struct_set(c["in"], "x", 1);
    EXPECT_EQ(engine::string(src), "{ list : [ 1,[ 2 ] ], in : {  } }");
    array_push(src["list"], 4);
    EXPECT_EQ(array_length(c["list"]), 2);
    array_pop(src["list"]);
  }
  EXPECT_EQ(array_length(array_clone_deep(undefined)), 0);
  Value m = returns(1);
  Value a = array_clone_deep(array_of({m, array_of({1})}));
  EXPECT_TRUE(a[0].same(m));
}

TEST(Clone, StructCloneDeepOfUndefinedHasNoNamesToCopy) {
  try {
    struct_clone_deep(undefined);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "struct_get_names :: argument 0 is not a struct");
  }
  // What the engine lists no names for comes back as a new empty struct.
  EXPECT_EQ(engine::string(struct_clone_deep(5)), "{  }");
}

TEST(Clone, RefusesDataThatContainsItself) {
  Value loop = struct_create();
  struct_set(loop, "me", loop);
  EXPECT_THROW(clone(loop), EngineThrow);
  EXPECT_THROW(struct_clone_deep(loop), EngineThrow);
  struct_remove(loop, "me");
}

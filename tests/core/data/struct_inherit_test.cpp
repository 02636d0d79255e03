/*
 * Checks how a struct takes over missing fields from a parent, and how the array helpers grow and
 * shrink arrays held in fields. Results are compared as printed text, and same() tells a copy from
 * a shared value. The error cases also pin which exception type and message come out, and that a
 * failed push or merge leaves the field as it was.
 */
#include "src/core/data/struct_inherit.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
std::string text(const Value& v) { return engine::string(v); }

}  // namespace

TEST(StructInherit, FillsMissingFieldsOnly) {
  Value child = S({{"a", 1}});
  Value parent = S({{"a", 2}, {"b", 3}});
  EXPECT_TRUE(struct_inherit(child, parent));
  EXPECT_EQ(text(child), "{ a : 1, b : 3 }");
  // The result reports whether anything was added, so repeating the call with the same parent
  // gives false.
  EXPECT_FALSE(struct_inherit(child, parent));
  EXPECT_EQ(text(child), "{ a : 1, b : 3 }");

  Value kid = S({{"u", undefined}, {"n", 4}});
  // Presence alone decides: u exists although it holds undefined, and the number n is not replaced
  // by the parent's struct.
  EXPECT_FALSE(struct_inherit(kid, S({{"u", 1}, {"n", S({{"x", 1}})}})));
  EXPECT_EQ(text(kid), "{ u : undefined, n : 4 }");

  // A value that is not a struct, on either side, gives false and raises nothing.
  EXPECT_FALSE(struct_inherit(5, parent));
  EXPECT_FALSE(struct_inherit(child, undefined));
}

TEST(StructInherit, RecursesIntoNestedStructs) {
  Value parent = S({{"a", S({{"x", 2}, {"y", 3}})}});
  Value flat = S({{"a", S({{"x", 1}})}});
  // With recursion off, the existing a is left whole and y is not filled in.
  EXPECT_FALSE(struct_inherit(flat, parent, false));
  EXPECT_EQ(text(flat), "{ a : { x : 1 } }");
  Value deep = S({{"a", S({{"x", 1}})}});
  // Here the only addition is y inside a, so true also reports changes made at a nested level.
  EXPECT_TRUE(struct_inherit(deep, parent));
  EXPECT_EQ(text(deep), "{ a : { x : 1, y : 3 } }");
}

TEST(StructInherit, CopiesUnlessByReference) {
  Value shared = S({{"v", 1}});
  Value parent = S({{"s", shared}, {"list", array_of({1})}});
  Value by_value = S({});
  struct_inherit(by_value, parent);
  Value by_ref = S({});
  struct_inherit(by_ref, parent, undefined, true);
  // Changing the parent's struct after both calls separates the two modes: the copy still holds 1,
  // the reference sees 2.
  struct_set(shared, "v", 2);
  EXPECT_EQ(by_value["s"]["v"], Value(1));
  EXPECT_TRUE(by_ref["s"].same(shared));
  EXPECT_FALSE(by_value["list"].same(parent["list"]));
}

TEST(StructArrays, PushAndMerge) {
  Value s = S({});
  struct_array_push(s, "k", 1);
  EXPECT_EQ(text(s), "{ k : [ 1 ] }");
  struct_array_push(s, "k", 2);
  // The last argument asks for unique values, so this second 2 is dropped; without it the next
  // push adds one.
  struct_array_push(s, "k", 2, true);
  EXPECT_EQ(text(s["k"]), "[ 1,2 ]");
  struct_array_push(s, "k", 2);
  EXPECT_EQ(text(s["k"]), "[ 1,2,2 ]");
  EXPECT_THROW(struct_array_push(S({{"n", 5}}), "n", 1), EngineError);

  Value given = array_of({1, 1});
  Value m = S({});
  // For a missing key the given array is stored as it is, duplicates included, even with the
  // unique flag. It is stored as a copy, since the 9 pushed afterwards does not show up.
  struct_array_merge(m, "k", given, true);
  array_push(given, 9);
  EXPECT_EQ(text(m["k"]), "[ 1,1 ]");
  Value u = S({{"k", array_of({1, 2})}});
  // Against an existing array the flag filters: 2 is already there, so only 3 is appended.
  struct_array_merge(u, "k", array_of({2, 3}), true);
  EXPECT_EQ(text(u["k"]), "[ 1,2,3 ]");
  struct_array_merge(u, "k", array_of({3}));
  EXPECT_EQ(text(u["k"]), "[ 1,2,3,3 ]");
}

TEST(StructArrays, AFieldThatIsNoArrayRaisesTheArrayOperationsError) {
  struct Case {
    const char* call;
    std::function<void(const Value&)> run;
    const char* error;
  };
  // Each message names the array operation that first meets the 5, so the table pins the order of
  // work inside the helpers. A unique push looks for the value before pushing, and a merge fails
  // in array_resize with or without the flag.
  const Case cases[] = {
      {"push", [](const Value& s) { struct_array_push(s, "n", 1); },
       "array_push :: argument 0 is not an array"},
      {"push unique", [](const Value& s) { struct_array_push(s, "n", 1, true); },
       "array_contains :: argument 0 is not an array"},
      {"merge", [](const Value& s) { struct_array_merge(s, "n", array_of({1})); },
       "array_resize :: argument 0 is not an array"},
      {"merge unique", [](const Value& s) { struct_array_merge(s, "n", array_of({1}), true); },
       "array_resize :: argument 0 is not an array"},
  };
  for (const Case& c : cases) {
    Value s = S({{"n", 5}});
    try {
      c.run(s);
      ADD_FAILURE() << c.call << ": no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), c.error) << c.call;
    }
    EXPECT_EQ(text(s), "{ n : 5 }") << c.call;
  }
}

TEST(StructArrays, DeleteElementDropsEmptiedKeys) {
  Value s = S({{"k", array_of({1})}});
  // A missing key answers false, while a key that was handled answers undefined.
  EXPECT_EQ(struct_array_delete_element(S({}), "k", 1), Value(false));
  EXPECT_TRUE(struct_array_delete_element(s, "k", 1).is_undefined());
  EXPECT_FALSE(struct_exists(s, "k"));

  Value keep = S({{"k", array_of({1})}});
  struct_array_delete_element(keep, "k", 1, false);
  EXPECT_EQ(text(keep), "{ k : [  ] }");

  Value first = S({{"k", array_of({1, 2, 1})}});
  // The last argument limits the deletion to the first match, so [1, 2, 1] becomes [2, 1].
  struct_array_delete_element(first, "k", 1, undefined, false);
  EXPECT_EQ(text(first["k"]), "[ 2,1 ]");
  // The match is tolerant: 1.000001 removes the 1.
  struct_array_delete_element(first, "k", 1.000001);
  EXPECT_EQ(text(first["k"]), "[ 2 ]");

  Value empty = S({{"k", array_of({})}});
  // The key goes because the array is empty afterwards, even though 7 was never in it.
  struct_array_delete_element(empty, "k", 7);
  EXPECT_FALSE(struct_exists(empty, "k"));

  try {
    struct_array_delete_element(S({{"k", 5}}), "k", 5);
    ADD_FAILURE() << "no error";
  } catch (const EngineThrow& e) {
    // This failure arrives as a thrown value, not as an EngineError, so callers need the other
    // catch clause.
    EXPECT_EQ(engine::string(e.value()), "Not an array. ");
  }
}

/*
 * Checks reading along a chain of field names, creating the missing steps of a path, and copying
 * fields from one struct to another. Identity checks show where a helper returns the stored struct
 * itself and where it makes a copy.
 */
#include "src/core/data/struct_nested.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }

// Builds new values on each call, so a second call serves as an untouched reference after a copy
// has been modified.
Value fixture() {
  return S({{"a_string", "stuff"},
            {"a_number", 20},
            {"an_array", array_of({1, 2, 3, 4})},
            {"a_struct", S({{"sub_variable", "yep"}})}});
}

}  // namespace

TEST(StructStructGet, FollowsTheChain) {
  Value inner = S({});
  Value s = S({{"a", S({{"b", inner}})}, {"n", 5}});
  EXPECT_TRUE(struct_struct_get(s).is_undefined());
  EXPECT_TRUE(struct_struct_get().is_undefined());
  EXPECT_EQ(struct_struct_get(s, "n"), Value(5));
  // Stepping into the number 5 ends in undefined, not in an error.
  EXPECT_TRUE(struct_struct_get(s, "n", "b").is_undefined());
  Value got = struct_struct_get(s, "a", "b");
  EXPECT_TRUE(got.same(inner));
  // Writing through the result shows up in s, so the chain ends at the stored struct and not at a
  // copy.
  struct_set(got, "seen", true);
  EXPECT_EQ(s["a"]["b"]["seen"], Value(true));
  EXPECT_TRUE(struct_struct_get(s, "missing", "b", "c").is_undefined());
  // Reading a missing path must not create its steps: s still has just a and n.
  EXPECT_EQ(struct_names_count(s), 2);
}

TEST(StructStructGetcreate, CreatesOnlyMissingSteps) {
  Value s = S({});
  Value made = struct_struct_getcreate(s, "a/b");
  struct_set(made, "v", 1);
  EXPECT_EQ(engine::string(s), "{ a : { b : { v : 1 } } }");
  Value a = s["a"];
  // A list of names and the text "a/b" are the same path, and steps that exist are reused.
  EXPECT_TRUE(struct_struct_getcreate(s, array_of({"a", "b"})).same(made));
  EXPECT_TRUE(s["a"].same(a));
  // With no steps to follow, or a path that is neither text nor list, the starting struct comes
  // back.
  EXPECT_TRUE(struct_struct_getcreate(s, array_of({})).same(s));
  EXPECT_TRUE(struct_struct_getcreate(s, 5).same(s));
}

TEST(StructCopyVariables, CopiesWithoutSharingTheFirstLevel) {
  Value src = fixture();
  Value target = S({});
  EXPECT_TRUE(struct_copy_variables(src, target).is_undefined());
  EXPECT_TRUE(structs_are_equal(target, src));
  EXPECT_FALSE(target["an_array"].same(src["an_array"]));
  EXPECT_FALSE(target["a_struct"].same(src["a_struct"]));
  array_push(target["an_array"], 5);
  struct_set(target["a_struct"], "sub_variable", "nope");
  EXPECT_TRUE(structs_are_equal(src, fixture()));

  Value some = S({});
  struct_copy_variables(src, some, array_of({"a_string", "a_struct", "an_array"}));
  EXPECT_EQ(struct_get_names_list(some),
            (std::vector<std::string>{"a_string", "a_struct", "an_array"}));
  EXPECT_TRUE(structs_are_equal(some["a_struct"], src["a_struct"]));

  Value keep = S({{"u", "kept"}});
  struct_copy_variables(S({{"u", undefined}}), keep);
  // An undefined source value does not overwrite the target's.
  EXPECT_EQ(keep["u"], Value("kept"));
  Value none = S({});
  // Names must come as an array; a bare string or a number copies nothing.
  struct_copy_variables(src, none, "a_string");
  struct_copy_variables(src, none, 3);
  EXPECT_EQ(struct_names_count(none), 0);

  Value nested = array_of({1});
  Value held = S({{"list", array_of({nested})}});
  Value copy = S({});
  struct_copy_variables(held, copy);
  EXPECT_FALSE(copy["list"].same(held["list"]));
  // The list itself is new, but the array inside it is still shared with the source.
  EXPECT_TRUE(copy["list"][0].same(nested));
}

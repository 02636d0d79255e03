/*
 * Covers the basic array helpers: length, deletion, merging, duplicate removal, joining, cyclic
 * stepping and copying to a list. Most checks compare the engine's text form of an array, and
 * same() is used where it matters whether two values are one object. Two kinds of equality are at
 * work, since deletion accepts numbers within the engine's tolerance while duplicate removal is
 * exact. Some helpers take a non-array as empty and others let the engine's own error through, and
 * the tests fix which does which.
 */
#include "src/core/data/array_basics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/array_get_next.h"
#include "src/core/data/array_get_previous.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

std::string text(const Value& v) { return engine::string(v); }

// The message of the engine error a call raises, or "" when it raises none.
template <class F>
std::string error_of(F&& f) {
  // An empty result stands for no error, so one comparison covers both outcomes. Errors of other
  // types pass through and fail the test.
  try {
    f();
  } catch (const EngineError& e) {
    return e.message();
  }
  return "";
}

}  // namespace

TEST(ArrayBasics, LengthAndEmptinessTolerateAnyValue) {
  struct Case {
    Value v;
    double length;
  };
  // Non-arrays count as length 0, even a non-empty string, while an array holding just undefined
  // has length 1: the elements are counted, not judged.
  const Case cases[] = {{Value(0), 0},           {array_of({}), 0},    {undefined, 0},
                        {Value("abc"), 0},       {struct_create(), 0}, {array_of({undefined}), 1},
                        {array_of({1, 2, 3}), 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(array_length_safe(c.v), c.length) << text(c.v);
    EXPECT_EQ(array_empty(c.v), c.length == 0) << text(c.v);
  }
}

TEST(ArrayBasics, ToArrayWrapsOnlyNonArrays) {
  Value a = array_of({1});
  Value same = to_array(a);
  // Pushing through the result shows up in a, which proves that an array comes back as itself and
  // not as a copy.
  array_push(same, 2);
  EXPECT_EQ(text(a), "[ 1,2 ]");
  EXPECT_EQ(text(to_array(undefined)), "[ undefined ]");
  EXPECT_EQ(text(to_array("x")), "[ \"x\" ]");
}

TEST(ArrayBasics, DeleteElementUsesEngineEquality) {
  Value a = array_of({2, 3, 4, 5});
  // An undefined third argument is accepted like a missing one. Without the argument all matches
  // go, and with false just the first, as the next two cases show.
  array_delete_element(a, 3, undefined);
  EXPECT_EQ(text(a), "[ 2,4,5 ]");

  Value b = array_of({1, 2, 1, 1});
  array_delete_element(b, 1);
  EXPECT_EQ(text(b), "[ 2 ]");
  Value c = array_of({1, 2, 1, 1});
  array_delete_element(c, 1, false);
  EXPECT_EQ(text(c), "[ 2,1,1 ]");
  array_delete_element(c, 9);
  EXPECT_EQ(text(c), "[ 2,1,1 ]");

  // 0.1 and 0.100001 differ by one millionth, which the engine's comparison treats as equal. For
  // the same reason both elements of the next array go when 1 is deleted.
  Value d = array_of({0.1, 0.2});
  array_delete_element(d, 0.100001);
  EXPECT_EQ(text(d), "[ 0.20 ]");
  Value e = array_of({1, 1.000001});
  array_delete_element(e, 1);
  EXPECT_EQ(array_length_safe(e), 0);
}

TEST(ArrayBasics, MergeCopiesAndMergeUnique) {
  Value a = array_of({0, 1, 2, 3});
  Value b = array_of({3, 4, 5, 6, 7});
  Value c = array_clone_shallow(a);
  array_merge(c, b);
  EXPECT_EQ(text(c), "[ 0,1,2,3,3,4,5,6,7 ]");
  EXPECT_EQ(text(a), "[ 0,1,2,3 ]");
  EXPECT_EQ(text(b), "[ 3,4,5,6,7 ]");

  Value d = array_clone_shallow(a);
  EXPECT_TRUE(array_merge_unique(d, b).same(d));
  EXPECT_EQ(text(d), "[ 0,1,2,3,4,5,6,7 ]");

  // The uniqueness applies to the whole result, so duplicates that were in the first array
  // beforehand are removed even when nothing is added.
  Value ones = array_of({1, 1});
  array_merge_unique(ones, array_of({}));
  EXPECT_EQ(text(ones), "[ 1 ]");

  Value self = array_of({1, 2});
  // Merging an array into itself must work from the length it had at the start; following the
  // growing length would keep finding new elements to append.
  array_merge(self, self);
  EXPECT_EQ(text(self), "[ 1,2,1,2 ]");

  Value keep = array_of({1});
  array_merge(keep, Value(5));  // a non-array adds nothing
  EXPECT_EQ(text(keep), "[ 1 ]");
}

TEST(ArrayBasics, ShallowCloneSharesNestedValues) {
  Value inner = array_of({1});
  Value a = array_of({inner, struct_create({{"k", 1}})});
  Value c = array_clone_shallow(a);
  EXPECT_FALSE(c.same(a));
  // The outer array is new, but nested arrays and structs are the same objects, so a change made
  // inside one shows through both copies.
  EXPECT_TRUE(c[0].same(inner));
  EXPECT_TRUE(c[1].same(a[1]));
}

TEST(ArrayBasics, PushUniqueSeesEarlierValuesOfTheSameCall) {
  Value a = array_of({1});
  // The 1 is already present, the first 2 is added, and the second 2 then finds it.
  array_push_unique(a, 1, 2, 2);
  EXPECT_EQ(text(a), "[ 1,2 ]");
  array_push_unique(a);
  EXPECT_EQ(text(a), "[ 1,2 ]");
}

TEST(ArrayBasics, RemoveDuplicatesIsExactAndReturnsOneForShortInput) {
  Value a = array_of({"a", "b", "a", "c", "b"});
  EXPECT_EQ(array_remove_duplicates(a), 3);
  EXPECT_EQ(text(a), "[ \"a\",\"b\",\"c\" ]");
  // The return value is the remaining count, except that input with fewer than two elements gives
  // 1. A caller can't use it to tell an empty array from a single element.
  EXPECT_EQ(array_remove_duplicates(array_of({})), 1);
  EXPECT_EQ(array_remove_duplicates(undefined), 1);
  EXPECT_EQ(array_remove_duplicates(array_of({7})), 1);

  // Unlike deletion, this keeps both numbers, although the engine's tolerant comparison calls them
  // equal.
  Value close = array_of({1, 1.000001});
  EXPECT_EQ(array_remove_duplicates(close), 2);

  Value s = struct_create();
  // Structs match by identity, so the second empty struct stays while the repeated s goes. One
  // undefined remains, and the text 1 and the number 1 count as different, leaving five elements
  // in order of first appearance.
  Value mixed = array_of({s, struct_create(), s, undefined, undefined, "1", 1});
  EXPECT_EQ(array_remove_duplicates(mixed), 5);
  EXPECT_TRUE(mixed[0].same(s));
  EXPECT_EQ(text(mixed[3]), "1");
  EXPECT_TRUE(mixed[4] == Value(1));
}

TEST(ArrayBasics, Join) {
  EXPECT_EQ(array_join(array_of({1, 2, 3})), "1,2,3");
  Value abc = array_of({"a", "b", "c"});
  // The third argument limits how many elements are joined; a limit beyond the end, such as 5 for
  // three elements, takes them all.
  EXPECT_EQ(array_join(abc, " - ", 2), "a - b");
  EXPECT_EQ(array_join(abc, " - ", 3), "a - b - c");
  EXPECT_EQ(array_join(abc, " - ", 5), "a - b - c");
  EXPECT_EQ(array_join(abc, undefined, 0), "");
  EXPECT_EQ(array_join(abc, 0), "a0b0c");
  // An empty array joins to the empty text, and the engine's join notes on the debug output
  // that it had no element to start from.
  skirmada::testing::DebugCapture capture(false);
  EXPECT_EQ(array_join(array_of({})), "");
  EXPECT_EQ(capture.lines,
            std::vector<std::string>{"string_join_ext :: index is not within the array bounds."});
  capture.lines.clear();
  EXPECT_EQ(array_join(abc, ";", 1), "a");
  EXPECT_TRUE(capture.lines.empty());
}

// The helpers don't check their argument themselves, so the message names whichever engine
// function meets the struct first. A change in the order of the inner calls would show up here as
// a different message.
TEST(ArrayBasics, WrongInputRaisesTheFirstBuiltInsError) {
  Value s = struct_create();
  EXPECT_EQ(error_of([&] { array_delete_element(s, 1); }),
            "array_get_index :: argument 0 is not an array");
  EXPECT_EQ(error_of([&] { array_push_unique(s, 1); }),
            "array_contains :: argument 0 is not an array");
  // With no values to look for, the array is not examined at all, so even a struct raises nothing.
  EXPECT_EQ(error_of([&] { array_push_unique(s); }), "");
  EXPECT_EQ(error_of([&] { array_clone_shallow(s); }), "array_copy :: argument 2 is not an array");
  EXPECT_EQ(error_of([&] { array_merge(s, array_of({1})); }),
            "array_resize :: argument 0 is not an array");
  EXPECT_EQ(error_of([&] { array_merge_unique(s, array_of({1})); }),
            "array_resize :: argument 0 is not an array");
  EXPECT_EQ(error_of([&] { array_join(s); }), "string_join_ext :: argument 1 is not an array");
}

TEST(ArrayBasics, NextAndPreviousStepCyclically) {
  Value abc = array_of({"a", "b", "c"});
  EXPECT_EQ(array_get_next(abc, "a"), Value("b"));
  EXPECT_EQ(array_get_next(abc, "c"), Value("a"));
  EXPECT_EQ(array_get_next(abc, "c", false), Value("c"));
  // A missing value behaves as if it stood at position -1: one step forward gives index 0, and one
  // step back wraps to the last element or, without wrapping, is held at the first.
  EXPECT_EQ(array_get_next(abc, "zz"), Value("a"));
  EXPECT_EQ(array_get_previous(abc, "b"), Value("a"));
  EXPECT_EQ(array_get_previous(abc, "a"), Value("c"));
  EXPECT_EQ(array_get_previous(abc, "a", false), Value("a"));
  EXPECT_EQ(array_get_previous(abc, "zz"), Value("c"));
  EXPECT_EQ(array_get_previous(abc, "zz", false), Value("a"));
  // With nothing to step through, the value asked about comes back unchanged.
  for (const Value& empty : {array_of({}), Value(3), undefined}) {
    EXPECT_EQ(array_get_next(empty, "q"), Value("q"));
    EXPECT_EQ(array_get_previous(empty, "q"), Value("q"));
  }
}

TEST(ArrayBasics, ArrayToListCopiesIntoANewList) {
  Value list = array_to_list(array_of({"x", 2}));
  EXPECT_EQ(ds_list_size(list), 2);
  EXPECT_EQ(ds_list_find_value(list, 0), Value("x"));
  EXPECT_EQ(ds_list_find_value(list, 1), Value(2));
  // Even undefined produces a real, empty list, so the caller has a list to destroy in either
  // case.
  Value empty = array_to_list(undefined);
  EXPECT_TRUE(ds_exists(empty, ds_type_list));
  EXPECT_EQ(ds_list_size(empty), 0);
  ds_list_destroy(list);
  ds_list_destroy(empty);
}

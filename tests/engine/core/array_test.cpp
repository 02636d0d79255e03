/*
 * Checks the array built-ins and ArrayItems, the container behind an array's elements. Most tests
 * build a small array with array_of, apply a built-in and compare the text form of the result, so
 * that one string covers length, order and content. An array value is a handle to shared elements,
 * which is why edits made inside a lambda or a callback show up in the test's own variable. The
 * ArrayItems tests instead run the same edit on the container and on a std::vector, compare the
 * two, and then use the strings' reference counts to find values that were leaked or dropped
 * twice.
 */
#include "engine/core/array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;

namespace {

// A string inside an array is printed in quotes and a bare string without them, so the text of an
// array tells "1" from 1.
std::string text(const Value& v) { return string(v); }

// Wraps a function of the first two call arguments as a callable value. The parameter is a plain
// function pointer, so only lambdas without captures convert to it; callbacks that capture go to
// function_value directly.
Value fn(Value (*f)(const Value&, const Value&)) {
  return function_value([f](const Value&, Args a) { return f(arg(a, 0), arg(a, 1)); });
}

}  // namespace

TEST(Array, CopiesShareOneArray) {
  Value a = array_of({1, 2});
  Value b = a;
  array_push(b, 3);
  array_set(b, 0, "x");
  EXPECT_EQ(text(a), "[ \"x\",2,3 ]");
  EXPECT_EQ(a, b);
}

TEST(Array, EditingBuiltIns) {
  struct Case {
    const char* what;
    // The rows capture nothing, so a function pointer is enough. The parameter is const, yet the
    // edit reaches the caller's array, because constness covers the handle and not the elements.
    void (*edit)(const Value&);
    const char* result;
  };
  // Each row starts from [ 1,2,3 ]. A negative delete length runs toward the start and includes
  // the index itself: delete(2, -2) removes indices 2 and 1 and leaves [ 1 ]. For the copy onto
  // itself, source and target overlap; a plain forward loop would read elements it had just
  // overwritten and give [ 1,1,1,1 ].
  const Case cases[] = {
      {"resize pads with 0", [](const Value& a) { array_resize(a, 5); }, "[ 1,2,3,0,0 ]"},
      {"resize cuts", [](const Value& a) { array_resize(a, 1); }, "[ 1 ]"},
      {"set past the end pads", [](const Value& a) { array_set(a, 4, 9); }, "[ 1,2,3,0,9 ]"},
      {"insert in the middle", [](const Value& a) { array_insert(a, 1, 7); }, "[ 1,7,2,3 ]"},
      {"insert at the end", [](const Value& a) { array_insert(a, 3, 7); }, "[ 1,2,3,7 ]"},
      {"delete a run", [](const Value& a) { array_delete(a, 0, 2); }, "[ 3 ]"},
      {"delete past the end", [](const Value& a) { array_delete(a, 2, 10); }, "[ 1,2 ]"},
      {"delete out of range", [](const Value& a) { array_delete(a, 5, 1); }, "[ 1,2,3 ]"},
      {"delete toward the start", [](const Value& a) { array_delete(a, 2, -2); }, "[ 1 ]"},
      {"copy grows the target",
       [](const Value& a) {
         // The two values go to indices 2 and 3. Index 2 exists and is overwritten, index 3 does
         // not, so the length grows from 3 to 4.
         array_copy(a, 2, array_of({8, 9}), 0, 2);
       },
       "[ 1,2,8,9 ]"},
      {"copy onto itself", [](const Value& a) { array_copy(a, 1, a, 0, 3); }, "[ 1,1,2,3 ]"},
      {"reverse in place", [](const Value& a) { array_reverse_ext(a); }, "[ 3,2,1 ]"},
  };
  for (const auto& c : cases) {
    Value a = array_of({1, 2, 3});
    c.edit(a);
    EXPECT_EQ(text(a), c.result) << c.what;
  }
}

TEST(Array, PopAndShiftOfEmptyGiveUndefined) {
  Value a = array_of({1});
  // This takes the only element, so the three calls below see an empty array. They answer
  // undefined, where array_get raises an error for a missing index.
  EXPECT_EQ(array_pop(a), Value(1));
  EXPECT_TRUE(array_pop(a).is_undefined());
  EXPECT_TRUE(array_shift(a).is_undefined());
  EXPECT_TRUE(array_first(a).is_undefined());
}

TEST(Array, SearchUsesEngineEquality) {
  Value inner = array_of({});
  // The elements are chosen as near matches of one another: a number, its text, an empty array
  // known by its handle, and a bool that equals the number.
  Value a = array_of({1.0, "1", inner, true});
  EXPECT_EQ(array_get_index(a, 1.000001), 0);
  EXPECT_EQ(array_get_index(a, "1"), 1);
  EXPECT_EQ(array_get_index(a, inner), 2);
  // This is a second empty array. Arrays are matched by identity and not by content, so it is not
  // found.
  EXPECT_EQ(array_get_index(a, array_of({})), -1);
  // Starting at offset 1 skips the number at index 0, and the text "1" does not equal the number
  // 1, so the first match is at index 3.
  EXPECT_EQ(array_get_index(a, 1.0, 1), 3);  // true counts as 1
  EXPECT_TRUE(array_contains(a, "1"));
  EXPECT_FALSE(array_contains(a, "2"));
  // The last argument chooses between all and any. With false each listed value must be present,
  // so the missing 5 fails the next check; with true the "1" alone is enough.
  EXPECT_TRUE(array_contains_ext(a, array_of({"1", 1}), false));
  EXPECT_FALSE(array_contains_ext(a, array_of({"1", 5}), false));
  EXPECT_TRUE(array_contains_ext(a, array_of({"1", 5}), true));
}

TEST(Array, UniqueKeepsFirstOccurrences) {
  Value a = array_of({3, 1, 3, 2, 1});
  EXPECT_EQ(text(array_unique(a)), "[ 3,1,2 ]");
  EXPECT_EQ(array_unique_ext(a), 3);
  // The array is not cut down to the 3 counted values, as the comma after the 2 shows. Only the
  // first 8 characters are compared, so the test does not depend on what stands behind the unique
  // values.
  EXPECT_EQ(text(a).substr(0, 8), "[ 3,1,2,");
}

TEST(Array, SortByFlagAndByComparatorIsStable) {
  Value a = array_of({3, "b", 1, "a", 2});
  // With mixed kinds, numbers sort before strings when ascending; descending gives the exact
  // reverse.
  array_sort(a, true);
  EXPECT_EQ(text(a), "[ 1,2,3,\"a\",\"b\" ]");
  array_sort(a, false);
  EXPECT_EQ(text(a), "[ \"b\",\"a\",3,2,1 ]");

  // Pairs [key, order]: sorting by key must keep the order of equal keys.
  Value pairs = array_of({array_of({2, 0}), array_of({1, 1}), array_of({2, 2}), array_of({1, 3})});
  // A negative result puts x first and 0 means equal keys. The pairs with key 1 stay in the order
  // 1, 3 and those with key 2 in the order 0, 2.
  array_sort(pairs, fn([](const Value& x, const Value& y) { return x[0] - y[0]; }));
  EXPECT_EQ(text(pairs), "[ [ 1,1 ],[ 1,3 ],[ 2,0 ],[ 2,2 ] ]");
}

TEST(Array, FunctionalBuiltIns) {
  Value a = array_of({1, 2, 3, 4});
  // The return type must be spelled out: fn takes a pointer to a function that returns Value, and
  // a lambda returning bool would not convert to it.
  Value even = fn([](const Value& v, const Value&) -> Value { return (v % Value(2)) == Value(0); });
  EXPECT_EQ(text(array_filter(a, even)), "[ 2,4 ]");
  // The callback receives the value and its index, so the products are 1*0, 2*1, 3*2 and 4*3.
  EXPECT_EQ(text(array_map(a, fn([](const Value& v, const Value& i) { return v * i; }))),
            "[ 0,2,6,12 ]");
  EXPECT_EQ(array_find_index(a, even), 1);
  EXPECT_TRUE(array_any(a, even));
  EXPECT_FALSE(array_all(a, even));
  Value sum = function_value([](const Value&, Args x) { return arg(x, 0) + arg(x, 1); });
  // The sum 1+2+3+4 gives 10 without a start value; the next line starts from 5 and reaches 15.
  EXPECT_EQ(array_reduce(a, sum), Value(10));
  EXPECT_EQ(array_reduce(a, sum, 5), Value(15));
  Value seen = array_of({});
  // The lambda captures a copy of the handle, so its pushes land in the same array that the test
  // reads below. The second argument is the index, which is what gets collected.
  array_foreach(a, function_value([seen](const Value&, Args x) {
                  array_push(seen, arg(x, 1));
                  return Value();
                }));
  EXPECT_EQ(text(seen), "[ 0,1,2,3 ]");
  EXPECT_EQ(text(array_concat({a, array_of({5})})), "[ 1,2,3,4,5 ]");
  // array_equals compares nested arrays by content, unlike the searches, which compare them by
  // identity.
  EXPECT_TRUE(array_equals(array_of({1, array_of({2})}), array_of({1, array_of({2})})));
  EXPECT_FALSE(array_equals(array_of({1}), array_of({1, 2})));
}

TEST(Array, ShuffleKeepsTheElements) {
  // A fixed seed makes the shuffle repeatable, so the last check of this test cannot fail by
  // chance on some runs.
  random_set_seed(7);
  // The callback gets the index as its first argument, so the elements are 0 to 19 in order.
  Value a = array_create_ext(20, function_value([](const Value&, Args x) { return arg(x, 0); }));
  array_shuffle_ext(a);
  // Concatenating a single array makes a new one. Sorting that copy leaves the shuffled order in
  // a, which the final comparison needs.
  Value sorted = array_concat({a});
  array_sort(sorted, true);
  // Finding i at position i for all 20 positions shows that the shuffle neither lost nor doubled
  // an element.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], Value(i));
  EXPECT_NE(text(a), text(sorted));
}

TEST(Array, NotAnArrayRaisesTheEngineError) {
  try {
    array_push(Value(5), 1);
    // Reached only when the push raises nothing; FAIL then ends the test.
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "array_push :: argument 0 is not an array");
  }
  EXPECT_THROW(array_length(Value("text")), EngineError);
}

TEST(Array, ReadsOutsideTheArrayRaiseIndexOutOfBounds) {
  Value a = array_of({"x", "y", "z"});
  EXPECT_EQ(a.at(2), Value("z"));
  EXPECT_EQ(array_get(a, 2), Value("z"));
  // The fraction is dropped, so 1.5 reads index 1.
  EXPECT_EQ(array_get(a, 1.5), Value("y"));
  struct Case {
    double index;
    const char* get;
    // Null means that at() is not called for the row. It takes an integer, and converting NaN to
    // one is undefined behaviour in C++.
    const char* at;
  };
  const Case cases[] = {
      {3, "array_get :: index out of bounds (index 3, length 3)",
       "index out of bounds (index 3, length 3)"},
      {-1, "array_get :: index out of bounds (index -1, length 3)",
       "index out of bounds (index -1, length 3)"},
      {NaN, "array_get :: index out of bounds (index NaN, length 3)", nullptr},
  };
  for (const Case& c : cases) {
    try {
      array_get(a, c.index);
      // ADD_FAILURE records the failure and goes on, so the remaining rows still run.
      ADD_FAILURE() << c.index;
    } catch (const EngineError& e) {
      // Both messages give the index and the length, but only the built-in puts its own name in
      // front.
      EXPECT_EQ(e.message(), c.get);
    }
    if (!c.at) continue;
    try {
      a.at(static_cast<int64_t>(c.index));
      ADD_FAILURE() << c.index;
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), c.at);
    }
  }
  // A value that is no array has no elements to read.
  EXPECT_TRUE(Value(3).at(0).is_undefined());
}

TEST(Array, SizesThatMakeNoArrayRaiseTheEngineError) {
  const Value fill = function_value([](const Value&, Args) { return Value(1); });
  struct Case {
    const char* name;
    // A std::function rather than a pointer, because the array_create_ext row captures the fill
    // callback.
    std::function<void(double)> call;
  };
  // array_copy has no size argument. The number goes in as the target index, and the message
  // reports it as given.
  const Case cases[] = {
      {"array_create", [](double n) { array_create(n); }},
      {"array_create_ext", [&](double n) { array_create_ext(n, fill); }},
      {"array_resize", [](double n) { array_resize(array_of({1}), n); }},
      {"array_copy", [](double n) { array_copy(array_of({}), n, array_of({1}), 0, 1); }},
  };
  for (const Case& c : cases) {
    // NaN and infinity are no counts at all, 1e30 does not fit a 64-bit integer, and
    // kArrayMaxLength + 1 lies just above the limit. The range has to be checked on the double,
    // since casting such values to an integer first is undefined.
    for (double n : {NaN, 1e30, infinity, kArrayMaxLength + 1}) {
      try {
        c.call(n);
        ADD_FAILURE() << c.name << " " << n;
      } catch (const EngineError& e) {
        EXPECT_EQ(e.message(),
                  std::string(c.name) + " :: invalid array size (size " + string_real(n) + ")");
      }
    }
    // A size of 0 or less makes no elements and is no error.
    EXPECT_NO_THROW(c.call(-3)) << c.name;
  }
  // A negative size makes an empty array, and 2.9 is cut to 2 instead of being rounded to 3.
  EXPECT_EQ(text(array_create(-3, 7)), "[  ]");
  EXPECT_EQ(text(array_create(2.9, 7)), "[ 7,7 ]");
}

TEST(Array, OffsetAndLengthSelectLikeTheEngine) {
  Value a = array_of({0, 1, 2, 3, 4});
  // Accepts each element, so the filter's result is the selection itself in the order it was
  // visited.
  Value keep = function_value([](const Value&, Args) { return Value(true); });
  struct Case {
    double offset, length;
    const char* selected;
  };
  // The array holds its own indices. A negative offset counts from the end, so -2 starts at index
  // 3 of 5. A negative length walks toward the start, so { 3, -3 } visits 3, 2, 1, and { 4, -100 }
  // stops at index 0. An offset past the end selects nothing.
  const Case cases[] = {
      {0, infinity, "[ 0,1,2,3,4 ]"},
      {1, 2, "[ 1,2 ]"},
      {3, -3, "[ 3,2,1 ]"},
      {-2, infinity, "[ 3,4 ]"},
      {4, -100, "[ 4,3,2,1,0 ]"},
      {9, 1, "[  ]"},
      {0, 0, "[  ]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(array_filter(a, keep, c.offset, c.length)), c.selected)
        << c.offset << ", " << c.length;
  }
  // The search visits indices 3, 2 and 1. It reports the position in the array and not the number
  // of steps taken; the 4 at index 4 lies outside the walk.
  EXPECT_EQ(array_get_index(a, 1, 3, -3), 1);
  EXPECT_EQ(array_get_index(a, 4, 3, -3), -1);
  Value dest = array_of({});
  // Elements 2 and 1 are read in that order and written forward from index 0 of the target.
  array_copy(dest, 0, a, 2, -2);
  EXPECT_EQ(text(dest), "[ 2,1 ]");
}

// --- The items' storage: a few values inside the array, more in a block of their own ------------

namespace {

// Fresh strings, each its own heap object, so that a leaked or twice-dropped reference shows in
// its count.
std::vector<Value> strings(size_t n, const char* prefix = "s") {
  std::vector<Value> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(std::string(prefix) + std::to_string(i));
  return out;
}

// Takes any container that iterates over Value, so ArrayItems and std::vector are rendered by the
// same code. A comma follows each element, the last one included.
template <class C>
std::string texts(const C& c) {
  std::string out;
  for (const Value& v : c) out += string(v) + ",";
  return out;
}

// One edit, applied alike to the items and to a std::vector. False when it does not apply at
// this size.
template <class C>
bool edit(int op, C& c, const std::vector<Value>& extra) {
  // The size before the edit decides whether it applies. extra must hold at least three values,
  // since the cases index up to extra[2].
  const size_t n = c.size();
  switch (op) {
    case 0:
      c.push_back(extra[0]);
      return true;
    case 1:
      // pop_back on an empty std::vector is undefined behaviour, so the edit is refused at size 0.
      // The other checks of n guard in the same way.
      if (n == 0) return false;
      c.pop_back();
      return true;
    case 2:
      c.insert(c.begin(), extra[0]);
      return true;
    case 3:
      c.insert(c.begin() + static_cast<std::ptrdiff_t>(n / 2), extra[0]);
      return true;
    case 4:
      c.insert(c.end(), extra.begin(), extra.end());
      return true;
    case 5:
      // Inserts behind the first element, or at the start when there is none, so that the position
      // stays valid at size 0.
      c.insert(c.begin() + (n > 0 ? 1 : 0), extra.begin(), extra.end());
      return true;
    case 6:
      c.insert(c.begin(), 3, extra[1]);
      return true;
    case 7:
      if (n == 0) return false;
      c.erase(c.begin());
      return true;
    case 8:
      // The erased range ends at begin() + 3, so three elements must exist.
      if (n < 3) return false;
      c.erase(c.begin() + 1, c.begin() + 3);
      return true;
    case 9:
      c.erase(c.begin(), c.end());
      return true;
    case 10:
      c.resize(0);
      return true;
    case 11:
      // Grows an empty container by one default value and cuts a longer one to its first element.
      c.resize(1);
      return true;
    case 12:
      c.resize(5, extra[2]);
      return true;
    case 13:
      if (n == 0) return false;
      // c[0] refers into the container itself. Growing can move the elements to new storage, so
      // the fill value must be secured before the old storage is released.
      c.resize(n + 1, c[0]);
      return true;  // fill from itself
    case 14:
      c.clear();
      return true;
    case 15:
      if (n == 0) return false;
      c.push_back(c.front());
      return true;  // value from itself
    case 16:
      if (n == 0) return false;
      // The inserted value is an element that the insertion itself shifts, so the reference may
      // point at something else once the gap is open.
      c.insert(c.begin(), c.back());
      return true;
    case 17:  // a range from itself, which std::vector does not take: it is given a copy
      if constexpr (std::is_same_v<C, ArrayItems>) {
        c.insert(c.begin(), c.begin(), c.end());
      } else {
        const C copy = c;
        c.insert(c.begin(), copy.begin(), copy.end());
      }
      return true;
      c.insert(c.begin(), c.begin(), c.end());
      return true;  // range from itself
    case 18:
      c.assign(3, extra[1]);
      return true;
    case 19:
      // Changes the capacity and no value. As a first edit it hands the second one storage with
      // spare room.
      c.reserve(9);
      return true;
    case 20:
      if (n == 0) return false;
      std::reverse(c.begin(), c.end());
      c.pop_back();
      return true;
    default:
      return false;
  }
}

}  // namespace

// What the game's array helpers take from the built-ins: membership by the engine's equality
// (numbers within its tolerance, containers by identity, undefined only with undefined),
// duplicates by exactly the stored value, edits that close and open gaps in place, growth
// padded with 0, the sort's flag, reads at and past the ends, and the argument errors that name
// the built-in and the argument's position.
TEST(Array, WhatTheGameReliesOn) {
  const Value record = struct_create({{"id", 1}});
  // The parameter is a copy of the handle, so the edit and the returned value concern one array.
  // This lets a row make an edit and answer the array in a single expression.
  const auto edited = [](Value a, const std::function<void(const Value&)>& edit) {
    edit(a);
    return a;
  };
  // A row holds a label, a call and the expected outcome: the kind of the result followed by its
  // text, or "error:" and the message when the call raises.
  builtin_cases::expect_cases({
      {"array_get_index within the tolerance",
       [] {
         return Value(array_get_index(array_of({0.1, 0.2}), 0.100001));
       },
       "number 0"},
      {"array_get_index by text, case included",
       [] { return Value(array_get_index(array_of({"tag"}), "Tag")); }, "number -1"},
      {"array_get_index of undefined",
       [] {
         return Value(array_get_index(array_of({0, undefined}), undefined));
       },
       "number 1"},
      {"array_contains of undefined among numbers",
       [] {
         return Value(array_contains(array_of({0, ""}), undefined));
       },
       "bool false"},
      {"array_contains of the very struct",
       [&] { return Value(array_contains(array_of({record}), record)); }, "bool true"},
      {"array_contains of an equal struct",
       [&] {
         return Value(array_contains(array_of({record}), struct_create({{"id", 1}})));
       },
       "bool false"},
      {"array_unique_ext tells apart numbers a hair apart",
       [] {
         // The third value repeats the first exactly. 1.000001 counts separately, although
         // array_get_index would accept it as a match for 1.
         return Value(array_unique_ext(array_of({1, 1.000001, 1})));
       },
       "number 2"},
      {"array_unique tells apart numbers a hair apart",
       [] {
         return Value(array_length(array_unique(array_of({1, 1.000001}))));
       },
       "number 2"},
      {"array_unique_ext puts first occurrences in front, in order",
       [&] {
         // The inner call runs before the resize, as its result is an argument: it moves a, b, c
         // to the front and returns 3, and the resize then cuts off the rest.
         return edited(array_of({"a", "b", "a", "c", "b"}),
                       [](const Value& a) { array_resize(a, array_unique_ext(a)); });
       },
       "array [ \"a\",\"b\",\"c\" ]"},
      {"array_unique_ext counts undefined once",
       [] {
         return Value(array_unique_ext(array_of({undefined, undefined, 0})));
       },
       "number 2"},
      {"array_delete of one element closes the gap",
       [&] {
         return edited(array_of({"a", "b", "c"}), [](const Value& a) { array_delete(a, 1, 1); });
       },
       "array [ \"a\",\"c\" ]"},
      {"array_insert opens a gap",
       [&] {
         return edited(array_of({"a", "c"}), [](const Value& a) { array_insert(a, 1, "b"); });
       },
       "array [ \"a\",\"b\",\"c\" ]"},
      {"array_resize pads with 0",
       [&] { return edited(array_of({1}), [](const Value& a) { array_resize(a, 3); }); },
       "array [ 1,0,0 ]"},
      {"array_resize to 0 empties",
       [&] {
         return edited(array_of({1, 2}), [](const Value& a) { array_resize(a, 0); });
       },
       "array [  ]"},
      {"array_copy into a new array",
       [&] {
         return edited(array_create(2), [](const Value& d) {
           array_copy(d, 0, array_of({"x", "y", "z"}), 0, 2);
         });
       },
       "array [ \"x\",\"y\" ]"},
      {"array_create fills with 0", [] { return array_create(2); }, "array [ 0,0 ]"},
      {"array_create fills with the value", [] { return array_create(2, ""); },
       "array [ \"\",\"\" ]"},
      {"array_create of no number", [] { return array_create(NaN); },
       "error: array_create :: invalid array size (size NaN)"},
      {"array_create_ext calls for each element",
       [] {
         // The callback runs once per element, so the two slots hold two different empty arrays
         // and same() is false.
         const Value a = array_create_ext(
             2, function_value([](const Value&, Args) { return array_create(0); }));
         return Value(!a.at(0).same(a.at(1)));
       },
       "bool true"},
      {"array_sort ascending",
       [&] {
         return edited(array_of({3, 1, 2}), [](const Value& a) { array_sort(a, true); });
       },
       "array [ 1,2,3 ]"},
      {"array_sort of names ascending",
       [&] {
         return edited(array_of({"win", "boss", "tier"}),
                       [](const Value& a) { array_sort(a, true); });
       },
       "array [ \"boss\",\"tier\",\"win\" ]"},
      {"array_sort descending",
       [&] {
         return edited(array_of({3, 1, 2}), [](const Value& a) { array_sort(a, false); });
       },
       "array [ 3,2,1 ]"},
      {"array_last",
       [] {
         return array_last(array_of({1, 2}));
       },
       "number 2"},
      {"array_last of an empty array", [] { return array_last(array_of({})); },
       "undefined undefined"},
      {"array_pop of an empty array", [] { return array_pop(array_of({})); },
       "undefined undefined"},
      {"array_get drops the fraction",
       [] {
         return array_get(array_of({"a", "b", "c"}), 1.7);
       },
       "string \"b\""},
      {"array_get past the end",
       [] {
         return array_get(array_of({"a", "b", "c"}), 3);
       },
       "error: array_get :: index out of bounds (index 3, length 3)"},
      {"array_get_index of what is no array", [] { return Value(array_get_index(undefined, 1)); },
       "error: array_get_index :: argument 0 is not an array"},
      {"array_contains of what is no array", [] { return Value(array_contains(3, 1)); },
       "error: array_contains :: argument 0 is not an array"},
      {"array_copy from what is no array",
       [] {
         // Arguments are counted from 0, so the source is argument 2. The return below only gives
         // the lambda a result type.
         array_copy(array_create(0), 0, "x", 0, 1);
         return Value();
       },
       "error: array_copy :: argument 2 is not an array"},
      {"array_resize of what is no array",
       [] {
         array_resize(struct_create(), 2);
         return Value();
       },
       "error: array_resize :: argument 0 is not an array"},
  });
}

TEST(ArrayItems, EveryEditMatchesAVectorAroundTheInlineCapacity) {
  // Sizes 0 to 5 reach every edit from inside the array, at its limit and past it; each edit
  // runs once alone and once after another one, so that edits also start from grown storage.
  const std::vector<Value> extra = strings(3, "x");
  for (size_t size = 0; size <= 5; ++size) {
    // -1 stands for no first edit, so the second one runs alone on the starting size.
    for (int first = -1; first <= 20; ++first) {
      for (int second = 0; second <= 20; ++second) {
        // Fresh strings for each pair of edits, so that each count starts at one and a wrong count
        // points to this pair.
        const std::vector<Value> start = strings(size);
        {
          ArrayItems items(start.begin(), start.end());
          std::vector<Value> want(start.begin(), start.end());
          // An edit that does not apply returns before it changes anything. Both containers have
          // the same size at this point, so they refuse alike, and the pair is skipped.
          if (first >= 0 && !(edit(first, items, extra) && edit(first, want, extra))) continue;
          if (!edit(second, items, extra)) continue;
          edit(second, want, extra);
          const std::string where = "size " + std::to_string(size) + ", edits " +
                                    std::to_string(first) + " then " + std::to_string(second);
          // ASSERT stops at the first mismatch; otherwise one broken edit would be reported for
          // many pairs.
          ASSERT_EQ(texts(items), texts(want)) << where;
          ASSERT_EQ(items.size(), want.size()) << where;
          ASSERT_GE(items.capacity(), items.size()) << where;
        }
        // Nothing is left holding the values, and nothing dropped them twice.
        for (const Value& v : start) ASSERT_EQ(v.heap()->strong_count(), 1) << string(v);
      }
    }
  }
  // These strings serve all pairs of edits, so a reference lost or kept anywhere above still shows
  // here.
  for (const Value& v : extra) EXPECT_EQ(v.heap()->strong_count(), 1);
}

TEST(ArrayItems, CopiesMovesAndSwapsOfEitherStorageStandAlone) {
  // The sizes lie on both sides of the inline limit, so copy, move and swap run with values inside
  // the container and in a separate block.
  for (size_t n : {0u, 1u, 2u, 3u, 6u}) {
    const std::vector<Value> values = strings(n);
    ArrayItems a(values.begin(), values.end());
    ArrayItems copy = a;
    copy.push_back("more");
    EXPECT_EQ(a.size(), n) << "a copy is written alone";
    ArrayItems moved = std::move(a);
    EXPECT_EQ(texts(moved), texts(values));
    EXPECT_TRUE(a.empty());  // NOLINT: the moved-from items are empty and usable
    a.push_back("again");
    ArrayItems other = {Value("p"), Value("q"), Value("r")};
    // The other side holds three values whatever n is, so some rounds swap containers of different
    // storage.
    moved.swap(other);
    EXPECT_EQ(texts(other), texts(values)) << n;
    EXPECT_EQ(texts(moved), "p,q,r,");
    moved = other;
    EXPECT_EQ(texts(moved), texts(values));
    EXPECT_EQ(static_cast<std::vector<Value>>(moved).size(), n);
  }
}

TEST(ArrayItems, AnArrayOnlyATemporaryHoldsLivesThroughTheLoopOverItsItems) {
  // A function that answers an array made anew, which nothing else holds.
  const auto fresh = [](size_t n) {
    Value a = array_create(0);
    for (size_t i = 0; i < n; ++i) array_push(a, "item " + std::to_string(i));
    return a;
  };
  for (size_t n : {1u, 2u, 3u, 8u}) {
    std::string walked;
    // Before C++23 a temporary inside the range expression dies before the loop body runs. The
    // array has no other holder, so what array_items returns must keep it alive during the loop.
    for (const Value& v : array_items(fresh(n))) walked += text(v) + ",";
    std::string expected;
    for (size_t i = 0; i < n; ++i) expected += "item " + std::to_string(i) + ",";
    EXPECT_EQ(walked, expected) << n;
    EXPECT_EQ(array_items(fresh(n)).size(), n);
    // Here the temporary lives until the end of the full expression, which is long enough to turn
    // the reference from back() into text.
    EXPECT_EQ(text(array_items(fresh(n)).back()), "item " + std::to_string(n - 1));
    const ArrayItems copy = array_items(fresh(n));
    EXPECT_EQ(copy.size(), n) << "a copy outlives the array";
  }
  EXPECT_THROW(array_items(Value(3.0), "array_length", 0), EngineError);
}

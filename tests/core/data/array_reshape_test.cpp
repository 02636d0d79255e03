/*
 * Tests the helpers that visit, reorder, split, flatten or convert arrays. A recurring point is
 * ownership: moving and swapping change the given array unless a copy is asked for, while
 * transforming, subdividing and flattening build a new one. Identity checks with same() and a
 * second look at the source array tell the two apart.
 */
#include "src/core/data/array_reshape.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

std::string text(const Value& v) { return engine::string(v); }

}  // namespace

TEST(ArrayReshape, ForeachAndTransformPassElementIndexAndArray) {
  Value a = array_of({"x", "y"});
  std::vector<std::string> seen;
  // The callback receives the element, its index and the array itself. Its return value of 99 is
  // there to show that foreach ignores it.
  Value cb = function_value([&](const Value&, Args args) {
    EXPECT_EQ(args.size(), 3u);
    EXPECT_TRUE(args[2].same(a));
    seen.push_back(engine::string(args[0]) + "@" + engine::string(args[1]));
    return Value(99);
  });
  EXPECT_TRUE(foreach (a, cb).is_undefined());
  EXPECT_EQ(seen, (std::vector<std::string>{"x@0", "y@1"}));
  EXPECT_TRUE(foreach (undefined, undefined).is_undefined());

  Value times = function_value([](const Value&, Args args) { return args[0] * args[1]; });
  Value out = array_transform(array_of({1, 2, 3}), times);
  // Multiplying element by index gives 1 * 0, 2 * 1 and 3 * 2.
  EXPECT_EQ(text(out), "[ 0,2,6 ]");
  EXPECT_EQ(text(array_transform(Value(3), times)), "[  ]");

  // A callback that cannot be called is the engine's error, once there is an element to visit.
  for (const Value& not_callable : {Value(5), undefined, Value("cb")}) {
    EXPECT_TRUE(foreach (array_of({}), not_callable).is_undefined());
    EXPECT_EQ(text(array_transform(array_of({}), not_callable)), "[  ]");
    EXPECT_THROW(foreach (array_of({1}), not_callable), EngineError) << text(not_callable);
    EXPECT_THROW(array_transform(array_of({1}), not_callable), EngineError) << text(not_callable);
  }
}

TEST(ArrayReshape, MoveInPlaceWithClampedTargets) {
  Value a = array_of({"a", "b", "c", "d"});
  struct Step {
    double index, offset;
    const char* after;
  };
  // The steps build on one another. Moving b from 3 by -20 aims at -17 and is clamped to 0. A
  // source index outside the array is not clamped: -1 and 4 change nothing, even though adding
  // their offsets would give valid positions.
  const Step steps[] = {{1, 2, R"([ "a","c","d","b" ])"},  {3, -20, R"([ "b","a","c","d" ])"},
                        {0, 1, R"([ "a","b","c","d" ])"},  {2, -1, R"([ "a","c","b","d" ])"},
                        {-1, 1, R"([ "a","c","b","d" ])"}, {4, -1, R"([ "a","c","b","d" ])"}};
  for (const auto& s : steps) {
    EXPECT_TRUE(array_move(a, s.index, s.offset).same(a));
    EXPECT_EQ(text(a), s.after) << s.index << " " << s.offset;
  }
  Value moved = array_move(a, 0, 3, true);
  EXPECT_FALSE(moved.same(a));
  EXPECT_EQ(text(moved), R"([ "c","b","d","a" ])");
  EXPECT_EQ(text(a), R"([ "a","c","b","d" ])");
  // Asking for a copy yields a new array even when there is nothing to move, so the caller may
  // change the result without affecting a.
  Value untouched = array_move(a, 9, 1, true);
  EXPECT_FALSE(untouched.same(a));
  EXPECT_EQ(text(untouched), text(a));
  EXPECT_THROW(array_move(a, 0, undefined), EngineError);
}

TEST(ArrayReshape, Swap) {
  Value a = array_of({1, 2, 3});
  EXPECT_TRUE(array_swap(a, 0, 2).same(a));
  EXPECT_EQ(text(a), "[ 3,2,1 ]");
  Value c = array_swap(a, 0, 2, true);
  EXPECT_EQ(text(c), "[ 1,2,3 ]");
  EXPECT_EQ(text(a), "[ 3,2,1 ]");
  // Swap positions are not clamped as move targets are: index 3 of a three-element array leaves
  // everything as it was.
  EXPECT_TRUE(array_swap(a, 0, 3).same(a));
  EXPECT_EQ(text(a), "[ 3,2,1 ]");
  Value unchanged = array_swap(a, -1, 0, true);
  EXPECT_FALSE(unchanged.same(a));
  EXPECT_EQ(text(unchanged), "[ 3,2,1 ]");
  EXPECT_EQ(text(array_swap(a, 1, 1)), "[ 3,2,1 ]");
}

TEST(ArrayReshape, Subdivide) {
  Value a = array_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Ten elements in groups of three leave a shorter last group, which is not padded. A size beyond
  // the length gives a single group.
  EXPECT_EQ(text(array_subdivide(a, 3)), "[ [ 0,1,2 ],[ 3,4,5 ],[ 6,7,8 ],[ 9 ] ]");
  EXPECT_EQ(text(array_subdivide(a, 20)), "[ [ 0,1,2,3,4,5,6,7,8,9 ] ]");
  EXPECT_EQ(text(array_subdivide(array_of({}), 3)), "[  ]");
  EXPECT_EQ(text(array_subdivide(undefined, 3)), "[  ]");
  Value inner = struct_create();
  // The groups are new arrays, but the elements in them are shared with the source.
  EXPECT_TRUE(array_subdivide(array_of({inner}), 1)[0][0].same(inner));
  // Zero, negative, fractional and undefined sizes raise an error and are not rounded or replaced
  // by a default.
  for (const Value& bad : {Value(0), Value(-2), Value(1.5), undefined}) {
    EXPECT_THROW(array_subdivide(a, bad), EngineError) << text(bad);
  }
}

TEST(ArrayReshape, FlattenOneLevel) {
  // Just one level is opened: the doubly nested 4 loses its outer array and keeps the inner one.
  Value a = array_of({1, array_of({2, 3}), array_of({array_of({4})})});
  EXPECT_EQ(text(array_flatten(a)), "[ 1,2,3,[ 4 ] ]");
  Value b = array_of({1, array_of({1, 2}), 2});
  // Flattening gives 1, 1, 2, 2, and the flag then removes the repeats, including those between
  // nested and outer elements.
  EXPECT_EQ(text(array_flatten(b, true)), "[ 1,2 ]");
  EXPECT_EQ(text(array_flatten(b)), "[ 1,1,2,2 ]");
  EXPECT_EQ(text(b), "[ 1,[ 1,2 ],2 ]");
}

TEST(ArrayReshape, ToStruct) {
  // Elements are taken in pairs of name and value. A repeated name keeps the later value, and a
  // number used as a name is turned into text.
  EXPECT_EQ(text(array_to_struct(array_of({"a", 1, "b", 2}))), "{ a : 1, b : 2 }");
  EXPECT_EQ(text(array_to_struct(array_of({"a", 1, "a", 2}))), "{ a : 2 }");
  EXPECT_EQ(text(array_to_struct(array_of({}))), "{  }");
  Value target = struct_create({{"z", 0}});
  // A given struct is filled in place and returned, keeping the members it already had.
  EXPECT_TRUE(array_to_struct(array_of({"k", "v"}), target).same(target));
  EXPECT_EQ(text(target), R"({ z : 0, k : "v" })");
  EXPECT_TRUE(array_to_struct(undefined, target).same(target));
  EXPECT_EQ(text(array_to_struct(array_of({5, "five"}))), R"({ 5 : "five" })");
  try {
    array_to_struct(array_of({"a"}), target);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(),
              "Array must have an even number of entries to be converted to a struct.");
  }
  // The target still has just z and k, so the odd-length array was rejected without adding its
  // unpaired name.
  EXPECT_EQ(struct_names_count(target), 2);
}

#include "src/core/data/paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"
#include "src/core/log/assertions.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

Value S(std::initializer_list<std::pair<std::string_view, Value>> f) { return struct_create(f); }
Value A(std::initializer_list<Value> v) { return array_of(v); }
std::string text(const Value& v) { return engine::string(v); }

// What a call raised: the message of an engine error (with "fatal: " in front when it was
// raised to abort), the text of a thrown value, or "" when nothing was raised.
template <class F>
std::string raised(F&& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return (e.abort() ? "fatal: " : "") + e.message();
  } catch (const EngineThrow& e) {
    return engine::string(e.value());
  }
  return "";
}

// The nested fixture of the path tests.
struct PathData {
  Value nested =
      S({{"nestedArray", A({S({{"whoa", "so deep!"}}), A({"and", "also", "an array!"})})}});
  Value data = A({"a", 2, 10, S({{"hello", "world"}}), "let's go deeper", nested});
};

}  // namespace

TEST(SafeAccess, ArrayGetSafe) {
  Value abc = A({"a", "b", "c"});
  struct Case {
    Value index;
    Value expected;
  };
  const Case cases[] = {{0, "a"},
                        {3, "dflt"},
                        {-1, "c"},
                        {-3, "a"},
                        {-4, "dflt"},
                        {1.7, "b"},
                        {undefined, "dflt"},
                        {"1", "dflt"},
                        // The bounds are the engine's comparisons, within 0.00001: a hair
                        // below 0 is 0, a hair below the length is the length.
                        {-0.000001, "a"},
                        {-1e-17, "a"},
                        {2.999995, "dflt"},
                        {2.9999999999, "dflt"},
                        {2.99, "c"},
                        {3.000001, "dflt"},
                        {-0.00002, "c"},
                        {-0.5, "c"},
                        {-2.5, "a"},
                        {-3.0000001, "a"},
                        {-3.000005, "a"},
                        {-3.00002, "dflt"},
                        {-3.5, "dflt"},
                        {Value::int64(2), "c"},
                        {Value::int64(-3), "a"},
                        {NAN, "dflt"},
                        {INFINITY, "dflt"},
                        {-INFINITY, "dflt"}};
  for (const auto& c : cases) {
    EXPECT_EQ(array_get_safe(abc, c.index, "dflt"), c.expected) << text(c.index);
  }
  for (const Value& not_array : {S({}), undefined, Value("abc"), A({})}) {
    EXPECT_EQ(array_get_safe(not_array, 0, "dflt"), Value("dflt"));
  }
  // A stored undefined is returned as it is.
  EXPECT_TRUE(array_get_safe(A({undefined}), 0, "dflt").is_undefined());
}

TEST(SafeAccess, StructGetSafe) {
  Value s = S({{"5", "five"}, {"u", undefined}, {"n", pointer_null}, {"z", 0}, {"f", false}});
  EXPECT_EQ(struct_get_safe(s, 5, "dflt"), Value("dflt"));
  EXPECT_EQ(struct_get_safe(s, "5", "dflt"), Value("five"));
  EXPECT_EQ(struct_get_safe(s, "u", "dflt"), Value("dflt"));
  EXPECT_EQ(struct_get_safe(s, "n", "dflt"), Value("dflt"));
  EXPECT_EQ(struct_get_safe(s, "missing", "dflt"), Value("dflt"));
  EXPECT_TRUE(struct_get_safe(s, "z", "dflt").is_real());
  EXPECT_EQ(struct_get_safe(s, "f", "dflt"), Value(false));
  EXPECT_EQ(struct_get_safe(A({1}), "0", "dflt"), Value("dflt"));
}

TEST(SafeAccess, ArrayPad) {
  struct Case {
    Value fill;
    const char* expected;
  };
  const Case cases[] = {{"x", R"([ 1,"x","x","x" ])"},
                        {undefined, "[ 1,undefined,undefined,undefined ]"},
                        {0, "[ 1,0,0,0 ]"},
                        {false, "[ 1,0,0,0 ]"},
                        {0.000001, "[ 1,0,0,0 ]"},
                        {true, "[ 1,true,true,true ]"}};
  for (const auto& c : cases) {
    Value a = A({1});
    EXPECT_TRUE(array_pad(a, 4, c.fill).same(a));
    EXPECT_EQ(text(a), c.expected) << text(c.fill);
  }
  Value a = A({1, 2, 3});
  array_pad(a, 2, "x");
  EXPECT_EQ(text(a), "[ 1,2,3 ]");
}

TEST(SafeAccess, ArraySetSafe) {
  EXPECT_EQ(text(array_set_safe(undefined, 2, "z")), R"([ undefined,undefined,"z" ])");
  EXPECT_EQ(text(array_set_safe(undefined, 2, "z", -1)), R"([ -1,-1,"z" ])");
  Value six = A({0, 1, 2, 3, 4, 5});
  EXPECT_TRUE(array_set_safe(six, 0, "first").same(six));
  EXPECT_EQ(text(six), R"([ "first",1,2,3,4,5 ])");
  array_set_safe(six, 6, "seventh");
  EXPECT_EQ(array_length(six), 7);
  EXPECT_EQ(raised([] { array_set_safe(S({}), 0, 1); }), "Cannot set values in non-arrays! ");
  EXPECT_EQ(raised([&] { array_set_safe(six, -1, 1); }), "Cannot set values at an index below 0! ");
  EXPECT_EQ(array_length(six), 7);
  // A fractional index drops its fraction toward zero, and one within 0.00001 of 0 is not
  // below 0: both write where array_get_safe reads them back.
  Value two = A({"a", "b"});
  array_set_safe(two, 1.7, "B");
  array_set_safe(two, -0.000001, "A");
  EXPECT_EQ(text(two), R"([ "A","B" ])");
  EXPECT_EQ(array_get_safe(two, -0.000001), Value("A"));
  EXPECT_EQ(text(set_path_value(undefined, A({-1e-9}), "z")), R"([ "z" ])");
}

TEST(SafeAccess, StructSetSafe) {
  EXPECT_EQ(text(struct_set_safe(undefined, "k", 1)), "{ k : 1 }");
  Value s = S({{"zero", 0}, {"u", undefined}});
  EXPECT_TRUE(struct_set_safe(s, "zero", 5, true).same(s));
  EXPECT_EQ(s["zero"], Value(0));
  struct_set_safe(s, "u", 5, true);
  struct_set_safe(s, "new", 6, true);
  EXPECT_EQ(text(s), "{ zero : 0, u : 5, new : 6 }");
  struct_set_safe(s, "zero", 7);
  EXPECT_EQ(s["zero"], Value(7));
  EXPECT_EQ(raised([] { struct_set_safe(A({}), "k", 1); }), "Cannot set fields on non-structs! ");
}

TEST(PathArrays, StringToPathArray) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {{"5/nestedArray/0/whoa", R"([ 5,"nestedArray",0,"whoa" ])"},
                        {"/a//b/", R"([ "a","b" ])"},
                        {"", "[  ]"},
                        {"/", "[  ]"},
                        {"007", "[ 7 ]"},
                        {"-1", R"([ "-1" ])"},
                        {"1.5", R"([ "1.5" ])"},
                        {"1e3", R"([ "1e3" ])"}};
  for (const auto& c : cases) EXPECT_EQ(text(string_to_path_array(c.path)), c.expected) << c.path;
  EXPECT_TRUE(string_to_path_array(string_to_path_array("007")).is_array());
  Value same = A({"x"});
  EXPECT_TRUE(string_to_path_array(same).same(same));
}

TEST(PathArrays, ExtendAndPrior) {
  Value p = A({1, 2, 3});
  EXPECT_EQ(text(path_array_extend(p, 4, 5, 6)), "[ 1,2,3,4,5,6 ]");
  EXPECT_EQ(text(p), "[ 1,2,3 ]");
  Value copy = path_array_extend(p);
  EXPECT_FALSE(copy.same(p));
  EXPECT_EQ(text(copy), "[ 1,2,3 ]");
  EXPECT_EQ(text(path_array_extend(p, A({9}))), "[ 1,2,3,[ 9 ] ]");

  Value abc = A({"a", "b", "c"});
  EXPECT_EQ(text(path_array_get_prior(abc)), R"([ "a","b" ])");
  EXPECT_EQ(text(path_array_get_prior(abc, 2)), R"([ "a" ])");
  EXPECT_EQ(text(path_array_get_prior(abc, 3)), "[  ]");
  EXPECT_EQ(text(path_array_get_prior(abc, 4)), "[  ]");
  EXPECT_EQ(text(path_array_get_prior(A({}))), "[  ]");
  EXPECT_EQ(text(path_array_get_prior(undefined)), "[  ]");
  EXPECT_EQ(text(abc), R"([ "a","b","c" ])");
}

TEST(PathArrays, AssertThrows) {
  Value fails = function_value([](const Value&, Args) {
    assert(false, "Inner");
    return undefined;
  });
  EXPECT_EQ(assert_throws(fails), Value("Inner "));
  Value throws_number = function_value([](const Value&, Args) -> Value { throw_value(5); });
  EXPECT_EQ(assert_throws(throws_number), Value(5));
  Value engine_error = function_value([](const Value&, Args) {
    show_error("boom", true);
    return undefined;
  });
  EXPECT_EQ(struct_get(assert_throws(engine_error), "message"), Value("boom"));
  Value fine = function_value([](const Value&, Args) { return Value(1); });
  EXPECT_EQ(raised([&] { assert_throws(fine); }), "Function did not throw an error ");
  EXPECT_EQ(raised([&] { assert_throws(fine, "Custom"); }), "Custom ");
}

TEST(GetPathValue, ReadsTheFixture) {
  PathData d;
  struct Case {
    Value path;
    Value fallback;
    Value expected;
  };
  const Case cases[] = {
      {A({0}), undefined, "a"},
      {A({6}), undefined, undefined},
      {A({3, "hello"}), undefined, "world"},
      {A({5, "nestedArray", 0, "whoa"}), undefined, "so deep!"},
      {"5/nestedArray/0/whoa", undefined, "so deep!"},
      {A({5, "nestedArray", 1, 2}), undefined, "an array!"},
      {A({5, "nestedArray", 1, 3}), "nope", "nope"},
      {0, undefined, "a"},
      {A({3, 0}), "dflt", "dflt"},
      {A({3, "hello", "x"}), "dflt", "dflt"},
      {A({S({})}), "dflt", "dflt"},
      {A({}), "dflt", "dflt"},
      {"/", "dflt", "dflt"},
  };
  for (const auto& c : cases) {
    Value got = get_path_value(d.data, c.path, c.fallback);
    EXPECT_TRUE(got == c.expected) << text(c.path) << " gave " << text(got);
  }
  EXPECT_TRUE(get_path_value(d.data, A({5})).same(d.nested));
  EXPECT_TRUE(get_path_value(d.data, A({-1})).same(d.nested));
  EXPECT_EQ(get_path_value(undefined, A({0}), "dflt"), Value("dflt"));
}

TEST(GetPathValue, ErrorFlagRaisesFatalErrors) {
  PathData d;
  skirmada::testing::DebugCapture capture;
  EXPECT_EQ(
      raised([&] {
        get_path_value(d.data, A({3, 0}), undefined, true);
      }),
      R"(fatal: Found incompatible data structure for key in path,[ 3,0 ],at path position,1,{ hello : "world" })");
  EXPECT_EQ(
      raised([&] {
        get_path_value(d.data, A({3, "hello", "x"}), undefined, true);
      }),
      R"(fatal: Found incompatible data structure for key in path,[ 3,"hello","x" ],at path position,2,world)");
  EXPECT_TRUE(capture.lines.empty());  // no echo before the incompatible-container error

  EXPECT_EQ(raised([] { get_path_value(undefined, "a/b", undefined, true); }),
            "fatal: Missing expected data structure");
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(skirmada::testing::echo_message(capture.lines[0]),
            R"(Error at path [ "a","b" ] position 0 )");

  // A missing container is refused before an empty path is looked at.
  for (const Value& empty : {A({}), Value(""), Value("/")}) {
    capture.lines.clear();
    EXPECT_EQ(raised([&] { get_path_value(undefined, empty, "dflt", true); }),
              "fatal: Missing expected data structure")
        << engine::string(empty);
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(get_path_value(undefined, empty, "dflt"), Value("dflt"));
    EXPECT_EQ(get_path_value(d.data, empty, "dflt", true), Value("dflt"));
  }

  EXPECT_EQ(raised([&] { get_path_value(d.data, A({S({})}), undefined, true); }),
            "fatal: Invalid subpath type: must be string or number");
  // A missing value at the last position is never an error.
  EXPECT_EQ(get_path_value(d.data, A({6}), "dflt", true), Value("dflt"));
}

TEST(SetPathValue, WritesIntoTheFixtureInPlace) {
  PathData d;
  set_path_value(d.data, A({0}), "b");
  EXPECT_EQ(get_path_value(d.data, A({0})), Value("b"));
  set_path_value(d.data, A({6}), "exists now!");
  EXPECT_EQ(array_length(d.data), 7);
  set_path_value(d.data, A({5, "nestedArray", 1, 3}), "nope");
  EXPECT_EQ(array_length(get_path_value(d.data, A({5, "nestedArray", 1}))), 4);
  struct Write {
    Value path;
    Value value;
  };
  const Write writes[] = {{A({3, "hello"}), "goodbye"},
                          {A({5, "nestedArray", 0, "whoa"}), "meh"},
                          {A({5, "nestedArray", 1, 2}), "changed"}};
  for (const auto& w : writes) {
    EXPECT_TRUE(set_path_value(d.data, w.path, w.value).same(d.data));
    EXPECT_EQ(get_path_value(d.data, w.path), w.value) << text(w.path);
  }
}

TEST(SetPathValue, CreatesMissingContainers) {
  Value made = set_path_value(undefined, A({0, "a", 0, "b", 0, 0, "c"}), "DEEP");
  Value expected = A({S({{"a", A({S({{"b", A({A({S({{"c", "DEEP"}})})})}})})}})});
  EXPECT_TRUE(arrays_are_equal(made, expected)) << text(made);
  Value s = S({});
  set_path_value(s, A({"list", 2}), "x");
  EXPECT_EQ(text(s), R"({ list : [ undefined,undefined,"x" ] })");
}

TEST(SetPathValue, OnlyIfUndefinedKeepsExistingValues) {
  Value s = S({{"zero", 0}, {"no", false}, {"u", undefined}});
  for (const char* name : {"zero", "no", "u", "absent"}) {
    set_path_value(s, A({name}), "new", false, true);
  }
  EXPECT_EQ(text(s), R"({ zero : 0, no : false, u : "new", absent : "new" })");
}

TEST(SetPathValue, RefusalsLeaveTheDataAsItWas) {
  skirmada::testing::DebugCapture capture(false);
  struct Case {
    Value path;
    Value strict;
    const char* error;
  };
  const Case cases[] = {
      {A({3, 0}), true, "Missing expected data structure "},
      {A({5, "nestedArray", 1, 0, "x"}), true, "Missing expected data structure "},
      {A({5, "missing", "x"}), true, "Missing expected data structure "},
      {A({5, S({})}), false, "Invalid subpath type: must be string or number "},
      {A({5, S({})}), true, "Invalid subpath type: must be string or number "},
      {A({5, "nestedArray", -1, "x"}), false, "Cannot set values at an index below 0! "},
      {A({}), false, "Cannot set a value at an empty path "},
      {A({3, 0}), false,
       R"(fatal: Found incompatible data structure for key in path,[ 3,0 ],at path position,1,{ hello : "world" })"},
      {A({3, "hello", "x"}), false,
       R"(fatal: Found incompatible data structure for key in path,[ 3,"hello","x" ],at path position,2,world)"},
  };
  for (const auto& c : cases) {
    PathData d;
    std::string before = text(d.data);
    EXPECT_EQ(raised([&] { set_path_value(d.data, c.path, "something", c.strict); }), c.error)
        << text(c.path);
    EXPECT_EQ(text(d.data), before) << text(c.path);
  }
  EXPECT_EQ(raised([] { set_path_value(S({}), "a/b", 1); }).rfind("Path must be an array", 0), 0u);
}

TEST(RemovePathValue, RemovesFieldsAndElements) {
  Value data2 =
      S({{"something", A({"string", "other_string", 5})}, {"internal", S({{"bucket", "walrus"}})}});
  EXPECT_EQ(get_path_value(data2, A({"something", 1})), Value("other_string"));
  EXPECT_TRUE(remove_path_value(data2, A({"something", 1})));
  EXPECT_EQ(get_path_value(data2, A({"something", 1})), Value(5));
  EXPECT_EQ(get_path_value(data2, A({"internal", "bucket"})), Value("walrus"));
  EXPECT_TRUE(remove_path_value(data2, A({"internal"})));
  EXPECT_TRUE(get_path_value(data2, A({"internal", "bucket"})).is_undefined());

  Value list = A({1, 2, 3});
  EXPECT_TRUE(remove_path_value(list, 0));
  EXPECT_EQ(text(list), "[ 2,3 ]");
  Value whole = S({{"a/b", 1}, {"a", S({{"b", 2}})}});
  EXPECT_TRUE(remove_path_value(whole, "a/b"));
  EXPECT_EQ(text(whole), "{ a : { b : 2 } }");
  Value s = S({{"k", 1}});
  EXPECT_TRUE(remove_path_value(s, "absent"));
  EXPECT_EQ(text(s), "{ k : 1 }");
}

TEST(RemovePathValue, AnswersFalseAndNeverRaises) {
  Value three = A({1, 2, 3});
  Value s = S({{"k", 1}, {"inner", S({})}});
  struct Case {
    Value container;
    Value path;
  };
  const Case cases[] = {{5, A({0})},
                        {undefined, A({0})},
                        {s, A({})},
                        {s, A({"missing", "x"})},
                        {three, 3},
                        {three, -1},
                        {s, 0},
                        {three, "k"},
                        {s, A({"k", "x"})},
                        {s, A({S({}), "x"})},
                        {s, A({"inner", S({})})}};
  for (const auto& c : cases) {
    EXPECT_FALSE(remove_path_value(c.container, c.path)) << text(c.path);
  }
  EXPECT_EQ(text(three), "[ 1,2,3 ]");
  EXPECT_EQ(text(s), "{ k : 1, inner : {  } }");
}

/*
 * Pins down how the engine's dynamic Value compares, orders, converts, prints and calculates, and
 * what record and stack an error carries. Rules with many variants sit in tables of cases that one
 * loop walks, printing the label or text of a failing row, so a new rule is usually a new row. The
 * tests share no state and can run in any order. An EXPECT_EQ on two real Values goes through the
 * engine's own tolerant ==, so checks that need exactness compare integer() or the text instead.
 */
#include "engine/core/value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

// One row of the equality table: `what` labels a failure, and `equal` is the result expected of a
// == b in both directions.
struct EqCase {
  const char* what;
  Value a, b;
  bool equal;
};

}  // namespace

TEST(Value, IsSixteenBytesAndCopiesShareHeapObjects) {
  EXPECT_EQ(sizeof(Value), 16u);
  Value s("shared text");
  Value t = s;
  // Same heap address, so the copy took a reference to the text; the count of 2 is s and t.
  EXPECT_EQ(s.heap(), t.heap());
  EXPECT_EQ(s.heap()->strong_count(), 2);
}

TEST(Value, EqualityAcrossKinds) {
  // Both are kept in variables so that a row can compare an object with itself; arrays and structs
  // are equal by identity, not by content.
  Value arr = array_of({1, 2});
  Value st = struct_create();
  // The tolerance is absolute, about 0.00001, and must absorb binary rounding: 1.0 - 0.99999 is
  // not exactly 0.00001, yet the row expects equality, while a gap of 0.0000101 is too wide. Two
  // int64 values must be compared as integers, since 9007199254740993 is 2^53 + 1 and would round
  // to its neighbour as a double. Infinity needs care too: infinity minus itself is NaN, so a bare
  // difference test would call it unequal to itself.
  const EqCase cases[] = {
      {"reals within tolerance", 1.0, 1.000001, true},
      {"reals beyond tolerance", 1.0, 1.0001, false},
      {"tolerance edge", 0.0, 0.00001, true},
      {"the tolerance written in decimal", 1.0, 0.99999, true},
      {"just past the tolerance", 1.0, 0.9999899, false},
      {"tolerance at a large magnitude", 1000000.0, 1000000.00001, true},
      {"real and int32", 2.0, Value::int32(2), true},
      {"real and int64", 2.0, Value::int64(2), true},
      {"int64 exact", Value::int64(9007199254740993), Value::int64(9007199254740992), false},
      {"bool true and 1", true, 1.0, true},
      {"bool false and 0", false, 0.0, true},
      {"bool and 0.5", true, 0.5, false},
      {"strings byte for byte", "abc", "abc", true},
      {"case matters", "abc", "ABC", false},
      {"string and number", "1", 1.0, false},
      {"undefined and undefined", undefined, undefined, true},
      {"undefined and 0", undefined, 0.0, false},
      {"undefined and empty string", undefined, "", false},
      {"array identity", arr, arr, true},
      {"equal arrays differ", arr, array_of({1, 2}), false},
      {"struct identity", st, st, true},
      {"structs differ", st, struct_create(), false},
      {"null pointers", pointer_null, Value::pointer(nullptr), true},
      {"NaN never equal", NaN, NaN, false},
      {"infinity equals itself", infinity, infinity, true},
      {"the two infinities differ", infinity, -infinity, false},
      {"infinity and a large number", infinity, 1e308, false},
      {"references of one kind", Value::ref(RefType::Instance, 100001),
       Value::ref(RefType::Instance, 100001), true},
      {"references of two kinds", Value::ref(RefType::Instance, 3), Value::ref(RefType::Sprite, 3),
       false},
      {"object and room", Value::ref(RefType::Object, 0), Value::ref(RefType::Room, 0), false},
      {"a reference and its number", Value::ref(RefType::Sprite, 3), 3.0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    // Operands of different kinds may take different paths by order, so each row is also tried
    // swapped.
    EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (swapped)";
  }
}

TEST(Value, OrderedTests) {
  EXPECT_TRUE(Value(1.0) < Value(2.0));
  EXPECT_FALSE(Value(1.0) < Value(1.000001));  // within the tolerance: neither less nor greater
  EXPECT_TRUE(Value(1.0) <= Value(1.000001));
  // The left side is greater by 0.000005, but that is within the tolerance, so <= holds through
  // equality.
  EXPECT_TRUE(Value(0.000005) <= Value(0.0));
  EXPECT_TRUE(Value("abc") < Value("abd"));
  EXPECT_TRUE(Value("B") < Value("a"));  // byte order
  // Incomparable pairs: every ordered test is false.
  Value u, n(1.0);
  EXPECT_FALSE(u < n);
  EXPECT_FALSE(u > n);
  EXPECT_FALSE(u <= n);
  EXPECT_FALSE(u >= n);
  EXPECT_FALSE(Value(NaN) < n);
  EXPECT_FALSE(Value(NaN) >= n);
  // "No limit" compares as a number: equal to itself, above every finite value.
  EXPECT_FALSE(Value(infinity) > Value(infinity));
  EXPECT_TRUE(Value(infinity) >= Value(infinity));
  EXPECT_TRUE(Value(1e308) < Value(infinity));
  EXPECT_TRUE(Value(-infinity) < Value(0.0));
}

TEST(Value, TruthAndTypeof) {
  struct Case {
    Value v;
    bool truth;
    const char* type;
  };
  // A real is true only above 0.5, so 0.5 and -1 are both false; a cast by the C++ rule of "not
  // zero" would make them true.
  const Case cases[] = {
      {0.5, false, "number"},
      {0.51, true, "number"},
      {-1.0, false, "number"},
      {true, true, "bool"},
      {false, false, "bool"},
      {Value::int32(1), true, "int32"},
      {Value::int64(0), false, "int64"},
      {undefined, false, "undefined"},
      {"", true, "string"},
      {array_of({}), true, "array"},
      {struct_create(), true, "struct"},
      {pointer_null, false, "ptr"},
      {Value::ref(RefType::Instance, 100001), true, "ref"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(c.v), c.truth) << string(c.v);
    EXPECT_STREQ(typeof_(c.v), c.type) << string(c.v);
  }
  // The kind decides, not the content: a reference and a bool count as numbers, while the text "1"
  // does not, even though real() could parse such text.
  EXPECT_TRUE(is_numeric(Value::ref(RefType::Sprite, 3)));
  EXPECT_TRUE(is_numeric(true));
  EXPECT_FALSE(is_numeric("1"));
}

TEST(Value, StringOfRealsAndNestedData) {
  struct Case {
    Value v;
    const char* text;
  };
  // Whole reals print without decimals and others with two, so 0.001 shows as "0.00". The double
  // nearest 2.005 lies just below it, hence "2.00". An int64 must not pass through a double on its
  // way to text, or the last digit of 9007199254740993 would change.
  const Case cases[] = {
      {3.0, "3"},
      {-3.0, "-3"},
      {1234.5, "1234.50"},
      {0.001, "0.00"},
      {-0.25, "-0.25"},
      {2.005, "2.00"},  // as printf rounds the binary value
      {1e15, "1000000000000000"},
      {Value::int64(9007199254740993), "9007199254740993"},
      {true, "true"},
      {undefined, "undefined"},
      {"text", "text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string(c.v), c.text);
  }
  EXPECT_EQ(string(-0.0), "0");
  EXPECT_EQ(string(NaN), "NaN");
  Value nested = struct_create({{"a", 1}, {"b", array_of({1.5, "x", struct_create()})}});
  // Text inside a container is quoted, unlike text on its own, and struct fields follow insertion
  // order.
  EXPECT_EQ(string(nested), "{ a : 1, b : [ 1.50,\"x\",{  } ] }");
  EXPECT_EQ(string(array_of({})), "[  ]");
}

TEST(Value, StringFillReplacesNumberedPlaceholders) {
  // Numbering starts at the argument after the template, and one placeholder may occur repeatedly.
  EXPECT_EQ(string(Value("{0} of {1}, {0}!"), "one", 2), "one of 2, one!");
  // With one argument only {0} could be filled, so {2}, a non-numeric name and an unclosed brace
  // stay as written.
  EXPECT_EQ(string(Value("{2} {x} {"), 1), "{2} {x} {");
}

TEST(Value, RealParsesTextAndRejectsOtherText) {
  EXPECT_DOUBLE_EQ(real(Value(" 12.5 ")), 12.5);
  EXPECT_DOUBLE_EQ(real(Value("-3")), -3);
  EXPECT_DOUBLE_EQ(real(true), 1);
  // The whole text has to be a number; a numeric prefix is not enough, though surrounding spaces
  // are accepted.
  EXPECT_THROW(real(Value("12abc")), EngineError);
  EXPECT_THROW(real(Value("")), EngineError);
  EXPECT_THROW(real(array_of({})), EngineError);
}

TEST(Value, Arithmetic) {
  EXPECT_EQ(Value(2.0) + Value(3.0), Value(5.0));
  EXPECT_EQ(string(Value("ab") + Value("cd")), "abcd");
  // Two int64 operands keep the integer kind; a real on either side, as in the next check, turns
  // the sum into a real.
  EXPECT_TRUE((Value::int64(1) + Value::int64(2)).is_int64());
  EXPECT_TRUE((Value::int64(1) + Value(2.0)).is_real());
  EXPECT_EQ(Value(-7.0) % Value(3.0), Value(-1.0));  // the dividend's sign
  // Adding never converts a number to text; a caller has to apply string() first.
  EXPECT_THROW(Value("a") + Value(1.0), EngineError);
  EXPECT_THROW(Value(undefined) - Value(1.0), EngineError);
}

TEST(Value, CompoundAssignmentUsesTheEngineArithmetic) {
  Value v = 10;
  v += 5;
  EXPECT_EQ(v, Value(15));
  v -= Value(2.5);
  EXPECT_EQ(v, Value(12.5));
  v *= 2;
  EXPECT_EQ(v, Value(25));
  v /= 4;
  EXPECT_EQ(v, Value(6.25));
  Value text = "ab";
  text += "cd";
  EXPECT_EQ(text, Value("abcd"));
  EXPECT_THROW(text -= 1, EngineError);

  // The postfix forms return the value from before the step, the prefix forms the one after it.
  Value n = 1;
  EXPECT_EQ(n++, Value(1));
  EXPECT_EQ(n, Value(2));
  EXPECT_EQ(++n, Value(3));
  EXPECT_EQ(n--, Value(3));
  EXPECT_EQ(--n, Value(1));
  EXPECT_TRUE(n.is_real());
  // This is 2^53, where doubles stop holding every integer: adding 1 as a real would round back to
  // the same number. Reading integer() makes the check exact.
  Value big = Value::int64(9007199254740992);
  ++big;
  EXPECT_TRUE(big.is_int64());
  EXPECT_EQ(big.integer(), 9007199254740993);
  --big;
  EXPECT_EQ(big.integer(), 9007199254740992);
  Value b = true;
  ++b;  // a bool counts as 1
  EXPECT_EQ(b, Value(2));
  Value none;
  EXPECT_THROW(++none, EngineError);
}

TEST(Value, StrArgViewsStringsAndConvertsOthers) {
  // The view is read inside the call, while the temporary argument it may point into is still
  // alive.
  auto len = [](StrArg s) { return s.view().size(); };
  EXPECT_EQ(len(Value("four")), 4u);
  EXPECT_EQ(len(Value(12.5)), 5u);  // "12.50"
  EXPECT_EQ(len("lit"), 3u);
}

TEST(Errors, ShowErrorThrowsACatchableErrorWithTheEngineRecord) {
  try {
    // The second argument decides: true raises, false returns to the caller after reporting.
    show_error("Something broke", true);
    FAIL() << "show_error did not raise";
  } catch (const EngineThrow& e) {
    EXPECT_EQ(e.value().get("message"), Value("Something broke"));
    EXPECT_TRUE(e.value().get("stacktrace").is_array());
    EXPECT_STREQ(e.what(), "Something broke");
  }
  EXPECT_NO_THROW(show_error("only printed", false));
  try {
    throw_value(42.0);
  } catch (const EngineThrow& e) {
    // A thrown value arrives as it was given, with no error record wrapped around it.
    EXPECT_EQ(e.value(), Value(42.0));
  }
}

// Outside the anonymous namespace, so that its name is in the stack's texts.
[[gnu::noinline]] void value_test_raise_an_error() { runtime_error("raised here"); }

TEST(Errors, TheErrorsStackStartsWhereItWasRaised) {
  try {
    value_test_raise_an_error();
    FAIL() << "no error";
  } catch (const EngineError& e) {
    const Value stack = e.value()["stacktrace"];
    ASSERT_TRUE(stack.is_array());
    // Stops the test before stack[0] is read from a stack that is too short; the raising function
    // and its caller make at least two entries.
    ASSERT_GE(array_length(stack), 2);
    // Searches for the name within the entry, so other text around it does not matter. The
    // function is noinline because inlining would remove the frame expected here.
    EXPECT_NE(string(stack[0]).find("value_test_raise_an_error"), std::string::npos)
        << string(stack[0]);
    EXPECT_EQ(e.value()["script"], stack[0]);
    EXPECT_EQ(e.value()["longMessage"], Value("ERROR!!! :: raised here"));
    EXPECT_EQ(e.value()["line"], Value(-1));
    // Every field is there for a walk over the names, in the engine's order.
    EXPECT_EQ(struct_get_names_list(e.value()),
              (std::vector<std::string>{"message", "longMessage", "script", "line", "stacktrace"}));
  }
}

TEST(Errors, CallstackStartsWithTheCaller) {
  Value stack = debug_get_callstack();
  ASSERT_TRUE(stack.is_array());
  ASSERT_GE(array_length(stack), 2);
  // The first entry must be this test's body, not debug_get_callstack itself; GoogleTest builds
  // the class name from the test's name, which is why it can be found there.
  EXPECT_NE(string(stack[0]).find("CallstackStartsWithTheCaller"), std::string::npos)
      << string(stack[0]);
}

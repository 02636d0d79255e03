// gtest brings the C library's assert macro back, so it comes before the game's assertions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/log/assertions.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;
using skirmada::testing::split_echo_line;

// Outside the anonymous namespace, so that its name is in the call stack.
[[gnu::noinline]] void compare_one_with_a_bit_more() { assert_equals(1, 1.0001); }

namespace {

// The value thrown by f, or nullopt when it returns.
std::optional<Value> thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineThrow& e) {
    return e.value();
  }
  return std::nullopt;
}

// The text f throws ("<returned>" when it does not throw, "<not a string>" for another value).
std::string failure_text(const std::function<void()>& f) {
  std::optional<Value> v = thrown(f);
  // The marker texts let a table compare a call that returns and a call that throws with the same
  // string check.
  if (!v) return "<returned>";
  if (!v->is_string()) return "<not a string>";
  return v->str();
}

TEST(Assert, TrueConditionsReturnSilently) {
  DebugCapture capture;
  // Truth follows the engine's rule for numbers: 0.6 passes here, while 0.5 fails in the next
  // test. A non-empty text and even an empty array count as true.
  for (const Value& condition :
       {Value(true), Value(1), Value(0.6), Value("text"), Value::int64(3), array_of({})}) {
    EXPECT_EQ(failure_text([&] { assert(condition, "never", 1); }), "<returned>")
        << string(condition);
  }
  EXPECT_TRUE(capture.lines.empty());
}

TEST(Assert, FalseConditionsThrowTheirText) {
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  // Without message values the default text is thrown, with no blank at its end. Otherwise each
  // value is written as the engine's string and followed by one blank, so "a" and 3 become "a 3 "
  // and 2.5 becomes "2.50 ".
  const std::vector<Case> cases = {
      {[] { assert(); }, "Error: Assertion failed."},
      {[] { assert(false); }, "Error: Assertion failed."},
      {[] { assert(0.5); }, "Error: Assertion failed."},
      {[] { assert(0); }, "Error: Assertion failed."},
      {[] { assert(undefined); }, "Error: Assertion failed."},
      {[] { assert(false, "Was not a string"); }, "Was not a string "},
      {[] { assert(false, "a", 3); }, "a 3 "},
      {[] {
         assert(false, 2.5, array_of({1, 2}));
       },
       "2.50 " + string(array_of({1, 2})) + " "},
      {[] { assert_args(Args()); }, "Error: Assertion failed."},
  };
  // The thrown text must not depend on the echo switch; only the two debug lines do.
  for (bool echo_on : {true, false}) {
    for (const Case& c : cases) {
      // A new capture for each case, so that the line count below belongs to this one call.
      DebugCapture capture(echo_on);
      EXPECT_EQ(failure_text(c.call), c.text);
      // The notice and the call stack, only while echo is on.
      ASSERT_EQ(capture.lines.size(), echo_on ? 2u : 0u) << c.text;
      if (echo_on) {
        EXPECT_EQ(echo_message(capture.lines[0]), "Assertion failed. ");
        EXPECT_THAT(echo_message(capture.lines[1]), ::testing::StartsWith("[ "));
      }
    }
  }
}

// A record that asserts on its argument while it is being constructed, which gives the notice a
// named caller to report.
class Checked : public Struct {
 public:
  Value hp;
  static const StructType& type_info() {
    static const StructType t("Checked", nullptr, {ENGINE_FIELD(Checked, hp)});
    return t;
  }
  explicit Checked(const Value& given) : Struct(type_info()) {
    // Marks this record as the running code until the constructor ends, so that a notice echoed
    // from inside assert_real carries its name.
    CallerScope scope(*this);
    // assert_real hands its argument back when it passes, so the check and the assignment fit in
    // one expression; when it throws, hp is not assigned.
    hp = assert_real(given);
  }
};

TEST(Assert, NoticeNamesTheCodeThatAsserted) {
  DebugCapture capture;
  EXPECT_EQ(failure_text([] { struct_new<Checked>(Value("7")); }), "Expected real, got string ");
  ASSERT_EQ(capture.lines.size(), 2u);
  std::string caller;
  // The caller is the part before the first bar of the echo line; the seconds and the message are
  // not needed here, hence the null pointers.
  ASSERT_TRUE(split_echo_line(capture.lines[0], &caller, nullptr, nullptr));
  EXPECT_EQ(caller, "Struct.Checked");
  EXPECT_EQ(struct_new<Checked>(Value(7))->hp, Value(7));
}

TEST(AssertEquals, ComparesWithTheEngineTolerance) {
  DebugCapture capture;
  // In binary floating point 0.1 + 0.2 is not exactly 0.3, so this passes only because the
  // comparison allows a small difference. 1.0001 against 1 is already too far apart.
  EXPECT_EQ(failure_text([] { assert_equals(0.1 + 0.2, 0.3); }), "<returned>");
  EXPECT_EQ(failure_text([] { assert_equals("a", "a"); }), "<returned>");
  EXPECT_EQ(failure_text([] { assert_equals(true, 1); }), "<returned>");
  EXPECT_TRUE(capture.lines.empty());

  // A text is not equal to the number it spells, and two separate arrays are unequal even when
  // their contents match.
  for (auto [a, b] : std::vector<std::pair<Value, Value>>{
           {Value(1), Value(1.0001)}, {Value("1"), Value(1)}, {array_of({1}), array_of({1})}}) {
    EXPECT_NE(failure_text([&] { assert_equals(a, b); }), "<returned>") << string(a);
  }
}

TEST(AssertEquals, FailureTextHasEightLines) {
  DebugCapture capture;
  const std::string text = failure_text(compare_one_with_a_bit_more);
  // Splitting at line breaks gives eight parts only if the text does not end in one; a final line
  // break would add an empty ninth part.
  const Value lines = string_split(text, "\n");
  ASSERT_EQ(array_length(lines), 8) << text;
  EXPECT_THAT(lines[0].str(), ::testing::StartsWith("Error: Equality assertion failed at "));
  // The entry of the code that called assert_equals.
  EXPECT_THAT(lines[0].str(), ::testing::HasSubstr("compare_one_with_a_bit_more"));
  EXPECT_EQ(lines[1].str(), "-----");
  EXPECT_EQ(lines[2].str(), "Value0:");
  EXPECT_EQ(lines[3].str(), "1");
  EXPECT_EQ(lines[4].str(), "-----");
  EXPECT_EQ(lines[5].str(), "Value1:");
  // 1.0001 is printed with two decimals. Two unequal values can therefore look almost alike in
  // this text, here "1" and "1.00".
  EXPECT_EQ(lines[6].str(), "1.00");
  EXPECT_EQ(lines[7].str(), "-----");
  EXPECT_NE(text.back(), '\n');
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(echo_message(capture.lines[0]), "Equality assertion failed. ");
}

TEST(TypedAsserts, PassTheirArgumentOrThrow) {
  // Each row holds a typed assertion as a function pointer, the value to pass, and the text it
  // should throw.
  struct Case {
    Value (*test)(const Value&);
    Value value;
    std::string failure;  // "" when the value passes
  };
  const Value numbers = array_of({1, 2.5, Value::int64(3)});
  // true passes as a real, and boolish takes 0, 1 and true but neither 2 nor "1". For arrays the
  // text names the first bad entry, counted from 0: index 2 for 1, 2, "x", but index 0 when an
  // array comes before "x".
  const std::vector<Case> cases = {
      {assert_real, Value(7), ""},
      {assert_real, Value(true), ""},
      {assert_real, Value("7"), "Expected real, got string "},
      {assert_real, undefined, "Expected real, got undefined "},
      {assert_string, Value(""), ""},
      {assert_string, Value(7), "Was not a string "},
      {assert_boolish, Value(1), ""},
      {assert_boolish, Value(0), ""},
      {assert_boolish, Value(true), ""},
      {assert_boolish, Value(2), "Expected boolish, got number "},
      {assert_boolish, Value("1"), "Expected boolish, got string "},
      {assert_real_array, array_of({}), ""},
      {assert_real_array, numbers, ""},
      {assert_real_array, array_of({1, 2, "x"}),
       "Array value at 2 was type string instead of real "},
      {assert_real_array, array_of({array_of({}), "x"}),
       "Array value at 0 was type array instead of real "},
      {assert_real_array, Value("x"), "Was not an array "},
  };
  for (const Case& c : cases) {
    // Echo is off because the notices are tested above and the thrown text does not need them.
    DebugCapture capture(false);
    Value result;
    const std::string text = failure_text([&] { result = c.test(c.value); });
    if (c.failure.empty()) {
      EXPECT_EQ(text, "<returned>") << string(c.value);
      // Stricter than equality: for an array it requires the very same array back, not a copy with
      // equal contents.
      EXPECT_TRUE(result.same(c.value)) << string(c.value);
    } else {
      EXPECT_EQ(text, c.failure) << string(c.value);
    }
  }
}

TEST(ErrorExample, ConstructingAlwaysThrows) {
  // The constructor throws a plain string, which failure_text returns unchanged, without the final
  // blank that assert's messages carry.
  EXPECT_EQ(failure_text([] { struct_new<ErrorExample>(); }),
            "The ErrorExample struct is for typing and example use only!");
}

}  // namespace

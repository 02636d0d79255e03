/*
 * Checks how nested structs and arrays are printed over several echo lines. Each test builds a
 * value, prints it while a DebugCapture collects the output, and compares the lines after messages
 * has cut off the echo stamp and the final blank. The expected lines fix the indentation, commas
 * and brackets, as well as what happens with circular values and while echo is off.
 */
#include "src/core/log/echo_multiline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;
using ::testing::ElementsAre;

namespace {

// The printed lines without the echo stamp and without echo's final space.
std::vector<std::string> messages(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string m = echo_message(line);
    // Takes off one blank at most, so leading indentation and other blanks in the text still count
    // in the comparison.
    if (!m.empty() && m.back() == ' ') m.pop_back();
    out.push_back(m);
  }
  return out;
}

TEST(EchoMultiline, NestedStruct) {
  DebugCapture capture;
  const Value v = struct_create({{"hp", 10},
                                 {"tags", array_of({"a", "b"})},
                                 {"pos", struct_create({{"x", 1.5}, {"y", 2}})},
                                 {"empty", struct_create()},
                                 {"list", array_of({})}});
  // The result is undefined after printing, but false when echo is off, as a later test shows.
  EXPECT_TRUE(echo_multiline(v).is_undefined());
  EXPECT_THAT(
      messages(capture.lines),
      ElementsAre("{", "  hp : 10,", "  tags : [", "    a,", "    b", "  ],", "  pos : {",
                  "      x : 1.50,", "      y : 2", "  },", "  empty : {},", "  list : []", "}"));
}

TEST(EchoMultiline, TopLevelArrayHasNoBrackets) {
  DebugCapture capture;
  const Value v = array_of({1, array_of({2, 3}), struct_create({{"k", "v"}}), array_of({})});
  echo_multiline(v);
  // The entries of the outer array start at the left edge, as if each were printed by itself;
  // contents of the nested array stand at 4 and those of the nested struct at 6.
  EXPECT_THAT(messages(capture.lines),
              ElementsAre("1,", "[", "    2,", "    3", "],", "{", "      k : v", "},", "[]"));
}

TEST(EchoMultiline, SmallCases) {
  struct Case {
    Value value;
    std::vector<std::string> lines;
  };
  // A struct inside an array, or a non-empty array inside an array, closes with a comma even in
  // last place. An empty struct takes two lines as an array entry but one line as a field, as in
  // "a : {},".
  const std::vector<Case> cases = {
      {Value(2.5), {"2.50"}},
      {Value("text"), {"text"}},
      {struct_create(), {"{", "}"}},
      {array_of({struct_create()}), {"{", "},"}},
      {array_of({struct_create(), 1}), {"{", "},", "1"}},
      {struct_create({{"a", struct_create()}}), {"{", "  a : {},", "}"}},
      {array_of({array_of({array_of({})})}), {"[", "    []", "],"}},
  };
  for (const Case& c : cases) {
    DebugCapture capture;
    echo_multiline(c.value);
    EXPECT_EQ(messages(capture.lines), c.lines) << string(c.value);
  }
}

TEST(EchoMultiline, EveryLineIsAnEchoLine) {
  DebugCapture capture;
  echo_multiline(struct_create({{"a", 1}}));
  ASSERT_EQ(capture.lines.size(), 3u);
  for (const std::string& line : capture.lines) {
    // The test body runs outside any named struct's code, so the caller part is the bare "Struct".
    EXPECT_THAT(line, ::testing::StartsWith("Struct|"));
    EXPECT_EQ(line.back(), ' ');
  }
}

TEST(EchoMultiline, NothingWhileEchoIsOff) {
  DebugCapture capture(false);
  EXPECT_EQ(echo_multiline(struct_create({{"a", 1}})), Value(false));
  // The two printers are called directly too, since each must respect the switch without going
  // through echo_multiline.
  struct_echo_multiline(struct_create({{"a", 1}}));
  array_echo_multiline(array_of({1}));
  EXPECT_TRUE(capture.lines.empty());
}

TEST(EchoMultiline, PrintersCalledDirectly) {
  DebugCapture capture;
  // The second argument is the nesting level: at 2, struct fields are indented by 6 and array
  // entries by 4. Without it, array entries get no indentation.
  struct_echo_multiline(struct_create({{"x", 1}, {"y", "z"}}), 2);
  array_echo_multiline(array_of({"p", "q"}), 2);
  array_echo_multiline(array_of({"r"}));
  EXPECT_THAT(messages(capture.lines),
              ElementsAre("      x : 1,", "      y : z", "    p,", "    q", "r"));
}

TEST(EchoMultiline, ValuesThatHoldThemselvesEnd) {
  DebugCapture capture;
  const Value s = struct_create({{"n", 1}});
  // Both containers now hold themselves. Without a check for values still being printed, the
  // printer would descend into them without end.
  struct_set(s, "self", s);
  const Value a = array_of({1});
  array_push(a, a);
  struct_set(s, "list", a);
  echo_multiline(s);
  EXPECT_THAT(messages(capture.lines),
              ElementsAre("{", "  n : 1,", "  self : <recursive>,", "  list : [", "    1,",
                          "    <recursive>", "  ],", "}"));
  // Shared but not circular values print in full each time.
  capture.lines.clear();
  const Value shared = struct_create({{"k", 1}});
  // The same struct twice in a row is no cycle. The first printing must be over before the second
  // begins, so a record of all values ever seen would wrongly cut the second one short.
  echo_multiline(array_of({shared, shared}));
  EXPECT_THAT(messages(capture.lines),
              ElementsAre("{", "      k : 1", "},", "{", "      k : 1", "},"));
  struct_remove(s, "self");  // break the cycle so that the struct can go
  array_pop(a);
}

}  // namespace

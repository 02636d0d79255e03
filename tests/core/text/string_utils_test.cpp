/*
 * Pins down the text helpers: filling placeholders by name or by order, capitalising words, the
 * snake case check, joining values into a sentence, and reading numbers typed by people. Most
 * tests compare literal inputs with exact outputs. The number tests also hold an EchoCapture,
 * because a text refused silently and a text with nothing left to convert both give undefined and
 * differ only in the echoed line.
 */
#include "src/core/text/string_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"

using namespace engine;
using namespace skirmada;

TEST(StringFill, FillsNamedPlaceholders) {
  const Value apples = struct_create({{"number", 5}, {"place", "the store"}});
  EXPECT_EQ(string_fill("I have {number} apples, but I want to go to {place} to get more!", apples),
            "I have 5 apples, but I want to go to the store to get more!");
  // A placeholder may repeat, and one without a matching field stays in the text as it is.
  EXPECT_EQ(string_fill("{a}{a}{b}", struct_create({{"a", 1}})), "11{b}");
  EXPECT_EQ(string_fill("{A}", struct_create({{"a", 1}})), "{A}");    // case-sensitive
  EXPECT_EQ(string_fill("{ a}", struct_create({{"a", 1}})), "{ a}");  // nothing trimmed
  // Only the inner braces form a placeholder; the outer pair is plain text around the 1.
  EXPECT_EQ(string_fill("{{a}}", struct_create({{"a", 1}})), "{1}");
  EXPECT_EQ(string_fill("half {a", struct_create({{"a", 1}})), "half {a");
  EXPECT_EQ(string_fill("{a} {b}", struct_create({{"a", 2.5}, {"b", true}})), "2.50 true");
  EXPECT_EQ(string_fill("plain", struct_create()), "plain");
}

TEST(StringFill, InsertedTextIsNeverFilledAgain) {
  // A name chosen by a player that looks like a placeholder stays as the player wrote it,
  // whichever order the fields come in.
  const Value v = struct_create({{"name", "{gold}"}, {"gold", 10}});
  // Replacing field after field would fail here: name first gives "{gold} has {gold}", and gold
  // would then turn that into "10 has 10".
  EXPECT_EQ(string_fill("{name} has {gold}", v), "{gold} has 10");
  const Value w = struct_create({{"gold", 10}, {"name", "{gold}"}});
  EXPECT_EQ(string_fill("{name} has {gold}", w), "{gold} has 10");
}

TEST(StringInterpolate, FillsInOrderInOnePass) {
  EXPECT_EQ(string_interpolate("Code %r:", 404), Value("Code 404:"));
  // Too few values leave the later places unfilled, and surplus values, as in the next case, are
  // ignored.
  EXPECT_EQ(string_interpolate("%r and %r", "a"), Value("a and %r"));
  EXPECT_EQ(string_interpolate("%r", "x", "y"), Value("x"));
  EXPECT_EQ(string_interpolate("no places"), Value("no places"));
  EXPECT_EQ(string_interpolate("%r%r", 1.5, "b"), Value("1.50b"));
  // A value holding "%r" is not a placeholder for the next value.
  EXPECT_EQ(string_interpolate("%r-%r", "%r", "b"), Value("%r-b"));
  // With no arguments there is not even a template, and the answer is undefined instead of an
  // empty text.
  EXPECT_TRUE(string_interpolate(Args()).is_undefined());
}

TEST(StringCapitalizeFirstLetters, WordsStartAfterSpaceHyphenAndInvertedQuestionMark) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Only the first letter of a word changes, so "hELLO" keeps its capitals. C2 BF is the inverted
  // question mark, which starts a word; C2 A1, the inverted exclamation mark, does not, and
  // neither do tab, newline, dot, slash or underscore. C3 A9 becoming C3 89 shows that accented
  // letters are raised too. The last literal is split before "f" because f is a hex digit and
  // would be read as part of the escape.
  const Case cases[] = {
      {"hello world", "Hello World"},
      {"jean-luc picard", "Jean-Luc Picard"},
      {"\xC2\xBFqu\xC3\xA9 tal?", "\xC2\xBFQu\xC3\xA9 Tal?"},
      {"snake_case word", "Snake_case Word"},
      {"hELLO", "HELLO"},
      {"a  b", "A  B"},
      {"1st place", "1st Place"},
      {"", ""},
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9 \xC3\x89t\xC3\xA9"},
      {"a\tb\nc.d/e\xC2\xA1"
       "f",
       "A\tb\nc.d/e\xC2\xA1"
       "f"},
  };
  for (const Case& c : cases) EXPECT_EQ(string_capitalize_first_letters(c.in), c.out) << c.in;
}

TEST(StringIsSnakeCase, AcceptsLowerLettersDigitsAndUnderscores) {
  EXPECT_TRUE(string_is_snake_case("snake_case_2"));
  // No character breaks the rule in an empty text, so it passes.
  EXPECT_TRUE(string_is_snake_case(""));
  EXPECT_TRUE(string_is_snake_case("__2x__"));
  EXPECT_FALSE(string_is_snake_case("Snake"));
  EXPECT_FALSE(string_is_snake_case("snake-case"));
  EXPECT_FALSE(string_is_snake_case("abC"));
  EXPECT_FALSE(string_is_snake_case("caf\xC3\xA9"));
  EXPECT_FALSE(string_is_snake_case("a b"));
}

TEST(ToSentence, JoinsWithSpacesAndFlattensOneLevel) {
  EXPECT_EQ(to_sentence("a", array_of({"b", "c"}), 3), "a b c 3");
  EXPECT_EQ(to_sentence(), "");
  // An empty array still takes its place as an empty text, hence the two blanks.
  EXPECT_EQ(to_sentence("a", array_of({}), "b"), "a  b");
  // Only the outer array is spread out; the inner one is written as an array, "[ 1,2 ]".
  EXPECT_EQ(to_sentence(array_of({array_of({1, 2}), "x"})), "[ 1,2 ] x");
  EXPECT_EQ(to_sentence(undefined, 1.5), "undefined 1.50");
}

namespace {

// Captures the debug lines written while it lives, with echo turned on.
class EchoCapture {
 public:
  EchoCapture() {
    // The old value is kept so that the destructor can restore it and echo does not stay on for
    // later tests.
    was_ = ECHO_ENABLED;
    ECHO_ENABLED = true;
    set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  ~EchoCapture() {
    // The sink's lambda points at this object and must not outlive it.
    set_debug_message_sink({});
    ECHO_ENABLED = was_;
  }
  std::vector<std::string> lines;

 private:
  bool was_;
};

}  // namespace

TEST(StringToNumber, AcceptsWholeNumbersWrittenForPeople) {
  EchoCapture echo;
  struct Case {
    const char* text;
    double expected;
  };
  // Commas and blanks are dropped, and a percent sign at either end divides by 100. Two signs
  // still divide once: "5%%" is 5 / 100 = 0.05, not 0.0005.
  const Case cases[] = {
      {"1,250", 1250},        {"+42", 42},    {" - 7", -7},  {"007", 7}, {"50%", 0.5}, {"%50", 0.5},
      {"1 000 000", 1000000}, {"-5%", -0.05}, {"5%%", 0.05},
  };
  for (const Case& c : cases) EXPECT_EQ(string_to_number(c.text), Value(c.expected)) << c.text;
  EXPECT_TRUE(echo.lines.empty());
}

TEST(StringToNumber, RejectsOtherTextsSilently) {
  EchoCapture echo;
  // A decimal point is refused even with a percent sign, a tab is not dropped as a blank is, and a
  // sign counts only once and in front. The last text is a digit three in Arabic script: only
  // ASCII digits are read.
  const char* bad[] = {"1.5", "-12.5%", "1e3", "7-", "--7", "abc", "1\t2", "0x10", "\xD9\xA3"};
  for (const char* b : bad) EXPECT_TRUE(string_to_number(b).is_undefined()) << b;
  EXPECT_TRUE(echo.lines.empty());
}

TEST(StringToNumber, EchoesWhenNothingIsLeftToConvert) {
  EchoCapture echo;
  const char* empty[] = {"", " ", "%", "+", "-"};
  for (const char* e : empty) EXPECT_TRUE(string_to_number(e).is_undefined()) << e;
  // One line for each text, in the order of the array, so index 1 belongs to the single blank and
  // index 4 to "-".
  ASSERT_EQ(echo.lines.size(), 5u);
  // The line holds the three values, each followed by a blank; the text as it was passed.
  EXPECT_NE(echo.lines[1].find("Failed to convert string   to number. "), std::string::npos)
      << echo.lines[1];
  EXPECT_NE(echo.lines[4].find("Failed to convert string - to number. "), std::string::npos)
      << echo.lines[4];
}

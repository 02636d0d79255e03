/*
 * Checks the predicates that sort a value into ASCII digit, lower case, upper case, letter,
 * alphanumeric or special by its first character. One table drives them all: each row's value goes
 * through the six predicates at once, and the results are compared field by field. Testing them
 * together also pins how the classes relate, not just each range by itself.
 */
#include "src/core/text/char_is.h"

#include <gtest/gtest.h>

#include "engine/core/strings.h"

using namespace engine;
using namespace skirmada;

namespace {

// The field order matters: classify() and the table rows fill this struct by position.
struct Classes {
  bool numeric, lower, upper, letter, alnum, special;
};

// Runs all six predicates on one value, so a row also catches a predicate that wrongly accepts it.
Classes classify(const Value& v) {
  return {char_is_numeric(v),      char_is_ascii_lower(v),        char_is_ascii_upper(v),
          char_is_ascii_letter(v), char_is_ascii_alphanumeric(v), char_is_ascii_special(v)};
}

}  // namespace

TEST(CharIs, BoundsAndClasses) {
  struct Case {
    Value ch;
    Classes expected;
  };
  // In each row letter is lower or upper, alnum is numeric or letter, and special is the opposite
  // of alnum; a new row should keep to this. -7 is special because its text starts with the minus
  // sign.
  const Case cases[] = {
      // Bounds of each range and the code points just outside them.
      {Value(chr(48)), {true, false, false, false, true, false}},
      {Value(chr(57)), {true, false, false, false, true, false}},
      {Value(chr(47)), {false, false, false, false, false, true}},
      {Value(chr(58)), {false, false, false, false, false, true}},
      {Value(chr(97)), {false, true, false, true, true, false}},
      {Value(chr(122)), {false, true, false, true, true, false}},
      {Value(chr(96)), {false, false, false, false, false, true}},
      {Value(chr(123)), {false, false, false, false, false, true}},
      {Value(chr(65)), {false, false, true, true, true, false}},
      {Value(chr(90)), {false, false, true, true, true, false}},
      {Value(chr(64)), {false, false, false, false, false, true}},
      {Value(chr(91)), {false, false, false, false, false, true}},
      // The first character decides.
      {Value("7up"), {true, false, false, false, true, false}},
      {Value("up7"), {false, true, false, true, true, false}},
      // Beyond ASCII, the empty text, "_" and the space are special only.
      {Value("\xC3\xA9"), {false, false, false, false, false, true}},
      {Value("\xC3\x89"), {false, false, false, false, false, true}},
      {Value(""), {false, false, false, false, false, true}},
      {Value("_"), {false, false, false, false, false, true}},
      {Value(" "), {false, false, false, false, false, true}},
      // A number is judged by its text.
      {Value(7), {true, false, false, false, true, false}},
      {Value(-7), {false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    const Classes got = classify(c.ch);
    // Names the failing row by its text; for the empty text the label is empty too.
    const std::string label = string(c.ch);
    EXPECT_EQ(got.numeric, c.expected.numeric) << label;
    EXPECT_EQ(got.lower, c.expected.lower) << label;
    EXPECT_EQ(got.upper, c.expected.upper) << label;
    EXPECT_EQ(got.letter, c.expected.letter) << label;
    EXPECT_EQ(got.alnum, c.expected.alnum) << label;
    EXPECT_EQ(got.special, c.expected.special) << label;
  }
}

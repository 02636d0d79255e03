/*
 * Checks how numbers become display text: digit grouping, fixed decimals, shortened thousands to
 * billions, zero padding and percentages. Separators and the place of the percent sign depend on
 * the current language, which is a shared setting. So the tables carry a language id where it
 * matters, and each test sets the language before formatting, while the fixture puts it back
 * afterwards. Tests that set no language rely on that reset.
 */
#include "src/core/text/numberstring.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "src/text/loctext.h"

using namespace engine;
using namespace skirmada;

namespace {

// One character but two bytes in UTF-8, so sizes and positions in a std::string count it twice.
const std::string NB = "\xC2\xA0";  // U+00A0

// Sets the current language for one test and puts English back afterwards.
class NumberTexts : public ::testing::Test {
 protected:
  // The language lives in a shared object, so without this reset it would leak into later tests,
  // even after a failed expectation.
  void TearDown() override { LOCTEXT->current_language = 0; }
  static void language(double id) { LOCTEXT->current_language = id; }
};

}  // namespace

TEST_F(NumberTexts, SeparatorsPerLanguage) {
  struct Case {
    double id;
    std::string comma, decimal;
  };
  // Ids 8 and 11 group with nothing at all. The unlisted ids 99 and -1 get a comma for both
  // separators, the same pair as id 14.
  const Case cases[] = {
      {0, ",", "."}, {1, ".", ","},  {2, NB, ","},   {3, ".", ","},  {4, ",", "."},  {5, ".", ","},
      {6, NB, ","},  {7, ".", ","},  {8, "", "."},   {9, ",", "."},  {10, ",", "."}, {11, "", "."},
      {12, NB, ","}, {13, ".", ","}, {14, ",", ","}, {99, ",", ","}, {-1, ",", ","},
  };
  for (const Case& c : cases) {
    language(c.id);
    EXPECT_EQ(numberstring_get_comma_character(), c.comma) << c.id;
    EXPECT_EQ(numberstring_get_decimal_character(), c.decimal) << c.id;
  }
  // The no-break space is the two bytes C2 A0, never an ordinary space.
  language(2);
  const std::string fr = numberstring_add_commas(1234567);
  EXPECT_EQ(fr,
            "1\xC2\xA0"
            "234\xC2\xA0"
            "567");
  EXPECT_EQ(fr.find(' '), std::string::npos);
}

TEST_F(NumberTexts, AddCommas) {
  struct Case {
    double lang;
    Value value;
    std::string expected;
  };
  // Whole numbers show no decimals, others two. The int64 row is 2^53 + 1, which a double cannot
  // hold, so a detour through a real would change its last digit. A text or undefined gives an
  // empty result, even for "12".
  const Case cases[] = {
      {0, 1234567, "1,234,567"},
      {1, 1234567, "1.234.567"},
      {8, 1234567, "1234567"},
      {11, 1234567, "1234567"},
      {0, 1234.5, "1,234.50"},
      {1, 1234.5, "1.234,50"},
      {0, -0.5, "-0.50"},
      {0, 999, "999"},
      {0, 1000, "1,000"},
      {0, 100000, "100,000"},
      {0, -1234567, "-1,234,567"},
      {0, 0, "0"},
      {0, Value::int64(9007199254740993), "9,007,199,254,740,993"},
      {0, true, "1"},
      {0, "12", ""},
      {0, undefined, ""},
  };
  for (const Case& c : cases) {
    language(c.lang);
    EXPECT_EQ(numberstring_add_commas(c.value), c.expected) << string(c.value) << " in " << c.lang;
  }
}

TEST_F(NumberTexts, DecimalPrecision) {
  struct Case {
    double lang;
    double value, decimals;
    bool trim;
    std::string expected;
  };
  // Exact halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Trimming drops
  // trailing zeros after the separator, and the separator too when nothing is left behind it, but
  // the zeros of 10 or 1,000 stay.
  const Case cases[] = {
      {0, -48.912203256, 1, false, "-48.9"},
      {0, 2, 2, false, "2.00"},
      {0, 2, 2, true, "2"},
      {0, 1234.5, 2, true, "1,234.5"},
      {0, -0.25, 1, false, "-0.2"},  // the half goes to the even neighbour
      {0, 2.5, 0, false, "2"},
      {0, 3.5, 0, false, "4"},
      {0, 3.7, -2, false, "4"},  // a negative count acts as 0
      {0, 0.05, 2, false, "0.05"},
      {0, -0.05, 2, false, "-0.05"},
      {0, 10, 1, true, "10"},  // trimming stops at the separator
      {0, 1000.0, 1, true, "1,000"},
      {1, 1234.56, 1, false, "1.234,6"},
      {1, 1000.0, 1, true, "1.000"},
      {0, -0.000001, 6, false, "-0.000001"},
  };
  for (const Case& c : cases) {
    language(c.lang);
    EXPECT_EQ(numberstring_with_decimal_precision(c.value, c.decimals, c.trim), c.expected)
        << c.value << " / " << c.decimals;
  }
}

TEST_F(NumberTexts, Truncated) {
  struct Case {
    double lang;
    double value;
    bool short_suffix;
    std::string expected;
  };
  // The limits for Mil and Bil are strict: 1000000 is still 1,000k and 1000000000 still 1,000 Mil.
  // Thousands shorten from 1000 with the short suffix, but from 10000 without it. Rounding can
  // carry: 9999 is 9.999k, which rounds to 10.0 and trims to 10k. Negative numbers are not
  // shortened.
  const Case cases[] = {
      {0, 999, false, "999"},
      {0, 1500, false, "1,500"},
      {0, 1500, true, "1.5k"},
      {0, 1000, true, "1k"},
      {0, 9999, true, "10k"},
      {0, 12345, false, "12k"},
      {0, 10000, false, "10k"},
      {0, 999999, false, "1,000k"},
      {0, 1000000, false, "1,000k"},  // not yet millions
      {0, 1000001, false, "1 Mil"},
      {0, 1000001, true, "1M"},
      {0, 1234567, false, "1.2 Mil"},
      {0, 1234567, true, "1.2M"},
      {1, 1234567, false, "1,2 Mil"},
      {0, 1000000000, false, "1,000 Mil"},
      {0, 2500000000.0, false, "2.5 Bil"},
      {0, 2500000000.0, true, "2.5B"},
      {0, -5000, false, "-5,000"},
      {0, -5000000, true, "-5,000,000"},
  };
  for (const Case& c : cases) {
    language(c.lang);
    EXPECT_EQ(numberstring_truncated(c.value, c.short_suffix), c.expected) << c.value;
  }
  // " Bil" and " Mil" start with an ordinary space.
  EXPECT_EQ(numberstring_truncated(1234567)[3], ' ');
  // A value that is not a number gives an empty text here as well.
  EXPECT_EQ(numberstring_truncated("text"), "");
}

TEST_F(NumberTexts, PrefixZeroesAndWeb) {
  EXPECT_EQ(numberstring_prefix_zeroes(7), "007");
  EXPECT_EQ(numberstring_prefix_zeroes(7, 2), "07");
  EXPECT_EQ(numberstring_prefix_zeroes(123, 2), "123");
  // The width counts the whole text, separator and decimals included: "1.50" has four characters
  // and gets two zeros. A text already wider, such as 123 at width 2, is not cut.
  EXPECT_EQ(numberstring_prefix_zeroes(1.5, 6), "001.50");
  EXPECT_EQ(numberstring_for_web(1.5), "1.500000");
  EXPECT_EQ(numberstring_for_web(-2), "-2.000000");
  // The decimal separator follows the language here too; only the six decimals are fixed.
  language(1);
  EXPECT_EQ(numberstring_for_web(1.5), "1,500000");
}

TEST_F(NumberTexts, Percent) {
  struct Case {
    double lang;
    Value fraction, decimals;
    bool trim;
    std::string expected;
  };
  // Undefined decimals give up to two, without trailing zeros, so 0.5 is 50% even with trim off.
  // Language 13 puts the sign in front of the digits but after the minus: -0.125 is -%12,5. A text
  // is a fraction like a number, so "25" is 2,500%, but "50%" is already a percentage; "12.5" is
  // not a whole number and counts as 0.
  const Case cases[] = {
      {0, 0.48912203256, undefined, false, "48.91%"},
      {0, 0.48912203256, 0, false, "49%"},
      {0, 0.48912203256, 1, false, "48.9%"},
      {0, 0.48912203256, 2, false, "48.91%"},
      {0, 0.48912203256, 3, false, "48.912%"},
      {0, 0.48912203256, 4, false, "48.9122%"},
      {0, 0.5, undefined, false, "50%"},
      {0, 0.5, 2, true, "50%"},
      {0, 0.505, 2, true, "50.5%"},
      {0, 12.5, undefined, false, "1,250%"},
      {1, 0.5, undefined, false, "50" + NB + "%"},
      {2, 0.5, undefined, false, "50" + NB + "%"},
      {4, 0.5, undefined, false, "50" + NB + "%"},
      {5, 0.5, undefined, false, "50" + NB + "%"},
      {6, 0.5, undefined, false, "50" + NB + "%"},
      {3, 0.5, undefined, false, "50%"},
      {12, 0.5, undefined, false, "50%"},
      {1, 0.489122, 2, false, "48,91" + NB + "%"},
      {13, 0.5, undefined, false, "%50"},
      {13, -0.25, undefined, false, "-%25"},
      {13, 0, undefined, false, "%0"},
      {13, -0.125, 1, false, "-%12,5"},
      // Texts are read as whole numbers; what cannot be read counts as 0.
      {0, "50%", undefined, false, "50%"},
      {0, "25", undefined, false, "2,500%"},
      {0, "12.5", undefined, false, "0%"},
      {0, undefined, undefined, false, "0%"},
      {0, array_of({1}), undefined, false, "0%"},
  };
  for (const Case& c : cases) {
    language(c.lang);
    EXPECT_EQ(numberstring_as_percent(c.fraction, c.decimals, c.trim), c.expected)
        << string(c.fraction) << " in " << c.lang;
  }
}

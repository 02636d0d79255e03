// Line breaking, measured in a monospace test font so that widths count characters: the
// whole-text test, plain and colour lines, newlines, hyphens and the language rule, words wider
// than the width, the break table, and turning lines back into text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/graphics/text.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/renderers/trellane_multiline.h"

using namespace engine;
using namespace skirmada;

namespace {

class LineBreaking : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::fonts_reset();
    mono_ = font_add("DejaVuSansMono.ttf", 12, false, false, 32, 128);
    ASSERT_TRUE(font_exists(mono_));
    draw_set_font(mono_);
    cw_ = string_width("a");
    ASSERT_GT(cw_, 0);
    ASSERT_EQ(string_width("abcdefghij"), 10 * cw_);
    LOCTEXT->current_language = 0;
  }
  void TearDown() override {
    LOCTEXT->current_language = 0;
    FONT_REGULAR = undefined;
    detail::fonts_reset();
  }
  // The lines of the text for a width of n characters at scale 1.
  Value lines(const char* text, double n, bool colour = false) {
    return _string_to_multiline_array(text, 1, n * cw_, colour);
  }
  std::string json(const Value& v) { return json_stringify(v); }
  Value mono_;
  double cw_ = 0;
};

TEST_F(LineBreaking, TheWholeTextTest) {
  // No width: one line, however long.
  EXPECT_EQ(json(_string_to_multiline_array("a b c d e f g", 1, undefined)),
            R"(["a b c d e f g"])");
  // A text that fits is its own line, newlines included; colour mode gives the parsed array.
  EXPECT_EQ(json(lines("ab\ncd", 3)), R"(["ab\ncd"])");
  EXPECT_EQ(json(lines("a[c:ff0000]b", 3, true)), R"([[-1,"a",255,"b"]])");
  // Exactly as wide as the limit fails the strict test but every line of that width fits.
  EXPECT_EQ(json(lines("aaaa bb", 7)), R"(["aaaa bb"])");
  EXPECT_EQ(json(lines("aaaa bb", 7, true)), R"([[-1,"aaaa ","bb"]])");
  // The limit is the width over the scale.
  EXPECT_EQ(json(_string_to_multiline_array("aaaa bb", 2, 12 * cw_)), R"(["aaaa ","bb"])");
  EXPECT_EQ(json(_string_to_multiline_array("aaaa bb", 0.5, 4 * cw_)), R"(["aaaa bb"])");
}

TEST_F(LineBreaking, EmptyTextsAndLimitsThatAreNotPositive) {
  EXPECT_EQ(json(lines("", 5)), R"([""])");
  EXPECT_EQ(json(lines("", 5, true)), R"([[-1,""]])");
  EXPECT_EQ(json(lines("", 0)), "[]");
  EXPECT_EQ(json(lines("abc def", -3)), "[]");
  EXPECT_EQ(json(_string_to_multiline_array("abc def", -1, 3 * cw_)), "[]");
  // A scale of 0 makes the limit infinite: the text fits.
  EXPECT_EQ(json(_string_to_multiline_array("abc def", 0, 3 * cw_)), R"(["abc def"])");
}

TEST_F(LineBreaking, PlainLinesKeepTheirBreakCharactersAndNewlines) {
  // The four-element example: the lengths add up to the text's.
  const Value four = lines("abcd efgh\nij", 6);
  EXPECT_EQ(json(four), R"(["abcd ","efgh ","","ij"])");
  double sum = 0;
  for (double i = 0; i < array_length(four); ++i) sum += string_length(array_get(four, i));
  EXPECT_EQ(sum, 12);
  EXPECT_EQ(json(lines("abcd efgh\n", 6)), R"(["abcd ","efgh ","",""])");
}

TEST_F(LineBreaking, WordsWiderThanTheLimitStayWhole) {
  EXPECT_EQ(json(lines("abcdefgh ij", 4)), R"(["abcdefgh ","ij"])");
  EXPECT_EQ(json(lines("ab cdefghij kl", 4)), R"(["ab ","cdefghij ","kl"])");
}

TEST_F(LineBreaking, HyphensBreakExceptAfterASpaceOrInFrench) {
  EXPECT_EQ(json(lines("well-worn hat", 7)), R"(["well-","worn ","hat"])");
  EXPECT_EQ(json(lines("a -5 b", 2)), R"(["a ","-5 ","b"])");
  LOCTEXT->current_language = 2;
  EXPECT_EQ(json(lines("well-worn hat", 7)), R"(["well-worn ","hat"])");
  LOCTEXT->current_language = 1;  // German breaks as English does
  EXPECT_EQ(json(lines("well-worn hat", 7)), R"(["well-","worn ","hat"])");
}

TEST_F(LineBreaking, CjkBreaksOnlyAfterItsMarks) {
  EXPECT_EQ(array_length(lines("日本語の文章です", 2)), 1);
  EXPECT_EQ(json(lines("日本語。文章です", 2)), R"(["日本語。","文章です"])");
  EXPECT_EQ(json(lines("ab\u200Bcd", 2)), "[\"ab\u200B\",\"cd\"]");
}

TEST_F(LineBreaking, ColourLinesCarryTheirEntriesAndAreTrimmed) {
  // A colour entry before a word that moves goes with it.
  EXPECT_EQ(json(lines("aaaa [c:ff0000]bbbb", 5, true)), R"([[-1,"aaaa"],[255,"bbbb"]])");
  // The space that ended a line is trimmed off its last text piece, after a colour entry too;
  // a line that ends inside a run starts the next with its first word only.
  EXPECT_EQ(json(lines("[c:ff0000]aaaa bbbb[/c] cc", 6, true)),
            R"([[-1,255,"aaaa"],["bbbb",-1,""],["cc"]])");
  // Entries after the last character reach no line.
  EXPECT_EQ(json(lines("[c:ff0000]aaaa bb[/c]", 5, true)), R"([[-1,255,"aaaa"],["bb"]])");
  // A newline ends its line and stands as an empty line, as in plain mode.
  EXPECT_EQ(json(lines("ab\ncd", 2, true)), R"([[-1,"ab"],[""],["cd"]])");
  EXPECT_EQ(json(lines("ab\ncd", 2)), R"(["ab ","","cd"])");
}

// Colour line i is drawn where the markup-free plain line i is, so around newlines both modes
// give the same lines: the same count, and each colour line holds its plain line's text, trimmed.
TEST_F(LineBreaking, ColourLinesCorrespondToPlainLinesAroundNewlines) {
  struct Case {
    const char* markup;
    const char* plain;
  } cases[] = {
      {"ab\n\ncd", "ab\n\ncd"},
      {"ab\n\n\ncd", "ab\n\n\ncd"},
      {"\nab cd", "\nab cd"},
      {"ab cd\n", "ab cd\n"},
      {"aaaa [c:ff0000]bbbb[/c]\n\ncc dd", "aaaa bbbb\n\ncc dd"},
      {"[c:ff0000]ab\n\n[/c]cd", "ab\n\ncd"},
      // A word wider than the line, then a space and a newline: the empty word at the newline
      // opens a line of its own.
      {"aaaaaaaaaa \nb", "aaaaaaaaaa \nb"},
      {"aaaa [c:ff0000]\n\nbb", "aaaa \n\nbb"},
  };
  const auto trimmed = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
  };
  for (const Case& c : cases) {
    const Value colour = lines(c.markup, 2, true);
    const Value plain = lines(c.plain, 2);
    if (array_length(colour) != array_length(plain)) {
      ADD_FAILURE() << c.plain << ": colour " << json(colour) << " plain " << json(plain);
      continue;
    }
    for (double i = 0; i < array_length(plain); ++i) {
      std::string text;
      for (const Value& part : array_get(colour, i).array_obj()->items) {
        if (part.is_string()) text += part.str();
      }
      EXPECT_EQ(text, trimmed(array_get(plain, i).str())) << c.plain << " line " << i;
    }
  }
}

TEST(BreakTable, WhereALineMayEnd) {
  struct Case {
    const char* character;
    const char* previous;
    bool english, french;
  } cases[] = {
      {"-", "a", true, false},   {"-", " ", false, false},  {"-", "", true, false},
      {" ", "a", true, true},    {"\n", "a", true, true},   {"\u200B", "a", true, true},
      {"一", "a", true, true},   {"。", "a", true, true},   {"，", "a", true, true},
      {"、", "a", true, true},   {"？", "a", true, true},   {"！", "a", true, true},
      {"：", "a", true, true},   {"；", "a", true, true},   {"）", "a", true, true},
      {"\t", "a", false, false}, {"–", "a", false, false},  {".", "a", false, false},
      {"(", "a", false, false},  {"ー", "a", false, false}, {"二", "a", false, false},
      {"a", " ", false, false},
  };
  for (const Case& c : cases) {
    LOCTEXT->current_language = 0;
    EXPECT_EQ(_character_is_line_breakable(Value(c.character), Value(c.previous)), c.english)
        << c.character;
    LOCTEXT->current_language = 2;
    EXPECT_EQ(_character_is_line_breakable(Value(c.character), Value(c.previous)), c.french)
        << c.character;
  }
  LOCTEXT->current_language = 0;
}

TEST(LinesToText, NewlinesHyphensAndSpaces) {
  EXPECT_EQ(_multiline_array_to_string(array_of({"abcd ", "efgh ", "", "ij"})),
            Value("abcd efgh\nij"));
  EXPECT_EQ(_multiline_array_to_string(array_of({"x- y"})), Value("x-y"));
  EXPECT_EQ(_multiline_array_to_string(array_of({"a  ", "  b"})), Value("a b"));
  const Value given = array_of({"a ", "", "b"});
  _multiline_array_to_string(given);
  EXPECT_EQ(json_stringify(given), R"(["a ","","b"])");
}

TEST_F(LineBreaking, TheSampleParagraphComesBackAtEveryWidth) {
  const Value& text = _multiline_sample_text();
  EXPECT_EQ(string_length(text), 1059);
  for (double width : {80.0, 200.0, 333.0, 500.0, 800.0}) {
    const Value broken = _string_to_multiline_array(text, 1, width);
    EXPECT_GT(array_length(broken), 2) << width;
    double sum = 0;
    for (double i = 0; i < array_length(broken); ++i) {
      sum += string_length(array_get(broken, i));
      // No line but a lone overlong word is wider than the width.
      const Value line = array_get(broken, i);
      if (string_pos(" ", string_trim_end(line)) > 0) {
        EXPECT_LE(string_width(string_trim_end(line)), width) << line.str();
      }
    }
    EXPECT_EQ(sum, 1059) << width;
    EXPECT_EQ(_multiline_array_to_string(broken), text) << width;
  }
  FONT_REGULAR = mono_;
  EXPECT_NO_THROW(_multiline_string_test());
}

TEST_F(LineBreaking, TheDeveloperCheckWithTheRegularFont) {
  init_qlory_fonts();
  ASSERT_TRUE(font_exists(FONT_REGULAR));
  EXPECT_NO_THROW(_multiline_string_test());
}

}  // namespace

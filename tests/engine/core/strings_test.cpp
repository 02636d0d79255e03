/*
 * Runs the string built-ins over tables of inputs and wanted results, with most weight on
 * characters of several bytes, positions that start at 1, indexes outside the text and malformed
 * UTF-8. The sample texts at the top are shared by the tests and never change. Most tests build a
 * local table and loop over it, streaming the inputs into the failure message so that a failing
 * row can be told from the others. One test also installs a debug message sink that writes to a
 * local vector, and it has to take the sink away again before it ends. The last test lists the
 * results that the game's own text handling depends on.
 */
#include "engine/core/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/io/environment.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;

namespace {

// A text of one character from each width of UTF-8: 1, 2, 3 bytes, then 1 again.
const std::string kMixed =
    "a\xC3\xA9\xE5\xAD\x97"
    "b";                                 // "aé字b"
// Two bytes for code point 233: the low bits of 0xC3 and 0xA9 give 3 * 64 + 41.
const std::string kE = "\xC3\xA9";       // "é"
// Three bytes for code point 23383, the number the ord checks below expect.
const std::string kZi = "\xE5\xAD\x97";  // "字"

// Turns an array of pieces into a plain vector that can be compared in one step. The kind of each
// item is checked first, since string() would also turn a number 1 into "1" and hide the
// difference. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::vector<std::string> texts(const Value& array) {
  std::vector<std::string> out;
  for (const Value& v : array_items(array)) {
    EXPECT_TRUE(v.is_string());
    out.push_back(string(v));
  }
  return out;
}

using Strings = std::vector<std::string>;

// The two counts differ only where a character takes more than one byte: kMixed is 1 + 2 + 3 + 1 =
// 7 bytes but 4 characters.
TEST(Strings, LengthCountsCharactersAndByteLengthCountsBytes) {
  struct Case {
    std::string text;
    double chars, bytes;
  } cases[] = {
      {"", 0, 0},     {"abc", 3, 3},
      {kE, 1, 2},     {kZi, 1, 3},
      {kMixed, 4, 7}, {"\xF0\x9F\x98\x80", 1, 4},  // an emoji: four bytes, one character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_length(c.text), c.chars) << c.text;
    EXPECT_EQ(string_byte_length(c.text), c.bytes) << c.text;
  }
  // Any other value is measured by its text form.
  EXPECT_EQ(string_length(Value(5.5)), 4);  // "5.50"
}

// Both functions take the same index, so one table serves them. An index below 1 reads the first
// character, a fraction is dropped (2.9 reads character 2), and past the end the results are the
// empty text and -1.
TEST(Strings, CharAndOrdAtCountFromOne) {
  struct Case {
    double index;
    std::string ch;
    double ord;
  } cases[] = {
      {1, "a", 97}, {2, kE, 233},  {3, kZi, 23383},
      {4, "b", 98}, {5, "", -1},   {99, "", -1},    // past the end
      {0, "a", 97}, {-3, "a", 97}, {2.9, kE, 233},  // taken toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_char_at(kMixed, c.index), c.ch) << c.index;
    EXPECT_EQ(string_ord_at(kMixed, c.index), c.ord) << c.index;
  }
  // With no first character to fall back on, a low index ends up like one past the end. The -1
  // here differs from ord(""), which is 0.
  EXPECT_EQ(string_char_at("", 1), "");
  EXPECT_EQ(string_ord_at("", 0), -1);
}

// Here the index counts bytes from 1, so the single character é has two places to read. Reading is
// lenient: index 0 gives the first byte and an index past the end gives 0.
TEST(Strings, BytesAreReadAndSetByByteIndex) {
  EXPECT_EQ(string_byte_at("hello", 2), 'e');
  EXPECT_EQ(string_byte_at(kE, 1), 0xC3);
  EXPECT_EQ(string_byte_at(kE, 2), 0xA9);
  EXPECT_EQ(string_byte_at(kE, 0), 0xC3);
  EXPECT_EQ(string_byte_at(kE, 3), 0);
  EXPECT_EQ(string_byte_at("", 1), 0);

  EXPECT_EQ(string_set_byte_at("hello", 2, 97), "hallo");
  // Only the low eight bits of the value are stored: 256 + 112 is 368, which leaves 112, the
  // letter p.
  EXPECT_EQ(string_set_byte_at("hello", 5, 256 + 'p'), "hellp");
  // Writing is stricter than reading: 0 and 6 both throw for a text of five bytes, although a read
  // at either kind of place returns a value.
  EXPECT_THROW(string_set_byte_at("hello", 6, 97), EngineError);
  EXPECT_THROW(string_set_byte_at("hello", 0, 97), EngineError);
}

// ord and chr work on whole code points, while ansi_char makes one raw byte whatever its value.
TEST(Strings, OrdChrAndAnsiChar) {
  EXPECT_EQ(ord(""), 0);
  EXPECT_EQ(ord("A"), 65);
  EXPECT_EQ(ord(kE), 233);
  // Only the first character counts; the x after it is ignored.
  EXPECT_EQ(ord(kZi + "x"), 23383);
  // A number is read through its text form, so this is the code of the digit 7, which is 55, and
  // not 7 itself.
  EXPECT_EQ(ord(Value(7)), '7');

  EXPECT_EQ(chr(65), "A");
  EXPECT_EQ(chr(233), kE);
  EXPECT_EQ(chr(23383), kZi);
  EXPECT_EQ(chr(0x1F600), "\xF0\x9F\x98\x80");
  // The codes sit on both sides of each change of UTF-8 width: 127 and 128, 2047 and 2048, 65535
  // and 65536, then the last code point there is. A slip of one in a range check would break the
  // round trip here.
  for (double code : {1.0, 127.0, 128.0, 2047.0, 2048.0, 65535.0, 65536.0, 1114111.0}) {
    EXPECT_EQ(ord(chr(code)), code);
    EXPECT_EQ(string_length(chr(code)), 1) << code;
  }
  // Zero and negative codes give no text at all, not a zero byte; ansi_char(0) below does give one
  // byte.
  EXPECT_EQ(chr(0), "");
  EXPECT_EQ(chr(-5), "");
  // The three bytes are U+FFFD, the replacement character.
  EXPECT_EQ(chr(0xD800), "\xEF\xBF\xBD");    // a surrogate is no character
  EXPECT_EQ(chr(0x110000), "\xEF\xBF\xBD");  // nor is anything past U+10FFFF

  // The byte is not encoded: chr(0xEF) would need two bytes for the same number.
  EXPECT_EQ(ansi_char(0xEF), std::string(1, '\xEF'));
  EXPECT_EQ(ansi_char(256 + 'A'), "A");
  EXPECT_EQ(ansi_char(0).size(), 1u);
}

// The three functions treat a low index differently: copy and insert move it up to 1, but delete
// then removes nothing. Code that swaps one for another has to keep this in mind.
TEST(Strings, CopyInsertAndDeleteAtTheEdges) {
  // Moving a low start up to 1 does not shorten the count: index -5 with count 1 still gives "a".
  // The count loses its fraction, so 1.9 copies one character, and a count of zero or less copies
  // none.
  struct Copy {
    double index, count;
    std::string out;
  } copies[] = {
      {1, 4, kMixed}, {2, 2, kE + kZi}, {0, 2, "a" + kE}, {-5, 1, "a"},  {4, 10, "b"},
      {5, 1, ""},     {2, 0, ""},       {2, -1, ""},      {3, 1.9, kZi},
  };
  for (const Copy& c : copies) {
    EXPECT_EQ(string_copy(kMixed, c.index, c.count), c.out) << c.index << " " << c.count;
  }

  // Insertion goes before the character at the index, so 5, one past the four characters, appends.
  // Anything higher appends as well.
  struct Insert {
    double index;
    std::string out;
  } inserts[] = {
      {1, "X" + kMixed},          {0, "X" + kMixed},
      {-2, "X" + kMixed},         {3, "a" + kE + "X" + kZi + "b"},
      {4, "a" + kE + kZi + "Xb"}, {5, kMixed + "X"},
      {99, kMixed + "X"},
  };
  for (const Insert& c : inserts) {
    EXPECT_EQ(string_insert("X", kMixed, c.index), c.out) << c.index;
  }

  // A count that runs past the end is cut short, as in {3, 99}, but an index outside the text, on
  // either side, leaves the text whole.
  struct Delete {
    double index, count;
    std::string out;
  } deletes[] = {
      {2, 1, "a" + kZi + "b"}, {1, 1, kE + kZi + "b"}, {4, 1, "a" + kE + kZi},
      {3, 99, "a" + kE},       {5, 1, kMixed},         {99, 3, kMixed},
      {0, 2, kMixed},          {2, 0, kMixed},         {2, -1, kMixed},
  };
  for (const Delete& c : deletes) {
    EXPECT_EQ(string_delete(kMixed, c.index, c.count), c.out) << c.index << " " << c.count;
  }
}

// Results count characters from 1, and 0 means not found. An empty search text is never found.
TEST(Strings, PositionsAreCharacterPositions) {
  // The letter a stands at 1 and 3 and é at 2 and 4, though in bytes they start at 1, 4, 2 and 5,
  // so a byte offset returned by mistake would show.
  const std::string twice = "a" + kE + "a" + kE;  // "aéaé"
  // The calls run while the table is being built, so by the time of the loop only the label tells
  // which call gave a wrong number. The forward search starts after the given position: from 2,
  // where an é stands, the answer is 4. The backward search includes it: from 3, where an a
  // stands, the answer is 3.
  struct Case {
    const char* what;
    double got, want;
  } cases[] = {
      {"pos 字", string_pos(kZi, kMixed), 3},
      {"pos b", string_pos("b", kMixed), 4},
      {"pos absent", string_pos("z", kMixed), 0},
      {"pos empty", string_pos("", kMixed), 0},
      {"pos longer", string_pos("abc", "ab"), 0},
      {"pos_ext after start", string_pos_ext("1", "1231", 1), 4},
      {"pos_ext multi-byte", string_pos_ext("a", twice, 1), 3},
      {"pos_ext at match", string_pos_ext(kE, twice, 2), 4},
      {"pos_ext zero", string_pos_ext("a", twice, 0), 1},
      {"pos_ext negative", string_pos_ext("a", twice, -4), 1},
      {"pos_ext at end", string_pos_ext("a", twice, 4), 0},
      {"last_pos", string_last_pos("a", twice), 3},
      {"last_pos overlapping", string_last_pos("aa", "aaa"), 2},
      {"last_pos absent", string_last_pos("z", twice), 0},
      {"last_pos_ext before", string_last_pos_ext("a", twice, 2), 1},
      {"last_pos_ext at", string_last_pos_ext("a", twice, 3), 3},
      {"last_pos_ext past end", string_last_pos_ext(kE, twice, 99), 4},
      {"last_pos_ext zero", string_last_pos_ext("a", twice, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Strings, MalformedBytesAreCharactersOfTheirOwnAndNeverCut) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one
  // of them.
  const std::string bad =
      "a\xFF"
      "b\xC3";  // a stray byte and a cut-off sequence
  // The characters are a, 0xFF, b and 0xC3, each one byte long here.
  EXPECT_EQ(string_length(bad), 4);
  EXPECT_EQ(string_copy(bad, 2, 1), "\xFF");
  EXPECT_EQ(string_char_at(bad, 4), "\xC3");
  // A stray byte has no code point, so its own value is returned.
  EXPECT_EQ(string_ord_at(bad, 2), 0xFF);
  // A byte inside a well-formed character is not a match.
  EXPECT_EQ(string_pos("\xA9", kE), 0);
  // The é also begins with 0xC3, but that byte belongs to a whole character and is passed over.
  // The match is the lone byte after it, which is character 2.
  EXPECT_EQ(string_pos("\xC3", kE + "\xC3"), 2);
  // Replacing the lead byte would leave 0xA9 stranded, so the text must come back unchanged.
  EXPECT_EQ(string_replace_all(kE, "\xC3", "x"), kE);
  EXPECT_EQ(string_count("\xA9", kE + kE), 0);
}

// The search goes on after the end of each match: "aaa" holds "aa" once, because only one a is
// left after the first match. An empty search text counts as 0.
TEST(Strings, CountFindsOccurrencesWithoutOverlap) {
  struct Case {
    std::string sub, str;
    double n;
  } cases[] = {
      {"aa", "aaa", 1}, {"aa", "aaaa", 2}, {"a", "banana", 3}, {"", "abc", 0},
      {"x", "abc", 0},  {"abc", "ab", 0},  {" ", "", 0},       {kE, kE + kE + kZi + kE, 3},
      {kZi, kMixed, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(string_count(c.sub, c.str), c.n) << c.sub << " in " << c.str;
}

TEST(Strings, ReplaceFirstAndReplaceAll) {
  EXPECT_EQ(string_replace("a-b-c", "-", "+"), "a+b-c");
  EXPECT_EQ(string_replace("abc", "z", "+"), "abc");
  // An empty search text matches nowhere, so nothing is put in front.
  EXPECT_EQ(string_replace("abc", "", "+"), "abc");
  EXPECT_EQ(string_replace("%r and %r", "%r", "a"), "a and %r");

  // The "ab" row shows why the scan moves over the original text: a becomes "aa", and searching
  // that result again would never finish.
  struct Case {
    std::string str, sub, rep, out;
  } cases[] = {
      {"aaa", "aa", "b", "ba"},   // left to right, no overlap
      {"aaaa", "aa", "a", "aa"},  // the replacement is not searched again
      {"ab", "a", "aa", "aab"},
      {"a-b-c", "-", "", "abc"},
      {kE + kZi + kE, kE, "e", "e" + kZi + "e"},
      {"abc", "", "x", "abc"},
      {"", "a", "x", ""},
      {"{a}{a}{b}", "{a}", "1", "11{b}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_replace_all(c.str, c.sub, c.rep), c.out) << c.str << " / " << c.sub;
  }
}

// The limit counts cuts, not pieces: 3 cuts give up to 4 pieces, the last holding the rest with
// its delimiters. A limit of 0 returns the text whole and -1 sets no limit. Dropped empty pieces
// still use up cuts: "a||b|c" with 2 is cut at the first two bars, the empty piece goes, and "b|c"
// stays joined. An empty text gives one empty piece, or none when those are dropped.
TEST(Strings, SplitKeepsOrDropsEmptyPiecesAndStopsAtMaxSplits) {
  struct Case {
    std::string str, delim;
    bool remove_empty;
    double max_splits;
    Strings out;
  } cases[] = {
      {"a,b,,c", ",", false, -1, {"a", "b", "", "c"}},
      {"a,b,,c", ",", true, -1, {"a", "b", "c"}},
      {",a,", ",", false, -1, {"", "a", ""}},
      {",a,", ",", true, -1, {"a"}},
      {"1|2|3|4|5", "|", false, 3, {"1", "2", "3", "4|5"}},
      {"a,b,,c", ",", false, 1, {"a", "b,,c"}},
      {"a,b", ",", false, 0, {"a,b"}},
      {"a||b|c", "|", true, 2, {"a", "b|c"}},
      {"", ",", false, -1, {""}},
      {"", ",", true, -1, {}},
      {"abc", "", false, -1, {"abc"}},
      {"abc", ",", false, -1, {"abc"}},
      {"a::b::c", "::", false, -1, {"a", "b", "c"}},
      {"x" + kZi + "y" + kZi + "z", kZi, false, -1, {"x", "y", "z"}},
      {"Object_o_entry_Create_0", "_", true, 1, {"Object", "o_entry_Create_0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts(string_split(c.str, c.delim, c.remove_empty, c.max_splits)), c.out)
        << c.str << " at " << c.delim << " " << c.remove_empty << " " << c.max_splits;
  }
}

TEST(Strings, SplitExtSplitsAtAnyDelimiter) {
  EXPECT_EQ(texts(string_split_ext("Name,Age;Height|Description", array_of({",", ";", "|"}))),
            (Strings{"Name", "Age", "Height", "Description"}));
  // Where two delimiters match at the same place, the earlier one in the array wins.
  EXPECT_EQ(texts(string_split_ext("a::b", array_of({":", "::"}))), (Strings{"a", "", "b"}));
  // With "::" first, both colons are taken as one delimiter and no empty piece appears.
  EXPECT_EQ(texts(string_split_ext("a::b", array_of({"::", ":"}))), (Strings{"a", "b"}));
  // The empty delimiter is ignored. The two cuts fall at the comma and the first semicolon, so the
  // second semicolon stays in the last piece.
  EXPECT_EQ(texts(string_split_ext("a,b;;c", array_of({",", "", ";"}), true, 2)),
            (Strings{"a", "b", ";c"}));
  EXPECT_EQ(texts(string_split_ext("abc", array_of({}))), (Strings{"abc"}));
  // A delimiter given as plain text is an error here, even though string_split takes one.
  EXPECT_THROW(string_split_ext("a,b", Value(","), false, -1), EngineError);
}

// Covers joining separate arguments and joining a stretch of an array. Values are written in their
// text form, so 2.5 becomes "2.50".
TEST(Strings, JoinAndConcatWriteEveryValue) {
  EXPECT_EQ(string_join(", ", 1, "a", 2.5, true), "1, a, 2.50, true");
  EXPECT_EQ(string_join("-"), "");
  EXPECT_EQ(string_join("-", "only"), "only");
  const Value vals[] = {"x", 3};
  // Arguments passed on as one Args are joined just like arguments written out one by one.
  EXPECT_EQ(string_join(kE, Args(vals)), "x" + kE + "3");
  EXPECT_EQ(string_concat("a", 1, kZi), "a1" + kZi);
  EXPECT_EQ(string_concat(), "");

  const Value letters = array_of({"a", "b", "c", "d", "e"});
  // A forward walk from the end or past it is refused with a note on the debug output.
  std::vector<std::string> notes;
  // The sink holds a reference to the local vector, so it may not outlive this test.
  set_debug_message_sink([&](const std::string& line) { notes.push_back(line); });
  const std::vector<std::string> refused = {
      "string_join_ext :: index is not within the array bounds."};
  // Offsets count from 0 here, unlike character positions, and a negative one counts from the end.
  // The sign of the length sets the direction: {3, -3} takes indexes 3, 2 and 1. A start too far
  // left moves to the first item. A backward walk from past the end starts at the last item
  // without a note, while a forward one is refused.
  struct Case {
    double offset, length;
    std::string out;
    bool refused = false;
  } cases[] = {
      {0, infinity, "a,b,c,d,e"},
      {1, 2, "b,c"},
      {-2, infinity, "d,e"},
      {3, -3, "d,c,b"},
      {-1, -infinity, "e,d,c,b,a"},
      {2, 99, "c,d,e"},
      {10, infinity, "", true},
      {5, 1, "", true},
      {4, 1, "e"},
      {0, 0, ""},
      {-99, 2, "a,b"},
      {10, -2, "e,d"},
  };
  for (const Case& c : cases) {
    // Each row is compared with its own notes only, so those of the row before must go first.
    notes.clear();
    EXPECT_EQ(string_join_ext(",", letters, c.offset, c.length), c.out)
        << c.offset << " " << c.length;
    EXPECT_EQ(notes, c.refused ? refused : std::vector<std::string>())
        << c.offset << " " << c.length;
  }
  notes.clear();
  EXPECT_EQ(string_join_ext(" ", array_of({1, "b", 0.5})), "1 b 0.50");
  EXPECT_TRUE(notes.empty());
  // An empty array has no start index at all.
  EXPECT_EQ(string_join_ext(",", array_of({})), "");
  // Both directions are refused on an empty array, which makes the two identical notes expected
  // below.
  EXPECT_EQ(string_join_ext(",", array_of({}), -1, -1), "");
  EXPECT_EQ(notes, (std::vector<std::string>{refused[0], refused[0]}));
  // Removes the sink while the vector still exists. The checks above are EXPECTs, which do not
  // leave the test early, so a failed one still gets here.
  set_debug_message_sink({});

  const Value ten = array_of({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  // Offset -5 of ten items is index 5, the letter f, and the walk goes back over three items.
  EXPECT_EQ(string_concat_ext(ten, -5, -3), "fed");
  EXPECT_EQ(string_concat_ext(ten), "abcdefghij");

  EXPECT_THROW(string_join_ext(",", Value("abc")), EngineError);
  EXPECT_THROW(string_concat_ext(Value(1)), EngineError);
}

// Case mapping reaches beyond ASCII, but the three filters do not: é changes case like a letter
// and is still dropped by string_letters.
TEST(Strings, CaseMapsLettersAndCharacterClassesAreAsciiOnly) {
  const std::string kEUpper = "\xC3\x89";  // É
  EXPECT_EQ(string_upper("h" + kE + "llo w0rld " + kZi), "H" + kEUpper + "LLO W0RLD " + kZi);
  EXPECT_EQ(string_lower(kEUpper + "COLE Abc"), kE + "cole abc");
  EXPECT_EQ(string_upper("\xD0\xB4\xC3\xBF"), "\xD0\x94\xC5\xB8");  // Cyrillic д, ÿ → Д, Ÿ
  EXPECT_EQ(string_upper("a\xFF"), "A\xFF");                        // a malformed byte stays
  EXPECT_EQ(string_upper(""), "");

  // Digits and letters are spread among é, 字 and an underscore, none of which may survive a
  // filter; what is kept stays in its order.
  const std::string mixed = "a1" + kE + "2" + kZi + "3B_";
  EXPECT_EQ(string_digits(mixed), "123");
  EXPECT_EQ(string_letters(mixed), "aB");
  EXPECT_EQ(string_lettersdigits(mixed), "a123B");
}

TEST(Strings, Repeat) {
  EXPECT_EQ(string_repeat("ab", 3), "ababab");
  EXPECT_EQ(string_repeat(kE, 2), kE + kE);
  EXPECT_EQ(string_repeat("ab", 0), "");
  EXPECT_EQ(string_repeat("ab", -1), "");
  EXPECT_EQ(string_repeat("", 5), "");
  // This would need 2e18 bytes. The request has to end as an EngineError, which callers can catch
  // like the other errors.
  EXPECT_THROW(string_repeat("ab", 1e18), EngineError);
}

TEST(Strings, TrimWhiteSpaceOrGivenPieces) {
  // Every row goes through all three functions, so each side is also checked for being left alone
  // by the function that trims the other.
  struct Case {
    std::string in, both, start, end;
  } cases[] = {
      {"  \t a b \n", "a b", "a b \n", "  \t a b"},
      {"\xC2\xA0x\xE3\x80\x80", "x", "x\xE3\x80\x80", "\xC2\xA0x"},  // no-break and ideographic
      {"\r\n\v\f", "", "", ""},
      {"", "", "", ""},
      {kE + " ", kE, kE + " ", kE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_trim(c.in), c.both) << c.in;
    EXPECT_EQ(string_trim_start(c.in), c.start) << c.in;
    EXPECT_EQ(string_trim_end(c.in), c.end) << c.in;
  }
  // An undefined second argument counts as none given, and white space is trimmed.
  EXPECT_EQ(string_trim("  x  ", undefined), "x");

  const Value words = array_of({"This", "is", "love"});
  // Given pieces replace white space instead of adding to it: once "This" and "love" are gone, the
  // spaces now at the ends are not in the list and stop the trimming.
  EXPECT_EQ(string_trim("This is an object I love", words), " is an object I ");
  EXPECT_EQ(string_trim("xxabxx", array_of({"x"})), "ab");
  EXPECT_EQ(string_trim_start("xxabxx", array_of({"x"})), "abxx");
  EXPECT_EQ(string_trim_end("xxabxx", array_of({"x"})), "xxab");
  // The empty piece has to be skipped, since it would match at the end forever. The other piece is
  // taken off as often as it occurs, here twice.
  EXPECT_EQ(string_trim_end("a" + kE + kE, array_of({"", kE})), "a");
  // An empty list trims nothing; it does not fall back to white space as undefined does.
  EXPECT_EQ(string_trim("  ab  ", array_of({})), "  ab  ");
  EXPECT_THROW(string_trim("ab", Value(1)), EngineError);
}

// An empty prefix always matches, and a prefix longer than the text does not.
TEST(Strings, StartsAndEndsWith) {
  EXPECT_TRUE(string_starts_with("Catalogue", "Cat"));
  EXPECT_FALSE(string_starts_with("Cat", "Catalogue"));
  EXPECT_TRUE(string_starts_with("x", ""));
  EXPECT_TRUE(string_ends_with("data.json", ".json"));
  EXPECT_FALSE(string_ends_with("data.json", "data"));
  EXPECT_TRUE(string_ends_with(kMixed, kZi + "b"));
}

// The width covers only the part before the point, sign included, and the decimals come on top: pi
// with 5 and 5 is four spaces and a 3, then ".14159", eleven characters in all. A negative number
// of decimals counts as 0, and negative zero prints without its sign.
TEST(Strings, FormatRightAlignsTheWholePart) {
  struct Case {
    double value, total, decimals;
    std::string out;
  } cases[] = {
      {1234, 8, 0, "    1234"},
      {pi, 1, 10, "3.1415926536"},
      {pi, 5, 5, "    3.14159"},
      {420.578, 0, 0, "421"},
      {420.578, 0, 1, "420.6"},
      {420.578, 0, 2, "420.58"},
      {-5, 3, 0, " -5"},
      {-5.25, 4, 1, "  -5.2"},  // an exact half goes to the even neighbour
      {2.5, 0, 0, "2"},
      {3.5, 0, 0, "4"},
      {2.5, 0, 2, "2.50"},
      {12345, 2, 0, "12345"},  // never cut
      {-0.0, 0, 0, "0"},
      {1, 3, -2, "  1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_format(c.value, c.total, c.decimals), c.out)
        << c.value << " " << c.total << " " << c.decimals;
  }
}

TEST(Strings, HashToNewline) {
  EXPECT_EQ(string_hash_to_newline("Hello#World"), "Hello\nWorld");
  // In the text itself one backslash stands before the first #, which keeps that # and is dropped.
  // The other two each become a line break.
  EXPECT_EQ(string_hash_to_newline("a\\#b##"), "a#b\n\n");
}

TEST(Strings, ForeachVisitsCharactersWithTheirPositions) {
  using Visits = std::vector<std::pair<std::string, double>>;
  Visits seen;
  // The callback receives the character first and its position second, and records both, so the
  // order of the visits is checked along with the values.
  Value f = function_value([&seen](const Value&, Args args) {
    seen.emplace_back(string(arg(args, 0)), arg(args, 1).number());
    return undefined;
  });
  const std::string text = "a" + kE + kZi;
  // Positions start at 1, with 0 read as 1 and negative ones counted from the end: -2 of three
  // characters is the é at 2. A negative length walks backward, yet the callback still gets each
  // character's position from the start. A start past the end makes no calls.
  struct Case {
    double pos, length;
    Visits out;
  } cases[] = {
      {1, infinity, {{"a", 1}, {kE, 2}, {kZi, 3}}},
      {0, infinity, {{"a", 1}, {kE, 2}, {kZi, 3}}},
      {2, 1, {{kE, 2}}},
      {-1, -infinity, {{kZi, 3}, {kE, 2}, {"a", 1}}},
      {-2, infinity, {{kE, 2}, {kZi, 3}}},
      {3, -2, {{kZi, 3}, {kE, 2}}},
      {4, infinity, {}},
  };
  for (const Case& c : cases) {
    seen.clear();
    string_foreach(text, f, c.pos, c.length);
    EXPECT_EQ(seen, c.out) << c.pos << " " << c.length;
  }
  // Something that cannot be called is an error, not a walk without effect.
  EXPECT_THROW(string_foreach("ab", Value(1)), EngineError);
}

// What the game's text handling takes from the string built-ins and the text form of numbers:
// caret positions and cuts from 1 by character, edits at the end of the text, searches that
// tell "not found" apart, splits that keep or drop empty pieces, case maps beyond ASCII, and
// numbers written whole or with two rounded decimals.
TEST(Strings, WhatTheGameReliesOn) {
  // Each row has a name, a call and the wanted result written with its kind, so the number 7 and
  // the text "7" cannot be mixed up. An error can be a wanted result too, as in the row that joins
  // something other than an array.
  builtin_cases::expect_cases({
      {"string_length counts characters", [] { return Value(string_length(kMixed)); }, "number 4"},
      {"string_byte_length counts UTF-8 bytes", [] { return Value(string_byte_length(kMixed)); },
       "number 7"},
      {"string_char_at 1 is the first", [] { return Value(string_char_at(kMixed, 1)); },
       "string \"a\""},
      {"string_char_at 3 is the third character", [] { return Value(string_char_at(kMixed, 3)); },
       "string \"" + kZi + "\""},
      {"string_char_at past the end", [] { return Value(string_char_at(kMixed, 5)); },
       "string \"\""},
      {"string_copy of a year", [] { return Value(string_copy("20250131", 1, 4)); },
       "string \"2025\""},
      {"string_copy of a month", [] { return Value(string_copy("20250131", 5, 2)); },
       "string \"01\""},
      {"string_copy of seconds from a short time", [] { return Value(string_copy("0805", 5, 5)); },
       "string \"\""},
      {"string_copy of seconds with hundredths",
       [] { return Value(string_copy("080509.25", 5, 5)); }, "string \"09.25\""},
      {"string_copy by character", [] { return Value(string_copy(kMixed, 2, 2)); },
       "string \"" + kE + kZi + "\""},
      {"string_delete of the last character", [] { return Value(string_delete("abc", 3, 1)); },
       "string \"ab\""},
      {"string_delete at the end removes nothing", [] { return Value(string_delete("abc", 4, 1)); },
       "string \"abc\""},
      {"string_insert at 1", [] { return Value(string_insert("x", "abc", 1)); }, "string \"xabc\""},
      {"string_insert after the last character", [] { return Value(string_insert("x", "abc", 4)); },
       "string \"abcx\""},
      {"string_insert by character", [] { return Value(string_insert("x", kMixed, 3)); },
       "string \"a" + kE + "x" + kZi + "b\""},
      {"string_split keeps empty pieces", [] { return string_split("a//b", "/"); },
       "array [ \"a\",\"\",\"b\" ]"},
      {"string_split drops them with the flag", [] { return string_split("a//b", "/", true); },
       "array [ \"a\",\"b\" ]"},
      {"string_split at the first space only",
       [] { return string_split("a (line 8)", " ", false, 1); }, "array [ \"a\",\"(line 8)\" ]"},
      {"string_split of text without the delimiter", [] { return string_split("abc", "?"); },
       "array [ \"abc\" ]"},
      {"string_count is exact, case included", [] { return Value(string_count("tk", "a TK tk")); },
       "number 1"},
      {"string_count of a missing text", [] { return Value(string_count("ps5", "xbox")); },
       "number 0"},
      {"string_pos at the very start", [] { return Value(string_pos("text", "text/plain")); },
       "number 1"},
      {"string_pos later on", [] { return Value(string_pos("text", "plain/text")); }, "number 7"},
      {"string_pos not found", [] { return Value(string_pos("text", "application/json")); },
       "number 0"},
      {"string_replace changes the first only",
       [] { return Value(string_replace("8))", ")", "")); }, "string \"8)\""},
      {"string_replace_all changes every one",
       [] { return Value(string_replace_all("2025-01-31T08:05", "-", "")); },
       "string \"20250131T08:05\""},
      {"string_replace_all by a wider character",
       [] { return Value(string_replace_all("inis", "i", "\xC4\xB0")); },
       "string \"\xC4\xB0n\xC4\xB0s\""},
      {"string_upper beyond ASCII", [] { return Value(string_upper(kE + "t" + kE)); },
       "string \"\xC3\x89T\xC3\x89\""},
      {"string_lower beyond ASCII", [] { return Value(string_lower("\xC3\x89Ta")); },
       "string \"" + kE + "ta\""},
      {"string_digits keeps 0 to 9", [] { return Value(string_digits("v1.2" + kE + "3")); },
       "string \"123\""},
      {"ord of the empty text", [] { return Value(ord("")); }, "number 0"},
      {"ord of the first character", [] { return Value(ord(kE + "a")); }, "number 233"},
      {"chr of the hex digit 13", [] { return Value(chr(97 + 13 - 10)); }, "string \"d\""},
      {"string_trim_start", [] { return Value(string_trim_start(" \ta b\n")); },
       "string \"a b\n\""},
      {"string_trim_end", [] { return Value(string_trim_end(" \ta b\n")); }, "string \" \ta b\""},
      {"string_trim", [] { return Value(string_trim("  x  ")); }, "string \"x\""},
      {"string_starts_with", [] { return Value(string_starts_with("text/html", "text")); },
       "bool true"},
      {"string_ends_with", [] { return Value(string_ends_with("1.50", "0")); }, "bool true"},
      {"string_repeat", [] { return Value(string_repeat("ab", 3)); }, "string \"ababab\""},
      {"string_repeat of 0", [] { return Value(string_repeat("ab", 0)); }, "string \"\""},
      {"string_join_ext writes values as string does",
       [] {
         // Whole numbers are written without decimals and others with two, so 1 stays "1" while
         // 2.5 becomes "2.50".
         return Value(string_join_ext(",", array_of({1, 2.5, "a"})));
       },
       "string \"1,2.50,a\""},
      {"string_join_ext of the first two",
       [] {
         // The last two arguments are an offset from 0 and a count, not a first and last index:
         // items 0 and 1 are joined and the 3 is left out.
         return Value(string_join_ext("_", array_of({1, 2, 3}), 0, 2));
       },
       "string \"1_2\""},
      {"string_join_ext of what is no array", [] { return Value(string_join_ext(",", 3)); },
       "error: string_join_ext :: argument 1 is not an array"},
      {"string of a whole real", [] { return Value(string(Value(45658))); }, "string \"45658\""},
      {"string of a real with a fraction", [] { return Value(string(Value(1234.5))); },
       "string \"1234.50\""},
      {"string rounds to two decimals", [] { return Value(string(Value(45678.5237))); },
       "string \"45678.52\""},
      {"string of a small real", [] { return Value(string(Value(0.001))); }, "string \"0.00\""},
      {"string of a negative half", [] { return Value(string(Value(-0.5))); }, "string \"-0.50\""},
      {"string of an integer", [] { return Value(string(Value::int64(7))); }, "string \"7\""},
  });
}

}  // namespace

#pragma once
// The engine's string built-ins.
//
// Text is UTF-8. Every position counts characters (code points) from 1, and every count is a
// number of characters, except in the byte functions (string_byte_length, string_byte_at,
// string_set_byte_at, ansi_char). A byte that does not start a well-formed UTF-8 sequence counts
// as one character of its own, so malformed text is never lost or cut apart: copying, deleting
// and searching keep its bytes as they are.
//
// Numbers given as positions and counts are taken toward zero (NaN counts as 0).

#include <string>

#include "engine/core/value.h"

namespace engine {

// Characters and bytes.
double string_length(StrArg str);
double string_byte_length(StrArg str);
// The character at index: "" past the end; an index of 0 or less gives the first character.
std::string string_char_at(StrArg str, double index);
// The code point at index: -1 past the end; an index of 0 or less reads the first character.
double string_ord_at(StrArg str, double index);
// The byte at a 1-based byte index: an index of 0 or less reads the first byte, one past the
// end (and any byte of the empty text) gives 0.
double string_byte_at(StrArg str, double index);
// A copy with the byte at a 1-based byte index replaced by byte & 255. An index outside the text
// raises the engine's error.
std::string string_set_byte_at(StrArg str, double index, double byte);

// The code point of the first character; 0 for the empty text.
double ord(StrArg ch);
// The UTF-8 text of one code point. Codes of 0 or less give ""; codes that are no character
// (surrogates, above U+10FFFF) give U+FFFD.
std::string chr(double code);
// A text of the single raw byte byte & 255 (not necessarily valid UTF-8).
std::string ansi_char(double byte);

// Pieces. string_copy: count characters from index (an index below 1 acts as 1). string_insert:
// substr put before the character at index (below 1 at the start, past the end at the end).
// string_delete: count characters removed from index; an index below 1, a count of 0 or less, or
// an index at or after the end removes nothing.
std::string string_copy(StrArg str, double index, double count);
std::string string_insert(StrArg substr, StrArg str, double index);
std::string string_delete(StrArg str, double index, double count);

// Searching. Results are positions from 1, 0 when there is no match; an empty substr never
// matches. string_pos_ext finds the first match that starts after startpos;
// string_last_pos_ext the last match that starts at or before startpos.
double string_pos(StrArg substr, StrArg str);
double string_pos_ext(StrArg substr, StrArg str, double startpos);
double string_last_pos(StrArg substr, StrArg str);
double string_last_pos_ext(StrArg substr, StrArg str, double startpos);
// Occurrences that do not overlap, counted from the start ("aa" occurs once in "aaa"). An empty
// substr gives 0.
double string_count(StrArg substr, StrArg str);
bool string_starts_with(StrArg str, StrArg substr);
bool string_ends_with(StrArg str, StrArg substr);

// Replacing: the first occurrence, or every occurrence from left to right without overlap. An
// empty substr changes nothing.
std::string string_replace(StrArg str, StrArg substr, StrArg newstr);
std::string string_replace_all(StrArg str, StrArg substr, StrArg newstr);

// Splitting into a new array of strings. At most max_splits delimiters split the text (a
// negative number: no limit); the rest of the text stays in the last piece. Empty pieces are
// kept unless remove_empty is set, in which case they are dropped after splitting. An empty
// delimiter gives the whole text as the one piece. string_split_ext splits at any of the
// delimiters of an array (empty ones ignored); where two match at the same place the one that
// comes first in the array wins.
Value string_split(StrArg str, StrArg delimiter, bool remove_empty = false, double max_splits = -1);
Value string_split_ext(StrArg str, const Value& delimiters, bool remove_empty = false,
                       double max_splits = -1);

// Joining. Every value is written with engine::string. The _ext forms take the elements of an
// array selected by offset and length as the engine's array functions select them: a negative
// offset counts from the end (-1 is the last element); a negative length walks toward the
// start (offset 3 and length -3 take elements 3, 2, 1); the default length takes every element
// from offset to the end.
std::string string_join(StrArg delimiter, Args values = {});
template <class... A>
std::string string_join(StrArg delimiter, const Value& v0, const A&... rest) {
  const Value values[] = {v0, Value(rest)...};
  return string_join(delimiter.view(), Args(values, 1 + sizeof...(rest)));
}
std::string string_join_ext(StrArg delimiter, const Value& values, double offset = 0,
                            double length = infinity);
std::string string_concat(Args values = {});
template <class... A>
std::string string_concat(const Value& v0, const A&... rest) {
  const Value values[] = {v0, Value(rest)...};
  return string_concat(Args(values, 1 + sizeof...(rest)));
}
std::string string_concat_ext(const Value& values, double offset = 0, double length = infinity);

// Case: every letter with a simple upper- or lower-case form changes ("é" becomes "É"); other
// characters stay as they are. The character classes below are ASCII only.
std::string string_upper(StrArg str);
std::string string_lower(StrArg str);
std::string string_digits(StrArg str);
std::string string_letters(StrArg str);
std::string string_lettersdigits(StrArg str);

// count copies of str (none for a count of 0 or less).
std::string string_repeat(StrArg str, double count);

// Trimming white space (space, tab, line feed, vertical tab, form feed, carriage return and the
// Unicode spaces: U+0085, U+00A0, U+1680, U+180E, U+2000 to U+200D, U+2028, U+2029, U+202F,
// U+205F, U+2060, U+3000, U+FEFF) from the start, the end or both. Given an array of strings
// instead, the function removes those strings, again and again while any of them is at that end
// (the first of the array that fits is taken each time; empty ones are ignored).
std::string string_trim(StrArg str, const Value& substrs = undefined);
std::string string_trim_start(StrArg str, const Value& substrs = undefined);
std::string string_trim_end(StrArg str, const Value& substrs = undefined);

// A number with decimals digits after the point (rounded), right-aligned with spaces so that the
// part before the point is at least total characters wide (the sign counts in it):
// string_format(1234, 8, 0) is "    1234", string_format(pi, 5, 5) is "    3.14159".
std::string string_format(double value, double total, double decimals);

// Each "#" becomes a line feed; an escaped "\#" becomes a plain "#".
std::string string_hash_to_newline(StrArg str);

// Calls f(character, position) for each character of the range: pos is where it starts (1 is
// the first character, negative counts from the end with -1 the last, 0 acts as 1) and length
// how many characters it covers, going toward the end or, when negative, toward the start. The
// default covers everything from pos to the end.
void string_foreach(StrArg str, const Value& f, double pos = 1, double length = infinity);

}  // namespace engine

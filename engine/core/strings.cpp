/*
 * Implements string functions that count in characters over text stored as UTF-8 bytes. Most of
 * them turn a 1-based position into a byte offset by walking from the start with char_len, work on
 * byte ranges of a string_view, and build a new string, so the arguments stay unchanged.
 * Searching, counting, replacing and splitting share find_char, which accepts a match only on
 * character boundaries and expects to be started on one. Callers therefore handle an empty search
 * text first. Nothing is cached between calls except the locale for case mapping, so finding a
 * position costs time in proportion to the text before it.
 */
#include "engine/core/strings.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/utf8.h"
#include "engine/io/environment.h"

namespace engine {

namespace {

constexpr size_t npos = std::string_view::npos;

// A position or count argument taken toward zero; NaN counts as 0 and huge values saturate.
int64_t to_int(double d) {
  // NaN has to go first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(d)) return 0;
  // The bound 9.0e18 lies a little below the largest int64_t, about 9.22e18, so whatever reaches
  // the final cast is in range. Infinity saturates here too, which lets callers pass it for "no
  // limit".
  if (d >= 9.0e18) return INT64_MAX;
  // One above the minimum leaves room for the "- 1" that string_set_byte_at applies to an index
  // before it checks the range.
  if (d <= -9.0e18) return INT64_MIN + 1;
  return static_cast<int64_t>(d);
}

// The longest text a built-in builds, as the engine's string lengths are 32-bit.
constexpr uint64_t max_text_bytes = uint64_t{1} << 31;

// A size of exactly 2^31 bytes still passes; only a larger one raises the error, with fn naming
// the built-in.
void check_size(uint64_t bytes, const char* fn) {
  if (bytes > max_text_bytes) runtime_error(std::string(fn) + " :: the result is too long");
}

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length in bytes of the character that starts at byte i: the length of a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), else 1.
size_t char_len(std::string_view s, size_t i) {
  // Bytes are read as unsigned because a plain char may be signed, and 0xC3 would then compare as
  // a negative number. i must be below s.size().
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t left = s.size() - i;
  // Lead bytes 0xC0 and 0xC1 are left out as they could only encode values below 0x80, which is an
  // overlong form. The test of left comes first so that b(i + 1) is never read past the end.
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && is_cont(b(i + 1)) ? 2 : 1;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3) return 1;
    unsigned char c1 = b(i + 1);
    // Only the second byte needs a narrower range. After 0xE0 it starts at 0xA0, as E0 A0 80 is
    // U+0800, the first value that needs three bytes; after 0xED it stops at 0x9F, as ED A0 80
    // would be the surrogate U+D800.
    unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
    unsigned char hi = c == 0xED ? 0x9F : 0xBF;
    return c1 >= lo && c1 <= hi && is_cont(b(i + 2)) ? 3 : 1;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4) return 1;
    unsigned char c1 = b(i + 1);
    // The same idea for four bytes: F0 90 80 80 is U+10000, the first value that needs them, and
    // F4 8F BF BF is U+10FFFF, the last one there is.
    unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
    unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
    return c1 >= lo && c1 <= hi && is_cont(b(i + 2)) && is_cont(b(i + 3)) ? 4 : 1;
  }
  return 1;
}

// The code point of the character at byte i (a malformed byte stands for its own value).
uint32_t decode_at(std::string_view s, size_t i, size_t len) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
  switch (len) {
    case 2:
      return ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
    case 3:
      return ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    case 4:
      return ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) |
             (b(i + 3) & 0x3F);
    default:
      return b(i);
  }
}

size_t count_chars(std::string_view s) {
  size_t n = 0;
  // char_len returns at least 1, so the walk ends even on malformed text, where a stray byte adds
  // one to the count.
  for (size_t i = 0; i < s.size(); i += char_len(s, i)) ++n;
  return n;
}

// The byte offset of the character with 0-based index k, or s.size() when there are fewer.
size_t offset_of(std::string_view s, int64_t k) {
  // A k of 0 or less gives offset 0, so callers subtract 1 from a 1-based position before they
  // call.
  size_t i = 0;
  while (k > 0 && i < s.size()) {
    i += char_len(s, i);
    --k;
  }
  return i;
}

// The byte offset reached by stepping over at most k characters from byte i.
size_t advance(std::string_view s, size_t i, int64_t k) {
  while (k > 0 && i < s.size()) {
    i += char_len(s, i);
    --k;
  }
  return i;
}

// The 1-based character position of byte offset off (a character boundary).
double position_of(std::string_view s, size_t off) {
  // Counts again from the start of the text, so a caller in a loop pays for the whole prefix each
  // time; string_last_pos_ext keeps its own running count instead.
  return static_cast<double>(count_chars(s.substr(0, off)) + 1);
}

// The first match of sub at or after byte from (a character boundary) that begins and ends on
// character boundaries, so a match never cuts a character apart. sub is not empty.
size_t find_char(std::string_view s, std::string_view sub, size_t from) {
  size_t cursor = from;  // always a character boundary
  // The byte search only proposes candidates. The cursor then walks up to each one and is kept
  // between candidates, so the text before a match is not walked again from from.
  size_t hit = s.find(sub, from);
  while (hit != npos) {
    while (cursor < hit) cursor += char_len(s, cursor);
    if (cursor == hit) {
      size_t end = hit + sub.size();
      size_t j = hit;
      while (j < end) j += char_len(s, j);
      // j runs past end when the match stops in the middle of a character, for example when sub is
      // the lone byte C3 and s holds "é" (C3 A9). Such a candidate is dropped and the search goes
      // on one byte later.
      if (j == end) return hit;
      hit = s.find(sub, hit + 1);
    } else {
      // The cursor jumped over hit, so the candidate begins inside a character: searching for the
      // lone byte A9 in "é" gives hit 1 while the cursor goes from 0 to 2. The next possible start
      // is the cursor itself.
      hit = s.find(sub, cursor);
    }
  }
  return npos;
}

std::string join_walk(std::string_view delimiter, const ArrayItems& items, ArrayWalk w) {
  std::string out;
  for (int64_t k = 0; k < w.count; ++k) {
    if (k > 0) out += delimiter;
    // The index is computed from k, so a step of -1 walks backwards with the same loop. The walk
    // must already fit the items, as no bounds are checked here.
    out += string(items[static_cast<size_t>(w.first + k * w.step)]);
  }
  return out;
}

std::string ascii_filter(std::string_view s, bool letters, bool digits) {
  std::string out;
  // Going byte by byte is enough here, because all bytes of a multi-byte UTF-8 character are 0x80
  // or above and match neither class.
  for (char c : s) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if ((letters && letter) || (digits && digit)) out += c;
  }
  return out;
}

bool is_space(uint32_t cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x180E:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x2060:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200D;
  }
}

// The pieces to trim: the non-empty strings of an array.
std::vector<std::string> trim_list(const Value& substrs, const char* fn) {
  std::vector<std::string> out;
  for (const Value& v : array_items(substrs, fn, 1)) {
    std::string t = string(v);
    // An empty piece would fit at either end without shortening the text, and the loops in trim
    // would never finish.
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

// [begin, end) of s once the leading and/or trailing white space or pieces are gone.
std::string trim(std::string_view s, const Value& substrs, bool start, bool end, const char* fn) {
  size_t b = 0, e = s.size();
  if (substrs.is_undefined()) {
    if (start) {
      while (b < e) {
        size_t len = char_len(s, b);
        if (!is_space(decode_at(s, b, len))) break;
        b += len;
      }
    }
    if (end) {
      // Walk forward so that the last white-space run is found on character boundaries.
      size_t run = npos;
      // run holds the start of the current white-space run and is cleared by any other character,
      // so after the loop it is set only if the text ends in white space. For "a b " it is 1, then
      // npos at the "b", then 3, and e becomes 3.
      for (size_t i = b; i < e;) {
        size_t len = char_len(s, i);
        if (is_space(decode_at(s, i, len))) {
          if (run == npos) run = i;
        } else {
          run = npos;
        }
        i += len;
      }
      if (run != npos) e = run;
    }
    return std::string(s.substr(b, e - b));
  }
  std::vector<std::string> pieces = trim_list(substrs, fn);
  if (start) {
    for (bool again = true; again;) {
      again = false;
      for (const std::string& p : pieces) {
        // The size test keeps a piece within what is left of the text, so b cannot pass e. After a
        // hit the list is tried again from its first piece, which gives earlier pieces priority in
        // each round.
        if (p.size() <= e - b && s.compare(b, p.size(), p) == 0) {
          b += p.size();
          again = true;
          break;
        }
      }
    }
  }
  if (end) {
    for (bool again = true; again;) {
      again = false;
      for (const std::string& p : pieces) {
        // e - b is what remains after trimming the start, so bytes already removed there cannot be
        // matched a second time, and e - p.size() cannot fall below b.
        if (p.size() <= e - b && s.compare(e - p.size(), p.size(), p) == 0) {
          e -= p.size();
          again = true;
          break;
        }
      }
    }
  }
  return std::string(s.substr(b, e - b));
}

// Splits at the earliest match of any delimiter (ties to the earlier delimiter).
Value split(std::string_view s, const std::vector<std::string>& delims, bool remove_empty,
            double max_splits) {
  std::vector<Value> out;
  const auto push = [&](std::string_view piece) {
    if (!remove_empty || !piece.empty()) out.emplace_back(piece);
  };
  // No delimiters means one piece, the whole text; with remove_empty set, an empty text then gives
  // an empty array.
  if (delims.empty()) {
    push(s);
    return array_from(std::move(out));
  }
  // Any negative number, even -0.5, or NaN means no limit. A limit of 0 skips the loop and leaves
  // the text whole.
  bool unlimited = std::isnan(max_splits) || max_splits < 0;
  int64_t left = unlimited ? 0 : to_int(max_splits);
  std::vector<size_t> next(delims.size());
  // next[k] caches the next match of delimiter k. It is searched again only once the cursor has
  // passed it, so a far-off or absent delimiter is not looked for at each split.
  for (size_t k = 0; k < delims.size(); ++k) next[k] = find_char(s, delims[k], 0);
  size_t cursor = 0;
  while (unlimited || left > 0) {
    size_t best = npos, which = 0;
    for (size_t k = 0; k < delims.size(); ++k) {
      // For "a,b;c" with "," and ";" the cache starts as 1 and 3. After the cut at 1 the cursor is
      // 2, so "," is searched again and gives npos, while the 3 for ";" still holds.
      if (next[k] != npos && next[k] < cursor) next[k] = find_char(s, delims[k], cursor);
      // npos is the largest size_t, so a delimiter with no match left never wins. The strict
      // comparison keeps the earlier delimiter when two match at the same place.
      if (next[k] < best) {
        best = next[k];
        which = k;
      }
    }
    if (best == npos) break;
    push(s.substr(cursor, best - cursor));
    cursor = best + delims[which].size();
    // The limit counts delimiters used, not pieces kept: a split whose piece was empty and dropped
    // by remove_empty still uses one up.
    if (!unlimited) --left;
  }
  // The rest is pushed even when it is empty, so "a," gives "a" and "" unless remove_empty is set.
  push(s.substr(cursor));
  return array_from(std::move(out));
}

}  // namespace

double string_length(StrArg str) { return static_cast<double>(count_chars(str)); }

double string_byte_length(StrArg str) { return static_cast<double>(str.view().size()); }

std::string string_char_at(StrArg str, double index) {
  std::string_view s = str;
  // Clamping to 1 before subtracting makes 0 and negative indexes mean the first character, and
  // keeps the character count handed to offset_of from going negative.
  size_t i = offset_of(s, std::max<int64_t>(to_int(index), 1) - 1);
  if (i >= s.size()) return "";
  return std::string(s.substr(i, char_len(s, i)));
}

double string_ord_at(StrArg str, double index) {
  std::string_view s = str;
  size_t i = offset_of(s, std::max<int64_t>(to_int(index), 1) - 1);
  if (i >= s.size()) return -1;
  return decode_at(s, i, char_len(s, i));
}

double string_byte_at(StrArg str, double index) {
  std::string_view s = str;
  // Bytes need no walk, so this is a direct access, unlike string_ord_at.
  int64_t i = std::max<int64_t>(to_int(index), 1) - 1;
  if (i >= static_cast<int64_t>(s.size())) return 0;
  return static_cast<unsigned char>(s[static_cast<size_t>(i)]);
}

std::string string_set_byte_at(StrArg str, double index, double byte) {
  std::string s(str.view());
  // The index is not clamped here as it is when reading: 0 becomes -1 and is refused with the
  // error, as is any index in an empty text.
  int64_t i = to_int(index) - 1;
  if (i < 0 || i >= static_cast<int64_t>(s.size())) {
    runtime_error("string_set_byte_at :: index beyond end of string");
  }
  // The mask wraps the value into one byte: 256 stores 0 and -1 stores 255.
  s[static_cast<size_t>(i)] = static_cast<char>(to_int(byte) & 0xFF);
  return s;
}

double ord(StrArg ch) {
  std::string_view s = ch;
  if (s.empty()) return 0;
  return decode_at(s, 0, char_len(s, 0));
}

std::string chr(double code) {
  int64_t c = to_int(code);
  std::string out;
  if (c <= 0) return out;
  // The range is tested while c is still 64 bits wide; narrowed first, a huge code could wrap into
  // a valid one.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  utf8_append(out, static_cast<uint32_t>(c));
  return out;
}

std::string ansi_char(double byte) {
  return std::string(1, static_cast<char>(to_int(byte) & 0xFF));
}

std::string string_copy(StrArg str, double index, double count) {
  std::string_view s = str;
  int64_t n = to_int(count);
  if (n <= 0) return "";
  size_t b = offset_of(s, std::max<int64_t>(to_int(index), 1) - 1);
  // With "héllo", index 2 and count 3, b is 1 and e is 5, as "é" takes two bytes, and the result
  // is "éll". advance stops at the end of the text, so an oversized count takes what is there.
  size_t e = advance(s, b, n);
  return std::string(s.substr(b, e - b));
}

std::string string_insert(StrArg substr, StrArg str, double index) {
  std::string_view s = str;
  size_t at = offset_of(s, std::max<int64_t>(to_int(index), 1) - 1);
  std::string out;
  out.reserve(s.size() + substr.view().size());
  out.append(s.substr(0, at));
  out.append(substr.view());
  out.append(s.substr(at));
  return out;
}

std::string string_delete(StrArg str, double index, double count) {
  std::string_view s = str;
  int64_t i = to_int(index);
  int64_t n = to_int(count);
  // An index below 1 returns the text unchanged, whereas string_copy treats it as 1.
  if (i < 1 || n <= 0) return std::string(s);
  size_t b = offset_of(s, i - 1);
  size_t e = advance(s, b, n);
  std::string out(s.substr(0, b));
  out.append(s.substr(e));
  return out;
}

double string_pos(StrArg substr, StrArg str) {
  std::string_view sub = substr, s = str;
  if (sub.empty()) return 0;
  size_t hit = find_char(s, sub, 0);
  return hit == npos ? 0 : position_of(s, hit);
}

double string_pos_ext(StrArg substr, StrArg str, double startpos) {
  std::string_view sub = substr, s = str;
  if (sub.empty()) return 0;
  // startpos is used without subtracting 1, so that many characters are skipped and the search
  // begins at position startpos + 1. Looking for "a" in "banana" with startpos 2 passes over the
  // one at position 2 and gives 4.
  size_t from = offset_of(s, std::max<int64_t>(to_int(startpos), 0));
  if (from >= s.size()) return 0;
  size_t hit = find_char(s, sub, from);
  return hit == npos ? 0 : position_of(s, hit);
}

double string_last_pos(StrArg substr, StrArg str) {
  // Infinity saturates in to_int, so no match is beyond the limit.
  return string_last_pos_ext(substr.view(), str.view(), infinity);
}

double string_last_pos_ext(StrArg substr, StrArg str, double startpos) {
  std::string_view sub = substr, s = str;
  int64_t limit = to_int(startpos);
  if (sub.empty() || limit <= 0) return 0;
  // Walk the matches from the start; each step to the next character keeps the position count.
  double best = 0;
  // pos is always the 1-based position of the character at cursor; the two must move together.
  size_t cursor = 0;
  int64_t pos = 1;
  for (size_t hit = find_char(s, sub, 0); hit != npos; hit = find_char(s, sub, cursor)) {
    while (cursor < hit) {
      cursor += char_len(s, cursor);
      ++pos;
    }
    if (pos > limit) break;
    best = static_cast<double>(pos);
    // Moving on by one character rather than by the length of sub lets overlapping matches count:
    // "aa" is last found in "aaa" at position 2.
    cursor += char_len(s, cursor);
    ++pos;
    if (cursor >= s.size()) break;
  }
  return best;
}

double string_count(StrArg substr, StrArg str) {
  std::string_view sub = substr, s = str;
  if (sub.empty()) return 0;
  double n = 0;
  // find_char guarantees that a match ends on a character boundary, so hit + sub.size() is a valid
  // place to resume.
  for (size_t hit = find_char(s, sub, 0); hit != npos; hit = find_char(s, sub, hit + sub.size())) {
    ++n;
  }
  return n;
}

// An empty substr gives true here and in string_ends_with, while string_pos gives 0 for it.
bool string_starts_with(StrArg str, StrArg substr) { return str.view().starts_with(substr); }

bool string_ends_with(StrArg str, StrArg substr) { return str.view().ends_with(substr); }

std::string string_replace(StrArg str, StrArg substr, StrArg newstr) {
  std::string_view s = str, sub = substr;
  if (sub.empty()) return std::string(s);
  size_t hit = find_char(s, sub, 0);
  if (hit == npos) return std::string(s);
  std::string out(s.substr(0, hit));
  out.append(newstr.view());
  out.append(s.substr(hit + sub.size()));
  return out;
}

std::string string_replace_all(StrArg str, StrArg substr, StrArg newstr) {
  std::string_view s = str, sub = substr, rep = newstr;
  if (sub.empty()) return std::string(s);
  std::string out;
  size_t from = 0;
  for (size_t hit = find_char(s, sub, 0); hit != npos; hit = find_char(s, sub, from)) {
    // The search runs over the original text only, so a replacement that contains substr is not
    // replaced again. Replacing "aa" by "b" in "aaa" gives "b", then the remaining "a" is added
    // after the loop.
    out.append(s.substr(from, hit - from));
    out.append(rep);
    from = hit + sub.size();
  }
  out.append(s.substr(from));
  return out;
}

Value string_split(StrArg str, StrArg delimiter, bool remove_empty, double max_splits) {
  std::vector<std::string> delims;
  // An empty delimiter must not reach the loop in split: it would match at the cursor without
  // moving it. The empty list selects the single-piece result instead.
  if (!delimiter.view().empty()) delims.emplace_back(delimiter.view());
  return split(str, delims, remove_empty, max_splits);
}

Value string_split_ext(StrArg str, const Value& delimiters, bool remove_empty, double max_splits) {
  std::vector<std::string> delims;
  for (const Value& v : array_items(delimiters, "string_split_ext", 1)) {
    std::string d = string(v);
    if (!d.empty()) delims.push_back(std::move(d));
  }
  return split(str, delims, remove_empty, max_splits);
}

std::string string_join(StrArg delimiter, Args values) {
  std::string out;
  for (size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out += delimiter.view();
    out += string(values[k]);
  }
  return out;
}

std::string string_join_ext(StrArg delimiter, const Value& values, double offset, double length) {
  const ArrayItems& items = array_items(values, "string_join_ext", 1);
  // A forward walk that would start at or past the end (every start of an empty array) is
  // refused with a note on the debug output.
  const auto n = static_cast<int64_t>(items.size());
  int64_t start = to_int(offset);
  // A negative offset counts from the end and stops at 0: with 3 elements, -1 becomes 2 and -5
  // becomes 0.
  if (start < 0) start = std::max<int64_t>(0, n + start);
  // Written as !(length < 0) so that a NaN length is checked like a forward walk. Backward walks
  // that start past the end go on to array_walk.
  if (n == 0 || (!(length < 0) && start >= n)) {
    show_debug_message(Value("string_join_ext :: index is not within the array bounds."));
    return std::string();
  }
  return join_walk(delimiter, items, array_walk(items.size(), offset, length));
}

std::string string_concat(Args values) { return string_join(std::string_view(), values); }

std::string string_concat_ext(const Value& values, double offset, double length) {
  const ArrayItems& items = array_items(values, "string_concat_ext", 0);
  return join_walk("", items, array_walk(items.size(), offset, length));
}

namespace {

// Simple (one-to-one) Unicode case mapping from the C library's UTF-8 locale; ASCII alone when
// the library has none.
locale_t utf8_locale() {
  // Created on the first call and kept for the rest of the program; the result is null if neither
  // name is available, which the case maps test for.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

template <class Map>
std::string map_case(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  locale_t loc = utf8_locale();
  for (size_t i = 0; i < s.size();) {
    size_t len = char_len(s, i);
    uint32_t cp = decode_at(s, i, len);
    // A well-formed character of 0x80 or above has a length of at least 2, so length 1 marks a
    // stray byte. Encoding its value would turn the single byte E9 into the two bytes C3 A9.
    if (len == 1 && cp >= 0x80) {
      out += s[i];  // a malformed byte stays as it is
    } else {
      utf8_append(out, map(cp, loc));
    }
    i += len;
  }
  return out;
}

}  // namespace

std::string string_upper(StrArg str) {
  return map_case(str.view(), [](uint32_t cp, locale_t loc) -> uint32_t {
    // ASCII is mapped by arithmetic and never reaches the C library; without a locale, other
    // characters come back unchanged.
    if (cp < 0x80 || !loc) return cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp;
    return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(cp), loc));
  });
}

std::string string_lower(StrArg str) {
  return map_case(str.view(), [](uint32_t cp, locale_t loc) -> uint32_t {
    if (cp < 0x80 || !loc) return cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp;
    return static_cast<uint32_t>(towlower_l(static_cast<wint_t>(cp), loc));
  });
}

std::string string_digits(StrArg str) { return ascii_filter(str, false, true); }

std::string string_letters(StrArg str) { return ascii_filter(str, true, false); }

std::string string_lettersdigits(StrArg str) { return ascii_filter(str, true, true); }

std::string string_repeat(StrArg str, double count) {
  std::string_view s = str;
  int64_t n = to_int(count);
  std::string out;
  if (n <= 0 || s.empty()) return out;
  // Dividing the limit avoids a product that could overflow 64 bits, and the empty text has
  // already returned, so the divisor is not 0. A 3-byte text may be repeated at most 715827882
  // times.
  if (static_cast<uint64_t>(n) > max_text_bytes / s.size())
    runtime_error("string_repeat :: the result is too long");
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int64_t k = 0; k < n; ++k) out.append(s);
  return out;
}

std::string string_trim(StrArg str, const Value& substrs) {
  return trim(str, substrs, true, true, "string_trim");
}

std::string string_trim_start(StrArg str, const Value& substrs) {
  return trim(str, substrs, true, false, "string_trim_start");
}

std::string string_trim_end(StrArg str, const Value& substrs) {
  return trim(str, substrs, false, true, "string_trim_end");
}

std::string string_format(double value, double total, double decimals) {
  int64_t dec = std::clamp<int64_t>(to_int(decimals), 0, 100);
  int64_t width = std::max<int64_t>(to_int(total), 0);
  check_size(static_cast<uint64_t>(width), "string_format");
  if (value == 0) value = 0;  // no "-0"
  std::string digits;
  if (std::isnan(value) || std::isinf(value)) {
    digits = string_real(value);
  } else {
    // The first call only measures, because the length varies widely: 1e308 has 309 digits before
    // the point. The second writes into a buffer one byte larger for the terminating zero, which
    // the last resize drops.
    int len = std::snprintf(nullptr, 0, "%.*f", static_cast<int>(dec), value);
    digits.resize(static_cast<size_t>(len) + 1);
    std::snprintf(digits.data(), digits.size(), "%.*f", static_cast<int>(dec), value);
    digits.resize(static_cast<size_t>(len));
  }
  size_t point = digits.find('.');
  size_t whole = point == npos ? digits.size() : point;
  // Only the part before the point counts towards the width. For -3.14159 with total 5 and 2
  // decimals, "-3.14" has 2 such characters, so 3 spaces go in front and the whole result is 8
  // long.
  if (static_cast<int64_t>(whole) >= width) return digits;
  return std::string(static_cast<size_t>(width) - whole, ' ') + digits;
}

std::string string_hash_to_newline(StrArg str) {
  std::string_view s = str;
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
      out += '#';
      // Skips the "#" just written; otherwise the next round would turn it into a line feed. A
      // backslash before anything else is copied as it is.
      ++i;
    } else if (s[i] == '#') {
      out += '\n';
    } else {
      out += s[i];
    }
  }
  return out;
}

void string_foreach(StrArg str, const Value& f, double pos, double length) {
  // The characters are cut out first, so the callback may do anything with the text it came
  // from.
  std::string_view s = str;
  std::vector<Value> chars;
  for (size_t i = 0; i < s.size();) {
    size_t len = char_len(s, i);
    chars.emplace_back(s.substr(i, len));
    i += len;
  }
  int64_t p = to_int(pos);
  // Turns the 1-based pos into the 0-based offset that array_walk takes: 3 becomes 2 and both 1
  // and 0 become 0, while a negative pos already counts from the end and passes unchanged.
  double offset = p < 0 ? static_cast<double>(p) : static_cast<double>(std::max<int64_t>(p, 1) - 1);
  ArrayWalk w = array_walk(chars.size(), offset, length);
  for (int64_t k = 0; k < w.count; ++k) {
    int64_t i = w.first + k * w.step;
    // i + 1 is the position in the whole text, not the number of the call, so a walk towards the
    // start passes falling positions.
    const Value args[] = {chars[static_cast<size_t>(i)], Value(static_cast<double>(i + 1))};
    method_call(f, Args(args, 2));
  }
}

}  // namespace engine

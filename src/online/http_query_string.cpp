/*
 * Encodes and decodes text for addresses in two separate ways: by a fixed table of 28 escapes for
 * query strings, and byte by byte in hexadecimal for path segments. The query functions read the
 * constant rows directly, so they work before uri_encode_lookup_init has filled the shared engine
 * maps. struct_to_query_parameters builds on uri_encode; the path functions share nothing with the
 * table.
 */
#include "src/online/http_query_string.h"

#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

namespace {

struct Escape {
  char c;
  std::string_view escape;
};
// In table order.
constexpr std::array<Escape, 28> kEscapes = {{
    {' ', "%20"},  {'!', "%21"},  {'#', "%23"},  {'$', "%24"},  {'%', "%25"}, {'&', "%26"},
    {'\'', "%27"}, {'(', "%28"},  {')', "%29"},  {'*', "%2A"},  {'+', "%2B"}, {'/', "%2F"},
    {';', "%3B"},  {'<', "%3C"},  {'=', "%3D"},  {'>', "%3E"},  {'?', "%3F"}, {'@', "%40"},
    {'[', "%5B"},  {'\\', "%5C"}, {']', "%5D"},  {'^', "%5E"},  {'{', "%7B"}, {'|', "%7C"},
    {'}', "%7D"},  {'~', "%7E"},  {'\n', "%0A"}, {'\r', "%0D"},
}};

// The order in which decoding replaces the escapes.
constexpr std::array<std::string_view, 28> kDecodeOrder = {
    "%28", "%26", "%0A", "%24", "%2B", "%2F", "%20", "%5E", "%7D", "%3D",
    "%3B", "%7B", "%3F", "%5C", "%23", "%2A", "%27", "%0D", "%29", "%21",
    "%25", "%40", "%3E", "%7E", "%5D", "%5B", "%7C", "%3C"};

// The comparison is exact, so "%2f" finds nothing although "%2F" does. 0 can mean "no escape"
// because no row stands for the zero character.
char character_of(std::string_view escape) {
  for (const Escape& e : kEscapes) {
    if (e.escape == escape) return e.c;
  }
  return 0;
}

// The rows spread out by character code for direct lookup, built on first use. An empty entry
// marks a character that is written as it is. Every character in the rows must stay below 128 to
// fit the array.
const std::array<std::string_view, 128>& escape_table() {
  static const std::array<std::string_view, 128> table = [] {
    std::array<std::string_view, 128> t{};
    for (const Escape& e : kEscapes) t[static_cast<unsigned char>(e.c)] = e.escape;
    return t;
  }();
  return table;
}

}  // namespace

void uri_encode_lookup_init() {
  // A second call returns here, so the maps are not created twice.
  if (URI_ENCODE_LOOKUP.is_numeric() && ds_exists(URI_ENCODE_LOOKUP, ds_type_map)) return;
  URI_ENCODE_LOOKUP = ds_map_create();
  URI_DECODE_LOOKUP = ds_map_create();
  for (const Escape& e : kEscapes) {
    ds_map_set(URI_DECODE_LOOKUP, Value(e.escape), Value(std::string(1, e.c)));
  }
  URI_DECODE_LOOKUP_ARRAY = array_create(0);
  for (std::string_view escape : kDecodeOrder) array_push(URI_DECODE_LOOKUP_ARRAY, Value(escape));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(URI_DECODE_LOOKUP_ARRAY)); ++i) {
    const Value escape = URI_DECODE_LOOKUP_ARRAY.at(i);
    // Found by inverting URI_DECODE_LOOKUP, which must therefore be filled first.
    ds_map_set(URI_ENCODE_LOOKUP, ds_map_find_value(URI_DECODE_LOOKUP, escape), escape);
  }
}

std::string uri_encode(const Value& value) {
  // true and false are written "1" and "0".
  const std::string text = value.is_bool() ? (static_cast<bool>(value) ? "1" : "0") : string(value);
  std::string out;
  out.reserve(text.size());
  const auto& table = escape_table();
  for (char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    // The range test must come before the lookup, since the table has 128 entries. Bytes from 128
    // up, such as those of a UTF-8 letter, are copied. "a b&c" becomes "a%20b%26c".
    if (u < 128 && !table[u].empty()) {
      out += table[u];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string uri_decode(const Value& value) {
  const std::string text = value.is_bool() ? (static_cast<bool>(value) ? "1" : "0") : string(value);
  // One pass from left to right: a character an escape stands for is never read again, so the
  // "%" of a "%25" stays a "%" whatever follows it.
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    // Near the end of the text substr gives fewer than three characters, which match no escape, so
    // a trailing "%2" is copied as it stands.
    const char c = text[at] == '%' ? character_of(std::string_view(text).substr(at, 3)) : 0;
    if (c != 0) {
      out += c;
      at += 3;
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string struct_to_query_parameters(const Value& options) {
  std::string out;
  const Value names = struct_get_names(options);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const Value name = names.at(i);
    const Value value = struct_get(options, string(name));
    if (value.is_undefined()) continue;
    // Tests the output rather than the index, because the first fields may have been skipped as
    // undefined. {a: undefined, q: "a b", s: "x"} gives "q=a%20b&s=x".
    if (!out.empty()) out += '&';
    out += uri_encode(name);
    out += '=';
    out += uri_encode(value);
  }
  return out;
}

bool http_content_type_is_text(const Value& content_type) {
  const std::string text = string(content_type);
  // string_pos counts from 1, so 1 means the type starts with "text"; "text/html; charset=utf-8"
  // passes.
  return text == "application/json" || string_pos("text", text) == 1;
}

std::string uri_encode_path_segment(const Value& value) {
  static constexpr std::string_view kKept = "-._~!$&'()*+,;=:@";
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string text = string(value);
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // isalnum follows the locale, and the second test limits it to ASCII. The cast to unsigned
    // char is needed because isalnum is undefined for negative values.
    if (std::isalnum(c) != 0 && c < 0x80) {
      out += ch;
    } else if (kKept.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      // The high four bits, then the low four: "/" is 0x2F and becomes "%2F". "%" is not among the
      // kept characters, so it becomes "%25" and decoding restores the text.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string uri_decode_path_segment(const Value& value) {
  const std::string text = string(value);
  auto digit = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    // Both digits must lie inside the text, so a trailing "%4" is copied. "%41" gives 4 * 16 + 1 =
    // 65, the letter "A".
    const int high = text[at] == '%' && at + 2 < text.size() ? digit(text[at + 1]) : -1;
    const int low = high >= 0 ? digit(text[at + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step passes the "%".
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

}  // namespace skirmada

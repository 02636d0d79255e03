#include "src/core/text/string_utils.h"

#include <string_view>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

Value string_interpolate(Args args) {
  if (args.empty()) return undefined;
  if (args.size() == 1) return args[0];
  const std::string tmpl = engine::string(args[0]);
  std::string out;
  out.reserve(tmpl.size());
  size_t next = 1;
  size_t pos = 0;
  while (pos < tmpl.size()) {
    const size_t hit = next < args.size() ? tmpl.find("%r", pos) : std::string::npos;
    if (hit == std::string::npos) {
      out.append(tmpl, pos, std::string::npos);
      break;
    }
    out.append(tmpl, pos, hit - pos);
    out += engine::string(args[next++]);
    pos = hit + 2;
  }
  return Value(std::move(out));
}

std::string string_fill(StrArg tmpl, const Value& values) {
  const std::string_view t = tmpl.view();
  std::string out;
  out.reserve(t.size());
  size_t pos = 0;
  while (pos < t.size()) {
    const size_t open = t.find('{', pos);
    if (open == std::string_view::npos) {
      out.append(t.substr(pos));
      break;
    }
    out.append(t.substr(pos, open - pos));
    const size_t close = t.find('}', open + 1);
    if (close == std::string_view::npos) {
      out.append(t.substr(open));
      break;
    }
    const std::string_view name = t.substr(open + 1, close - open - 1);
    if (struct_exists(values, name)) {
      out += engine::string(struct_get(values, name));
      pos = close + 1;
    } else {
      // Not a placeholder of this struct: keep the brace and look again from the next
      // character, so that "{{name}" still fills its inner placeholder.
      out += '{';
      pos = open + 1;
    }
  }
  return out;
}

std::string string_capitalize_first_letters(StrArg text) {
  const std::string_view t = text.view();
  const double len = string_length(t);
  std::string out;
  out.reserve(t.size());
  std::string prev;
  for (double i = 1; i <= len; ++i) {
    const std::string ch = string_char_at(t, i);
    const bool word_start = i == 1 || prev == " " || prev == "-" || prev == "\xC2\xBF";
    out += word_start ? string_upper(ch) : ch;
    prev = ch;
  }
  return out;
}

bool string_is_snake_case(StrArg text) {
  // Every byte of a character beyond ASCII is 0x80 or above, so checking bytes decides each
  // character as its code point would.
  for (const char c : text.view()) {
    if (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) continue;
    return false;
  }
  return true;
}

Value string_to_number(StrArg text) {
  const std::string_view t = text.view();
  const bool percent = t.find('%') != std::string_view::npos;
  std::string cleaned;
  cleaned.reserve(t.size());
  for (const char c : t) {
    if (c != ' ' && c != ',' && c != '+' && c != '%') cleaned += c;
  }
  // A "-" only in front, digits everywhere else. Bytes of characters beyond ASCII are never
  // digits, so checking bytes decides each character.
  for (size_t i = 0; i < cleaned.size(); ++i) {
    const char c = cleaned[i];
    if (c == '-' && i == 0) continue;
    if (c < '0' || c > '9') return undefined;
  }
  if (cleaned.empty() || cleaned == "-") {
    echo("Failed to convert string", Value(t), "to number.");
    return undefined;
  }
  double n = real(Value(cleaned));
  if (percent) n /= 100;
  return Value(n);
}

std::string to_sentence(Args values) {
  std::vector<Value> words;
  words.reserve(values.size());
  for (const Value& v : values) {
    words.push_back(v.is_array() ? Value(array_join(v, " ")) : v);
  }
  return array_join(array_from(std::move(words)), " ");
}

}  // namespace skirmada

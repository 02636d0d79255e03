#include "src/online/http_query_string.h"

#include <array>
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
constexpr std::array<Escape, 28> kEscapes = {{
    {' ', "%20"},  {'!', "%21"},  {'#', "%23"}, {'$', "%24"}, {'%', "%25"}, {'&', "%26"},
    {'\'', "%27"}, {'*', "%2A"},  {'+', "%2B"}, {'/', "%2F"}, {';', "%3B"}, {'<', "%3C"},
    {'=', "%3D"},  {'>', "%3E"},  {'?', "%3F"}, {'@', "%40"}, {'[', "%5B"}, {'\\', "%5C"},
    {']', "%5D"},  {'^', "%5E"},  {'{', "%7B"}, {'|', "%7C"}, {'}', "%7D"}, {'~', "%7E"},
    {'\n', "%0A"}, {'\r', "%0D"}, {'(', "%28"}, {')', "%29"},
}};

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
  if (URI_ENCODE_LOOKUP.is_numeric() && ds_exists(URI_ENCODE_LOOKUP, ds_type_map)) return;
  URI_ENCODE_LOOKUP = ds_map_create();
  for (const Escape& e : kEscapes) {
    ds_map_set(URI_ENCODE_LOOKUP, Value(std::string(1, e.c)), Value(e.escape));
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
    if (u < 128 && !table[u].empty()) {
      out += table[u];
    } else {
      out += ch;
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
    if (!out.empty()) out += '&';
    out += uri_encode(name);
    out += '=';
    out += uri_encode(value);
  }
  return out;
}

bool http_content_type_is_text(const Value& content_type) {
  const std::string text = string(content_type);
  return text == "application/json" || string_pos("text", text) == 1;
}

}  // namespace skirmada

/*
 * Splits URL text into a record and joins such a record back into text, decoding on the way in and
 * encoding on the way out. The two functions for single fields skip the record and work on the raw
 * text, so their callers deal with encoded values themselves.
 */
#include "src/online/url_parsing.h"

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/online/http_query_string.h"

namespace skirmada {

using namespace engine;

URLObject::URLObject() : Struct(type_info()) {}

// The empty query is created per record, so filling one record's fields cannot change another's.
URLObject::URLObject(const Value& url_text, const Value& query_fields) : URLObject() {
  url = url_text;
  query = query_fields.is_undefined() ? struct_create() : query_fields;
}

// The registered field names are what lets the joining function read "url" and "query" by name.
const StructType& URLObject::type_info() {
  static const StructType t("URLObject", nullptr,
                            {ENGINE_FIELD(URLObject, url), ENGINE_FIELD(URLObject, query)},
                            struct_factory<URLObject>);
  return t;
}

// For "a/b?x=1&y=&z?w=2" the url is "a/b" and the query text is "x=1&y=&z". That stores "1" under
// "x", drops "y" for its empty value, and stores "z" under the empty name because it has no "=".
// The text from the second "?" on is ignored.
Value url_to_object(StrArg url) {
  Ref<URLObject> record = struct_new<URLObject>(Value(url.view()));
  const std::string text(url.view());
  const size_t first = text.find('?');
  // With no "?" the position is npos and the substring is the whole text, so the record is already
  // complete for the early return.
  record->url = Value(text.substr(0, first));
  if (first == std::string::npos) return Value(record);
  const size_t second = text.find('?', first + 1);
  const std::string query_text =
      text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  size_t from = 0;
  while (true) {
    const size_t amp = query_text.find('&', from);
    const std::string piece =
        query_text.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
    // Only the first "=" separates, so "k=a=b" gives "k" the value "a=b". Decoding comes after
    // splitting; otherwise an encoded "&" or "=" inside a value would be taken for a separator.
    const size_t eq = piece.find('=');
    const std::string name = eq == std::string::npos ? "" : piece.substr(0, eq);
    const std::string value = eq == std::string::npos ? piece : piece.substr(eq + 1);
    const std::string decoded_value = uri_decode(Value(value));
    if (!decoded_value.empty()) {
      struct_set(record->query, uri_decode(Value(name)), Value(decoded_value));
    }
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  return Value(record);
}

// Reads the fields by name and returns early when the query is empty, so no stray "?" is added.
std::string url_from_object(const Value& object) {
  const Value url = struct_get(object, "url");
  const Value query = struct_get(object, "query");
  if (struct_is_empty(query)) return string(url);
  Value pairs = array_create(0);
  const Value names = struct_get_names(query);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const Value name = names.at(i);
    const Value value = struct_get(query, string(name));
    // Only empty strings are skipped; a numeric 0 is still written. If every field is skipped, the
    // check after the loop returns the bare url.
    if (value.is_string() && string(value).empty()) continue;
    array_push(pairs, Value(uri_encode(name) + "=" + uri_encode(value)));
  }
  if (array_empty(pairs)) return string(url);
  return string(url) + "?" + array_join(pairs, Value("&"));
}

std::string url_get_search_value(StrArg url, StrArg key) {
  const std::string text(url.view());
  const std::string needle = std::string(key.view()) + "=";
  const size_t at = text.find(needle);
  if (at == std::string::npos) return "";
  std::string rest = text.substr(at + needle.size());
  const size_t amp = rest.find('&');
  if (amp != std::string::npos) rest.resize(amp);
  return rest;
}

// The old value is part of the text searched for, so it goes away together with its key: in
// "u?a=1&b=2", setting "b" to "5" replaces "b=2" with "b=5".
std::string url_replace_search_field(StrArg url, StrArg key, StrArg value) {
  const std::string text(url.view());
  const std::string needle = std::string(key.view()) + "=";
  if (text.find(needle) == std::string::npos) {
    return text + "&" + needle + std::string(value.view());
  }
  const std::string old_text = needle + url_get_search_value(url.view(), key.view());
  return string_replace(text, old_text, needle + std::string(value.view()));
}

}  // namespace skirmada

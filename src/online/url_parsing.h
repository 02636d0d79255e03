#pragma once
// A URL held as its part before the query and a record of its query fields, and direct reads
// and replacements of one query field in URL text.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class URLObject : public engine::Struct {
 public:
  // Up to, not including, the first "?".
  engine::Value url;
  // Field name -> value, both decoded text.
  engine::Value query;

  URLObject();
  // A missing or undefined query gives the record an empty query of its own.
  explicit URLObject(const engine::Value& url_text,
                     const engine::Value& query_fields = engine::undefined);
  static const engine::StructType& type_info();
};

// The text before the first "?" as url; the fields between the first and the second "?", each
// name and value decoded by the client's table (pieces with an empty value are left out, a
// later name replaces an earlier one).
engine::Value url_to_object(engine::StrArg url);
// url, then "?" and the encoded non-empty fields joined with "&"; url alone when there are none.
// url itself is never encoded.
std::string url_from_object(const engine::Value& object);
// The raw text after the first "key=" up to the next "&" or the end; "" when there is none.
std::string url_get_search_value(engine::StrArg url, engine::StrArg key);
// The first "key=<value>" with the new value, or the URL with "&key=value" appended. Nothing is
// encoded.
std::string url_replace_search_field(engine::StrArg url, engine::StrArg key, engine::StrArg value);

}  // namespace skirmada

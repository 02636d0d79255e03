#pragma once
// Query strings of service addresses, and the test of a content type for text.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Character -> escape (an engine map), the 28 characters that uri_encode escapes; the encoding
// itself reads a byte table of the same entries.
inline engine::Value URI_ENCODE_LOOKUP;
// Fills URI_ENCODE_LOOKUP once (the client's start-up calls it).
void uri_encode_lookup_init();

// The value's text (the engine's string) with each character of URI_ENCODE_LOOKUP replaced by
// its escape; every other character, outside ASCII included, unchanged.
std::string uri_encode(const engine::Value& value);
// "key=value" pairs of the struct's defined fields, in its name order, joined with "&"; no "?".
std::string struct_to_query_parameters(const engine::Value& options);
// Exactly "application/json", or a type that begins with "text".
bool http_content_type_is_text(const engine::Value& content_type);

}  // namespace skirmada

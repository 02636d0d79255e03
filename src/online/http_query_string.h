#pragma once
// Query strings of service addresses, and the test of a content type for text.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The client's own escape table of 28 characters: "%" and the character's ASCII code in two
// upper-case hexadecimal digits. It is no general percent-encoder: the tilde is escaped, the
// comma, colon and quotation mark are not, and characters outside ASCII stay as they are.
// Character -> escape (an engine map); the encoding itself reads a byte table of the same rows.
inline engine::Value URI_ENCODE_LOOKUP;
// Escape -> character (an engine map).
inline engine::Value URI_DECODE_LOOKUP;
// The 28 escapes in the order decoding replaces them.
inline engine::Value URI_DECODE_LOOKUP_ARRAY;
// Builds the three tables once (the client's start-up calls it).
void uri_encode_lookup_init();
// Replaces each of the 28 escapes by its character, in one pass: what an escape stands for is
// never decoded again (a "%25" followed by "40" gives "%40"); every other "%" sequence, a
// lower-case one included, stays.
std::string uri_decode(const engine::Value& value);

// The value's text (the engine's string) with each character of URI_ENCODE_LOOKUP replaced by
// its escape; every other character, outside ASCII included, unchanged.
std::string uri_encode(const engine::Value& value);
// The value's text as one path segment (RFC 3986): letters, digits, "-._~", the sub-delimiters
// "!$&'()*+,;=", ":" and "@" stay; every other byte, outside ASCII included, becomes "%" and two
// upper-case hex digits.
std::string uri_encode_path_segment(const engine::Value& value);
// The text of a path segment so encoded: every "%" and two hexadecimal digits (either case)
// becomes its byte; anything else stays.
std::string uri_decode_path_segment(const engine::Value& value);
// "key=value" pairs of the struct's defined fields, in its name order, joined with "&"; no "?".
std::string struct_to_query_parameters(const engine::Value& options);
// Exactly "application/json", or a type that begins with "text".
bool http_content_type_is_text(const engine::Value& content_type);

}  // namespace skirmada

#pragma once
// The client's integrity digests: a salted chain of MD5 digests over an ordered list of parts,
// the same chain over a buffer's bytes, and a plain MD5 of a text that stays cheap for very long
// texts. Digests are 32 lowercase hexadecimal digits.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The salted chain. The first argument decides where the parts come from: an array (its
// elements; further arguments ignored), a number naming an existing ds list (its elements;
// further arguments ignored), or anything else (all arguments are the parts). Each part is
// taken in the engine's text form of a value.
std::string tandry_make_hash(engine::Args args);
template <class... A>
std::string tandry_make_hash(const A&... parts) {
  const engine::Value values[] = {engine::Value(parts)..., engine::Value()};
  return tandry_make_hash(engine::Args(values, sizeof...(parts)));
}
// The chain over the Base64 text of the buffer's bytes; "" for a buffer that does not exist.
std::string tandry_make_buffer_hash(const engine::Value& buffer);
// MD5 of the text: of its 16-bit units below 550000 UTF-8 bytes, of its UTF-8 bytes from there.
std::string md5_string_unicode_safe(engine::StrArg text);

}  // namespace skirmada

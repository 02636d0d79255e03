#pragma once
// Digests, base64 and zlib: the engine's md5_/sha1_/base64_ built-ins and the byte-level helpers
// that the buffer, file and HTTP layers share.
//
// MD5 (RFC 1321) and SHA-1 (FIPS 180-1) are computed here and written as 32 and 40 lowercase
// hexadecimal digits. Base64 uses the standard alphabet with "=" padding (RFC 4648); decoding
// stops at the first "=" or the first character outside the alphabet, and a final group of two
// or three characters gives one or two bytes. CRC-32 and deflate come from zlib.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace engine {

using Bytes = std::span<const uint8_t>;

// The bytes of a text, without a terminator.
inline Bytes text_bytes(std::string_view s) noexcept {
  return Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

std::string md5_bytes(Bytes data);
std::string sha1_bytes(Bytes data);
uint32_t crc32_bytes(Bytes data);

// The text as the engine's "unicode" digests see it: 16-bit little-endian units, no terminator.
// Each character gives one unit holding the low 16 bits of its code point; a character above
// U+FFFF gives a second unit right after it holding its code point shifted right by 16. Bytes
// that are not valid UTF-8 count as characters of their own value.
std::vector<uint8_t> text_unicode_units(std::string_view s);

// MD5 and SHA-1 of the text's UTF-8 bytes, or of its 16-bit units (text_unicode_units).
std::string md5_string_utf8(StrArg text);
std::string md5_string_unicode(StrArg text);
std::string sha1_string_utf8(StrArg text);
std::string sha1_string_unicode(StrArg text);

std::string base64_encode_bytes(Bytes data);
std::vector<uint8_t> base64_decode_bytes(std::string_view text);
// The number of bytes base64_decode_bytes gives for the text.
size_t base64_decoded_size(std::string_view text);
// base64 of the text's UTF-8 bytes, and the text whose bytes the base64 text encodes.
std::string base64_encode(StrArg text);
std::string base64_decode(StrArg text);

// The most bytes zlib_decompress will produce unless told otherwise: a guard against streams
// that inflate to absurd sizes.
inline constexpr size_t zlib_max_output = size_t{512} << 20;

// A zlib stream (RFC 1950) of the bytes at zlib's default level.
std::vector<uint8_t> zlib_compress(Bytes data);
// The inflated contents of the zlib stream at the start of data (bytes after its end are
// ignored); nothing when the stream is damaged, cut short or would inflate beyond max_output.
std::optional<std::vector<uint8_t>> zlib_decompress(Bytes data,
                                                    size_t max_output = zlib_max_output);

}  // namespace engine

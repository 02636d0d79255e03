/*
 * Turns bytes and text into MD5, SHA-1 and CRC-32 values, base64 and zlib streams, and turns the
 * last two back into bytes. The two digests share one padding routine, which hands them 64-byte
 * blocks; each passes in a lambda that folds a block into its running state. The text functions
 * pick a byte form, either the text's own bytes or 16-bit units, and hand it to the byte-level
 * functions. Nothing is kept between calls, since the data at file scope is constant.
 */
#include "engine/core/hash.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

std::string to_hex(const uint8_t* p, size_t n) {
  std::string s(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    s[2 * i] = hex_digits[p[i] >> 4];
    s[2 * i + 1] = hex_digits[p[i] & 15];
  }
  return s;
}

// n has to lie between 1 and 31: with 0 the right shift would be by the full 32 bits, which C++
// leaves undefined.
constexpr uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Both digests work on 64-byte blocks and end with a 0x80 byte, zero padding and the message
// length in bits in the last 8 bytes of the final block (little-endian for MD5, big-endian for
// SHA-1). `block` is called once per block.
template <class F>
void for_each_padded_block(Bytes data, bool big_endian_length, F&& block) {
  size_t n = data.size();
  size_t whole = n / 64;
  for (size_t i = 0; i < whole; ++i) block(data.data() + 64 * i);
  uint8_t tail[128] = {};
  size_t rest = n - whole * 64;
  if (rest) std::memcpy(tail, data.data() + whole * 64, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 places after the rest. With 55 bytes left over
  // they just fit: 0x80 goes to 55 and the length to 56..63. With 56 they do not, so a second
  // block is added and the length goes to 120..127.
  size_t tail_len = rest < 56 ? 64 : 128;
  uint64_t bits = static_cast<uint64_t>(n) * 8;
  for (int i = 0; i < 8; ++i) {
    // i counts from the least significant byte. For a 3-byte message bits is 24, and that byte
    // lands at tail[56] for MD5 but at tail[63] for SHA-1.
    uint8_t b = static_cast<uint8_t>(bits >> (8 * i));
    if (big_endian_length) {
      tail[tail_len - 1 - i] = b;
    } else {
      tail[tail_len - 8 + i] = b;
    }
  }
  block(tail);
  if (tail_len == 128) block(tail + 64);
}

// MD5 (RFC 1321): per-round shift amounts and the sine-derived constants.
constexpr int md5_shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                               5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                               4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                               6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t md5_k[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr char b64_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a base64 character, or -1 for "=" and anything outside the alphabet.
int b64_value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The number of leading characters that belong to the alphabet.
size_t b64_run(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && b64_value(static_cast<unsigned char>(text[n])) >= 0) ++n;
  return n;
}

}  // namespace

std::string md5_bytes(Bytes data) {
  uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for_each_padded_block(data, false, [&](const uint8_t* p) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
      m[i] = uint32_t{p[4 * i]} | uint32_t{p[4 * i + 1]} << 8 | uint32_t{p[4 * i + 2]} << 16 |
             uint32_t{p[4 * i + 3]} << 24;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    // Each run of 16 steps reads all sixteen message words once, in an order of its own given by
    // g: step 16 takes m[1], step 17 takes m[6].
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      uint32_t next = b + rotl(a + f + md5_k[i] + m[g], md5_shift[i]);
      // next is worked out first because it needs the old a and b; the moves then run from a
      // upwards so that each value is read before it is overwritten.
      a = d;
      d = c;
      c = b;
      b = next;
    }
    // The block's result is added to the state it started from, and the next block continues from
    // the sum, so blocks must arrive in message order.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
  });
  uint8_t out[16];
  // MD5 writes each state word lowest byte first: a word 0x67452301 comes out as "01234567".
  for (int i = 0; i < 16; ++i) out[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
  return to_hex(out, 16);
}

std::string sha1_bytes(Bytes data) {
  uint32_t h[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  for_each_padded_block(data, true, [&](const uint8_t* p) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      w[i] = uint32_t{p[4 * i]} << 24 | uint32_t{p[4 * i + 1]} << 16 | uint32_t{p[4 * i + 2]} << 8 |
             uint32_t{p[4 * i + 3]};
    }
    // Stretches the 16 message words to the 80 the rounds use. Each new word depends on earlier
    // ones, as far back as 16 places, so the loop has to go upwards.
    for (int i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d);
        k = 0x5a827999;
      } else if (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ed9eba1;
      } else if (i < 60) {
        // The majority of the three: a result bit is set when at least two of b, c and d have it
        // set.
        f = (b & c) | (b & d) | (c & d);
        k = 0x8f1bbcdc;
      } else {
        f = b ^ c ^ d;
        k = 0xca62c1d6;
      }
      uint32_t t = rotl(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = rotl(b, 30);
      b = a;
      a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  });
  uint8_t out[20];
  // SHA-1 writes each state word highest byte first, unlike MD5 above: 0x67452301 comes out as
  // "67452301".
  for (int i = 0; i < 20; ++i) out[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return to_hex(out, 20);
}

uint32_t crc32_bytes(Bytes data) {
  // With a null buffer zlib returns its starting value, which is 0, so empty data gives 0.
  uLong crc = crc32(0L, Z_NULL, 0);
  const uint8_t* p = data.data();
  size_t n = data.size();
  // zlib takes lengths as uInt; feed very large inputs in pieces.
  while (n > 0) {
    uInt piece = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
    crc = crc32(crc, p, piece);
    p += piece;
    n -= piece;
  }
  return static_cast<uint32_t>(crc);
}

std::vector<uint8_t> text_unicode_units(std::string_view s) {
  std::vector<uint8_t> out;
  // Enough for any input: a single byte gives at most one unit of two bytes, and a four-byte
  // character gives two units, four bytes.
  out.reserve(s.size() * 2);
  auto unit = [&](uint32_t u) {
    out.push_back(static_cast<uint8_t>(u & 0xff));
    out.push_back(static_cast<uint8_t>((u >> 8) & 0xff));
  };
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    // The fallback, kept unless a whole valid sequence is decoded below: this one byte counts as a
    // character of its own value, and decoding resumes at the very next byte.
    uint32_t cp = c;
    size_t len = 1;
    // 0xc0 and 0xc1 could only begin overlong two-byte forms, and bytes above 0xf4 only code
    // points past U+10FFFF, so they are left to the fallback, as are stray continuation bytes.
    if (c >= 0xc2 && c <= 0xf4) {
      size_t need = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
      // A sequence cut off by the end of the text is not read past it; its bytes go out one by
      // one.
      if (i + need <= n) {
        uint32_t v = need == 2 ? (c & 0x1f) : need == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (size_t k = 1; k < need; ++k) {
          if ((p[i + k] & 0xc0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (p[i + k] & 0x3f);
        }
        // Reject overlong forms, surrogates and code points past U+10FFFF.
        if (ok && ((need == 3 && v < 0x800) || (need == 4 && (v < 0x10000 || v > 0x10ffff)) ||
                   (v >= 0xd800 && v <= 0xdfff))) {
          ok = false;
        }
        if (ok) {
          cp = v;
          len = need;
        }
      }
    }
    // These are not UTF-16 surrogate pairs. U+20AC gives the bytes ac 20; U+1F600 gives the units
    // 0xf600 and 0x0001, so the bytes 00 f6 01 00.
    unit(cp & 0xffff);
    if (cp > 0xffff) unit(cp >> 16);
    i += len;
  }
  return out;
}

std::string md5_string_utf8(StrArg text) { return md5_bytes(text_bytes(text.view())); }

std::string md5_string_unicode(StrArg text) {
  std::vector<uint8_t> units = text_unicode_units(text.view());
  return md5_bytes(units);
}

std::string sha1_string_utf8(StrArg text) { return sha1_bytes(text_bytes(text.view())); }

std::string sha1_string_unicode(StrArg text) {
  std::vector<uint8_t> units = text_unicode_units(text.view());
  return sha1_bytes(units);
}

std::string base64_encode_bytes(Bytes data) {
  std::string out;
  // Three bytes become four characters, with a partial group rounded up to a full one: 4 bytes
  // need 8 characters.
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0, n = data.size();
  for (; i + 3 <= n; i += 3) {
    uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
    out += b64_alphabet[v >> 18];
    out += b64_alphabet[(v >> 12) & 63];
    out += b64_alphabet[(v >> 6) & 63];
    out += b64_alphabet[v & 63];
  }
  // A single last byte fills two characters, the second padded with zero bits: "M" (0x4d) splits
  // into 19 and 16 and gives "TQ==".
  if (n - i == 1) {
    uint32_t v = uint32_t{data[i]} << 16;
    out += b64_alphabet[v >> 18];
    out += b64_alphabet[(v >> 12) & 63];
    out += "==";
  } else if (n - i == 2) {
    uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8;
    out += b64_alphabet[v >> 18];
    out += b64_alphabet[(v >> 12) & 63];
    out += b64_alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

size_t base64_decoded_size(std::string_view text) {
  size_t chars = b64_run(text);
  size_t rest = chars % 4;
  // Two characters left over carry one whole byte and three carry two; a lone one has just 6 bits
  // and gives nothing. 6 characters make 3 + 1 = 4 bytes. This has to agree with the loop in
  // base64_decode_bytes.
  return chars / 4 * 3 + (rest >= 2 ? rest - 1 : 0);
}

std::vector<uint8_t> base64_decode_bytes(std::string_view text) {
  size_t chars = b64_run(text);
  std::vector<uint8_t> out;
  out.reserve(base64_decoded_size(text));
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < chars; ++i) {
    acc = (acc << 6) | static_cast<uint32_t>(b64_value(static_cast<unsigned char>(text[i])));
    bits += 6;
    // acc holds the bits not yet written, and after each byte 0, 2 or 4 of them remain. For "TWE="
    // the values are 19, 22 and 4: after two characters 12 bits are held, 77 ("M") goes out and 4
    // bits stay; the third makes 10, 97 ("a") goes out, and the last 2 bits are dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  return out;
}

std::string base64_encode(StrArg text) { return base64_encode_bytes(text_bytes(text.view())); }

std::string base64_decode(StrArg text) {
  std::vector<uint8_t> bytes = base64_decode_bytes(text.view());
  // Built from the range rather than a C string, so zero bytes in the decoded data are kept.
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> zlib_compress(Bytes data) {
  z_stream zs{};
  if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())));
  size_t written = 0;
  zs.next_in = const_cast<Bytef*>(data.data());
  size_t in_left = data.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // zlib counts in uInt; large inputs and outputs go through in pieces.
    if (zs.avail_in == 0 && in_left > 0) {
      zs.avail_in = static_cast<uInt>(std::min<size_t>(in_left, 1u << 30));
      in_left -= zs.avail_in;
    }
    // deflate needs room to make progress. Growing may move the buffer, which is why next_out is
    // set again from written on each turn.
    if (written == out.size()) out.resize(out.size() * 2 + 64);
    zs.next_out = out.data() + written;
    zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - written, 1u << 30));
    uInt room = zs.avail_out;
    // Z_FINISH may be passed only once the last piece has been handed over, and then stays in
    // force until the stream ends. In smaller inputs that is the first call.
    rc = deflate(&zs, in_left == 0 ? Z_FINISH : Z_NO_FLUSH);
    written += room - zs.avail_out;
    // Z_BUF_ERROR only means that this call could make no progress; the next turn supplies more
    // input or room.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&zs);
      throw std::bad_alloc();
    }
  }
  out.resize(written);
  deflateEnd(&zs);
  return out;
}

std::optional<std::vector<uint8_t>> zlib_decompress(Bytes data, size_t max_output) {
  if (data.empty()) return std::nullopt;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t chunk[64 * 1024];
  zs.next_in = const_cast<Bytef*>(data.data());
  size_t in_left = data.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0) {
      if (in_left == 0) break;  // the stream is cut short
      zs.avail_in = static_cast<uInt>(std::min<size_t>(in_left, 1u << 30));
      in_left -= zs.avail_in;
    }
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    // Any other code, such as one for damaged data or a needed preset dictionary, leaves rc short
    // of Z_STREAM_END, so the check at the end returns nothing.
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    size_t got = sizeof chunk - zs.avail_out;
    // out never exceeds max_output, so the subtraction cannot wrap. With a limit of 100000, a full
    // first chunk of 65536 leaves 34464, and a second chunk larger than that is refused.
    if (got > max_output - out.size()) {
      // The chunk that goes over the limit may also be the stream's last, with rc already
      // Z_STREAM_END; overwriting it keeps a shortened result from being returned as complete.
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace engine

#pragma once
// Stepping through the characters (code points) of UTF-8 text, as the engine's string
// built-ins count them: a byte that starts no valid sequence is one character of its own.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace skirmada::tl_utf8 {

inline bool continuation(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

// The length in bytes of the character at byte i, and its code point.
inline size_t next(std::string_view s, size_t i, uint32_t* code_point) noexcept {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  const size_t left = s.size() - i;
  if (c >= 0xC2 && c <= 0xDF && left >= 2 && continuation(b(i + 1))) {
    *code_point = (uint32_t{c} & 0x1F) << 6 | (b(i + 1) & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF && left >= 3 && continuation(b(i + 1)) && continuation(b(i + 2))) {
    *code_point = (uint32_t{c} & 0x0F) << 12 | (uint32_t{b(i + 1)} & 0x3F) << 6 | (b(i + 2) & 0x3F);
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4 && left >= 4 && continuation(b(i + 1)) && continuation(b(i + 2)) &&
      continuation(b(i + 3))) {
    *code_point = (uint32_t{c} & 0x07) << 18 | (uint32_t{b(i + 1)} & 0x3F) << 12 |
                  (uint32_t{b(i + 2)} & 0x3F) << 6 | (b(i + 3) & 0x3F);
    return 4;
  }
  *code_point = c;
  return 1;
}

// The byte offset after the first n characters (the whole text when it has fewer).
inline size_t offset_after(std::string_view s, size_t n) noexcept {
  size_t i = 0;
  uint32_t cp;
  while (n > 0 && i < s.size()) {
    i += next(s, i, &cp);
    --n;
  }
  return i;
}

// The number of characters.
inline size_t count(std::string_view s) noexcept {
  size_t n = 0;
  uint32_t cp;
  for (size_t i = 0; i < s.size(); i += next(s, i, &cp)) ++n;
  return n;
}

}  // namespace skirmada::tl_utf8

// Text conversion between UTF-8 and UTF-16, and the process's command line.

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "deskhook/system.h"
#include "deskhook/system_detail.h"

namespace deskhook::system {

namespace detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_utf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// The code point of the UTF-8 sequence at i, moving i past it; a malformed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, a value past U+10FFFF) gives the
// replacement character and moves past its first byte only.
char32_t next_code_point(std::string_view text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

}  // namespace

std::string to_utf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) append_utf16(out, next_code_point(text, i));
  return out;
}

}  // namespace detail

namespace {

// The converted text into the buffer, or its length for a capacity of 0; the terminator
// included when the source was taken with its terminator.
template <class Out>
int deliver(const Out& converted, typename Out::value_type* out, int capacity) {
  const int needed = static_cast<int>(converted.size());
  if (capacity == 0) return needed;
  if (!out || capacity < needed) {
    detail::set_last_error(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, converted.data(), converted.size() * sizeof(typename Out::value_type));
  return needed;
}

}  // namespace

int multi_byte_to_wide_char(uint32_t code_page, const char* text, int length, char16_t* out,
                            int capacity) {
  if (code_page != CP_UTF8 || !text || length == 0 || length < -1 || capacity < 0) {
    detail::set_last_error(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
  return deliver(detail::to_utf16(std::string_view(text, n)), out, capacity);
}

int wide_char_to_multi_byte(uint32_t code_page, const char16_t* text, int length, char* out,
                            int capacity) {
  if (code_page != CP_UTF8 || !text || length == 0 || length < -1 || capacity < 0) {
    detail::set_last_error(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = static_cast<size_t>(length);
  if (length == -1) {
    n = 0;
    while (text[n] != 0) ++n;
    ++n;
  }
  return deliver(detail::to_utf8(std::u16string_view(text, n)), out, capacity);
}

bool command_line_arguments(std::vector<std::u16string>* arguments) {
  if (!arguments) return false;
  // The arguments the process was started with, each ended by a zero byte.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  if (!file) return false;
  const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (all.empty()) return false;
  arguments->clear();
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = all.find('\0', start);
    const size_t stop = end == std::string::npos ? all.size() : end;
    arguments->push_back(detail::to_utf16(std::string_view(all).substr(start, stop - start)));
    start = stop + 1;
  }
  return true;
}

}  // namespace deskhook::system

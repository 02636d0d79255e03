#include "src/core/buffers/binary_string.h"

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

double binary_string_to_real(StrArg text) {
  const std::string digits = string_replace_all(text.view(), " ", "");
  const double len = string_length(digits);
  double result = 0;
  for (double i = len; i >= 1; --i) {
    if (string_char_at(digits, i) == "1") result += engine::power(2, len - i);
  }
  return result;
}

namespace {

// The number's whole part as a 64-bit two's-complement pattern; the low bits are all that the
// text shows, so any number, however large, keeps its low bits. Non-finite numbers give 0.
uint64_t low_bits(double d) {
  if (!std::isfinite(d)) return 0;
  const double t = std::trunc(d);
  constexpr double two63 = 9223372036854775808.0;
  if (t > -two63 && t < two63) return static_cast<uint64_t>(static_cast<int64_t>(t));
  // Beyond 64 bits a double is a multiple of a large power of two: only its low bits remain.
  constexpr double two64 = 18446744073709551616.0;
  double m = std::fmod(t, two64);
  if (m < 0) m += two64;
  return m >= two64 ? 0 : static_cast<uint64_t>(m);
}

}  // namespace

std::string real_to_binary_string(const Value& value) {
  // Each digit is put in front, lowest bit first; a space goes in front before every eighth.
  int64_t n = static_cast<int64_t>(low_bits(real(value)));
  std::string text;
  for (int i = 0; i < 32; ++i) {
    if (i % 8 == 0) text.insert(text.begin(), ' ');
    text.insert(text.begin(), (n & 1) ? '1' : '0');
    n >>= 1;  // arithmetic: the sign bit fills in from the top
  }
  return text;
}

}  // namespace skirmada

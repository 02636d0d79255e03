#include "src/core/text/generate_consonumeric_string.h"

#include <string_view>

#include "engine/core/random.h"

namespace skirmada {

using namespace engine;

std::string generate_consonumeric_string(const Value& length, const Value& letter_first) {
  // Set up once and kept for the life of the program.
  static constexpr std::string_view valid_chars = "0123456789bcdfghjklmnpqrstvwxz";
  static constexpr std::string_view letters = "bcdfghjklmnpqrstvwxz";

  const bool first_letter = letter_first.is_undefined() || static_cast<bool>(letter_first);
  const double n = real(length);
  std::string id;
  if (n > 0) id.reserve(static_cast<size_t>(n));
  // Every alphabet is ASCII, so a character is one byte; any length fits.
  for (double i = 0; i < n; ++i) {
    const bool letter = first_letter && i == 0;
    const std::string_view chars = letter ? letters : valid_chars;
    // irandom_range(1, size) of a whole size draws random_below(size) and adds 1: the same draw.
    id += chars[static_cast<size_t>(random_below(chars.size()))];
  }
  return id;
}

}  // namespace skirmada

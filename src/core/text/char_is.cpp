#include "src/core/text/char_is.h"

#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

bool char_is_numeric(const Value& ch) {
  const double c = ord(ch);
  return c >= 48 && c <= 57;
}

bool char_is_ascii_lower(const Value& ch) {
  const double c = ord(ch);
  return c >= 97 && c <= 122;
}

bool char_is_ascii_upper(const Value& ch) {
  const double c = ord(ch);
  return c >= 65 && c <= 90;
}

bool char_is_ascii_letter(const Value& ch) {
  return char_is_ascii_lower(ch) || char_is_ascii_upper(ch);
}

bool char_is_ascii_alphanumeric(const Value& ch) {
  return char_is_ascii_letter(ch) || char_is_numeric(ch);
}

bool char_is_ascii_special(const Value& ch) { return !char_is_ascii_alphanumeric(ch); }

}  // namespace skirmada

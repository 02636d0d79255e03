#include "src/core/text/numberstring.h"

#include <cstdlib>

#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "src/core/data/array_basics.h"
#include "src/core/text/string_utils.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

const Value& language() { return LOCTEXT->current_language; }

bool language_is(std::initializer_list<double> ids) {
  const Value& lang = language();
  for (double id : ids) {
    if (lang == Value(id)) return true;
  }
  return false;
}

// The absolute value in the kind the engine's abs gives: integers stay integers.
Value abs_value(const Value& v) {
  if (v.is_int32() || v.is_int64()) return Value::int64(std::llabs(v.integer()));
  return Value(engine::abs(v.number()));
}

}  // namespace

std::string numberstring_get_comma_character() {
  if (language_is({1, 3, 5, 7, 13})) return ".";
  if (language_is({2, 6, 12})) return NO_BREAK_SPACE;
  if (language_is({8, 11})) return "";
  return ",";
}

std::string numberstring_get_decimal_character() {
  if (language_is({0, 4, 8, 9, 10, 11})) return ".";
  return ",";
}

std::string numberstring_prefix_zeroes(const Value& value, const Value& min_length) {
  const double min = min_length.is_undefined() ? 3 : real(min_length);
  std::string text = engine::string(value);
  double len = string_length(text);
  while (len < min) {
    text.insert(text.begin(), '0');
    ++len;
  }
  return text;
}

std::string numberstring_add_commas(const Value& value) {
  if (!is_numeric(value)) return "";
  const Value parts = string_split(engine::string(abs_value(value)), ".");
  if (array_empty(parts)) return "";
  const std::string digits = engine::string(parts[0]);
  const std::string comma = numberstring_get_comma_character();
  std::string result;
  int count = 0;
  for (double i = string_length(digits); i >= 1; --i) {
    result.insert(0, string_char_at(digits, i));
    ++count;
    if (count == 3 && i != 1) {
      result.insert(0, comma);
      count = 0;
    }
  }
  if (value < Value(0)) result.insert(0, "-");
  if (array_length_safe(parts) > 1) {
    result += numberstring_get_decimal_character();
    result += engine::string(parts[1]);
  }
  return result;
}

std::string numberstring_with_decimal_precision(const Value& value, const Value& decimals,
                                                const Value& trim) {
  const bool trimmed = static_cast<bool>(trim);
  const double n = engine::max({0.0, real(decimals)});
  const double m = engine::power(10, n);
  const double v = engine::round(real(value) * m) / m;
  // The sign is read exactly here: with six decimals a value such as -0.000001 lies within the
  // engine's comparison tolerance of 0, and its whole part must still be cut toward zero.
  const double whole = v < 0 ? engine::ceil(v) : engine::floor(v);
  if (n == 0) return numberstring_add_commas(engine::round(v));
  const double fraction = engine::abs(v - whole);
  const std::string sep = numberstring_get_decimal_character();
  std::string result = numberstring_add_commas(whole) + sep;
  // Between -1 and 0 the whole part carries no sign of its own.
  if (v < 0 && whole == 0) result.insert(0, "-");
  std::string digits = engine::string(engine::round(fraction * m));
  double len = string_length(digits);
  while (len < n) {
    digits.insert(digits.begin(), '0');
    ++len;
  }
  result += digits;
  if (trimmed) {
    while (string_ends_with(result, "0")) result.pop_back();
    if (!sep.empty() && string_ends_with(result, sep)) result.resize(result.size() - sep.size());
  }
  return result;
}

std::string numberstring_as_percent(const Value& fraction, const Value& decimals,
                                    const Value& trim) {
  const double places = decimals.is_undefined() ? -1 : real(decimals);
  double f = 0;
  if (is_numeric(fraction)) {
    f = fraction.number();
  } else if (fraction.is_string()) {
    const Value n = string_to_number(fraction);
    f = n.is_undefined() ? 0 : n.number();
  }
  const double p = f * 100;
  const std::string number = places >= 0 ? numberstring_with_decimal_precision(p, places, trim)
                                         : numberstring_add_commas(p);
  if (language_is({1, 2, 4, 5, 6})) return number + NO_BREAK_SPACE + "%";
  if (language_is({13})) {
    if (engine::sign(p) >= 0) return "%" + number;
    return "-%" + string_replace(number, "-", "");
  }
  return number + "%";
}

std::string numberstring_truncated(const Value& value, const Value& short_suffix) {
  const bool s = static_cast<bool>(short_suffix);
  // A value that is not a number compares with nothing and takes the last rule.
  const double v = value.number();
  if (value > Value(1000000000)) {
    const double x = engine::round(v / 100000000) / 10;
    return numberstring_with_decimal_precision(x, 1, true) + (s ? "B" : " Bil");
  }
  if (value > Value(1000000)) {
    const double x = engine::round(v / 100000) / 10;
    return numberstring_with_decimal_precision(x, 1, true) + (s ? "M" : " Mil");
  }
  if (value >= Value(10000)) {
    const double x = engine::round(v / 1000);
    return numberstring_with_decimal_precision(x, 1, true) + "k";
  }
  if (value >= Value(1000) && s) {
    return numberstring_with_decimal_precision(v / 1000, 1, true) + "k";
  }
  return numberstring_add_commas(value);
}

std::string numberstring_for_web(const Value& value) {
  return numberstring_with_decimal_precision(value, 6, false);
}

}  // namespace skirmada

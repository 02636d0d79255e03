#include "src/core/time/iso_8601.h"

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

DateTimezoneScope::DateTimezoneScope(double timezone) : previous_(date_get_timezone()) {
  date_set_timezone(timezone);
}

DateTimezoneScope::~DateTimezoneScope() { date_set_timezone(previous_); }

namespace {

[[noreturn]] void not_iso(std::string_view text) {
  runtime_error("iso_8601_to_datetime :: \"" + std::string(text) +
                "\" is not a UTC date and time such as 2024-03-05T07:08:09Z");
}

// The number in a field that must be all decimal digits (a point allowed in the seconds).
double field(std::string_view whole, const std::string& digits, bool point_allowed) {
  if (digits.empty()) not_iso(whole);
  bool seen_digit = false;
  for (const char c : digits) {
    if (c >= '0' && c <= '9') {
      seen_digit = true;
    } else if (!(point_allowed && c == '.')) {
      not_iso(whole);
    }
  }
  if (!seen_digit) not_iso(whole);
  return real(Value(digits));
}

}  // namespace

double iso_8601_to_datetime(StrArg text) {
  const std::string_view t = text.view();
  if (t.empty()) return 0;
  std::string s = string_replace_all(t, "Z", "");
  s = string_replace_all(s, "-", "");
  s = string_replace_all(s, ":", "");
  const Value parts = string_split(s, "T");
  if (array_length(parts) < 2) not_iso(t);
  const std::string date = engine::string(parts[0]);
  const std::string time = engine::string(parts[1]);
  if (string_length(date) < 8 || string_length(time) < 4) not_iso(t);
  const double year = field(t, string_copy(date, 1, 4), false);
  const double month = field(t, string_copy(date, 5, 2), false);
  const double day = field(t, string_copy(date, 7, 2), false);
  const double hour = field(t, string_copy(time, 1, 2), false);
  const double minute = field(t, string_copy(time, 3, 2), false);
  // At most two digits, a point and two decimals; the engine drops the fraction itself.
  const std::string sec = string_copy(time, 5, 5);
  const double second = sec.empty() ? 0 : field(t, sec, true);
  if (!date_valid_datetime(year, month, day, hour, minute, second)) not_iso(t);
  // The fields are UTC, and the zone stays at UTC, so that the value's fields read back as the
  // text wrote them.
  date_set_timezone(timezone_utc);
  return date_create_datetime(year, month, day, hour, minute, second);
}

std::string datetime_to_iso_8601_utc(const Value& datetime) {
  const double d = real(datetime);
  double year, month, day, hour, minute, second;
  {
    const DateTimezoneScope utc(timezone_utc);
    year = date_get_year(d);
    month = date_get_month(d);
    day = date_get_day(d);
    hour = date_get_hour(d);
    minute = date_get_minute(d);
    second = date_get_second(d);
  }
  // Four digits whatever the year, as the reader takes the year from the first four characters.
  std::string year_text = string_real(year);
  if (year >= 0 && year_text.size() < 4) year_text.insert(0, 4 - year_text.size(), '0');
  return year_text + "-" + single_digit_to_double_digit_string(month) + "-" +
         single_digit_to_double_digit_string(day) + "T" +
         single_digit_to_double_digit_string(hour) + ":" +
         single_digit_to_double_digit_string(minute) + ":" +
         single_digit_to_double_digit_string(second) + "Z";
}

std::string single_digit_to_double_digit_string(const Value& number) {
  if (number < Value(10)) return "0" + engine::string(number);
  return engine::string(number);
}

}  // namespace skirmada

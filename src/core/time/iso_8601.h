#pragma once
// ISO 8601 date-time texts in UTC.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Sets the engine's date time zone for a scope and puts the previous setting back at its end.
class DateTimezoneScope {
 public:
  explicit DateTimezoneScope(double timezone);
  ~DateTimezoneScope();
  DateTimezoneScope(const DateTimezoneScope&) = delete;
  DateTimezoneScope& operator=(const DateTimezoneScope&) = delete;

 private:
  double previous_;
};

// Reads a UTC date and time: every "Z", "-" and ":" is dropped, then the text must be a date
// part (year in characters 1-4, month 5-6, day 7-8) and a time part (hour 1-2, minute 3-4,
// optional seconds from 5 on) joined by "T". So 2024-03-05T07:08:09Z, 20240305T070809Z and
// both without "Z" or without the seconds read alike; a fraction of a second is dropped, never
// rounded up. The empty text gives the real 0. Any other text outside that form raises the
// engine's error. A text that is read sets the engine's date time zone to UTC and leaves it
// there; the empty text and a refused one leave the zone alone.
double iso_8601_to_datetime(engine::StrArg text);
// "YYYY-MM-DDTHH:MM:SSZ": the value's fields in UTC, whatever the date time zone is set to; the
// year always has four digits (0999), so that iso_8601_to_datetime reads the text back.
std::string datetime_to_iso_8601_utc(const engine::Value& datetime);
// "0" and the number's text for a number below 10; the number's text otherwise.
std::string single_digit_to_double_digit_string(const engine::Value& number);

}  // namespace skirmada

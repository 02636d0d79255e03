#include "src/core/time/duration_text.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/text/numberstring.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

std::string seconds_to_time_string(const Value& seconds, const Value& whole_seconds) {
  const bool whole = static_cast<bool>(whole_seconds);
  // Work in whole units of the last field shown, so that a fraction that rounds up carries into
  // the seconds, the minutes and the hours instead of showing 100 hundredths or 60 seconds.
  const double per_second = whole ? 1 : 100;
  const double units = whole ? engine::floor(real(seconds)) : engine::round(real(seconds) * 100);
  const double h = engine::floor(units / (3600 * per_second));
  double rest = units - h * 3600 * per_second;
  const double m = engine::floor(rest / (60 * per_second));
  rest -= m * 60 * per_second;
  const double w = engine::floor(rest / per_second);
  std::vector<Value> fields;
  if (h > 0) fields.emplace_back(string_real(h));
  if (m > 0 || h > 0) fields.emplace_back(numberstring_prefix_zeroes(m, 2));
  std::string secs = numberstring_prefix_zeroes(w, 2);
  if (!whole) secs += "." + numberstring_prefix_zeroes(rest - w * per_second, 2);
  fields.emplace_back(std::move(secs));
  return array_join(array_from(std::move(fields)), ":");
}

double time_string_to_seconds(StrArg text) {
  const Value fields = string_split(text.view(), ":");
  const double n = array_length(fields);
  double total = 0;
  for (double i = 0; i < n; ++i)
    total += real(fields[static_cast<int>(i)]) * engine::power(60, n - 1 - i);
  return total;
}

std::string seconds_to_time_text(const Value& seconds, const Value& decimals, const Value& trim) {
  const double places = decimals.is_undefined() ? 0 : real(decimals);
  double s = real(seconds);
  double days = engine::floor(s / 60 / 60 / 24);
  s -= days * 86400;
  double hours = engine::floor(s / 60 / 60);
  s -= hours * 3600;
  double minutes = engine::floor(s / 60);
  s -= minutes * 60;
  const double scale = engine::power(10, engine::max({0.0, places}));
  s = engine::round(s * scale) / scale;
  // A remainder that rounds up to a whole minute carries upward.
  if (s >= 60) {
    s -= 60;
    minutes += 1;
    if (minutes >= 60) {
      minutes -= 60;
      hours += 1;
      if (hours >= 24) {
        hours -= 24;
        days += 1;
      }
    }
  }
  const Value secs =
      places == 0 ? Value(s) : Value(numberstring_with_decimal_precision(s, places, trim));
  const Value fields =
      struct_create({{"days", days}, {"hours", hours}, {"minutes", minutes}, {"seconds", secs}});
  const char* key = "time_display_seconds";
  if (days >= 1) {
    key = "time_display_days";
  } else if (hours >= 1) {
    key = minutes > 0 ? "time_display_hours" : "time_display_hours_only";
  } else if (minutes >= 1) {
    key = s > 0 ? "time_display_minutes" : "time_display_minutes_only";
  }
  return loctext_fill(key, fields);
}

}  // namespace skirmada

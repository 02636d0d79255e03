#pragma once
// Durations as text: a clock text of hours, minutes, seconds and hundredths that reads back to
// the same seconds, and a localised duration text from the text table's duration templates.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// "3:25:45.67", "01:40.00", "10.00": optional hours (not zero-filled, never split into days),
// minutes of two digits when hours or minutes are above 0, seconds of two digits and, unless
// whole_seconds is true, "." and two digits of hundredths. The seconds are rounded to
// hundredths first (cut to whole seconds with whole_seconds), so no field ever shows 60 or 100.
std::string seconds_to_time_string(const engine::Value& seconds,
                                   const engine::Value& whole_seconds = engine::undefined);
// The seconds a clock text stands for: fields separated by ":", the last counting as seconds and
// each one further left 60 times the next. A field that is not a number raises the engine's
// error.
double time_string_to_seconds(engine::StrArg text);
// The duration in the current language: "1d 0h 0m", "1h 5m", "1h", "1m 5s", "1m", "45s" in
// English. The seconds are rounded to `decimals` decimals (default 0; with trim, trailing zeros
// go), and a remainder that rounds up to a whole minute carries into the minutes (and so on up),
// so no field shows 60.
std::string seconds_to_time_text(const engine::Value& seconds,
                                 const engine::Value& decimals = engine::undefined,
                                 const engine::Value& trim = engine::undefined);

}  // namespace skirmada

#include "src/online/tandry_timestamps.h"

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

void tandry_timestamp_record(const Value& name, const Value& ram_only) {
  date_set_timezone(timezone_utc);
  if (!is_struct(TANDRY_TIMESTAMPS)) TANDRY_TIMESTAMPS = struct_create();
  struct_set(TANDRY_TIMESTAMPS, string(name),
             struct_create(
                 {{"time", date_current_datetime()}, {"ram_only", static_cast<bool>(ram_only)}}));
}

double tandry_timestamp_get_minutes_passed(const Value& name) {
  date_set_timezone(timezone_utc);
  const Value entry =
      is_struct(TANDRY_TIMESTAMPS) ? struct_get(TANDRY_TIMESTAMPS, string(name)) : Value();
  const double then =
      is_struct(entry) ? real(entry["time"]) : date_create_datetime(1990, 1, 1, 1, 1, 1);
  return (date_current_datetime() - then) * 24 * 60;
}

bool tandry_timestamp_on_cooldown(const Value& name, const Value& minutes) {
  if (!minutes.is_numeric()) return false;
  return tandry_timestamp_get_minutes_passed(name) < real(minutes);
}

void tandry_timestamps_purge_all(const Value& ram_only, const Value& stored) {
  if (!is_struct(TANDRY_TIMESTAMPS)) return;
  const Value names = struct_get_names(TANDRY_TIMESTAMPS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string name = string(names.at(i));
    const bool ram = static_cast<bool>(struct_get(TANDRY_TIMESTAMPS, name)["ram_only"]);
    if ((ram && static_cast<bool>(ram_only)) || (!ram && static_cast<bool>(stored))) {
      struct_remove(TANDRY_TIMESTAMPS, name);
    }
  }
}

}  // namespace skirmada

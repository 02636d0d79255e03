/*
 * Keeps named points in time in TANDRY_TIMESTAMPS and works out from them how long ago something
 * happened. Recording, deleting and purging change that record; the cool-down test goes through
 * the minutes passed, which start from tandry_timestamp_get_time. Only records that are not
 * RAM-only matter to the master file, so saving is tied to that flag.
 */
#include "src/online/tandry_timestamps.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "src/online/tandry_files.h"

namespace skirmada {

using namespace engine;

namespace {

// Undefined covers a missing table, a missing name and an entry that is no struct, so callers need
// one test.
Value record_of(const Value& name) {
  if (!is_struct(TANDRY_TIMESTAMPS)) return undefined;
  const Value r = struct_get(TANDRY_TIMESTAMPS, string(name));
  return is_struct(r) ? r : Value();
}

// Date-time numbers count days, so the difference is in days. As it is absolute, a record an hour
// ahead of the clock reads as 60 minutes passed.
double span_in_days(const Value& name) {
  date_set_timezone(timezone_utc);
  return std::abs(date_current_datetime() - tandry_timestamp_get_time(name));
}

}  // namespace

void tandry_timestamp_record(const Value& name, const Value& ram_only_in) {
  const bool ram_only = ram_only_in.is_undefined() || static_cast<bool>(ram_only_in);
  date_set_timezone(timezone_utc);
  if (!is_struct(TANDRY_TIMESTAMPS)) TANDRY_TIMESTAMPS = struct_create();
  struct_set(TANDRY_TIMESTAMPS, string(name),
             struct_create({{"time", date_current_datetime()}, {"ram_only", ram_only}}));
  // Follows the write above, so the saved file can include the new record.
  if (!ram_only) tandry_save_master();
}

bool tandry_timestamp_exists(const Value& name) {
  return is_struct(TANDRY_TIMESTAMPS) && struct_exists(TANDRY_TIMESTAMPS, string(name));
}

void tandry_timestamp_delete(const Value& name) {
  if (tandry_timestamp_exists(name)) struct_remove(TANDRY_TIMESTAMPS, string(name));
}

double tandry_timestamp_get_time(const Value& name) {
  date_set_timezone(timezone_utc);
  const Value r = record_of(name);
  if (r.is_undefined() || !r["time"].is_numeric()) {
    // Old enough that a name never recorded is not held back by a cool-down of, say, 30 minutes.
    return date_create_datetime(1990, 1, 1, 1, 1, 1);
  }
  return real(r["time"]);
}

// A day has 1440 minutes: a span of 0.5 gives 720.
double tandry_timestamp_get_minutes_passed(const Value& name) { return span_in_days(name) * 1440; }

double tandry_timestamp_get_seconds_passed(const Value& name) { return span_in_days(name) * 86400; }

bool tandry_timestamp_on_cooldown(const Value& name, const Value& minutes) {
  date_set_timezone(timezone_utc);
  if (!minutes.is_numeric()) return false;
  // As the engine compares: a span that the day arithmetic leaves a rounding error short of the
  // minutes is that many minutes.
  return real_lt(tandry_timestamp_get_minutes_passed(name), real(minutes));
}

bool tandry_timestamp_is_ram_only(const Value& name) {
  const Value r = record_of(name);
  if (r.is_undefined() || !struct_exists(r, "ram_only")) return false;
  return static_cast<bool>(r["ram_only"]);
}

void tandry_timestamp_purge_oldest(const Value& limit_in) {
  // A limit of 2.7 counts as 2, and a negative one as 0.
  const double limit = std::max(0.0, std::floor(real(limit_in)));
  bool save = false;
  if (limit == 0) {
    TANDRY_TIMESTAMPS = struct_create();
    save = true;
  } else if (is_struct(TANDRY_TIMESTAMPS) &&
             array_length(struct_get_names(TANDRY_TIMESTAMPS)) > limit) {
    const double queue = ds_priority_create();
    const Value names = struct_get_names(TANDRY_TIMESTAMPS);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      // With the time as priority the smallest is the oldest: five records and a limit of 2 lose
      // the three oldest. Records without a numeric time read as 1990 and go early.
      ds_priority_add(queue, names.at(i), tandry_timestamp_get_time(names.at(i)));
    }
    while (ds_priority_size(queue) > limit) {
      const Value oldest = ds_priority_delete_min(queue);
      // Asked before the deletion; afterwards the flag would read false and force a save.
      if (!tandry_timestamp_is_ram_only(oldest)) save = true;
      tandry_timestamp_delete(oldest);
    }
    // The queue is a handle that is not freed by itself.
    ds_priority_destroy(queue);
  }
  if (save) tandry_save_master();
}

void tandry_timestamps_purge_all(const Value& ram_only_in, const Value& stored_in) {
  if (!is_struct(TANDRY_TIMESTAMPS)) return;
  const bool purge_ram = ram_only_in.is_undefined() || static_cast<bool>(ram_only_in);
  const bool purge_stored = stored_in.is_undefined() || static_cast<bool>(stored_in);
  const Value names = struct_get_names(TANDRY_TIMESTAMPS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    // A record without the flag counts as stored.
    const bool ram = tandry_timestamp_is_ram_only(names.at(i));
    if ((purge_ram && ram) || (purge_stored && !ram)) tandry_timestamp_delete(names.at(i));
  }
}

}  // namespace skirmada

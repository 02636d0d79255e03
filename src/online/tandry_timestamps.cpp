#include "src/online/tandry_timestamps.h"

#include <chrono>

#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

namespace {

double utc_seconds_now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

constexpr double kNeverRecorded = 631155661;  // 1990-01-01 01:01:01 UTC

}  // namespace

void tandry_timestamp_record(const Value& name, const Value& ram_only) {
  if (!name.is_string()) return;
  if (!TANDRY_TIMESTAMPS.is_struct_value()) TANDRY_TIMESTAMPS = struct_create();
  struct_set(TANDRY_TIMESTAMPS, name.str(),
             struct_create({{"time", utc_seconds_now()}, {"ram_only", ram_only}}));
}

double tandry_timestamp_get_minutes_passed(const Value& name) {
  double then = kNeverRecorded;
  if (TANDRY_TIMESTAMPS.is_struct_value() && name.is_string()) {
    const Value stamp = struct_get(TANDRY_TIMESTAMPS, name.str());
    if (stamp.is_struct_value() && stamp["time"].is_numeric()) then = real(stamp["time"]);
  }
  return (utc_seconds_now() - then) / 60;
}

}  // namespace skirmada

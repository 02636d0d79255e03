#pragma once
// Named timestamps of the service client: TANDRY_TIMESTAMPS holds name -> {time}, the UTC time
// in seconds when the name was last recorded, and whether it lives in memory only.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TANDRY_TIMESTAMPS;

// Records now (UTC) under the name, replacing an earlier one.
void tandry_timestamp_record(const engine::Value& name, const engine::Value& ram_only = true);
// Minutes since the named timestamp; a name never recorded counts as 1990-01-01 01:01:01.
double tandry_timestamp_get_minutes_passed(const engine::Value& name);

}  // namespace skirmada

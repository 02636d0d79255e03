#pragma once
// Named timestamps of the client: TANDRY_TIMESTAMPS holds name -> {time, ram_only}; a RAM-only
// one is lost when the game ends, a stored one goes into the master file.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TANDRY_TIMESTAMPS;

// Records now (UTC) under the name, replacing an earlier one.
void tandry_timestamp_record(const engine::Value& name, const engine::Value& ram_only = true);
// Minutes since the named timestamp; a name never recorded counts as 1990-01-01 01:01:01.
double tandry_timestamp_get_minutes_passed(const engine::Value& name);
// True while fewer than the minutes have passed since the named timestamp; undefined minutes
// hold nothing back.
bool tandry_timestamp_on_cooldown(const engine::Value& name, const engine::Value& minutes);
// Removes the selected kinds of timestamps (both by default).
void tandry_timestamps_purge_all(const engine::Value& ram_only = true,
                                 const engine::Value& stored = true);

}  // namespace skirmada

#pragma once
// Named timestamps of the client, which every cool-down of it uses: TANDRY_TIMESTAMPS holds
// name -> {time, ram_only}, the time as the engine's date-time number taken in UTC. A RAM-only
// one is dropped again when the master file is loaded; another one survives in the master file.
// Every date operation here switches the engine's date functions to UTC and leaves them there.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TANDRY_TIMESTAMPS;

// Records now under the name, replacing an earlier record; a record that is not RAM-only also
// saves the master file (with its cool-down).
void tandry_timestamp_record(const engine::Value& name, const engine::Value& ram_only = true);
bool tandry_timestamp_exists(const engine::Value& name);
// Removes the name's record, if any; does not save.
void tandry_timestamp_delete(const engine::Value& name);
// The record's time; a name never recorded reads as 1990-01-01 01:01:01 UTC.
double tandry_timestamp_get_time(const engine::Value& name);
// The absolute span between the record's time and now, in minutes or seconds, with fraction.
double tandry_timestamp_get_minutes_passed(const engine::Value& name);
double tandry_timestamp_get_seconds_passed(const engine::Value& name);
// True while fewer than the minutes have passed since the named record; exactly that many
// minutes old is off cool-down. Minutes that are no number hold nothing back.
bool tandry_timestamp_on_cooldown(const engine::Value& name, const engine::Value& minutes);
// The record's ram_only field; false without a record or without the field.
bool tandry_timestamp_is_ram_only(const engine::Value& name);
// Keeps at most the limit newest records; 0 removes all and always saves the master file,
// otherwise it is saved when a removed record was not RAM-only.
void tandry_timestamp_purge_oldest(const engine::Value& limit);
// Removes the records of the chosen kinds (both by default); does not save.
void tandry_timestamps_purge_all(const engine::Value& ram_only = true,
                                 const engine::Value& stored = true);

}  // namespace skirmada

#pragma once
// JSON values to and from files.
//
// json_load_struct_from_file reads through the file manager (RAM cache or disk). json_load and
// json_save go to the disk directly, past the manager's cache and queue, under the names exactly
// as given: the custom battle file, which players edit by hand, and the developer exports.
// Names are checked as every file name of the manager is; a bad name or a bad file is reported
// and loses nothing.

#include "engine/core/value.h"

namespace skirmada {

// The parsed contents of the file, or a new empty struct when the file is missing or holds no
// valid JSON.
engine::Value json_load_struct_from_file(const engine::Value& name);
// The parsed contents of the whole file (one line or pretty-printed over many); a new empty
// struct, with the reason echoed, when the file cannot be read or is no valid JSON.
engine::Value json_load(const engine::Value& name);
// Writes the value's JSON text (pretty: indented over several lines) to the file, or to each
// file of an array of names, each atomically: a file is either replaced whole or left as it
// was. False, with the reason echoed, when the value cannot be written as JSON or a file could
// not be written.
bool json_save(const engine::Value& value, const engine::Value& names,
               const engine::Value& pretty = engine::undefined);

}  // namespace skirmada

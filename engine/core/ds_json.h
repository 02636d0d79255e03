#pragma once
// JSON text to and from the engine's maps and lists.
//
// json_encode writes a map as a JSON object. An entry marked as a map or a list (ds_map_add_map,
// ds_list_mark_as_list, ...) is written as the nested object or array; any other number stays a
// number. Arrays and structs held in the containers are written as JSON arrays and objects.
// Strings are written escaped; undefined as null; bools as true and false; reals in fixed
// notation with six decimals (3 as 3.000000, 2.5 as 2.500000, 0.1234567 as 0.123457), integers
// (int32, int64) as whole numbers; NaN and infinities as null. Keys that are not strings are
// written as their text (string()). Methods, pointers and references are written as their text too.
// A marked entry whose container no longer exists is written as null. A container or struct that
// holds itself raises the engine's error.
//
// json_decode reads JSON text into a new map that belongs to the caller: objects become maps
// and arrays become lists, each marked in its parent, so that destroying the top map destroys
// them all. A top-level array gives a map whose one key "default" holds the list; a top-level
// single value gives a map whose "default" holds the value. Numbers become reals, true and false
// bools, null undefined. When a key repeats, its last value wins. Malformed text gives -1 and
// leaves no container behind.

#include <string>

#include "engine/core/value.h"

namespace engine {

// The map as JSON text; pretty indents nested values by two spaces, one per line.
std::string json_encode(const Value& map_id, bool pretty = false);
// A new map holding the decoded text, or -1 when the text is not JSON.
double json_decode(StrArg text);

}  // namespace engine

#pragma once
// The descriptive properties of a storage item that creations and updates send: its tags,
// collaborators, name, note, map, and the stats and records to set, built from loosely typed
// arguments into one record that holds only the usable ones.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// tags / collaborators: an array (kept as it is) or the id of a ds list (its values as a new
// array); name: a text other than ""; note: such a text below 256 UTF-8 bytes; map, setStats,
// setRecords: a struct (kept, the caller's own) or a JSON text (parsed; not JSON gives an empty
// record). Everything else is left out, and undefined or null fields are removed at any depth
// (also from the caller's structs). Undefined arguments take their defaults.
engine::Value tandry_storage_create_item_parameters(const engine::Value& item_tags = -1,
                                                    const engine::Value& item_collaborators = -1,
                                                    const engine::Value& item_map = "",
                                                    const engine::Value& item_note = "",
                                                    const engine::Value& item_set_stats = "",
                                                    const engine::Value& item_set_records = "",
                                                    const engine::Value& item_name = "");
// The header form: the Base64 of the record's compact JSON.
std::string tandry_storage_item_parameters_header(const engine::Value& parameters);

}  // namespace skirmada

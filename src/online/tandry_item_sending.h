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

// Posts a new item (contents: a text or a buffer that stays the caller's). Returns the
// o_tandry_item_creator, which calls back (status, created item id) once.
engine::Value tandry_storage_send_item_creation(
    const engine::Value& crate_id, const engine::Value& user_id, const engine::Value& contents,
    const engine::Value& item_tags = engine::undefined,
    const engine::Value& item_collaborators = engine::undefined,
    const engine::Value& item_map = engine::undefined,
    const engine::Value& item_note = engine::undefined,
    const engine::Value& item_set_stats = engine::undefined,
    const engine::Value& item_set_records = engine::undefined,
    const engine::Value& item_name = engine::undefined,
    const engine::Value& content_type = engine::undefined,
    const engine::Value& callback = engine::undefined);
// Replaces an item's body. Offline or without contents: -4, nothing created. Otherwise the
// o_tandry_item_updater, which calls back (status, item id) once: 10 on the cool-down, 7 for a
// body equal to the stored one, 8 with 908 (no metadata) or 907 (no file hash), each unsent;
// forcing sends If-Match "*" and skips those checks.
engine::Value tandry_storage_send_item_update(
    const engine::Value& crate_id, const engine::Value& user_id, const engine::Value& item,
    const engine::Value& contents, const engine::Value& cooldown_minutes = engine::undefined,
    const engine::Value& should_force = engine::undefined,
    const engine::Value& item_tags = engine::undefined,
    const engine::Value& item_collaborators = engine::undefined,
    const engine::Value& item_map = engine::undefined,
    const engine::Value& item_note = engine::undefined,
    const engine::Value& permissions_override = engine::undefined,
    const engine::Value& content_type = engine::undefined,
    const engine::Value& upsert = engine::undefined,
    const engine::Value& callback = engine::undefined);
// Replaces an item's parameters. Offline: -4. Otherwise the o_tandry_item_metadata_updater,
// which calls back (status, item id, crate id) once.
engine::Value tandry_storage_send_item_metadata_update(
    const engine::Value& crate_id, const engine::Value& user_id, const engine::Value& item_id,
    const engine::Value& cooldown_minutes = engine::undefined,
    const engine::Value& item_tags = engine::undefined,
    const engine::Value& item_collaborators = engine::undefined,
    const engine::Value& item_map = engine::undefined,
    const engine::Value& item_note = engine::undefined,
    const engine::Value& permissions_override = engine::undefined,
    const engine::Value& callback = engine::undefined);

}  // namespace skirmada

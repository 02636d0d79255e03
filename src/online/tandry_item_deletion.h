#pragma once
// Deletes an item of a crate on the service, whatever its version.

#include "engine/core/value.h"

namespace skirmada {

// Returns the o_tandry_item_deleter (undefined when none could be made), which purges the local
// copy on a 204 answer and calls back (status 7 or 8, item id) once. An undefined callback keeps
// the deleter's own.
engine::Value tandry_storage_send_item_deletion(
    const engine::Value& crate_id, const engine::Value& item_id,
    const engine::Value& permissions_override = engine::undefined,
    const engine::Value& callback = engine::undefined);

}  // namespace skirmada

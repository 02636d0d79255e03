#pragma once
// Where a value would land on one of an item's cached record boards (best first), from the
// cached metadata only; pending record submissions are not counted.

#include "engine/core/value.h"

namespace skirmada {

// The 0-based place, ahead of an entry it ties with (engine tolerance); 0 without a cached board
// or with an empty one; after the last entry, the board's length when a board size is given and
// not reached, else -1. Entries without a numeric `value` never match.
double tandry_storage_get_leadboard_value_placement(
    const engine::Value& crate_id, const engine::Value& item, const engine::Value& record_name,
    const engine::Value& value, const engine::Value& lower_is_better,
    const engine::Value& board_size = engine::undefined);

}  // namespace skirmada

#pragma once
// The sidebar's relic and trinket frames: a flash draws the eye to an item's icon when its
// effect fires. The frames come with the sidebar; until then each flash is recorded in order.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The item ids flashed, in order.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);

// Flashes the item's frame: a relic's, or with is_trinket true a bound trinket's (nothing for a
// trinket that is not bound).
void gameplay_frame_flash(const engine::Value& item_id,
                          const engine::Value& unused = engine::undefined,
                          const engine::Value& is_trinket = false);

}  // namespace skirmada

#pragma once
// The small square cell of one collectible (a dude type, relic or trinket): its icon on a
// rounded background in the collectible's state colour for a tier. A discovered relic or trinket
// cell answers the pointer: hovering shows the item's hover card, a click opens its summary.

#include "engine/core/value.h"

namespace skirmada {

// The side of a collectible icon cell at scale 1.
inline engine::Value LOSS_COLLECTIBLES_ICON_SIZE = 130;

// The cell of the id in the tier (undefined: TIER); size undefined gives
// round(LOSS_COLLECTIBLES_ICON_SIZE x scale).
engine::Value collectible_item_status_row_cell(const engine::Value& id,
                                               const engine::Value& scale = engine::undefined,
                                               const engine::Value& tier = engine::undefined,
                                               const engine::Value& size = engine::undefined);

}  // namespace skirmada

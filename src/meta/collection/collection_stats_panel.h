#pragma once
// The statistics at the foot of the collection's detail pane: under a "Stats" header, the best
// round reached and the rounds played with a collectible, both from the current tier's records
// (0 without a record). Built as definitions; nothing is registered.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The panel of the collectible: header, then the "Best Run" and "Rounds Played" rows.
engine::Value collections_ui_collectible_stats_frame(const engine::Value& collectible_id);
// One row: the name at the left and the value at the right, both already display texts.
engine::Value _collectable_item_stat_row(const engine::Value& stat_name,
                                         const engine::Value& stat_value);

}  // namespace skirmada

#pragma once
// The cells of a dude type's stat panel: a stat icon beside its value, whose hover shows the
// stat's card and whose click opens it larger; and the one rule by which the panel and the card
// read a dude type's stat.

#include "engine/core/value.h"

namespace skirmada {

// The stats a panel may show, in display order.
engine::Value dude_roster_stat_ids();
// The type's definition value of the stat with using_defaults, else its stat template's current
// value; neither rounded nor clamped.
double dude_stat_get_value(const engine::Value& dude_type_id, const engine::Value& stat_id,
                           const engine::Value& using_defaults = engine::undefined);
// One stat cell showing the value; using_defaults goes on to its cards.
engine::Value dude_roster_stat_frame(const engine::Value& dude_type_id,
                                     const engine::Value& stat_id, const engine::Value& stat_value,
                                     const engine::Value& using_defaults);
// The number of cells to a row for n shown stats.
int dude_roster_stats_row_length(int n);

}  // namespace skirmada

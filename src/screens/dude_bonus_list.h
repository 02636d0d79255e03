#pragma once
// The bonus lines at the foot of a dude type's roster card: one framed line per bonus of
// DUDE_TYPE_BONUSES, with the direction arrow when it has one, the source's icon and its text.
// The list rebuilds itself when the roster is rearranged, a relic is acquired or a dude recruited
// ("dude_roster_change").

#include "engine/core/value.h"

namespace skirmada {

// The list "Dude Bonuses" of the dude type, inactive while the type has no bonus.
engine::Value dude_bonuses_frame(const engine::Value& dude_type_id);
// One line definition per bonus of the type, in stored order; empty without a list.
engine::Value _dude_bonus_cells(const engine::Value& dude_type_id);
// The line of one bonus.
engine::Value _dude_bonus_cell(const engine::Value& dude_type_id, const engine::Value& bonus);

}  // namespace skirmada

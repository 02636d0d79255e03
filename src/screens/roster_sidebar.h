#pragma once
// What the dude model asks of the ranch's roster sidebar: the bonuses shown on each type's
// roster card, and the cells of the roster list "dude_list". The sidebar's frames, gutters,
// tallies and tooltips come with the roster sidebar; until then each cell is a plain frame
// definition named after its type.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Dude type id -> array of DudeBonus records ({sort_index, ...}) shown on its roster card.
inline engine::Value DUDE_TYPE_BONUSES = engine::struct_create();

// Replaces DUDE_TYPE_BONUSES with a new empty struct.
void dude_bonuses_clear();
// Adds to the type's roster card a bonus line of the relic: {sort_index (its place in the
// type's list), relic_id, icon (the relic's icon), text}.
void dude_bonus_add_relic(const engine::Value& dude_type_id, const engine::Value& relic_id,
                          const engine::Value& text);
// Refreshes the roster order, then one row definition per type of ROSTER_ORDER, in order:
// {id: "dude_list_" + type id, dude_type: type id}, 110 high, with the type's icon and name.
engine::Value dude_roster_cells();

// The roster list "dude_list": a column of the rows of dude_roster_cells.
engine::Value dude_roster_list_frame();

}  // namespace skirmada

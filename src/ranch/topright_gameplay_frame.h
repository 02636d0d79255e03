#pragma once
// The run's status corner that the ranch and battle screens share: a row of cells (the run map
// at the ranch; arena modifiers, boss round and round number in battle; tier and round, cash
// tracker and run summary in both) above the right item sidebar.

#include "engine/core/value.h"

namespace skirmada {

// The definition "topright_gameplay_frame", placed by its top-right corner. Brings the item
// sidebar's data up to date first. The status row fills itself when registered and again on
// every "resolution_change", with the cells of the room it is in at that moment.
engine::Value topright_gameplay_frame();
// A cell of the status row: the text, cream, on a panel 110 high.
engine::Value topright_status_cell(const char* id, const engine::Value& text);
// The battle's cells: the active arena modifiers (undefined while none is active), the boss
// round (undefined on other rounds) and the round number.
engine::Value arenamod_gameplay_frame();
engine::Value boss_round_frame();
engine::Value round_number_frame();

}  // namespace skirmada

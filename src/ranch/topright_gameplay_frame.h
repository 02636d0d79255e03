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
// The battle's cells, on the top bar's panel: the icons of the active arena modifiers with their
// descriptions on hover and, larger, on a click (undefined while none is active); the wobbling
// boss skull with the round's run map card (undefined but on a boss round of a run); the round's
// name, "Round" and its number or the underground match, with the game mode's icon, following
// the language (a click copies the battle in developer mode).
engine::Value arenamod_gameplay_frame();
engine::Value boss_round_frame();
engine::Value round_number_frame();

}  // namespace skirmada

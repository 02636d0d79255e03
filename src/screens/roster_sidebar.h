#pragma once
// The ranch's roster sidebar: the roster list "dude_list", one card per type of ROSTER_ORDER
// between drop gutters.

#include "engine/core/value.h"

namespace skirmada {

// Refreshes the roster order, then the list's cells: gutter 0, the card of the first type,
// gutter 1, ..., the card of the last type, gutter n, and the reordering tip when it is due.
engine::Value dude_roster_cells();

// The roster list "dude_list": a column of dude_roster_cells that re-sorts its cards on every
// "dude_type_rearrange" and shows the drop gutter while a card is dragged.
engine::Value dude_roster_list_frame();

}  // namespace skirmada

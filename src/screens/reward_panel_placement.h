#pragma once
// Where a reward panel of the round's end stands: on the screen, and clear of the status row at
// the top (the round number and the cash) where the screen leaves room for both.

#include "engine/core/value.h"

namespace skirmada {

// Run from the panel's step. The panel stands centred on the screen unless that covers the status
// row: then it stands just below that row. Where the room below the row is shorter than the
// panel, the dude pictures in it (its frames named "Dude Sprite") give up the difference, down to
// half their height, and take it back as the room grows again; a panel still too tall keeps its
// bottom, where its buttons are, on the screen.
void reward_panel_keep_in_view(const engine::Value& panel_id);

}  // namespace skirmada

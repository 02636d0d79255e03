#pragma once
// The rows of the run-end collectibles screen: every changed collectible stands among its
// neighbours (a dude type alone, a relic in its group's row of at most eight, the changed
// trinkets together, filled up to eight with the trinkets furthest from completion). The rows
// drop in one after another; each cell shows the states the reveal has already taken out of
// this run's change record.

#include "engine/core/value.h"

namespace skirmada {

// The side in pixels of a collectible icon cell at scale 1.
inline engine::Value LOSS_COLLECTIBLES_ICON_SIZE = 130;

// The row that shows the id, or undefined: for a trinket a new row of the changed trinkets in
// TRINKET_IDS order, filled to 8 with the others of lowest state first; for a relic the row of
// its first group holding it; for a dude type its row of one. changed_ids (undefined: none)
// only matters for trinkets.
engine::Value collectible_get_loss_ui_row(const engine::Value& id,
                                          const engine::Value& changed_ids = engine::undefined);
// The row's frame: hidden until 0.25 + 0.1 x row_number seconds after its creation, then shown
// with a sound and a pop from 0.8 to full scale.
engine::Value loss_collectibles_row_frame(const engine::Value& row,
                                          const engine::Value& row_number = engine::undefined);
// The cell "loss_collectible_<id>": fill, border and icon from the states held without this
// run's still-recorded changes; a changed cell flashes (`flash` 1.5) and pulses at its reveal.
// A click opens the summary of a discovered collectible.
engine::Value collectible_loss_ui_cell(const engine::Value& collectible_id);

}  // namespace skirmada

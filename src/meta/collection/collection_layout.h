#pragma once
// The collection screen's layout: the cell-grid constants that it shares with other screens
// (the custom matchup editor lays its relic and trinket grids out with the same cell size and
// cells per row), the widths of its two panes, and the ids of the frames that hold it. All sizes
// are GUI pixels.

#include "engine/core/value.h"

namespace skirmada {

// Side of one square cell (relic, trinket or dude).
inline engine::Value COLLECTIONS_UI_RELIC_ICON_SIZE = 180;
// Gap between the parts of a section (header, contents).
inline engine::Value COLLECTIONS_UI_CELL_GAP = 20;
// Cells in one row of a section.
inline engine::Value COLLECTIONS_UI_RELICS_PER_ROW = 8;
// Inner padding of sections and cell blocks.
inline engine::Value COLLECTIONS_UI_INTERNAL_PADDING = 20;
// Gap between two cells of a row, and between two rows.
inline engine::Value COLLECTIONS_UI_RELICS_GAP = 10;

// The pane widths, worked out by collections_ui_compute_pane_widths each time the screen is
// built (the values here are those at the design width of 3840).
inline engine::Value COLLECTIONS_RIGHT_PANE_WIDTH = 1344;
inline engine::Value COLLECTIONS_UI_RELIC_CONTAINER_WIDTH = 1550;
inline engine::Value COLLECTIONS_LEFT_PANE_WIDTH = 1670;

// The frames of the screen: its root, the scrolling left pane of sections and the detail pane.
inline constexpr const char* COLLECTIONS_UI_ID = "collections_ui";
inline constexpr const char* COLLECTIONS_UI_LEFT_PANE_ID = "collections_ui_left_pane";
inline constexpr const char* COLLECTIONS_UI_RIGHT_PANE_ID = "collections_ui_right_pane";

// In this order: the detail pane, 0.35 of RESOLUTION_SAFE_WIDTH; a block holding one full row of
// cells with its padding; the left pane, that block inside the pane's and a section's padding.
// Only the detail pane follows the screen width.
void collections_ui_compute_pane_widths();

}  // namespace skirmada

/*
 * Derives the pane widths from the cell constants; the block width must be set before the left
 * pane's, which builds on it.
 */
#include "src/meta/collection/collection_layout.h"

#include "src/startup/init_qlory.h"

namespace skirmada {

void collections_ui_compute_pane_widths() {
  COLLECTIONS_RIGHT_PANE_WIDTH = RESOLUTION_SAFE_WIDTH * 0.35;
  // Eight cells have seven gaps: 180 * 8 + 10 * 7 + 20 * 2 = 1550.
  COLLECTIONS_UI_RELIC_CONTAINER_WIDTH =
      COLLECTIONS_UI_RELIC_ICON_SIZE * COLLECTIONS_UI_RELICS_PER_ROW +
      COLLECTIONS_UI_RELICS_GAP * (COLLECTIONS_UI_RELICS_PER_ROW - 1) +
      COLLECTIONS_UI_INTERNAL_PADDING * 2;
  // 1550 + 20 * 4 + 40 = 1670.
  COLLECTIONS_LEFT_PANE_WIDTH =
      COLLECTIONS_UI_RELIC_CONTAINER_WIDTH + COLLECTIONS_UI_INTERNAL_PADDING * 4 + 40;
}

}  // namespace skirmada

#include "src/ranch/gameplay_right_sidebar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/run/item_acquisition_order.h"
#include "src/settings/skd_settings.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void gameplay_sidebar_refresh_sizes() {
  double icon = 110;
  double per_column = 16;
  double top_bar = 124;
  const bool wide = GUIWIDTH > real(RESOLUTION_SAFE_WIDTH) * 1.1;
  if (wide || GUIHEIGHT > real(RESOLUTION_SAFE_HEIGHT) * 1.05) icon = std::floor(icon * 1.1);
  if (wide) top_bar = std::floor(124 * 1.1);
  if (static_cast<bool>(ADAPTIVE_ICONS)) {
    const double n = array_length(ITEM_ACQUISITION_ORDER);
    const double t = std::max(0.0, n - 40) / (90 - 40);
    icon = std::max(1.0, icon * (1 + (0.8 - 1) * t));
  }
  const double gap = real(GAMEPLAY_SIDEBAR_GAP);
  const double top = top_bar + 20 + 40;
  const double height = GUIHEIGHT - 40 - top + gap;
  // A GUI too short for one icon, or icons shrunk to nothing by a very long item list, would
  // leave no icon per column and the icon size below divide by zero.
  per_column = std::max(1.0, std::floor(height / (icon + gap)));
  icon = std::max(1.0, std::floor((height - gap * (per_column - 1)) / per_column));
  RANCH_TOP_BAR_HEIGHT = top_bar;
  GAMEPLAY_SIDEBAR_ICON_SIZE = icon;
  GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = per_column;
}

void gameplay_sidebar_refresh_open() {
  if (Value(array_length(RELIC_ACQUISITION_ORDER)) < NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON) {
    GAMEPLAY_SIDEBAR_OPEN = true;
  }
}

Value gameplay_right_sidebar_frame() {
  const Value cells = array_create(0);
  for (const Value& relic : array_items(RELIC_ACQUISITION_ORDER)) {
    array_push(cells,
               struct_create({{"id", "relic_icon_" + engine::string(relic)},
                              {"size", GAMEPLAY_SIDEBAR_ICON_SIZE},
                              {"renderers",
                               struct_create({{"sprite", assets_sprite_find(assets_relic_icon_name(
                                                             engine::string(relic)))}})}}));
  }
  return struct_create({{"id", "gameplay_right_sidebar"},
                        {"size", array_of({-1, -1})},
                        {"active", GAMEPLAY_SIDEBAR_OPEN},
                        {"cells_type", "column"},
                        {"cells_gap", GAMEPLAY_SIDEBAR_GAP},
                        {"cells", cells}});
}

}  // namespace skirmada

#include "src/ranch/gameplay_right_sidebar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/graphics/resolution.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/background_renderer.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/zuvov/dude_type_queries.h"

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

namespace {

// The wearer's icon in the bottom-right corner, a third of the edge; undefined without a type.
Value dude_type_badge(const Value& dude_type_id, double edge) {
  if (!dude_type_id.is_string()) return undefined;
  return struct_create(
      {{"name", "Dude Type Badge"},
       {"size", edge / 3},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"renderers", struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})}});
}

Value icon_frame(const Value& sprite, const Value& size, const Value& badge, bool plate) {
  const Value edge = size.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size;
  const Value renderers = array_create(0);
  if (plate)
    array_push(renderers, background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74));
  array_push(renderers, struct_create({{"sprite", sprite}}));
  const Value attachments = array_create(0);
  if (!badge.is_undefined()) array_push(attachments, dude_type_badge(badge, real(edge)));
  return struct_create({{"size", edge}, {"renderers", renderers}, {"attachments", attachments}});
}

bool badge_shown(const Value& show_badge) {
  return show_badge.is_undefined() || static_cast<bool>(show_badge);
}

}  // namespace

Value trinket_gameplay_frame(const Value& trinket_id, const Value& size, const Value& dude_type_id,
                             const Value& show_badge) {
  const Value wearer =
      dude_type_id.is_undefined() ? trinket_get_dude_type(trinket_id) : dude_type_id;
  const Value frame = icon_frame(trinket_get_icon(trinket_id), size,
                                 badge_shown(show_badge) ? wearer : Value(), false);
  // A trinket that counts or reacts on screen takes its frame callbacks over as the frame's own.
  const Value info = trinket_get_info(trinket_id);
  const Value own = info.is_struct_value() ? info["frame_callbacks"] : Value();
  if (own.is_struct_value()) struct_set(frame, "callbacks", array_of({own}));
  return frame;
}

Value food_gameplay_frame(const Value&, const Value& size, const Value& food,
                          const Value& show_badge) {
  const Value type = food.is_struct_value() ? food["type"] : Value();
  const Value kind = type.is_string() && struct_exists(FOOD_TYPES, engine::string(type))
                         ? struct_get(FOOD_TYPES, engine::string(type))
                         : Value();
  const Value sprite = kind.is_struct_value() ? kind["icon"] : Value(-1);
  const Value eater = food.is_struct_value() ? food["dude_type"] : Value();
  return icon_frame(sprite, size, badge_shown(show_badge) ? eater : Value(), true);
}

}  // namespace skirmada

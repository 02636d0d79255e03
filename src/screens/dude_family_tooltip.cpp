/*
 * Builds the card for one family as a column: header, description and, where it applies, a row of
 * relic cells. The card is complete after the first two, and each early return hands it back in
 * that state. The relic row is sized from the card's own width and padding, so the card is put
 * together before the row. All lengths grow with the scale, and the paddings and the column gap
 * are rounded to whole numbers.
 */
#include "src/screens/dude_family_tooltip.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/items/relics/relic_groups.h"
#include "src/meta/collectibles/collectible_item_status_row_cell.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_tag_queries.h"

namespace skirmada {

using namespace engine;

Value dude_family_hover_tooltip(const Value& tag_id, const Value& scale_arg,
                                const Value& tier_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : scale_arg.number();
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? 4276545 : 2883781;
  const double deep = dark ? 263172 : 74;

  const Value header = header_with_filigree_backing(
      Value(loctext_fill("dudefamily_full",
                         struct_create({{"family_name", Value(dude_tag_get_name(tag_id))}}))),
      1, 2203876, 13887992, dark ? 2565927 : 2624925, fill, scale, dude_family_get_icon(tag_id),
      undefined);
  const Value description = struct_create(
      {{"name", "Family Description"},
       {"size", array_of({1, -1})},
       {"padding", std::nearbyint(20 * scale)},
       {"renderers", array_of({background_renderer(deep),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE * scale},
                                              {"text", Value(dude_tag_get_description(tag_id))},
                                              {"color", 2203876},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})}})})}});
  // The card below takes this array while it holds two cells, and the relic row is pushed into it
  // afterwards. That works because the card and this variable share one array; a copy would leave
  // the row out.
  const Value cells = array_of({header, description});
  const Value card = struct_create(
      {{"size", array_of({1300 * scale, -1})},
       {"padding", array_of({std::nearbyint(30 * scale), std::nearbyint(20 * scale)})},
       {"renderers", array_of({background_renderer(fill, deep, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", std::nearbyint(20 * scale)},
       {"cells", cells}});

  // In the collection room the card ends with the description, before any relic group is looked
  // up.
  if (room_get_name(room()) == "rm_collections") return card;
  const Value group = relic_group_get(tag_id);
  // A family without a group is logged but still gets its header and description.
  if (!group.is_struct_value()) {
    echo("Dude family has no relic group:", tag_id);
    return card;
  }
  const Value relic_ids = group["relic_ids"];
  // Also keeps the division by n below from meeting zero.
  if (!relic_ids.is_array() || array_empty(relic_ids)) return card;

  const double inner = 20 * scale;
  const double gap = 10 * scale;
  const double n = array_length(relic_ids);
  // Width left for the cells, inside the card's padding and the row's. At scale 1 that is 1300 -
  // 60 - 40 = 1200; five relics have four gaps of 10 between them, which leaves 1160, or 232 for
  // each cell. The padding is read back from the card so that its rounding is counted.
  double available = card["size"].at(0).number() - 2 * card["padding"].at(0).number() - 2 * inner;
  available -= (n - 1) * gap;
  const double cell_size = available / n;

  const Value row_cells = array_create(0);
  const Value row =
      struct_create({{"padding", inner},
                     {"size", array_of({1, -1})},
                     {"cells_gap", gap},
                     {"cells_alignment", array_of({1, 1})},
                     {"renderers", array_of({background_renderer(dark ? 1513239 : 458873)})},
                     {"cells", row_cells}});
  array_push(cells, row);
  // Runs over a copy of the ids, so the loop does not depend on the group's own array staying
  // unchanged while cells are built. The row already holds row_cells and sees each push.
  for (const Value& relic_id : std::vector<Value>(array_items(relic_ids)))
    array_push(row_cells, collectible_item_status_row_cell(relic_id, scale, tier, cell_size));
  return card;
}

}  // namespace skirmada

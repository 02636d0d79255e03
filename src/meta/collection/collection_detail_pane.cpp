/*
 * Shows one collectible by throwing away the pane's cells and adding a freshly built column, so
 * nothing is updated in place. The parts are built independently from the same id. The header and
 * the description each look up the kind and the discovered state for themselves, and both test
 * discovery before kind, which keeps the name and details of an undiscovered collectible out of
 * the pane.
 */
#include "src/meta/collection/collection_detail_pane.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_palette.h"
#include "src/meta/collection/collection_picture_panel.h"
#include "src/meta/collection/collection_stats_panel.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/screens/flyer_kit.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy_frames.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

// A kind that is not a number matches no type, so callers fall through to their last case instead
// of comparing unlike values.
bool kind_is(const Value& kind, CollectibleType type) {
  return kind.is_numeric() && kind == Value(static_cast<double>(type));
}

Value description_text_frame(const Value& text) {
  return struct_create(
      {{"name", "Tooltip Description"},
       {"size", array_of({0, 0})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(deep()),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", real(FONT_HEADER_BASE_SCALE) * 0.6},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 0})},
                                              {"color", kGold},
                                              {"text", text}})})}});
}

}  // namespace

// Only the cells go: the pane must stay, since the spawn adds the next column to it under the same
// id.
void collection_ui_right_pane_clear() { tl_destroy_cells(COLLECTIONS_UI_RIGHT_PANE_ID); }

Value collections_ui_tooltip_header(const Value& collectible_id) {
  const Value kind = collectible_id_get_type(collectible_id);
  // Stays empty for a discovered id of none of the three kinds; the header is still built around
  // it.
  std::string name;
  if (!collectible_shows_as_discovered_in_collections_ui(collectible_id)) {
    name = loctext("collectibles_unknown_label");
  } else if (kind_is(kind, DUDE_TYPE)) {
    name = dude_type_get_name(collectible_id);
  } else if (kind_is(kind, RELIC)) {
    name = relic_get_name(collectible_id);
  } else if (kind_is(kind, TRINKET)) {
    name = engine::string(trinket_get_name(collectible_id));
  }
  return struct_create(
      {{"padding", array_of({0, 20})},
       {"template", header_with_filigree_backing(name, 1, ornament(), kCream, deep(), section())}});
}

// Makes no discovery check itself. The description builder reaches it only after that check, so a
// direct caller has to decide this beforehand.
Value collectible_dude_description_frame(const Value& dude_type_id) {
  const Value cells = array_of({dude_roster_stats_frame(dude_type_id, 1, true)});
  const Value synergies = synergies_frame(dude_type_get(dude_type_id), 0);
  // The push extends the array that the cells variable refers to, which is the one handed to the
  // column below. A dude type without synergies adds nothing, leaving the stats as the column's
  // single cell.
  if (!synergies.is_undefined()) array_push(cells, synergies);
  return struct_create({{"name", "Collectible Dude Description Frame"},
                        {"size", array_of({1, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 30},
                        {"cells", cells}});
}

Value collections_ui_tooltip_description_frame(const Value& collectible_id) {
  const Value kind = collectible_id_get_type(collectible_id);
  if (!collectible_shows_as_discovered_in_collections_ui(collectible_id)) {
    return description_text_frame(loctext("collectibles_unknown_description"));
  }
  if (kind_is(kind, DUDE_TYPE)) return collectible_dude_description_frame(collectible_id);
  if (kind_is(kind, RELIC) || kind_is(kind, TRINKET)) {
    // Relics and trinkets share this frame, built for the tier current at the time of selection.
    return clickable_description_frame(collectible_id, TIER, 1, 0, 0, true);
  }
  // An id of no known kind still gets a panel, so the column keeps its third cell.
  return description_text_frame("");
}

void collection_ui_spawn_tooltip(const Value& collectible_id) {
  // Clearing comes first because the add below only appends; without it each selection would leave
  // another column beside the earlier ones.
  collection_ui_right_pane_clear();
  const Value header = collections_ui_tooltip_header(collectible_id);
  // Passing the id alone takes the picture's defaults: current tier, real discovered state and no
  // run details.
  const Value picture = collection_ui_tooltip_visual_frame(collectible_id);
  const Value description = collections_ui_tooltip_description_frame(collectible_id);
  const Value stats = collections_ui_collectible_stats_frame(collectible_id);
  tl_add_cell(COLLECTIONS_UI_RIGHT_PANE_ID,
              struct_create({{"name", "Tooltip Frame"},
                             {"size", array_of({1, 1})},
                             {"cells_type", "column"},
                             {"cells_gap", 30},
                             {"cells_alignment", array_of({1, 1})},
                             {"cells", array_of({header, picture, description, stats})}}));
}

}  // namespace skirmada

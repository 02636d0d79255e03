/*
 * Turns the trinket and relic registries into sections of the left pane, which must already be
 * registered when populate runs. Populate adds the trinkets, then walks RELIC_IDS and lets each
 * listed relic ask for the section of its first group. The registered section frames are
 * themselves the record of what is done: a section whose id exists is not built twice. Groups of
 * the dude type get no section from populate; they appear as blocks inside the section of the
 * group that lists them as children.
 */
#include "src/meta/collection/collection_sections.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_cells.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_palette.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

// A record that is no struct answers false, so it counts as neither hidden nor developer.
bool flag(const Value& record, const char* key) {
  return record.is_struct_value() && static_cast<bool>(record[key]);
}

// Drops the fraction so that ids end in "8"; std::to_string on the double itself would give
// "8.000000".
std::string whole(double n) { return std::to_string(static_cast<long long>(n)); }

// The promoter's header icon when its portrait is missing.
constexpr const char* kPromoterFallbackSprite = "sp_lock_icon";

// A tag in DUDE_TAGS is tried first, then the promoter by its literal id. Any other group gets
// undefined, and its header is built with that as the icon.
Value section_header_icon(const Value& group_id) {
  const std::string id = engine::string(group_id);
  if (struct_exists(DUDE_TAGS, id)) return dude_family_get_icon(group_id);
  if (id == "promoter") {
    return sprite_fallback("sp_ui_promoter_portrait", asset_get_index(kPromoterFallbackSprite));
  }
  return undefined;
}

// Only the first entry decides where a relic belongs: groups ["a", "b"] lead to "a". A missing
// record, a missing array and an empty array all answer undefined.
Value first_group(const Value& relic) {
  const Value groups = relic.is_struct_value() ? relic["groups"] : Value();
  return groups.is_array() && array_length(groups) > 0 ? groups.at(0) : Value();
}

// Starts with an empty cells array that the callers push into, one frame at a time.
Value cell_row(const std::string& id) {
  return struct_create({{"id", id},
                        {"cells_type", "row"},
                        {"size", array_of({1, -1})},
                        {"cells_alignment", array_of({0, 1})},
                        {"cells_gap", COLLECTIONS_UI_RELICS_GAP},
                        {"cells", array_create(0)}});
}

// Unlike a row, a block carries its own background and padding; its cells are rows from cell_row.
Value cell_block(const std::string& id) {
  return struct_create({{"id", id},
                        {"cells_type", "column"},
                        {"size", array_of({0, -1})},
                        {"padding", COLLECTIONS_UI_INTERNAL_PADDING},
                        {"cells_alignment", array_of({0, 1})},
                        {"cells_gap", COLLECTIONS_UI_RELICS_GAP},
                        {"renderers", array_of({background_renderer(ornament())})},
                        {"cells", array_create(0)}});
}

// For the key "trinkets" the outer id is "collection_group_trinkets" and the inner one
// "trinkets_container". The outer prefix must match the strings given to tl_exists in the two
// spawn functions, otherwise their duplicate check finds nothing.
Value section_frame(const Value& group_key, const Value& header, const Value& inner_cells) {
  const std::string key = engine::string(group_key);
  const Value inner = struct_create({{"id", key + "_container"},
                                     {"cells_type", "column"},
                                     {"size", array_of({1, -1})},
                                     {"cells_alignment", array_of({0, 1})},
                                     {"cells_gap", 10},
                                     {"cells", inner_cells}});
  return struct_create({{"id", "collection_group_" + key},
                        {"cells_type", "column"},
                        {"size", array_of({1, -1})},
                        {"padding", COLLECTIONS_UI_INTERNAL_PADDING},
                        {"cells_gap", COLLECTIONS_UI_CELL_GAP},
                        {"renderers", array_of({background_renderer(section())})},
                        {"cells", array_of({header, inner})}});
}

}  // namespace

// The registries are asked in a fixed order, so an id present in more than one resolves as
// trinket, then relic, then dude type.
Value collectible_get_group_id(const Value& id) {
  if (!id.is_string()) return undefined;
  const std::string key = id.str();
  if (struct_exists(TRINKETS, key)) return "trinkets";
  // A relic without groups answers undefined here and is not looked up among the dude types.
  if (struct_exists(RELICS, key)) return first_group(relic_get(id));
  if (struct_exists(DUDE_TYPES, key)) return id;
  return undefined;
}

Value collections_ui_group_relics(const Value& group_id) {
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return undefined;
  const std::string id = engine::string(group_id);
  const Value block = cell_block(id + "_relics_container");
  const Value relic_ids = group["relic_ids"];
  const bool dude_type_group = group["type"] == Value(RELIC_GROUP_DUDE_TYPE);
  const double per_row = real(COLLECTIONS_UI_RELICS_PER_ROW);
  Value row;
  double in_row = 0;
  double placed = 0;
  for (size_t i = 0; relic_ids.is_array() && i < array_length(relic_ids); ++i) {
    const Value relic_id = relic_ids.at(static_cast<int64_t>(i));
    // Skipped before a row is opened, so a hidden relic neither takes a place nor leaves an empty
    // row behind.
    if (flag(relic_get(relic_id), "hidden")) continue;
    if (row.is_undefined() || in_row >= per_row) {
      // The row is named after the index of the relic that opens it, not after a row count. With 4
      // per row, no hidden relics and no dude cell, the ids end in 0, 4 and 8, which keeps them
      // distinct.
      row = cell_row(id + "_relics_row_" + whole(static_cast<double>(i)));
      // The row joins the block while still empty and is filled afterwards, which relies on both
      // names referring to the same struct.
      array_push(block["cells"], row);
      in_row = 0;
    }
    placed += 1;
    if (i == 0 && dude_type_group) {
      array_push(row["cells"], collections_ui_dude_frame(group_id));
      // The dude cell uses up a place: with 4 per row, three relics fit beside it.
      in_row += 1;
    }
    array_push(row["cells"], collections_ui_relic_frame(relic_id, COLLECTIONS_UI_RELIC_ICON_SIZE));
    in_row += 1;
  }
  // When every relic is hidden, or the group lists none, the empty block is dropped and the caller
  // gets undefined.
  return placed > 0 ? block : Value();
}

void collections_ui_spawn_section(const Value& relic_id) {
  const Value group_id = first_group(relic_get(relic_id));
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return;
  // Populate calls this for each relic it lists, so most calls for a large group end here: three
  // relics of one group build the section once.
  if (tl_exists(Value("collection_group_" + engine::string(group_id)))) return;
  const Value header =
      header_with_filigree_backing(relic_group_get_name(group_id), 1, ornament(), kCream,
                                   ornament(), section(), undefined, section_header_icon(group_id));
  // The group's own relics always come first, ahead of the separator and the child blocks.
  const Value cells = array_of({collections_ui_group_relics(group_id)});
  bool separated = false;
  const Value children = group["children"];
  for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
    const Value child_id = children.at(static_cast<int64_t>(i));
    const Value child = relic_group_get(child_id);
    // Children that are unknown or of another type are passed over and do not bring in the
    // separator.
    if (!child.is_struct_value() || child["type"] != Value(RELIC_GROUP_DUDE_TYPE)) continue;
    // The separator goes in before the first accepted child only. Two such children give four
    // cells: own block, separator, first child, second child.
    if (!separated) {
      array_push(cells, struct_create({{"padding", array_of({0, 10})},
                                       {"template", horizontal_filigree_frame(1, ornament())}}));
      separated = true;
    }
    array_push(cells, collections_ui_group_relics(child_id));
  }
  tl_add_cell(COLLECTIONS_UI_LEFT_PANE_ID, section_frame(group_id, header, cells));
}

void collections_ui_spawn_trinkets() {
  const Value key = "trinkets";
  // Makes a second call harmless to the pane: the section that stands is kept and nothing is
  // appended.
  if (tl_exists(Value("collection_group_trinkets"))) return;
  const Value grid = cell_block("trinkets_trinkets_container");
  const double per_row = real(COLLECTIONS_UI_RELICS_PER_ROW);
  const bool developer = static_cast<bool>(DEVELOPER_MODE);
  Value row;
  double in_row = 0;
  double listed = 0;
  for (size_t i = 0; TRINKET_IDS.is_array() && i < array_length(TRINKET_IDS); ++i) {
    const Value trinket_id = TRINKET_IDS.at(static_cast<int64_t>(i));
    const Value info = trinket_get_info(trinket_id);
    if (flag(info, "hidden")) continue;
    // Developer trinkets are listed only while DEVELOPER_MODE is on; hidden ones are left out in
    // either mode.
    if (flag(info, "developer") && !developer) continue;
    if (row.is_undefined() || in_row >= per_row) {
      // Named after the index in TRINKET_IDS, as the relic rows are, so skipped trinkets leave
      // gaps in the numbers but cause no repeats.
      row = cell_row("trinkets_trinkets_row_" + whole(static_cast<double>(i)));
      array_push(grid["cells"], row);
      in_row = 0;
    }
    listed += 1;
    array_push(row["cells"],
               collections_ui_trinket_frame(trinket_id, COLLECTIONS_UI_RELIC_ICON_SIZE));
    in_row += 1;
  }
  // Nothing has been added to the pane up to here, so returning discards the grid without a trace.
  if (listed == 0) return;
  const Value header = header_with_filigree_backing(loctext("trinkets_header"), 1, ornament(),
                                                    kCream, ornament(), section());
  tl_add_cell(COLLECTIONS_UI_LEFT_PANE_ID, section_frame(key, header, array_of({grid})));
}

void collections_ui_populate() {
  // Cells are appended in call order, so this line puts the trinkets above the relic sections.
  collections_ui_spawn_trinkets();
  const bool developer = static_cast<bool>(DEVELOPER_MODE);
  for (size_t i = 0; RELIC_IDS.is_array() && i < array_length(RELIC_IDS); ++i) {
    const Value relic_id = RELIC_IDS.at(static_cast<int64_t>(i));
    const Value relic = relic_get(relic_id);
    if (!relic.is_struct_value() || flag(relic, "hidden")) continue;
    if (flag(relic, "developer") && !developer) continue;
    // A relic without a known group passes the type test below, and collections_ui_spawn_section
    // then returns without adding anything.
    const Value group = relic_group_get(first_group(relic));
    // Relics of a dude type group are left to their parent: collections_ui_spawn_section draws
    // such groups as child blocks, and a section here would show them a second time.
    if (group.is_struct_value() && group["type"] == Value(RELIC_GROUP_DUDE_TYPE)) continue;
    collections_ui_spawn_section(relic_id);
  }
}

Value collections_ui_discoveries_frame() {
  // The bar's tier is the literal 1, not TIER, so it stays at tier 1 when the player switches
  // tiers, unlike the star bars.
  const Value bar = collections_ui_progress_bar(
      "discovered_bar", "discovered", 1, collectible_state_get_title("discovered"),
      collectibles_get_num_discovered(), collectibles_get_num_ids(), kCream);
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"padding", 30},
                        {"cells_gap", 20},
                        {"renderers", array_of({background_renderer(section())})},
                        {"cells", array_of({bar})}});
}

}  // namespace skirmada

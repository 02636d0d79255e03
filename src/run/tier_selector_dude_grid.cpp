/*
 * Lays out the dude types of a tier as a column: a header row, then a row for each entry of
 * DUDE_TAG_IDS. The mode is turned into a roster once, the rows test their types against it, and
 * tier_frame_dude_icon turns that answer into a locked or open cell. The grid is not updated
 * afterwards, so another tier or mode needs a new one.
 */
#include "src/run/tier_selector_dude_grid.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/run/daily_challenge.h"
#include "src/run/rematch_mode.h"
#include "src/run/tier_colors.h"
#include "src/run/tier_selector.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

// The family and the tier travel in the cell's properties because the click handler captures
// nothing and sees only the cell it is called on.
Value family_cell(const Value& family, const Value& tier, const Value& size, double color) {
  return struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"properties", struct_create({{"family", family}, {"tier", tier}})},
       {"renderers", array_of({background_renderer(color, color),
                               struct_create({{"sprite", dude_family_get_icon(family)}})})},
       {"interactive", true},
       {"on_click", function_value([](const Value& self, Args) {
          sonavel_play("sfx_ui_click");
          const Value p = self["properties"];
          popup_tooltip_spawn(
              dude_family_hover_tooltip(p["family"], ZOOMED_TOOLTIP_SCALE, p["tier"]));
          return Value();
        })}});
}

}  // namespace

Value tier_selector_dude_grid(const Value& tier, const Value& game_mode, const Value& icon_size) {
  const double color = cell();
  const Value rows = array_create(0);
  // The header row spans eight icons and seven gaps, 8 * 150 + 7 * 10 = 1270. It is reckoned from
  // the constant, so a different icon_size changes the family rows but not the header.
  const Value width = Value(8) * TIER_SELECTOR_ICON_SIZE + Value(7) * TIER_SELECTOR_CELLS_GAP;
  array_push(rows, struct_create({{"size", array_of({width, TIER_SELECTOR_ICON_SIZE})},
                                  {"cells_alignment", array_of({1, 1})},
                                  {"cells", array_of({header_with_filigree_backing(
                                                loctext("tier_available_zuvov_header"), 1, kGold,
                                                kCream, deep(), color, 1)})}}));
  // The roster a mode allows, held for the whole walk.
  const Value roster = game_mode == Value("rematch")           ? REMATCH_DUDE_TYPES
                       : game_mode == Value("daily_challenge") ? daily_challenge_get_roster()
                                                               : Value();
  for (int64_t f = 0; f < static_cast<int64_t>(array_length(DUDE_TAG_IDS)); ++f) {
    const Value family = DUDE_TAG_IDS.at(f);
    // The family's own cell goes in first, so a family without shown types still gets a row with
    // one cell.
    const Value cells = array_of({family_cell(family, tier, icon_size, color)});
    const Value types = dude_tag_get_dude_types(family);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
      const Value type = types.at(i);
      if (dude_type_is_temporary(type)) continue;
      // An undefined roster means no restriction. A type outside a given roster is still pushed,
      // as a locked cell, so the rows keep the same length and order whatever the mode.
      const bool available = roster.is_undefined() || array_contains(roster, type);
      array_push(cells, tier_frame_dude_icon(type, icon_size, tier, available));
    }
    array_push(rows, struct_create({{"size", array_of({-1, -1})},
                                    {"cells_gap", TIER_SELECTOR_CELLS_GAP},
                                    {"cells", cells}}));
  }
  return struct_create({{"name", "Dude Grid"},
                        {"padding", TIER_SELECTOR_PADDING},
                        {"size", array_of({-1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", TIER_SELECTOR_CELLS_GAP},
                        {"cells_alignment", array_of({1, 1})},
                        {"renderers", array_of({background_renderer(color)})},
                        {"cells", rows}});
}

}  // namespace skirmada

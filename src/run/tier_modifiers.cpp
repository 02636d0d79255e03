/*
 * Builds the definitions that describe a tier in words. tier_modifiers_text_body_cells reads the
 * tier's mutators from TIER_INFO and makes one text cell per line, and tier_modifiers_tooltip puts
 * those cells for the global TIER under a header. Colours are asked for while building, so a
 * definition keeps the interface setting it was made under.
 */
#include "src/run/tier_modifiers.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/struct_fields.h"
#include "src/meta/collectibles.h"
#include "src/run/tier_colors.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

Value scale_or_one(const Value& scale) { return scale.is_undefined() ? Value(1) : scale; }

// The scale s arrives already resolved to a number and multiplies only the text here; the caller
// scales the padding itself.
Value text_cell(const Value& padding, const Value& text, double color, bool markup, double s) {
  const Value renderer = struct_create({{"text", text},
                                        {"font", FONT_HEADER},
                                        {"scale", real(TOOLTIP_TEXT_SCALE) * s},
                                        {"alignment", array_of({0, 1})},
                                        {"multi_line", true},
                                        {"color", color}});
  if (markup) struct_set(renderer, "colorstring", true);
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", padding},
                        {"renderers", array_of({background_renderer(deep()), renderer})}});
}

}  // namespace

Value tier_modifiers_text_body_cells(const Value& tier, const Value& scale) {
  const double s = real(scale_or_one(scale));
  const Value cells = array_create(0);
  // The tier is used directly as an index, so it must be a valid entry of TIER_INFO.
  const Value mutators = TIER_INFO.at(static_cast<int64_t>(real(tier)))["mutators"];
  const Value padding = array_of({20 * s, 10 * s});
  array_push(cells, text_cell(padding,
                              skd_loctext_fill(
                                  "tier_gold_star_desc",
                                  struct_create({{"round_number", gold_star_round(tier)}}), true),
                              kGold, true, s));
  // The gold-star line is already in the list, so a tier without mutators gives exactly two cells.
  if (struct_is_empty(mutators)) {
    array_push(cells, text_cell(padding, loctext("tier_no_modifiers"), kCream, false, s));
    return cells;
  }
  // Walking the registered ids rather than the tier's own members fixes the order of the lines; a
  // member whose id is not registered gets no line.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_MUTATOR_IDS)); ++i) {
    const Value id = TIER_MUTATOR_IDS.at(i);
    if (!struct_exists(mutators, string(id))) continue;
    const Value mutator = tier_mutator_get(id);
    array_push(cells,
               text_cell(padding,
                         skd_loctext_fill(string(mutator["text"]),
                                          struct_create({{"value", mutators[string(id)]}}), true),
                         kCream, true, s));
  }
  return cells;
}

Value tier_modifiers_tooltip(const Value& scale) {
  // The scale is applied to every length by hand: at 1.5 the width is 1800, the padding 30 and the
  // header scale 0.9 * 1.5 = 1.35.
  const double s = real(scale_or_one(scale));
  const Value header = header_with_filigree_backing(
      loctext_fill("tier_number", struct_create({{"tier_number", TIER}})), 1, kGold, kCream, deep(),
      panel(), 0.9 * s, tier_get_icon(TIER));
  // The cells receive s itself and multiply their own padding, 30 by 15 at 1.5, so it must not be
  // applied to them again here.
  const Value text = struct_create({{"size", array_of({1, -1})},
                                    {"padding", 20 * s},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10 * s},
                                    {"renderers", array_of({background_renderer(cell())})},
                                    {"cells", tier_modifiers_text_body_cells(TIER, s)}});
  return struct_create(
      {{"size", array_of({1200 * s, -1})},
       {"padding", 20 * s},
       {"renderers", array_of({background_renderer(panel(), deep(), undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 20 * s},
       {"cells", array_of({header, text})}});
}

}  // namespace skirmada

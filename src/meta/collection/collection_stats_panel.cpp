/*
 * Builds the statistics panel as nested struct definitions: two rows of name and value on a dark
 * body under a header. The numbers are fetched and turned into text while the panel is built, so
 * it shows the state of that moment and has to be built again to show newer records.
 */
#include "src/meta/collection/collection_stats_panel.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/text/numberstring.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collection_palette.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

// The horizontal alignment also picks the width. A name with alignment {0, 1} gets the size {0,
// -1}, while a value with {2, 1} gets {-1, -1}. A new alignment that starts with 0 would therefore
// change the layout too.
Value stat_text(const char* name, const Value& text, const Value& alignment, double colour) {
  return struct_create(
      {{"name", name},
       {"size", alignment.at(0) == Value(0) ? array_of({0, -1}) : array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", 0.6 * real(FONT_HEADER_BASE_SCALE)},
                                              {"text", text},
                                              {"alignment", alignment},
                                              {"color", colour}})})}});
}

}  // namespace

// Does no formatting of its own: both arguments go straight into the text renderers, the name in
// cream and the value in gold. The cell names "Stat Name" and "Stat Value" are the same in every
// row, so they do not identify one.
Value _collectable_item_stat_row(const Value& stat_name, const Value& stat_value) {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({20, 10})},
       {"renderers", array_of({background_renderer(ornament())})},
       {"cells_gap", 10},
       {"cells", array_of({stat_text("Stat Name", stat_name, array_of({0, 1}), kCream),
                           stat_text("Stat Value", stat_value, array_of({2, 1}), kGold)})}});
}

Value collections_ui_collectible_stats_frame(const Value& collectible_id) {
  const Value header = header_with_filigree_backing(loctext("collectibles_item_stats_header"), 1,
                                                    ornament(), kCream, deep(), section());
  // The count passes through numberstring_add_commas first because the row expects finished text.
  const Value best = _collectable_item_stat_row(
      loctext("collectibles_item_stat_best_run"),
      numberstring_add_commas(collectible_get_best_round(collectible_id)));
  const Value played = _collectable_item_stat_row(
      loctext("collectibles_item_stat_rounds_played"),
      numberstring_add_commas(collectible_get_rounds_played(collectible_id)));
  // The order of the cells array is the order of the rows, best run before rounds played.
  const Value body = struct_create({{"size", array_of({1, -1})},
                                    {"padding", 20},
                                    {"renderers", array_of({background_renderer(deep())})},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10},
                                    {"cells", array_of({best, played})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({header, body})}});
}

}  // namespace skirmada

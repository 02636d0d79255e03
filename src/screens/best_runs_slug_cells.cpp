/*
 * Turns the record of a best run into plain frame definitions for its slug. Roster types are
 * paired with their counts, and items are sorted by kind into icons and packed into rows of fixed
 * width. Fields that may be absent are mostly read through one lookup that yields undefined, so an
 * incomplete record gives fewer cells. The text and stat helpers only build structs that the cell
 * builders nest, and the results go back to the caller as arrays.
 */
#include "src/screens/best_runs_slug_cells.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/run/run_stats.h"
#include "src/screens/best_runs_colors.h"
#include "src/screens/relic_offers.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;
using namespace best_runs_colors;

namespace {

constexpr double kItemEdge = 134;
constexpr int kItemsPerRow = 12;
// Twelve icons with eleven gaps between them: 12 * 134 + 11 * 10 = 1718. The 10 has to match the
// `cells_gap` of the item rows, or a full row no longer fits its width.
constexpr double kItemRowWidth = kItemsPerRow * kItemEdge + (kItemsPerRow - 1) * 10;

// Gives undefined both for a record that is no struct and for a name it lacks, so callers test the
// type of the result and need no check of their own on the record.
Value field(const Value& run, const char* name) {
  return run.is_struct_value() && struct_exists(run, name) ? struct_get(run, name) : Value();
}

Value text_renderer(const Value& text, double scale, double color, double h_align) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", scale},
                        {"color", color},
                        {"alignment", array_of({h_align, 1})}});
}

Value _best_run_runstat_frame(const Value& stat_id, const Value& value) {
  const double scale = real(FONT_HEADER_BASE_SCALE) * 0.6;
  const Value name = struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", text_renderer(Value(run_stat_get_name(stat_id)), scale, kCream, 0)}});
  const Value shown =
      struct_create({{"size", array_of({-1, -1})},
                     {"renderers", text_renderer(Value(engine::string(value)), scale, kGold, 2)}});
  return struct_create({{"size", array_of({0, -1})},
                        {"padding", array_of({40, 20})},
                        {"renderers", array_of({background_renderer(strip())})},
                        {"cells", array_of({name, shown})}});
}

// The icon frame of one acquired item, or undefined when it shows as nothing.
Value item_frame(const Value& run, const Value& item) {
  // A string is looked up among the relics first, so an id present in both registries shows as a
  // relic. A string in neither gives undefined, which the caller takes as "no cell".
  if (item.is_string()) {
    const std::string id = item.str();
    if (RELICS.is_struct_value() && struct_exists(RELICS, id)) {
      return relic_icon_frame(item, kItemEdge);
    }
    if (TRINKETS.is_struct_value() && struct_exists(TRINKETS, id)) {
      // The wearer is read from the run's own map of equipped trinkets, keyed by trinket id. It
      // stays undefined when the run has no such map or the trinket is not in it.
      const Value equipped = field(run, "trinkets_equipped");
      const Value wearer = equipped.is_struct_value() && struct_exists(equipped, id)
                               ? struct_get(equipped, id)
                               : Value();
      return trinket_gameplay_frame(item, kItemEdge, wearer);
    }
    return undefined;
  }
  // A struct is taken as food without a registry check. The whole record goes along as well as the
  // id, which may be undefined.
  if (item.is_struct_value()) {
    return food_gameplay_frame(struct_exists(item, "id") ? struct_get(item, "id") : Value(),
                               kItemEdge, item);
  }
  return undefined;
}

}  // namespace

Value best_runs_slug_roster_cells(const Value& run) {
  const Value out = array_create(0);
  const Value roster = field(run, "dude_type_roster");
  const Value counts = field(run, "dude_counts");
  if (!roster.is_array()) return out;
  for (size_t i = 0; i < array_length(roster); ++i) {
    const Value type = roster.at(static_cast<int64_t>(i));
    // The counts are keyed by the string form of the type, so the type is converted before the
    // lookup.
    const std::string key = engine::string(type);
    const Value count =
        counts.is_struct_value() && struct_exists(counts, key) ? struct_get(counts, key) : Value();
    // A type without a count, with a count that is no number, or with 0 or less gets no cell. The
    // numeric test comes first so that an undefined count is never compared.
    if (!count.is_numeric() || !(count > Value(0))) continue;
    const Value icon = struct_create(
        {{"size", 90}, {"renderers", struct_create({{"sprite", dude_type_get_icon(type)}})}});
    const Value number =
        struct_create({{"size", array_of({-1, -1})},
                       {"renderers", text_renderer(Value(engine::string(count)),
                                                   real(FONT_HEADER_BASE_SCALE) * 0.9, kGold, 1)}});
    array_push(out, struct_create({{"size", array_of({-1, -1})},
                                   {"cells_gap", 10},
                                   {"padding", array_of({20, 10})},
                                   {"renderers", array_of({background_renderer(panel())})},
                                   {"cells", array_of({icon, number})}}));
  }
  return out;
}

Value best_runs_slug_item_cells(const Value& run) {
  const Value out = array_create(0);
  // The presence of `money_earned` alone decides whether the money row appears; it does not depend
  // on the items, so a run without an item list can still return this one row.
  if (run.is_struct_value() && struct_exists(run, "money_earned")) {
    const Value earned = _best_run_runstat_frame(
        "total_earnings", Value(cash_to_text(struct_get(run, "money_earned"))));
    const Value spent =
        _best_run_runstat_frame("money_spent", Value(cash_to_text(field(run, "money_spent"))));
    array_push(out, struct_create({{"size", array_of({1, -1})},
                                   {"cells_gap", 10},
                                   {"padding", array_of({30, array_of({0, 10})})},
                                   {"cells_alignment", array_of({1, 1})},
                                   {"cells", array_of({earned, spent})}}));
  }
  const Value items = field(run, "items");
  if (!items.is_array()) return out;
  int count = 0;
  Value row;
  for (size_t i = 0; i < array_length(items); ++i) {
    const Value frame = item_frame(run, items.at(static_cast<int64_t>(i)));
    if (frame.is_undefined()) continue;
    // A row is opened only when a frame is ready for it, so skipped items never leave an empty row
    // behind. Its number comes from the index in the item list, not from the rows made: if the
    // first 12 items are all skipped, the first row is "Item Row 1".
    if (count == 0) {
      row = struct_create({{"name", "Item Row " + std::to_string(i / kItemsPerRow)},
                           {"size", array_of({kItemRowWidth, -1})},
                           {"cells_gap", 10},
                           {"cells_alignment", array_of({0, 1})},
                           {"cells", array_create(0)}});
      array_push(out, row);
    }
    // The row is already in the result and is filled in place through its `cells` array. The
    // twelfth frame sets the count back to 0, so a thirteenth opens a new row.
    array_push(struct_get(row, "cells"), frame);
    if (++count == kItemsPerRow) count = 0;
  }
  return out;
}

Value best_runs_slug_empty() {
  return struct_create({{"size", array_of({1, 210})},
                        {"cells_type", "row"},
                        {"cells_alignment", array_of({1, 0})},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(strip())})}});
}

}  // namespace skirmada

#pragma once
// What a best run's slug holds, as frame definitions: the roster cells (a dude type's icon and
// its count), the item cells shown when the slug opens (the money row, then the items twelve to
// a row) and the placeholder of a place no run takes. Each call builds new definitions from the
// record alone; nothing is registered.

#include "engine/core/value.h"

namespace skirmada {

// One cell per roster type with a count above 0, in roster order: the type's icon (90) and the
// count in gold.
engine::Value best_runs_slug_roster_cells(const engine::Value& run);
// The money row (only when the record has a `money_earned` field), then the rows "Item Row " +
// floor(i / 12) of the shown items, 1718 wide, twelve icons of 134 to a row: a relic id shows
// as a relic, another trinket id as a trinket with its wearer, an eaten-food record as food;
// anything else is skipped and takes no place.
engine::Value best_runs_slug_item_cells(const engine::Value& run);
// A place of the board without a run: the full width, 210 high, on the strip colour.
engine::Value best_runs_slug_empty();

}  // namespace skirmada

#pragma once
// Lining up the instances of a list along a row or a column, a fixed gap between neighbours.
//
// Each instance's extent is its own variables width and height, and its x, y stand for the
// centre of that extent. Alignments are the engine's text alignments: horizontal 0 left,
// 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom. Along the line, 0 runs forward from the
// given coordinate, 2 runs backward from it (the first entry ends up at the far end) and 1
// centres the whole run on it; across the line the alignment says which part of each instance
// meets the given coordinate. Entries are visited with `with`, so an object entry places each of
// its active instances in its own slot, and an entry naming no active instance is skipped.

#include "engine/core/value.h"

namespace skirmada {

// Returns the x one spacing past the far end of the row (where a further instance's near edge
// would go). Defaults: horizontal alignment 0, vertical 1.
double organize_instances_into_row(const engine::Value& list, const engine::Value& x,
                                   const engine::Value& y, const engine::Value& spacing,
                                   const engine::Value& halign = engine::undefined,
                                   const engine::Value& valign = engine::undefined);
// The same down a column, returning a y. Defaults: horizontal alignment 1, vertical 0.
double organize_instances_into_column(const engine::Value& list, const engine::Value& x,
                                      const engine::Value& y, const engine::Value& spacing,
                                      const engine::Value& halign = engine::undefined,
                                      const engine::Value& valign = engine::undefined);

}  // namespace skirmada

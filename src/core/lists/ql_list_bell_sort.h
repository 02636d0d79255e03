#pragma once
// Arranging a list like a bell curve.

#include "engine/core/value.h"

namespace skirmada {

// Reorders the list in place so that its values rise from both ends towards the middle: the
// entries of odd ascending rank in ascending order, then those of even rank in descending order
// (3, 1, 5, 2, 4 becomes 2, 4, 5, 3, 1). The list keeps its handle and its entries.
void ql_list_bell_sort(const engine::Value& list);

}  // namespace skirmada

#pragma once
#include "engine/core/value.h"

namespace skirmada {

// The element after the first occurrence of current; past the end it wraps to the first
// element (or stays on the last when wrap is false). A value not in the array leads to the
// first element. An empty array or a non-array gives current back.
engine::Value array_get_next(const engine::Value& array, const engine::Value& current,
                             const engine::Value& wrap = engine::undefined);

}  // namespace skirmada

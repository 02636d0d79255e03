#pragma once
#include "engine/core/value.h"

namespace skirmada {

// The element before the first occurrence of current; before the start it wraps to the last
// element (or stays on the first when wrap is false). A value not in the array leads to the
// last element when wrapping, else the first. An empty array or a non-array gives current back.
engine::Value array_get_previous(const engine::Value& array, const engine::Value& current,
                                 const engine::Value& wrap = engine::undefined);

}  // namespace skirmada

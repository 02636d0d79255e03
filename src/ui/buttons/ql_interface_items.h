#pragma once
// Picking the interface item under a GUI point.

#include "engine/core/value.h"

namespace skirmada {

// The id of the active item whose hit region holds the point and whose depth is the lowest (the
// first in instance order among equals), or noone.
engine::Value get_interface_item_at_pos(double x, double y);

}  // namespace skirmada

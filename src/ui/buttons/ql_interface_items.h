#pragma once
// The GUI hit regions: picking the interface item under a point, clipping an item's region to
// detection bounds, giving it a dynamic shape of points, drawing that shape, and switching every
// item off around a modal window and back on after it.

#include <vector>

#include "engine/core/value.h"

namespace skirmada {

// The id of the active item whose hit region holds the point and whose depth is the lowest (the
// first in instance order among equals), or noone.
engine::Value get_interface_item_at_pos(double x, double y);

// A new detection-bounds record {left, top, right, bottom} for the item (a missing side stays
// undefined); nothing for an id that names no item.
void interface_item_set_detection_bounds(const engine::Value& item,
                                         const engine::Value& left = engine::undefined,
                                         const engine::Value& top = engine::undefined,
                                         const engine::Value& right = engine::undefined,
                                         const engine::Value& bottom = engine::undefined);
// No detection bounds (-1) any more.
void interface_item_clear_detection_bounds(const engine::Value& item);

// The item's hit region becomes the shape of the points x0, y0, x1, y1, ... relative to its
// position: dynamic_shape true, radius 0, width and height the spread of the x and the y
// offsets. The coordinates replace the item's earlier ones.
void interface_item_set_dynamic_shape(const engine::Value& item, const std::vector<double>& coords);
// The same from an engine list of absolute coordinates, less the offsets (0 when not given).
void interface_item_set_dynamic_shape_from_list(const engine::Value& item,
                                                const engine::Value& list,
                                                const engine::Value& x_offset = engine::undefined,
                                                const engine::Value& y_offset = engine::undefined);
// The closed outline of the item's dynamic shape, 3 pixels wide in the colour; nothing without a
// dynamic shape or with fewer than two points.
void interface_item_draw_dynamic_shape(const engine::Value& item, double colour);

// Switches off every active item but the calling instance; a new engine list of the ids switched
// off, which the caller owns.
engine::Value interface_items_set_inactive();
// Switches on every item of the list that still exists; the list is left as it is.
void interface_items_set_active(const engine::Value& list);

}  // namespace skirmada

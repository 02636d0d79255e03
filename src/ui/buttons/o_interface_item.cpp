/*
 * Tests points against an item's clip rectangle and its triangles, and the item's own rectangle
 * against the GUI area. Points arrive in absolute GUI coordinates while the shape is stored
 * relative to x and y, so it moves with the item. The picking loop asks the clip test first and
 * the triangle test only for items with dynamic_shape.
 */
#include "src/ui/buttons/o_interface_item.h"

#include "engine/core/math.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/resolution.h"

namespace skirmada {

using namespace engine;

bool o_interface_item::_in_detection_bounds(double px, double py) const {
  if (!detection_bounds.is_struct_value()) return true;
  return point_in_rectangle(px, py, detection_bounds["left"].number(),
                            detection_bounds["top"].number(), detection_bounds["right"].number(),
                            detection_bounds["bottom"].number());
}

bool o_interface_item::point_in_dynamic_interface_object(double px, double py) const {
  // Three points, six numbers, are the least that can be hit. The second triangle needs eight,
  // since a seventh number alone is not a point.
  if (!static_cast<bool>(dynamic_shape) || array_length_safe(dynamic_coords) < 6) return false;
  const auto c = [this](int i) { return dynamic_coords.at(i).number(); };
  // Both triangles share the diagonal p0 to p2: for 0,0,10,0,10,10,0,10 at (100, 50) it runs from
  // (100, 50) to (110, 60).
  const double x0 = x + c(0), y0 = y + c(1), x2 = x + c(4), y2 = y + c(5);
  if (point_in_triangle(px, py, x0, y0, x + c(2), y + c(3), x2, y2)) return true;
  return array_length_safe(dynamic_coords) > 7 &&
         point_in_triangle(px, py, x0, y0, x2, y2, x + c(6), y + c(7));
}

bool o_interface_item::_is_in_gui() const {
  // An item 100 wide is in at x = -49 and out at x = -50, where it merely touches the edge.
  const Value half_w = width.number() / 2, half_h = height.number() / 2;
  return Value(x) > -half_w && Value(y) > -half_h && Value(x) < Value(GUIWIDTH) + half_w &&
         Value(y) < Value(GUIHEIGHT) + half_h;
}

Value o_interface_item_register() {
  return object_register<o_interface_item>(
      "o_interface_item",
      {.vars = {ENGINE_VAR(o_interface_item, width), ENGINE_VAR(o_interface_item, height),
                ENGINE_VAR(o_interface_item, radius), ENGINE_VAR(o_interface_item, active),
                ENGINE_VAR(o_interface_item, highlighted),
                ENGINE_VAR(o_interface_item, can_highlight),
                ENGINE_VAR(o_interface_item, dynamic_shape),
                ENGINE_VAR(o_interface_item, dynamic_coords),
                ENGINE_VAR(o_interface_item, detection_bounds)}});
}

Value o_interface_item_object() { return object_of<o_interface_item>(); }

}  // namespace skirmada

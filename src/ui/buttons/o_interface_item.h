#pragma once
// o_interface_item: the parent object of every GUI hit region (buttons descend from it). An
// item is hit within a rectangle of width by height centred on its position, or within radius
// of it, or, with dynamic_shape, within the triangles of dynamic_coords; detection bounds, when
// set, clip the region. Hit tests and the modal switching are in ql_interface_items.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_interface_item : public engine::Instance {
 public:
  engine::Value width = 5.0;
  engine::Value height = 5.0;
  engine::Value radius = 0.0;
  engine::Value active = true;
  engine::Value highlighted = false;
  engine::Value can_highlight = false;
  engine::Value dynamic_shape = false;
  engine::Value dynamic_coords = 0.0;     // x0, y0, x1, y1, ... relative to (x, y); 0: none
  engine::Value detection_bounds = -1.0;  // a struct of left, top, right, bottom; -1: none

  // True without detection bounds, else whether the point lies in them (edges included).
  bool _in_detection_bounds(double px, double py) const;
  // With dynamic_shape: whether the point lies in the triangle p0, p1, p2, or (with more than
  // six coordinates) p0, p2, p3.
  bool point_in_dynamic_interface_object(double px, double py) const;
  // Whether the item's rectangle reaches into the GUI area (all four edges strict).
  bool _is_in_gui() const;
};

engine::Value o_interface_item_register();
engine::Value o_interface_item_object();

}  // namespace skirmada

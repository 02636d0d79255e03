#pragma once
// Axis-aligned bounding boxes that grow point by point. Each added point may carry a size, so
// what is added is a small rectangle centred on it; the box encloses everything added since it
// was made or last reset. All eight fields are numbers, or all undefined while the box is empty.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Bounds : public engine::Struct {
 public:
  engine::Value left;     // smallest x added
  engine::Value xcenter;  // middle of left and right
  engine::Value right;    // largest x added
  engine::Value top;      // smallest y added (the upper edge: y grows downwards)
  engine::Value ycenter;  // middle of top and bottom
  engine::Value bottom;   // largest y added
  engine::Value width;    // |right - left|
  engine::Value height;   // |bottom - top|

  // An empty box without its reset method field; bounds_create makes the complete record.
  Bounds() : Struct(type_info()) {}
  static const engine::StructType& type_info();

  // Empties the box: all eight fields undefined, in field order.
  void reset();
};

// A new empty box; it carries a method `reset`, bound to it, that empties it.
engine::Value bounds_create();
// A new box holding exactly the rectangle of width x height centred on (x, y).
engine::Value bounds_get(const engine::Value& x, const engine::Value& y,
                         const engine::Value& width = engine::undefined,
                         const engine::Value& height = engine::undefined);
// Grows the box by the rectangle of width x height (each 0 when missing or undefined) centred on
// (x, y). Runs with the box as its scope: nothing at all happens for undefined.
void bounds_add_point(const engine::Value& bounds, const engine::Value& x, const engine::Value& y,
                      const engine::Value& width = engine::undefined,
                      const engine::Value& height = engine::undefined);
// Whether (x, y) lies in the box, its edges included; false for an empty box. A value that is no
// struct raises the engine's error.
bool point_in_bounds(const engine::Value& x, const engine::Value& y, const engine::Value& bounds);
// Draws the box widened by offset on every side, in one colour, with the given alpha; the draw
// alpha is 1 afterwards. Nothing happens for undefined.
void bounds_draw(const engine::Value& bounds, const engine::Value& colour,
                 const engine::Value& alpha, const engine::Value& outline,
                 const engine::Value& offset);
// The same with rounded corners of the given radius.
void bounds_draw_rounded(const engine::Value& bounds, const engine::Value& colour,
                         const engine::Value& alpha, const engine::Value& outline,
                         const engine::Value& offset, const engine::Value& radius);

}  // namespace skirmada

#pragma once
// A frame box: an axis-aligned rectangle of GUI space that belongs to a frame. Every frame owns
// two, its canvas (inside the padding) and its edge (its full extent).
//
// The layout writes a box's per-axis length (pixels), largest length (max_pixels) and interval
// (bounds); _update_read_variables then copies them into the plain read fields (left, width,
// xcenter, ...). The read fields are correct only after that, for the axis updated; the centres
// follow the start and the length, not the end.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneBox : public engine::Struct {
 public:
  engine::Value frame;       // the owning frame
  engine::Value bounds;      // per axis [start, end] in GUI pixels
  engine::Value pixels;      // per axis the length
  engine::Value max_pixels;  // per axis the largest length (infinity: none)
  engine::Value width = 0.0;
  engine::Value left = 0.0;
  engine::Value right = 0.0;
  engine::Value xcenter = 0.0;
  engine::Value height = 0.0;
  engine::Value top = 0.0;
  engine::Value bottom = 0.0;
  engine::Value ycenter = 0.0;

  explicit TrellaneBox(const engine::Value& frame = engine::undefined);
  static const engine::StructType& type_info();

  // Copies pixels and bounds of the axis into the read fields: width, left, right, xcenter for
  // axis 0, height, top, bottom, ycenter for any other axis.
  void _update_read_variables(double axis);
  // The GUI position at the proportion along the axis: start + (end - start) x amount.
  double _get_relative_position(double axis, double amount) const;
  // The proportion of a position along the axis: (position - start) / length; 0 for a box of
  // length 0.
  double _get_position_percent(double axis, double position) const;
};

}  // namespace skirmada

#pragma once
// A frame box: an axis-aligned rectangle of GUI space that belongs to a frame. Every frame owns
// two, its canvas (inside the padding) and its edge (its full extent).
//
// The layout writes a box's per-axis length (pixels), largest length (max_pixels) and interval
// (bounds); _update_read_variables then copies them into the plain read fields (left, width,
// xcenter, ...). The read fields are correct only after that, for the axis updated; the centres
// follow the start and the length, not the end. The three per-axis fields are numbers the
// record keeps itself and shows by name as pairs ([width, height], [[left, right], [top,
// bottom]]), made when first read that way (tl_detail::ShownPair).

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada {

class TrellaneBox : public engine::Struct {
 public:
  tl_detail::BackLink frame;          // the owning frame
  tl_detail::ShownIntervals bounds;   // per axis [start, end] in GUI pixels
  tl_detail::ShownPair pixels{0, 0};  // per axis the length
  tl_detail::ShownPair max_pixels{engine::infinity, engine::infinity};  // per axis the largest
                                                                        // length (infinity: none)
  engine::Value width = 0.0;
  engine::Value left = 0.0;
  engine::Value right = 0.0;
  engine::Value xcenter = 0.0;
  engine::Value height = 0.0;
  engine::Value top = 0.0;
  engine::Value bottom = 0.0;
  engine::Value ycenter = 0.0;
  // Set while the collector walks the fields and from the disposal on: no pair is made then.
  bool shown_raw = false;

  explicit TrellaneBox(const engine::Value& frame = engine::undefined);
  // Inline: the layout tells boxes apart (struct_cast) many times a frame.
  static const engine::StructType& type_info() {
    static const engine::StructType& t = make_type_info();
    return t;
  }

  void gc_traverse(engine::GcVisitor& visit) noexcept override;
  void set_fields_raw(bool on) noexcept override { shown_raw = on; }

  // Copies pixels and bounds of the axis into the read fields: width, left, right, xcenter for
  // axis 0, height, top, bottom, ycenter for any other axis.
  void _update_read_variables(double axis);
  // The GUI position at the proportion along the axis: start + (end - start) x amount.
  double _get_relative_position(double axis, double amount) const;
  // The proportion of a position along the axis: (position - start) / length; 0 for a box of
  // length 0.
  double _get_position_percent(double axis, double position) const;

 protected:
  void dispose() noexcept override;

 private:
  static const engine::StructType& make_type_info();
};

}  // namespace skirmada

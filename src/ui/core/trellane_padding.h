#pragma once
// A frame's padding: the space kept free between its outer edge and its canvas, per side.
//
// The value is normalised once, at construction, into [[left, right], [top, bottom]] (see
// fourpoints for the accepted forms), or kept as a method that is called and normalised afresh
// each time pixels are asked for. A side strictly between 0 and 1 is a fraction of the frame's
// outer length on that axis; any other side is pixels. No padding and one number for every side
// (the usual forms) are kept as numbers, shown by name as that pair of pairs once read so
// (tl_detail::ShownIntervals).

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada {

class TrellanePadding : public engine::Struct {
 public:
  tl_detail::ShownIntervals _value;
  // Set while the collector walks the fields and from the disposal on: no pair is made then.
  bool shown_raw = false;

  explicit TrellanePadding(const engine::Value& value = engine::undefined);
  static const engine::StructType& type_info();

  void gc_traverse(engine::GcVisitor& visit) noexcept override;
  void set_fields_raw(bool on) noexcept override { shown_raw = on; }

  // The normalised sides: _value itself, or the normalised result of calling it.
  engine::Value _sides() const;
  // The two sides of the axis as _sides() gives them, without making a pair of kept numbers.
  void sides_into(int axis, double out[2]) const;

  // A new pair [before, after] of padding in pixels on the axis (0 horizontal, 1 vertical) for
  // an outer length in pixels. Fractions are resolved against the length; sides that together
  // exceed the length are scaled down in proportion to fill it exactly. Fails an assertion
  // ("Got", total, "padding pixels but only had", length, "pixels to fit it inside.") when the
  // total still exceeds the length. An axis other than 0 or 1 raises the engine's index error,
  // as reading the pair of pairs there does.
  engine::Value get_pixels(int axis, double length) const;
  // The same two numbers written to out, without making a pair.
  void get_pixels_into(int axis, double length, double out[2]) const;

 protected:
  void dispose() noexcept override;
};

// The empty value of a field meant to hold a padding: undefined.
engine::Value undefined_as_trellane_padding();

}  // namespace skirmada

#include "src/ui/core/trellane_box.h"

#include "engine/core/array.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;

const StructType& TrellaneBox::type_info() {
  static const StructType t(
      "TrellaneBox", nullptr,
      {ENGINE_FIELD(TrellaneBox, frame), ENGINE_FIELD(TrellaneBox, bounds),
       ENGINE_FIELD(TrellaneBox, pixels), ENGINE_FIELD(TrellaneBox, max_pixels),
       ENGINE_FIELD(TrellaneBox, width), ENGINE_FIELD(TrellaneBox, left),
       ENGINE_FIELD(TrellaneBox, right), ENGINE_FIELD(TrellaneBox, xcenter),
       ENGINE_FIELD(TrellaneBox, height), ENGINE_FIELD(TrellaneBox, top),
       ENGINE_FIELD(TrellaneBox, bottom), ENGINE_FIELD(TrellaneBox, ycenter)},
      struct_factory<TrellaneBox>);
  return t;
}

TrellaneBox::TrellaneBox(const Value& owner)
    : Struct(type_info()),
      frame(owner),
      bounds(array_of({array_of({0.0, 0.0}), array_of({0.0, 0.0})})),
      pixels(array_of({0.0, 0.0})),
      max_pixels(array_of({infinity, infinity})) {}

void TrellaneBox::_update_read_variables(double axis) {
  if (tl_detail::order(axis, 0) == 0) {  // the engine's equality of numbers
    const Value b = bounds.at(0);
    width = pair_get(pixels, 0);
    left = pair_get(b, 0);
    right = pair_get(b, 1);
    xcenter = left.number() + width.number() * 0.5;
  } else {
    const int a = static_cast<int>(axis);
    const Value b = bounds.at(a);
    height = pair_get(pixels, a);
    top = pair_get(b, 0);
    bottom = pair_get(b, 1);
    ycenter = top.number() + height.number() * 0.5;
  }
}

double TrellaneBox::_get_relative_position(double axis, double amount) const {
  const Value b = bounds.at(static_cast<int64_t>(axis));
  const double start = pair_get(b, 0);
  return start + (pair_get(b, 1) - start) * amount;
}

double TrellaneBox::_get_position_percent(double axis, double position) const {
  const int a = static_cast<int>(axis);
  const double length = pair_get(pixels, a);
  if (tl_detail::feq(length, 0)) return 0;
  return (position - pair_get(bounds.at(a), 0)) / length;
}

}  // namespace skirmada

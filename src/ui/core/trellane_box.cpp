/*
 * Keeps a box's plain read fields in step with the per-axis numbers the layout writes, and
 * converts between positions and proportions along an axis. The paired fields are published
 * through shown_field, while shown_raw is raised during collection and disposal so that walking
 * the fields makes no pair.
 */
#include "src/ui/core/trellane_box.h"

#include "engine/core/array.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::shown_field;

const StructType& TrellaneBox::make_type_info() {
  static const StructType t(
      "TrellaneBox", nullptr,
      {FieldDef{"frame", &shown_field<TrellaneBox, &TrellaneBox::frame>, false},
       FieldDef{"bounds", &shown_field<TrellaneBox, &TrellaneBox::bounds>, false},
       FieldDef{"pixels", &shown_field<TrellaneBox, &TrellaneBox::pixels>, false},
       FieldDef{"max_pixels", &shown_field<TrellaneBox, &TrellaneBox::max_pixels>, false},
       ENGINE_FIELD(TrellaneBox, width), ENGINE_FIELD(TrellaneBox, left),
       ENGINE_FIELD(TrellaneBox, right), ENGINE_FIELD(TrellaneBox, xcenter),
       ENGINE_FIELD(TrellaneBox, height), ENGINE_FIELD(TrellaneBox, top),
       ENGINE_FIELD(TrellaneBox, bottom), ENGINE_FIELD(TrellaneBox, ycenter)},
      struct_factory<TrellaneBox>);
  return t;
}

TrellaneBox::TrellaneBox(const Value& owner) : Struct(type_info()), frame(owner) {}

void TrellaneBox::gc_traverse(GcVisitor& visit) noexcept {
  shown_raw = true;
  Struct::gc_traverse(visit);
  shown_raw = false;
}

// The flag is not lowered again here, unlike in gc_traverse, since the box is on its way out.
void TrellaneBox::dispose() noexcept {
  shown_raw = true;
  Struct::dispose();
  frame.dropped();
  bounds.dropped();
  pixels.dropped();
  max_pixels.dropped();
}

void TrellaneBox::_update_read_variables(double axis) {
  if (tl_detail::order(axis, 0) == 0) {  // the engine's equality of numbers
    width = pixels.get(0);
    left = bounds.get(0, 0);
    right = bounds.get(0, 1);
    xcenter = left.number() + width.number() * 0.5;
  } else {
    height = pixels.get(1);
    top = bounds.get(1, 0);
    bottom = bounds.get(1, 1);
    ycenter = top.number() + height.number() * 0.5;
  }
}

// The amount is not clamped: bounds of 100 to 300 give 150 for 0.25 and 350 for 1.25.
double TrellaneBox::_get_relative_position(double axis, double amount) const {
  const size_t a = axis == 0 ? 0 : 1;
  const double start = bounds.get(a, 0);
  return start + (bounds.get(a, 1) - start) * amount;
}

double TrellaneBox::_get_position_percent(double axis, double position) const {
  const size_t a = axis == 0 ? 0 : 1;
  const double length = pixels.get(a);
  // Guards the division below, which a collapsed box would otherwise turn into one by zero.
  if (tl_detail::feq(length, 0)) return 0;
  return (position - bounds.get(a, 0)) / length;
}

}  // namespace skirmada

#include "src/ui/core/trellane_padding.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/geometry/fourpoints.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;

namespace {

// fourpoints of a padding. fourpoints passes one number (also one in an array of one) on as it
// stands, also a negative one, while every side of a padding must be 0 or more: the sides are
// held to that however they were given.
Value padding_sides(const Value& value) {
  const Value sides = fourpoints(value);
  if (!sides.is_array()) return sides;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const Value side = sides[i][j];
      assert(is_numeric(side) && side >= Value(0), "Value needs to be real and >= 0. Instead, got",
             side, "from full value:", value);
    }
  }
  return sides;
}

// The sides of an axis other than 0 or 1 are read from the pair of pairs as the engine reads
// any array, which raises its index error there.
void require_axis(const tl_detail::ShownIntervals& value, int axis) {
  if (axis != 0 && axis != 1) (void)value.copy().at(axis);
}

}  // namespace

const StructType& TrellanePadding::type_info() {
  static const StructType t(
      "TrellanePadding", nullptr,
      {FieldDef{"_value", &tl_detail::shown_field<TrellanePadding, &TrellanePadding::_value>,
                false}},
      struct_factory<TrellanePadding>);
  return t;
}

TrellanePadding::TrellanePadding(const Value& value) : Struct(type_info()) {
  // fourpoints gives no padding as zeros and one real as that real on every side.
  if (value.is_undefined()) return;
  if (value.is_real() && value >= Value(0)) {
    const double n = value.raw_real();
    _value.set_interval(0, n, n);
    _value.set_interval(1, n, n);
    return;
  }
  _value.adopt(padding_sides(value));
}

void TrellanePadding::gc_traverse(GcVisitor& visit) noexcept {
  shown_raw = true;
  Struct::gc_traverse(visit);
  shown_raw = false;
}

void TrellanePadding::dispose() noexcept {
  shown_raw = true;
  Struct::dispose();
  _value.dropped();
}

Value TrellanePadding::_sides() const {
  const Value& v = _value.peek();
  if (v.is_method()) return padding_sides(method_call(v, Args()));
  return const_cast<TrellanePadding*>(this)->_value.field(shown_raw);
}

void TrellanePadding::sides_into(int axis, double out[2]) const {
  if (_value.peek().is_method()) {
    const Value sides = _sides().at(axis);
    out[0] = tl_detail::pair_get(sides, 0);
    out[1] = tl_detail::pair_get(sides, 1);
    return;
  }
  require_axis(_value, axis);
  const auto a = static_cast<size_t>(axis);
  out[0] = _value.get(a, 0);
  out[1] = _value.get(a, 1);
}

void TrellanePadding::get_pixels_into(int axis, double length, double out[2]) const {
  // The engine's ordering of numbers, as comparing the values would give.
  const auto gt = [](double a, double b) { return tl_detail::order(a, b) == 1; };
  const auto lt = [](double a, double b) { return tl_detail::order(a, b) == -1; };
  if (_value.peek().is_method()) {
    const Value dim = _sides().at(axis);
    out[0] = dim.at(0).number();
    out[1] = dim.at(1).number();
  } else {
    require_axis(_value, axis);
    const auto a = static_cast<size_t>(axis);
    out[0] = _value.get(a, 0);
    out[1] = _value.get(a, 1);
  }
  for (int i = 0; i < 2; ++i) {
    if (gt(out[i], 0) && lt(out[i], 1)) out[i] *= length;
  }
  double total = out[0] + out[1];
  if (gt(total, length) && gt(total, 0)) {
    const double scale = length / total;
    out[0] *= scale;
    out[1] *= scale;
    total *= scale;
  }
  const int fits = tl_detail::order(total, length);
  assert_in(*this, fits == -1 || fits == 0, "Got", total, "padding pixels but only had", length,
            "pixels to fit it inside.");
}

Value TrellanePadding::get_pixels(int axis, double length) const {
  double pair[2];
  get_pixels_into(axis, length, pair);
  return array_of({pair[0], pair[1]});
}

Value undefined_as_trellane_padding() { return Value(); }

}  // namespace skirmada

#include "src/ui/core/trellane_padding.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/geometry/fourpoints.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;

const StructType& TrellanePadding::type_info() {
  static const StructType t("TrellanePadding", nullptr, {ENGINE_FIELD(TrellanePadding, _value)},
                            struct_factory<TrellanePadding>);
  return t;
}

TrellanePadding::TrellanePadding(const Value& value)
    : Struct(type_info()), _value(fourpoints(value)) {}

Value TrellanePadding::_sides() const {
  if (_value.is_method()) return fourpoints(method_call(_value, Args()));
  return _value;
}

void TrellanePadding::get_pixels_into(int axis, double length, double out[2]) const {
  // The engine's ordering of numbers, as comparing the values would give.
  const auto gt = [](double a, double b) { return tl_detail::order(a, b) == 1; };
  const auto lt = [](double a, double b) { return tl_detail::order(a, b) == -1; };
  const Value sides = _sides();
  const Value dim = sides.at(axis);
  out[0] = dim.at(0).number();
  out[1] = dim.at(1).number();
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
  assert(fits == -1 || fits == 0, "Got", total, "padding pixels but only had", length,
         "pixels to fit it inside.");
}

Value TrellanePadding::get_pixels(int axis, double length) const {
  double pair[2];
  get_pixels_into(axis, length, pair);
  return array_of({pair[0], pair[1]});
}

Value undefined_as_trellane_padding() { return Value(); }

}  // namespace skirmada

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

Value TrellanePadding::get_pixels(int axis, double length) const {
  const Value sides = _sides();
  const Value dim = sides.at(axis);
  double pair[2] = {dim.at(0).number(), dim.at(1).number()};
  for (double& side : pair) {
    if (Value(side) > Value(0) && Value(side) < Value(1)) side *= length;
  }
  double total = pair[0] + pair[1];
  if (Value(total) > Value(length) && Value(total) > Value(0)) {
    const double scale = length / total;
    pair[0] *= scale;
    pair[1] *= scale;
    total *= scale;
  }
  assert(Value(total) <= Value(length), "Got", total, "padding pixels but only had", length,
         "pixels to fit it inside.");
  return array_of({pair[0], pair[1]});
}

Value undefined_as_trellane_padding() { return Value(); }

}  // namespace skirmada

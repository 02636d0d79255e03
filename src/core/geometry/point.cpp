#include "src/core/geometry/point.h"

#include "engine/core/array.h"

using namespace engine;

namespace skirmada {

Value real_to_point(const Value& value) {
  if (is_numeric(value)) return array_of({value, value});
  return value;
}

Point::Point(const Value& px, const Value& py) : Struct(type_info()) {
  x = is_undefined(px) ? Value(0) : px;
  y = is_undefined(py) ? Value(0) : py;
}

const StructType& Point::type_info() {
  static const StructType t("Point", nullptr, {ENGINE_FIELD(Point, x), ENGINE_FIELD(Point, y)},
                            struct_factory<Point>);
  return t;
}

}  // namespace skirmada

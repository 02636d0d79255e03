#include "src/core/geometry/directions.h"

#include "engine/core/array.h"
#include "engine/core/math.h"

using namespace engine;

namespace skirmada {

double direction_scale(double direction, const Value& xscale, const Value& yscale) {
  const double xs = is_undefined(xscale) ? 1.0 : xscale.real();
  const double ys = is_undefined(yscale) ? 1.0 : yscale.real();
  const double u = lengthdir_x(1, direction);
  const double v = lengthdir_y(1, direction);
  return point_direction(0, 0, u * xs, v * ys);
}

Value get_dirdist(double x1, double y1, double x2, double y2) {
  return array_of({point_direction(x1, y1, x2, y2), point_distance(x1, y1, x2, y2)});
}

double get_xscale_for_direction(const Value& direction) {
  return (direction > Value(90) && direction < Value(270)) ? -1 : 1;
}

double hypotenuse_calculate(double a, double b) { return engine::sqrt(sqr(a) + sqr(b)); }

}  // namespace skirmada

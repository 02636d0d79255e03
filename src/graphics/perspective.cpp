#include "src/graphics/perspective.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/value.h"

using namespace engine;

namespace skirmada {

double perspective_squish_distance_in_direction(double distance, double direction, double ratio) {
  const double t = degtorad(direction);
  const double c = std::cos(t), s = std::sin(t);
  return distance * ratio / std::sqrt(ratio * ratio * c * c + s * s);
}

bool perspective_in_range(double x1, double y1, double x2, double y2, double range, double ratio) {
  const double sum =
      power(x2 - x1, 2) / power(range, 2) + power(y2 - y1, 2) / power(range * ratio, 2);
  // The engine's comparison: within the tolerance of 1 is inside, NaN compares with nothing.
  return Value(sum) <= Value(1);
}

}  // namespace skirmada

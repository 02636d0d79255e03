#pragma once
// A bound of the engine's point_distance that needs no square root, for loops that keep only
// the points that pass a test on the distance and throw most of the others away.

#include <algorithm>
#include <cmath>

namespace skirmada {

// Never above point_distance(x1, y1, x2, y2): point_distance takes the two offsets as floats,
// as here, and its root of the sum of their squares is at least the larger one, which is itself
// a float and so survives the rounding to float. With a NaN offset the bound is NaN or the
// other offset, and then the distance is NaN or infinite. So for every r and every finite b,
// when real_lt(floor - r, b) fails, real_lt(point_distance(...) - r, b) fails too: the
// subtraction and real_lt keep the order.
inline double point_distance_floor(double x1, double y1, double x2, double y2) noexcept {
  const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
  return static_cast<double>(std::max(std::fabs(dx), std::fabs(dy)));
}

}  // namespace skirmada

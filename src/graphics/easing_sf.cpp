#include "src/graphics/easing_sf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skirmada {

double ease_out_elastic_sf(double start, double finish, double progress) {
  const double t = std::clamp(progress, 0.0, 1.0);
  const double change = finish - start;
  constexpr double period = 0.3;
  constexpr double shift = period / 4;
  return change * std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * std::numbers::pi / period) +
         change + start;
}

}  // namespace skirmada

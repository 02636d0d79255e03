#include "src/core/geometry/angles.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/value.h"

using namespace engine;

namespace skirmada {

double angle_diff(double a, double b) {
  const double t = std::fmod(a - b, 360.0);
  return std::fmod(t + 540.0, 360.0) - 180.0;
}

double angle_midpoint(double a, double b) { return b + angle_difference(a, b) * 0.5; }

bool angles_overlap(double angle1, double width1, double angle2, double width2) {
  return Value(engine::abs(angle_difference(angle1, angle2))) < Value((width1 + width2) * 0.5);
}

}  // namespace skirmada

/*
 * Converts distances and directions between the ground and the screen by scaling y with the ratio.
 * The point-to-point functions scale both y values and then measure; the functions that take a
 * direction use a unit vector or ellipse_factor.
 */
#include "src/graphics/perspective.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/value.h"

using namespace engine;

namespace skirmada {

namespace {

// The radius along the screen direction of the ellipse with half-axes 1 (x) and ratio (y).
double ellipse_factor(double direction, double ratio) {
  // With a ratio of 0.5 the factor is 1 at 0 degrees, about 0.632 at 45 and 0.5 at 90. Both terms
  // are squared, so the sign of y does not matter.
  const double t = direction * M_PI / 180;
  const double a = 1, b = ratio;
  return divide(a * b, std::sqrt(power(b * std::cos(t), 2) + power(a * std::sin(t), 2)));
}

}  // namespace

bool perspective_in_range(double x1, double y1, double x2, double y2, double range, double ratio) {
  const double rx = range, ry = range * ratio;
  const double dx = x2 - x1, dy = y2 - y1;
  // With range 100 and ratio 0.5, an offset of (60, 40) gives 0.36 + 0.64 = 1, which is just
  // inside.
  const double sum = divide(dx * dx, rx * rx) + divide(dy * dy, ry * ry);
  // The engine's comparison: within the tolerance of 1 is inside, NaN compares with nothing.
  return Value(sum) <= Value(1);
}

double perspective_squish_distance_in_direction(double distance, double direction, double ratio) {
  return distance * ellipse_factor(direction, ratio);
}

double perspective_unsquish_distance_in_direction(double distance, double direction, double ratio) {
  return divide(distance, ellipse_factor(direction, ratio));
}

double perspective_squish_direction(double direction, double ratio) {
  // A ground direction of 45 at ratio 0.5 becomes about 26.57 on screen. lengthdir_y and
  // point_direction share the same y sense, so no sign has to be turned.
  return point_direction(0, 0, lengthdir_x(1, direction), lengthdir_y(1, direction) * ratio);
}

double perspective_unsquish_direction(double direction, double ratio) {
  return point_direction(0, 0, lengthdir_x(1, direction), divide(lengthdir_y(1, direction), ratio));
}

double perspective_squish_xy_direction(double x1, double y1, double x2, double y2, double ratio) {
  return point_direction(x1, y1 * ratio, x2, y2 * ratio);
}

double perspective_unsquish_xy_direction(double x1, double y1, double x2, double y2, double ratio) {
  return point_direction(x1, divide(y1, ratio), x2, divide(y2, ratio));
}

double perspective_squish_xy_distance(double x1, double y1, double x2, double y2, double ratio) {
  return point_distance(x1, y1 * ratio, x2, y2 * ratio);
}

double perspective_unsquish_xy_distance(double x1, double y1, double x2, double y2, double ratio) {
  // Dividing each y first equals dividing their difference: screen points (0, 0) and (30, 20) at
  // ratio 0.5 are 50 apart on the ground.
  return point_distance(x1, divide(y1, ratio), x2, divide(y2, ratio));
}

double perspective_unsquish_vec2_distance(const Value& a, const Value& b, double ratio) {
  return point_distance(real(a["x"]), divide(real(a["y"]), ratio), real(b["x"]),
                        divide(real(b["y"]), ratio));
}

}  // namespace skirmada

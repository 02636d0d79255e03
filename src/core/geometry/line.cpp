#include "src/core/geometry/line.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"

using namespace engine;

namespace skirmada {

Value line_get_slope(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (Value(dx) != Value(0)) return dy / dx;
  return undefined;
}

Value line_get_y_intercept(double x1, double y1, double x2, double y2) {
  const Value m = line_get_slope(x1, y1, x2, y2);
  if (is_undefined(m)) return undefined;
  return y1 - m.real() * x1;
}

Value angle_to_slope(double angle) {
  angle = std::fmod(angle, 360.0);
  if (Value(lengthdir_x(1, angle)) == Value(0)) return undefined;
  return lengthdir_y(1, angle) / lengthdir_x(1, angle);
}

Value get_point_on_line(double x1, double y1, double x2, double y2, double amount) {
  return array_of({lerp(x1, x2, amount), lerp(y1, y2, amount)});
}

bool point_is_on_line(double px, double py, double x1, double y1, double x2, double y2) {
  const Value m = line_get_slope(x1, y1, x2, y2);
  const Value b = line_get_y_intercept(x1, y1, x2, y2);
  if (is_undefined(b)) return Value(px) == Value(x1);
  if (m == Value(0) && Value(py) == Value(y1)) return true;
  return Value(py) == Value(m.real() * px + b.real());
}

bool do_lines_intersect_xy(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4) {
  return line_get_slope(x1, y1, x2, y2) != line_get_slope(x3, y3, x4, y4);
}

Value line_get_intersection_xy(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4) {
  Value x, y;
  if (do_lines_intersect_xy(x1, y1, x2, y2, x3, y3, x4, y4)) {
    const Value m1 = line_get_slope(x1, y1, x2, y2);
    const Value m2 = line_get_slope(x3, y3, x4, y4);
    const Value b1 = line_get_y_intercept(x1, y1, x2, y2);
    const Value b2 = line_get_y_intercept(x3, y3, x4, y4);
    if (!is_undefined(m1) && !is_undefined(m2)) {
      x = (b1 - b2) / (m2 - m1);
      y = m1 * x + b1;
    } else if (!is_undefined(m1)) {
      x = x3;
      y = m1 * x + b1;
    } else {
      x = x1;
      y = m2 * x + b2;
    }
  }
  return array_of({x, y});
}

Value line_get_nearest_point(double px, double py, double x1, double y1, double x2, double y2) {
  const double dir = point_direction(x1, y1, x2, y2) + 90;
  const double qx = px + lengthdir_x(1, dir);
  const double qy = py + lengthdir_y(1, dir);
  return line_get_intersection_xy(px, py, qx, qy, x1, y1, x2, y2);
}

double line_get_distance_to_point(double px, double py, double x1, double y1, double x2,
                                  double y2) {
  const Value n = line_get_nearest_point(px, py, x1, y1, x2, y2);
  if (is_undefined(n[0])) return point_distance(px, py, x1, y1);
  return point_distance(px, py, n[0].real(), n[1].real());
}

}  // namespace skirmada

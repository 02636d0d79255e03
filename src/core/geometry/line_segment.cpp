#include "src/core/geometry/line_segment.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "src/core/geometry/line.h"

using namespace engine;

namespace skirmada {

namespace {

bool same_point(double x1, double y1, double x2, double y2) {
  return Value(x1) == Value(x2) && Value(y1) == Value(y2);
}

}  // namespace

bool point_is_on_line_segment(double px, double py, double x1, double y1, double x2, double y2) {
  if (!point_in_rectangle(px, py, engine::min({x1, x2}), engine::min({y1, y2}),
                          engine::max({x1, x2}), engine::max({y1, y2}))) {
    return false;
  }
  return point_is_on_line(px, py, x1, y1, x2, y2);
}

Value line_segment_get_nearest_point(double px, double py, double x1, double y1, double x2,
                                     double y2) {
  if (same_point(x1, y1, x2, y2)) return array_of({x1, y1});
  const double dir = point_direction(x1, y1, x2, y2) + 90;
  const double qx = px + lengthdir_x(1, dir);
  const double qy = py + lengthdir_y(1, dir);
  const double d1 = point_distance(px, py, x1, y1);
  const double d2 = point_distance(px, py, x2, y2);
  const Value foot = line_get_intersection_xy(px, py, qx, qy, x1, y1, x2, y2);
  if (!is_undefined(foot[0]) &&
      point_is_on_line_segment(foot[0].real(), foot[1].real(), x1, y1, x2, y2)) {
    return foot;
  }
  if (Value(d1) < Value(d2)) return array_of({x1, y1});
  return array_of({x2, y2});
}

double line_segment_get_distance_to_point(double px, double py, double x1, double y1, double x2,
                                          double y2) {
  const Value n = line_segment_get_nearest_point(px, py, x1, y1, x2, y2);
  return point_distance(px, py, n[0].real(), n[1].real());
}

bool do_line_segments_intersect(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4) {
  const bool first_has_length = !same_point(x1, y1, x2, y2);
  const bool second_has_length = !same_point(x3, y3, x4, y4);
  if (first_has_length && !second_has_length) {
    return point_is_on_line_segment(x3, y3, x1, y1, x2, y2);
  }
  if (second_has_length && !first_has_length) {
    return point_is_on_line_segment(x1, y1, x3, y3, x4, y4);
  }
  const Value p = line_get_intersection_xy(x1, y1, x2, y2, x3, y3, x4, y4);
  if (is_undefined(p[0])) return false;
  return point_is_on_line_segment(p[0].real(), p[1].real(), x1, y1, x2, y2) &&
         point_is_on_line_segment(p[0].real(), p[1].real(), x3, y3, x4, y4);
}

Value line_get_segment_intersection_xy(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4) {
  if (do_line_segments_intersect(x1, y1, x2, y2, x3, y3, x4, y4)) {
    return line_get_intersection_xy(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  return array_of({undefined, undefined});
}

}  // namespace skirmada

#include "src/core/geometry/triangle.h"

#include "engine/core/math.h"
#include "src/core/geometry/line.h"
#include "src/core/geometry/line_segment.h"
#include "src/graphics/perspective.h"

using namespace engine;

namespace skirmada {

bool triangle_fully_inside_ellipse(double cx, double cy, double radius, double x1, double y1,
                                   double x2, double y2, double x3, double y3, double ratio) {
  const double corners[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
  for (const auto& c : corners) {
    if (!perspective_in_range(cx, cy, c[0], c[1], radius, ratio)) return false;
  }
  return true;
}

bool triangle_in_ellipse(double cx, double cy, double radius, double x1, double y1, double x2,
                         double y2, double x3, double y3, double ratio) {
  if (point_in_triangle(cx, cy, x1, y1, x2, y2, x3, y3)) return true;
  const double list[8] = {x1, y1, x2, y2, x3, y3, x1, y1};
  for (int i = 0; i < 6; i += 2) {
    const Value n =
        line_segment_get_nearest_point(cx, cy, list[i], list[i + 1], list[i + 2], list[i + 3]);
    if (perspective_in_range(cx, cy, n[0].real(), n[1].real(), radius, ratio)) return true;
  }
  return false;
}

Value triangle_get_center(double x1, double y1, double x2, double y2, double x3, double y3) {
  const Value m12 = get_point_on_line(x1, y1, x2, y2, 0.5);
  const Value m23 = get_point_on_line(x2, y2, x3, y3, 0.5);
  return line_get_segment_intersection_xy(m12[0].real(), m12[1].real(), x3, y3, m23[0].real(),
                                          m23[1].real(), x1, y1);
}

bool triangle_in_triangle(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                          double bx1, double by1, double bx2, double by2, double bx3, double by3) {
  const double a[8] = {ax1, ay1, ax2, ay2, ax3, ay3, ax1, ay1};
  const double b[8] = {bx1, by1, bx2, by2, bx3, by3, bx1, by1};
  for (int i = 0; i < 6; i += 2) {
    if (point_in_triangle(a[i], a[i + 1], bx1, by1, bx2, by2, bx3, by3)) return true;
  }
  for (int i = 0; i < 6; i += 2) {
    if (point_in_triangle(b[i], b[i + 1], ax1, ay1, ax2, ay2, ax3, ay3)) return true;
  }
  for (int i = 0; i < 6; i += 2) {
    for (int j = 0; j < 6; j += 2) {
      if (do_line_segments_intersect(a[i], a[i + 1], a[i + 2], a[i + 3], b[j], b[j + 1], b[j + 2],
                                     b[j + 3])) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace skirmada

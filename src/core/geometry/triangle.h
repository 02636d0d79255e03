#pragma once
// Triangles against the squashed ground's ellipses and against each other. A triangle is its
// three corners (x1, y1, x2, y2, x3, y3); an ellipse is a centre, a horizontal radius and a
// ratio (vertical radius = radius * ratio), inside as perspective_in_range says (edge included).

#include "engine/core/value.h"

namespace skirmada {

// Whether all three corners lie inside the ellipse.
bool triangle_fully_inside_ellipse(double cx, double cy, double radius, double x1, double y1,
                                   double x2, double y2, double x3, double y3, double ratio);

// Whether the triangle and the ellipse overlap: the centre lies inside the triangle, or the point
// of some edge nearest to the centre (in plain distance) lies inside the ellipse. Exact for a
// circle; for a squashed ellipse an edge that only grazes it away from that point does not count.
bool triangle_in_ellipse(double cx, double cy, double radius, double x1, double y1, double x2,
                         double y2, double x3, double y3, double ratio);

// The centroid as a new array [x, y], found where two medians cross; [undefined, undefined] for
// collinear corners.
engine::Value triangle_get_center(double x1, double y1, double x2, double y2, double x3, double y3);

// Whether two triangles overlap: a corner of either lies inside the other, or an edge of one
// crosses an edge of the other.
bool triangle_in_triangle(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                          double bx1, double by1, double bx2, double by2, double bx3, double by3);

}  // namespace skirmada

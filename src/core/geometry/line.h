#pragma once
// Infinite straight lines in slope-intercept terms. A line is given by two points on it
// (x1, y1, x2, y2); y grows downwards, so a line drawn up and to the right has a negative slope.
// A line whose x2 - x1 is 0 within the engine's tolerance (two coinciding points included) is
// vertical: it has no slope and no y intercept (undefined).
//
// Numbers are compared by the engine's rule (equal within 0.00001). Point results are new
// arrays [x, y], or [undefined, undefined] where there is no point.

#include "engine/core/value.h"

namespace skirmada {

// (y2 - y1) / (x2 - x1), or undefined for a vertical line.
engine::Value line_get_slope(double x1, double y1, double x2, double y2);
// The line's y at x = 0, or undefined for a vertical line.
engine::Value line_get_y_intercept(double x1, double y1, double x2, double y2);
// The slope of a line in the direction angle (degrees): -tan(angle) to single precision, or
// undefined where the direction is vertical.
engine::Value angle_to_slope(double angle);
// The point the fraction amount of the way from (x1, y1) to (x2, y2), unclamped.
engine::Value get_point_on_line(double x1, double y1, double x2, double y2, double amount);
// Whether (px, py) lies on the line: within the tolerance in y, or in x for a vertical line.
bool point_is_on_line(double px, double py, double x1, double y1, double x2, double y2);
// Whether the two lines cross in exactly one point: their slopes differ (equal slopes, two
// vertical lines and the same line never intersect).
bool do_lines_intersect_xy(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4);
// Where the two lines cross, or [undefined, undefined].
engine::Value line_get_intersection_xy(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4);
// The foot of the perpendicular from (px, py) to the line; [undefined, undefined] for a line
// whose two points coincide.
engine::Value line_get_nearest_point(double px, double py, double x1, double y1, double x2,
                                     double y2);
// The distance from (px, py) to that foot. For a line whose two points coincide there is no
// foot, and the distance is the one to that single point.
double line_get_distance_to_point(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace skirmada

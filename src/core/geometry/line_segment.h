#pragma once
// Straight line segments, built on the line functions: a segment is its two endpoints
// (x1, y1, x2, y2). A segment whose endpoints are equal (within the engine's tolerance) is a
// single point without length. Point results are new arrays [x, y], or [undefined, undefined].

#include "engine/core/value.h"

namespace skirmada {

// Whether (px, py) lies on the segment: inside its bounding box (edges included) and on its line.
bool point_is_on_line_segment(double px, double py, double x1, double y1, double x2, double y2);
// The point of the segment nearest to (px, py): the foot of the perpendicular when it lies on
// the segment, else the nearer endpoint (the second when both are as near). A single-point
// segment gives [x1, y1].
engine::Value line_segment_get_nearest_point(double px, double py, double x1, double y1, double x2,
                                             double y2);
// The distance from (px, py) to that nearest point.
double line_segment_get_distance_to_point(double px, double py, double x1, double y1, double x2,
                                          double y2);
// Whether the two segments share a point. Parallel and collinear segments never do, however
// they overlap, and neither do two single points; a single point lying on a segment with
// length does.
bool do_line_segments_intersect(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4);
// Where the two segments cross (the crossing of their lines), or [undefined, undefined].
engine::Value line_get_segment_intersection_xy(double x1, double y1, double x2, double y2,
                                               double x3, double y3, double x4, double y4);

}  // namespace skirmada

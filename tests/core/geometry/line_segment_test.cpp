#include "src/core/geometry/line_segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/array.h"

using namespace engine;
using namespace skirmada;

namespace {

std::string pt(const Value& p) {
  auto one = [](const Value& v) {
    if (is_undefined(v)) return std::string("undefined");
    return string_real(std::round(v.real() * 1e4) / 1e4 + 0.0);
  };
  return "[" + one(p[0]) + ", " + one(p[1]) + "]";
}

TEST(LineSegments, IntersectionAgainstTheUnitDiagonal) {
  struct Case {
    double x3, y3, x4, y4;
    bool meet;
    const char* at;
  };
  const Case cases[] = {
      {0, 1, 1, 0, true, "[0.50, 0.50]"},             // crossing diagonals
      {0, 1, 1, 1, true, "[1, 1]"},                   // touching at an endpoint
      {0, 0, 1, 0, true, "[0, 0]"},                   // a shared first endpoint
      {0, 0, 0, 1, true, "[0, 0]"},                   // a vertical one
      {0, 0, 1, 1, false, "[undefined, undefined]"},  // itself
      {2, 2, 3, 3, false, "[undefined, undefined]"},  // collinear, apart
      {2, 2, 3, 2, false, "[undefined, undefined]"},  // the lines meet beyond the first segment
      {2, 2, 2, 3, false, "[undefined, undefined]"},
      {1, 1, 2, 2, false, "[undefined, undefined]"},         // collinear, sharing (1, 1)
      {-1, 0.5, 0.4, 0.5, false, "[undefined, undefined]"},  // stops short of the diagonal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(do_line_segments_intersect(0, 0, 1, 1, c.x3, c.y3, c.x4, c.y4), c.meet) << c.at;
    EXPECT_EQ(pt(line_get_segment_intersection_xy(0, 0, 1, 1, c.x3, c.y3, c.x4, c.y4)), c.at);
  }
}

TEST(LineSegments, SinglePointSegments) {
  // A point on a segment with length meets it, in either order.
  EXPECT_TRUE(do_line_segments_intersect(0, 0, 2, 2, 1, 1, 1, 1));
  EXPECT_TRUE(do_line_segments_intersect(1, 1, 1, 1, 0, 0, 2, 2));
  EXPECT_FALSE(do_line_segments_intersect(0, 0, 2, 2, 3, 3, 3, 3));
  // The location takes the point's x and the segment line's y there...
  EXPECT_EQ(pt(line_get_segment_intersection_xy(0, 0, 2, 2, 1, 1, 1, 1)), "[1, 1]");
  // ...except on a vertical segment: a point counts as vertical too, and verticals never cross.
  EXPECT_TRUE(do_line_segments_intersect(0, 0, 0, 2, 0, 1, 0, 1));
  EXPECT_EQ(pt(line_get_segment_intersection_xy(0, 0, 0, 2, 0, 1, 0, 1)), "[undefined, undefined]");
  // Two single points never intersect, even the same one.
  EXPECT_FALSE(do_line_segments_intersect(1, 1, 1, 1, 1, 1, 1, 1));
}

TEST(LineSegments, PointMembershipStopsAtTheEndpoints) {
  struct Case {
    double px, py;
    bool on;
  };
  const Case cases[] = {{0, 0, true},    {2, 2, true},        {1, 1, true},       {3, 3, false},
                        {-1, -1, false}, {1, 1.00002, false}, {1, 1.000005, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(point_is_on_line_segment(c.px, c.py, 0, 0, 2, 2), c.on) << c.px << "," << c.py;
  }
  // Endpoints given in either order.
  EXPECT_TRUE(point_is_on_line_segment(1, 3, 2, 2, 0, 4));
  EXPECT_TRUE(point_is_on_line_segment(0, 5, 0, 9, 0, 1));
  EXPECT_FALSE(point_is_on_line_segment(0, 10, 0, 9, 0, 1));
}

TEST(LineSegments, NearestPointAndDistance) {
  struct Case {
    double px, py, x1, y1, x2, y2;
    const char* nearest;
    double distance;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 1, "[0, 0]", 0},
      {0, 0, 0, 0, 1, 0, "[0, 0]", 0},
      {0, 0, 0, 0, 0, 1, "[0, 0]", 0},
      {0, 0, 0, 0, 1, 2, "[0, 0]", 0},
      {0, 0, 2, 2, 3, 3, "[2, 2]", 2 * std::sqrt(2.0)},
      {5, 1, 0, 0, 4, 0, "[4, 0]", std::sqrt(2.0)},
      {2, 3, 0, 0, 4, 0, "[2, 0]", 3},
      {-1, 5, 0, 0, 0, 10, "[0, 5]", 1},
      {3, 4, 1, 1, 1, 1, "[1, 1]", std::sqrt(13.0)},
      // Both endpoints equally near and the foot outside: the second endpoint.
      {0, 5, -1, 0, 1, 0, "[0, 0]", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pt(line_segment_get_nearest_point(c.px, c.py, c.x1, c.y1, c.x2, c.y2)), c.nearest);
    EXPECT_NEAR(line_segment_get_distance_to_point(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.distance,
                1e-5);
  }
  // A foot beyond the segment's end on a slanted segment falls back to the nearer endpoint.
  EXPECT_EQ(pt(line_segment_get_nearest_point(10, 0, 0, 0, 2, 2)), "[2, 2]");
}

}  // namespace

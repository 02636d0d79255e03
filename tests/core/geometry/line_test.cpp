#include "src/core/geometry/line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/array.h"

using namespace engine;
using namespace skirmada;

namespace {

// A point result as text, exact enough for the tables: "[0.5, 0.5]" or "[undefined, undefined]".
std::string pt(const Value& p, double tolerance = 1e-9) {
  auto one = [&](const Value& v) {
    if (is_undefined(v)) return std::string("undefined");
    const double r = std::round(v.real() / tolerance) * tolerance;
    return string_real(r + 0.0);
  };
  EXPECT_EQ(array_length(p), 2);
  return "[" + one(p[0]) + ", " + one(p[1]) + "]";
}

std::string num(const Value& v) { return is_undefined(v) ? "undefined" : string_real(v.real()); }

TEST(LineSlope, SlopesAndInterceptsOfTwoPoints) {
  struct Case {
    double x1, y1, x2, y2;
    const char* slope;
    const char* intercept;
  };
  const Case cases[] = {
      {0, 0, 1, 1, "1", "0"},
      {0, 0, 1, 0, "0", "0"},
      {0, 0, 0, 1, "undefined", "undefined"},
      {0, 0, 1, 2, "2", "0"},
      {0, 0, 0.000005, 1, "undefined", "undefined"},
      {1, 3, 2, 5, "2", "1"},
      {5, 0, 5, 0, "undefined", "undefined"},
      {0, 4, 2, 0, "-2", "4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(num(line_get_slope(c.x1, c.y1, c.x2, c.y2)), c.slope);
    EXPECT_EQ(num(line_get_y_intercept(c.x1, c.y1, c.x2, c.y2)), c.intercept);
  }
}

TEST(LineSlope, AngleToSlope) {
  struct Case {
    double angle;
    const char* slope;
  };
  const Case cases[] = {{0, "0"},   {45, "-1"},        {405, "-1"},        {135, "1"},
                        {-45, "1"}, {90, "undefined"}, {270, "undefined"}, {-90, "undefined"},
                        {180, "0"}, {450, "undefined"}};
  for (const Case& c : cases) {
    Value s = angle_to_slope(c.angle);
    if (std::string(c.slope) == "undefined") {
      EXPECT_TRUE(is_undefined(s)) << c.angle;
    } else {
      ASSERT_FALSE(is_undefined(s)) << c.angle;
      EXPECT_NEAR(s.real(), real(Value(c.slope)), 1e-6) << c.angle;
    }
  }
}

TEST(LinePoints, PointOnLineAndMembership) {
  EXPECT_EQ(pt(get_point_on_line(0, 0, 1, 1, 0.5)), "[0.50, 0.50]");
  EXPECT_EQ(pt(get_point_on_line(0, 0, 1, 1, 0)), "[0, 0]");
  EXPECT_EQ(pt(get_point_on_line(0, 0, 1, 1, 1)), "[1, 1]");
  EXPECT_EQ(pt(get_point_on_line(0, 0, 1, 1, 2)), "[2, 2]");
  EXPECT_EQ(pt(get_point_on_line(4, 2, 8, -2, -0.5)), "[2, 4]");

  struct Case {
    double px, py, x1, y1, x2, y2;
    bool on;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 2, 2, true},  {1, 1.000005, 0, 0, 2, 2, true}, {1, 1.00002, 0, 0, 2, 2, false},
      {0, 5, 0, 0, 0, 1, true},  {1, 5, 0, 0, 0, 1, false},       {7, 3, 0, 3, 1, 3, true},
      {7, 4, 0, 3, 1, 3, false}, {5, 100, 5, 0, 5, 0, true},      {-3, -3, 0, 0, 2, 2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(point_is_on_line(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.on)
        << c.px << "," << c.py << " on " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST(LineIntersection, AgainstTheDiagonal) {
  struct Case {
    double x3, y3, x4, y4;
    bool crosses;
    const char* at;
  };
  const Case cases[] = {
      {0, 1, 1, 0, true, "[0.50, 0.50]"},
      {0, 1, 1, 1, true, "[1, 1]"},
      {0, 0, 1, 0, true, "[0, 0]"},
      {0, 0, 0, 1, true, "[0, 0]"},
      {0, 0, 0, 0, true, "[0, 0]"},
      {1, 1, 2, 2, false, "[undefined, undefined]"},
      {0, 0, 1, 1, false, "[undefined, undefined]"},
      {0, 1, 1, 2, false, "[undefined, undefined]"},
      {3, 0, 3, 9, true, "[3, 3]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(do_lines_intersect_xy(0, 0, 1, 1, c.x3, c.y3, c.x4, c.y4), c.crosses) << c.at;
    EXPECT_EQ(pt(line_get_intersection_xy(0, 0, 1, 1, c.x3, c.y3, c.x4, c.y4)), c.at);
  }
  // Two vertical lines never meet; a vertical first line meets a sloped second one.
  EXPECT_FALSE(do_lines_intersect_xy(0, 0, 0, 1, 2, 0, 2, 1));
  EXPECT_EQ(pt(line_get_intersection_xy(0, 0, 0, 1, 2, 0, 2, 1)), "[undefined, undefined]");
  EXPECT_EQ(pt(line_get_intersection_xy(2, 0, 2, 1, 0, 1, 1, 3)), "[2, 5]");
}

TEST(LineNearestPoint, FootOfThePerpendicular) {
  struct Case {
    double px, py, x1, y1, x2, y2;
    const char* foot;
    double distance;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1, 1, "[0, 1]", 1},          {0, 0, 0, 0, 1, 0, "[0, 0]", 0},
      {0, 0, 0, 0, 0, 1, "[0, 0]", 0},          {0, 0, 0, 0, 1, 2, "[0, 0]", 0},
      {0, 0, 0, 0, 1, 1, "[0, 0]", 0},          {3, 4, 1, 0, 1, 9, "[1, 4]", 2},
      {2, 0, 0, 0, 1, 1, "[1, 1]", 1.41421356},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pt(line_get_nearest_point(c.px, c.py, c.x1, c.y1, c.x2, c.y2), 1e-4), c.foot);
    EXPECT_NEAR(line_get_distance_to_point(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.distance, 1e-4);
  }
  // A line through one point has no foot; its distance is the one to that point.
  EXPECT_EQ(pt(line_get_nearest_point(3, 4, 0, 0, 0, 0)), "[undefined, undefined]");
  EXPECT_NEAR(line_get_distance_to_point(3, 4, 0, 0, 0, 0), 5, 1e-6);
}

}  // namespace

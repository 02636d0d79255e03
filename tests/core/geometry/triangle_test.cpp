#include "src/core/geometry/triangle.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Tri {
  double x1, y1, x2, y2, x3, y3;
};

bool fully(double r, double ratio, Tri t) {
  return triangle_fully_inside_ellipse(0, 0, r, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, ratio);
}
bool touches(double r, double ratio, Tri t) {
  return triangle_in_ellipse(0, 0, r, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, ratio);
}
bool overlap(Tri a, Tri b) {
  return triangle_in_triangle(a.x1, a.y1, a.x2, a.y2, a.x3, a.y3, b.x1, b.y1, b.x2, b.y2, b.x3,
                              b.y3);
}

TEST(TriangleEllipse, FullyInsideNeedsEveryCorner) {
  EXPECT_TRUE(fully(10, 0.5, {0, 0, 8, 0, 0, 4}));
  EXPECT_FALSE(fully(10, 0.5, {0, 0, 8, 0, 0, 6}));
  EXPECT_TRUE(fully(10, 0.5, {0, 0, 10, 0, 0, 5}));  // two corners on the boundary
  EXPECT_FALSE(fully(10, 1, {-20, 5, 20, 5, 0, 40}));
}

TEST(TriangleEllipse, OverlapByCentreOrNearestEdgePoint) {
  // The centre inside the triangle, no edge anywhere near.
  EXPECT_TRUE(touches(1, 0.5, {-100, -100, 100, -100, 0, 100}));
  // The top edge's nearest point (0, 5).
  EXPECT_TRUE(touches(10, 1, {-20, 5, 20, 5, 0, 40}));
  EXPECT_TRUE(touches(10, 0.5, {-20, 5, 20, 5, 0, 40}));  // (0, 5) on the squashed boundary
  EXPECT_FALSE(touches(10, 0.5, {-20, 6, 20, 6, 0, 40}));
  // An edge that passes through the squashed ellipse at (8, 2.5) away from its nearest point
  // (5.25, 5.25) does not count; the circle sees it.
  EXPECT_FALSE(touches(10, 0.5, {3, 7.5, 10.5, 0, 20, 20}));
  EXPECT_TRUE(touches(10, 1, {3, 7.5, 10.5, 0, 20, 20}));
  EXPECT_FALSE(touches(1, 1, {5, 5, 6, 5, 5, 6}));
}

TEST(TriangleCenter, CentroidFromTheMedians) {
  struct Case {
    Tri t;
    Value x, y;
  };
  const Case cases[] = {
      {{0, 0, 6, 0, 0, 6}, 2, 2},
      {{0, 0, 2, 0, 1, 3}, 1, 1},  // one median is vertical
      {{3, 3, 9, 6, 0, 12}, 4, 7},
      {{0, 0, 1, 1, 2, 2}, undefined, undefined},  // collinear
  };
  for (const Case& c : cases) {
    Value p = triangle_get_center(c.t.x1, c.t.y1, c.t.x2, c.t.y2, c.t.x3, c.t.y3);
    ASSERT_EQ(array_length(p), 2);
    if (is_undefined(c.x)) {
      EXPECT_TRUE(is_undefined(p[0]) && is_undefined(p[1]));
    } else {
      EXPECT_NEAR(p[0].real(), c.x.real(), 1e-9);
      EXPECT_NEAR(p[1].real(), c.y.real(), 1e-9);
    }
  }
}

TEST(TriangleInTriangle, CornersInsideOrCrossingEdges) {
  const Tri big{0, 0, 4, 0, 0, 4}, small{1, 1, 2, 1, 1, 2};
  EXPECT_TRUE(overlap(big, small));
  EXPECT_TRUE(overlap(small, big));
  EXPECT_FALSE(overlap({0, 0, 1, 0, 0, 1}, {5, 5, 6, 5, 5, 6}));
  // The six-pointed star: no corner inside the other, but the edges cross.
  const Tri up{3, 0, 6, 6, 0, 6}, down{3, 8, 0, 2, 6, 2};
  EXPECT_TRUE(overlap(up, down));
  EXPECT_TRUE(overlap(down, up));
  // Sharing only an edge's line beyond each other: apart.
  EXPECT_FALSE(overlap({0, 0, 2, 0, 0, 2}, {3, 0, 5, 0, 3, 2}));
}

}  // namespace

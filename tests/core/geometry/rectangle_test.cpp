#include "src/core/geometry/rectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "recording_canvas.h"

using namespace engine;
using namespace skirmada;
using Calls = std::vector<std::string>;

namespace {

std::vector<std::pair<double, double>> corners(double x, double y, double w, double h, double a) {
  Value c = rectangle_get_corners(x, y, w, h, a);
  EXPECT_EQ(array_length(c), 4);
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < 4; ++i) out.emplace_back(c[i]["x"].real(), c[i]["y"].real());
  return out;
}

void expect_corners(double x, double y, double w, double h, double a,
                    std::vector<std::pair<double, double>> expect) {
  auto got = corners(x, y, w, h, a);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].first, expect[i].first, 1e-5) << "corner " << i << " angle " << a;
    EXPECT_NEAR(got[i].second, expect[i].second, 1e-5) << "corner " << i << " angle " << a;
  }
}

TEST(RectangleCorners, ClockwiseFromTopLeftThenTurned) {
  expect_corners(0, 0, 4, 2, 0, {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}});
  expect_corners(0, 0, 4, 2, 90, {{-1, 2}, {-1, -2}, {1, -2}, {1, 2}});
  expect_corners(10, 20, 4, 2, 180, {{12, 21}, {8, 21}, {8, 19}, {12, 19}});
  expect_corners(3, 4, 0, 0, 37, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  Value a = rectangle_get_corners(0, 0, 4, 2, 0), b = rectangle_get_corners(0, 0, 4, 2, 0);
  EXPECT_FALSE(a.same(b));
}

TEST(RotatedBand, StartSideAndLongSidesInsideFarSideOut) {
  struct Case {
    double px, py;
    bool inside;
  };
  const Case along_x[] = {{5, 0, true},    {-1, 0, false}, {11, 0, false}, {5, 3, false},
                          {0, 0, true},    {5, -2, true},  {5, 2, true},   {10, 0, false},
                          {10, -2, false}, {10, 2, false}, {0, -2, true},  {9.99, 1.99, true}};
  for (const Case& c : along_x) {
    EXPECT_EQ(point_in_rotated_rectangle(c.px, c.py, 0, 0, 0, 10, 4), c.inside)
        << c.px << "," << c.py;
  }
  // Turned to 90 the band runs up the screen.
  EXPECT_TRUE(point_in_rotated_rectangle(0, -5, 0, 0, 90, 10, 4));
  EXPECT_FALSE(point_in_rotated_rectangle(0, 5, 0, 0, 90, 10, 4));
  // Empty bands hold nothing.
  EXPECT_FALSE(point_in_rotated_rectangle(0, 0, 0, 0, 0, 10, 0));
  EXPECT_FALSE(point_in_rotated_rectangle(0, 0, 0, 0, 0, 0, 4));
}

TEST(RectangleDrawing, OutlineAndCentred) {
  skirmada::testing::RecordingCanvas canvas;
  draw_rectangle_outline(0, 0, 10, 5, 2, 99);
  EXPECT_EQ(canvas.calls, (Calls{"line 0 0 10 0 w 2 c 99 99 @1", "line 0 5 10 5 w 2 c 99 99 @1",
                                 "line 0 0 0 5 w 2 c 99 99 @1", "line 10 0 10 5 w 2 c 99 99 @1"}));
  canvas.calls.clear();
  draw_rectangle_centered(10, 10, 4, 6, 5, false);
  draw_rectangle_centered(10, 10, 4, 6, 5, true);
  EXPECT_EQ(canvas.calls,
            (Calls{"rect 8 7 12 13 c 5 5 5 5 fill @1", "rect 8 7 12 13 c 5 5 5 5 outline @1"}));
}

TEST(RectangleDrawing, RotatedOutlineFillAndAlpha) {
  skirmada::testing::RecordingCanvas canvas;
  shape_canvas().set_alpha(0.6);
  canvas.calls.clear();
  draw_rectangle_rotated(0, 0, 4, 2, 0, 3);
  EXPECT_EQ(canvas.calls,
            (Calls{"alpha 1", "line -2 -1 2 -1 w 1 c 3 3 @1", "line 2 -1 2 1 w 1 c 3 3 @1",
                   "line 2 1 -2 1 w 1 c 3 3 @1", "line -2 1 -2 -1 w 1 c 3 3 @1", "alpha 0.6"}));
  canvas.calls.clear();
  draw_rectangle_rotated(0, 0, 4, 2, 0, 3, 3, 0.3);
  ASSERT_EQ(canvas.calls.size(), 6u);
  EXPECT_EQ(canvas.calls[1], "line -2 -1 2 -1 w 3 c 3 3 @0.3");
  EXPECT_EQ(canvas.calls.back(), "alpha 0.6");
  for (Value fill : {Value(0), Value(false)}) {
    canvas.calls.clear();
    draw_rectangle_rotated(0, 0, 4, 2, 0, 3, fill, undefined);
    EXPECT_EQ(canvas.calls, (Calls{"alpha 1", "tri -2 -1 2 -1 2 1 c 3 3 3 fill @1",
                                   "tri -2 -1 -2 1 2 1 c 3 3 3 fill @1", "alpha 0.6"}));
  }
  EXPECT_EQ(shape_canvas().get_alpha(), 0.6);
}

}  // namespace

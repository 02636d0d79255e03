#include "src/core/geometry/bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "recording_canvas.h"

using namespace engine;
using namespace skirmada;
using Calls = std::vector<std::string>;

namespace {

// left, right, top, bottom, xcenter, ycenter, width, height
std::vector<double> fields(const Value& b) {
  std::vector<double> out;
  for (const char* f :
       {"left", "right", "top", "bottom", "xcenter", "ycenter", "width", "height"}) {
    out.push_back(b[f].real());
  }
  return out;
}

bool empty(const Value& b) {
  for (const char* f :
       {"left", "xcenter", "right", "top", "ycenter", "bottom", "width", "height"}) {
    if (!is_undefined(b[f])) return false;
  }
  return true;
}

TEST(Bounds, NewBoxesAreEmptyAndCarryReset) {
  Value b = bounds_create();
  EXPECT_TRUE(empty(b));
  EXPECT_EQ(instanceof (b), Value("Bounds"));
  EXPECT_EQ(struct_get_names_list(b),
            (std::vector<std::string>{"left", "xcenter", "right", "top", "ycenter", "bottom",
                                      "width", "height", "reset"}));
  EXPECT_FALSE(point_in_bounds(0, 0, b));
}

TEST(Bounds, GrowPointByPoint) {
  EXPECT_EQ(fields(bounds_get(10, 20)), (std::vector<double>{10, 10, 20, 20, 10, 20, 0, 0}));
  EXPECT_EQ(fields(bounds_get(10, 20, 4, 6)), (std::vector<double>{8, 12, 17, 23, 10, 20, 4, 6}));
  EXPECT_EQ(fields(bounds_get(10, 20, undefined, undefined)), fields(bounds_get(10, 20)));

  Value b = bounds_create();
  bounds_add_point(b, 0, 0);
  bounds_add_point(b, 10, -4);
  const std::vector<double> grown{0, 10, -4, 0, 5, -2, 10, 4};
  EXPECT_EQ(fields(b), grown);
  bounds_add_point(b, 3, -1, 2, 2);  // inside: nothing moves
  EXPECT_EQ(fields(b), grown);
  bounds_add_point(b, 10, 0, 4, undefined);  // half a width past the right edge
  EXPECT_EQ(fields(b), (std::vector<double>{0, 12, -4, 0, 6, -2, 12, 4}));
  bounds_add_point(undefined, 1, 2);  // no box, nothing happens
  EXPECT_THROW(bounds_add_point(b, undefined, 2), EngineThrow);
}

TEST(Bounds, HitTestIncludesTheEdges) {
  Value b = bounds_get(5, 5, 10, 10);  // (0, 0) to (10, 10)
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {0.0, 5.0}, {5.0, 10.0}, {5.0, 5.0}}) {
    EXPECT_TRUE(point_in_bounds(x, y, b)) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{-0.001, 5.0}, {10.001, 5.0}, {5.0, -0.001}, {5.0, 10.001}}) {
    EXPECT_FALSE(point_in_bounds(x, y, b)) << x << "," << y;
  }
  EXPECT_THROW(point_in_bounds(0, 0, undefined), EngineThrow);
}

TEST(Bounds, ResetStartsAFreshBox) {
  Value b = bounds_get(100, 100, 10, 10);
  b["reset"]();
  EXPECT_TRUE(empty(b));
  EXPECT_FALSE(point_in_bounds(100, 100, b));
  bounds_add_point(b, 0, 0);
  EXPECT_EQ(fields(b), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0}));
  // The typed method does the same.
  auto typed = struct_new<Bounds>();
  bounds_add_point(Value(typed), 1, 1);
  typed->reset();
  EXPECT_TRUE(empty(Value(typed)));
}

TEST(Bounds, DrawingLeavesAlphaAtOne) {
  skirmada::testing::RecordingCanvas canvas;
  Value b = bounds_get(5, 5, 10, 10);
  shape_canvas().set_alpha(0.5);
  canvas.calls.clear();
  bounds_draw(b, 255, 0.25, true, 2);
  EXPECT_EQ(canvas.calls,
            (Calls{"alpha 0.25", "rect -2 -2 12 12 c 255 255 255 255 outline @0.25", "alpha 1"}));
  EXPECT_EQ(shape_canvas().get_alpha(), 1);

  shape_canvas().set_alpha(0.5);
  canvas.calls.clear();
  bounds_draw_rounded(b, 7, 0.8, false, -1, 3);
  EXPECT_EQ(canvas.calls,
            (Calls{"alpha 0.8", "roundrect 1 1 9 9 r 3 3 c 7 7 fill @0.8", "alpha 1"}));
  EXPECT_EQ(shape_canvas().get_alpha(), 1);

  canvas.calls.clear();
  bounds_draw(undefined, 1, 1, false, 0);
  bounds_draw_rounded(undefined, 1, 1, false, 0, 2);
  EXPECT_TRUE(canvas.calls.empty());
  // An empty box has no edges to draw.
  EXPECT_THROW(bounds_draw(bounds_create(), 1, 1, false, 0), EngineThrow);
  EXPECT_THROW(bounds_draw(b, 1, undefined, false, 0), EngineThrow);
}

}  // namespace

#include "src/core/geometry/point.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(RealToPoint, WidensNumbersOnly) {
  Value five = real_to_point(5);
  EXPECT_EQ(array_length(five), 2);
  EXPECT_EQ(five[0], Value(5));
  EXPECT_EQ(five[1], Value(5));
  Value t = real_to_point(true);
  EXPECT_TRUE(t[0].is_bool());
  EXPECT_TRUE(t[1].is_bool());
  EXPECT_TRUE(real_to_point(Value::int64(7))[1].is_int64());
  Value text("12");
  EXPECT_TRUE(real_to_point(text).same(text));
  EXPECT_TRUE(is_undefined(real_to_point(undefined)));
  Value arr = array_of({1, 2});
  EXPECT_TRUE(real_to_point(arr).same(arr));
}

TEST(PointRecord, MissingCoordinatesAreZero) {
  struct Case {
    Value x, y;
    double ex, ey;
  };
  const Case cases[] = {{undefined, undefined, 0, 0}, {3, undefined, 3, 0}, {undefined, 4, 0, 4}};
  for (const Case& c : cases) {
    Value p = struct_new<Point>(c.x, c.y);
    EXPECT_EQ(p["x"], Value(c.ex));
    EXPECT_EQ(p["y"], Value(c.ey));
    EXPECT_EQ(struct_get_names_list(p), (std::vector<std::string>{"x", "y"}));
  }
  Value p = struct_new<Point>();
  EXPECT_EQ(instanceof (p), Value("Point"));
}

}  // namespace

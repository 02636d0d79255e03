#include "src/core/instances/instance_distances.h"

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_unit : public Instance {};
class o_tree : public Instance {};

class Distances : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_register<o_unit>("o_unit_dist");
    object_register<o_tree>("o_tree_dist");
  }
  void TearDown() override { engine_reset(); }
  static Value unit(double x, double y) {
    return instance_create_depth(x, y, 0, object_of<o_unit>());
  }
  // Runs f with the instance as the caller and gives its result.
  static Value as(const Value& caller, const std::function<Value()>& f) {
    Value r;
    with(caller, [&] { r = f(); });
    return r;
  }
};

}  // namespace

TEST_F(Distances, ClosestInstance) {
  const Value obj = object_of<o_unit>();
  EXPECT_EQ(closest_instance(0, 0, obj, 1000), Value(noone));  // nothing to find
  const Value a = unit(30, 40);                                // 50 from the origin
  const Value b = unit(-50, 0);                                // 50 as well, visited later
  const Value c = unit(0, 100);
  EXPECT_TRUE(closest_instance(0, 0, obj, 1000).same(a));
  EXPECT_TRUE(closest_instance(0, 90, obj, 1000).same(c));
  // Strictly nearer than the maximum: at exactly 50 nothing qualifies.
  EXPECT_EQ(closest_instance(0, 0, obj, 50), Value(noone));
  EXPECT_EQ(closest_instance(0, 0, obj, undefined), Value(noone));
  // The caller itself may be the answer unless it is excluded.
  EXPECT_TRUE(as(a, [&] { return closest_instance(30, 40, obj, 1000); }).same(a));
  EXPECT_TRUE(as(a, [&] { return closest_instance(30, 40, obj, 1000, true); }).same(c));
  // Deactivated instances are never found.
  instance_deactivate_object(a);
  EXPECT_TRUE(closest_instance(0, 0, obj, 1000).same(b));
  EXPECT_EQ(closest_instance(0, 0, object_of<o_tree>(), 1000), Value(noone));
}

TEST_F(Distances, NearestInDirection) {
  const Value me = unit(0, 0);
  const Value at30 = unit(lengthdir_x(100, 30), lengthdir_y(100, 30));
  const Value at300 = unit(lengthdir_x(40, 300), lengthdir_y(40, 300));
  const Value obj = object_of<o_unit>();
  auto search = [&](double dir, double half) {
    return as(me, [&] { return nearest_instance_in_direction(dir, half, obj); });
  };
  // Around 350 with 45 either side: bearing 30 is 40 away, 300 is 50 away.
  EXPECT_TRUE(search(350, 45).same(at30));
  EXPECT_TRUE(search(300, 0).same(at300));
  EXPECT_TRUE(search(0, 180).same(at300));  // the whole circle: the nearer one
  // The window's edge belongs to it, across 360.
  const Value at45 = unit(20, -20);
  EXPECT_TRUE(search(315, 90).same(at45));
  EXPECT_EQ(search(180, 10), Value(noone));
  // Never the caller; never 50000 or further.
  EXPECT_FALSE(search(0, 180).same(me));
  instance_destroy(at30);
  instance_destroy(at300);
  instance_destroy(at45);
  unit(50000, 0);
  EXPECT_EQ(search(0, 180), Value(noone));
  const Value close = unit(49999, 0);
  EXPECT_TRUE(search(0, 1).same(close));
}

TEST_F(Distances, BetweenTwoValues) {
  const Value a = unit(10, 100);
  const Value above = unit(10, 40);
  EXPECT_EQ(direction_to(a, above), 90);
  EXPECT_EQ(distance_between(a, above), 60);
  EXPECT_EQ(distance_between(a, a), 0);
  const Value s = struct_create({{"x", 13}, {"y", 104}});
  EXPECT_EQ(distance_between(a, s), 5);
  EXPECT_EQ(direction_to(a, struct_create({{"x", 0}, {"y", 100}})), 180);
}

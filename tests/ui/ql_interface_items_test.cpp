// The GUI hit regions of the object layer: which item a point hits (rectangle, circle, dynamic
// shapes, detection bounds, depth and instance order), the shape setters, the outline, and the
// modal switching of every other item.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/startup/registration_table.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/o_interface_item.h"
#include "src/ui/buttons/ql_interface_items.h"
#include "src/ui_kit/o_confirmation_window.h"

using namespace engine;
using namespace skirmada;

namespace {

class InterfaceItems : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_interface_items", 640, 480));
    ALWAYS_ON_TOP = ds_list_create();  // as the common start-up makes it
  }
  void TearDown() override { engine_reset(); }
  static o_interface_item& item(double x, double y, double depth = 0) {
    return *instance_get<o_interface_item>(
        instance_create_depth(x, y, depth, o_interface_item_object()));
  }
  static Value at(double x, double y) { return get_interface_item_at_pos(x, y); }
  static std::vector<double> coords(const o_interface_item& it) {
    std::vector<double> out;
    for (double i = 0; i < array_length(it.dynamic_coords); ++i) {
      out.push_back(it.dynamic_coords.at(i).number());
    }
    return out;
  }
};

TEST_F(InterfaceItems, TheRectangleAndTheCircleHitWithTheirEdgesIncluded) {
  struct Case {
    double width, height, radius, px, py;
    bool hit;
  };
  // Items at (100, 100).
  const Case cases[] = {
      {5, 5, 0, 102.5, 97.5, true},   // the default 5 x 5 box, on its corner
      {5, 5, 0, 102.6, 100, false},   // just past its right edge
      {5, 5, 20, 115, 100, true},     // through the circle
      {0, 0, 10, 106, 108, true},     // distance exactly 10
      {0, 0, 10, 106, 108.1, false},  // just beyond
  };
  for (const Case& c : cases) {
    engine_reset();
    SetUp();
    o_interface_item& it = item(100, 100);
    it.width = c.width;
    it.height = c.height;
    it.radius = c.radius;
    EXPECT_EQ(at(c.px, c.py) == it.id, c.hit) << c.px << "," << c.py << " r" << c.radius;
  }
}

TEST_F(InterfaceItems, TheFrontmostHitItemWinsAndOnlyHitItemsCount) {
  o_interface_item& back = item(100, 100, 10);
  o_interface_item& front = item(100, 100, 0);
  EXPECT_EQ(at(100, 100), front.id);  // the lower depth, though met second
  o_interface_item& twin = item(100, 100, 0);
  EXPECT_EQ(at(100, 100), front.id);  // equal depth: the first in instance order stays
  // An inactive item in front, and one whose bounds leave the point out, hide nothing.
  front.active = false;
  twin.active = false;
  o_interface_item& clipped = item(100, 100, -5);
  interface_item_set_detection_bounds(clipped.id, 0, 0, 50, 50);
  EXPECT_EQ(at(100, 100), back.id);
  back.active = false;
  EXPECT_EQ(at(100, 100), Value(noone));  // no item is hit
  interface_item_clear_detection_bounds(clipped.id);
  EXPECT_EQ(clipped.detection_bounds, Value(-1));
  EXPECT_EQ(at(100, 100), clipped.id);
  // Bounds are a fresh record with the four sides in order, edges included.
  interface_item_set_detection_bounds(clipped.id, 90, 95, 100, 100);
  const Value names = struct_get_names(clipped.detection_bounds);
  ASSERT_EQ(array_length(names), 4);
  const char* order[] = {"left", "top", "right", "bottom"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(names.at(i), Value(order[i]));
  EXPECT_EQ(at(100, 100), clipped.id);
  EXPECT_EQ(at(101, 100), Value(noone));
}

TEST_F(InterfaceItems, DynamicShapesHitThroughTheirFirstOneOrTwoTriangles) {
  o_interface_item& quad = item(50, 50);
  interface_item_set_dynamic_shape(quad.id, {0, 0, 10, 0, 10, 10, 0, 10});
  EXPECT_EQ(at(52, 58), quad.id);  // in the triangle p0, p2, p3
  EXPECT_EQ(at(58, 52), quad.id);  // in p0, p1, p2
  EXPECT_EQ(at(50, 62), Value(noone));
  // The same first six numbers alone: a triangle, and the point misses.
  interface_item_set_dynamic_shape(quad.id, {0, 0, 10, 0, 10, 10});
  EXPECT_EQ(coords(quad), std::vector<double>({0, 0, 10, 0, 10, 10}));
  EXPECT_EQ(at(52, 58), Value(noone));
  // Five points: a point only in p0, p3, p4 misses, though the outline holds it.
  interface_item_set_dynamic_shape(quad.id, {0, 0, 10, 0, 10, 10, 0, 10, -10, 5});
  EXPECT_EQ(at(45, 55), Value(noone));
  // Width and height play no part: a far-off point inside a huge box misses.
  quad.width = 1000;
  EXPECT_EQ(at(400, 50), Value(noone));
}

TEST_F(InterfaceItems, ShapeSettersStoreOffsetsAndTheirExtents) {
  o_interface_item& it = item(100, 200);
  it.radius = 7;
  interface_item_set_dynamic_shape(it.id, {0, 0, 40, 0, 40, 30});
  EXPECT_TRUE(static_cast<bool>(it.dynamic_shape));
  EXPECT_EQ(it.radius, Value(0));
  EXPECT_EQ(it.width, Value(40));
  EXPECT_EQ(it.height, Value(30));
  const Value list = ds_list_create();
  for (double v : {110, 210, 150, 210, 150, 240}) ds_list_add(list, v);
  interface_item_set_dynamic_shape_from_list(it.id, list, 100, 200);
  EXPECT_EQ(coords(it), std::vector<double>({10, 10, 50, 10, 50, 40}));
  EXPECT_EQ(it.width, Value(40));
  EXPECT_EQ(it.height, Value(30));
  EXPECT_EQ(ds_list_size(list), 6);  // only read
  EXPECT_EQ(at(145, 215), it.id);
  // Without offsets the list's numbers are taken as they are.
  interface_item_set_dynamic_shape_from_list(it.id, list);
  EXPECT_EQ(coords(it).front(), 110);
  ds_list_destroy(list);
  // An item marked dynamic with no coordinates neither hits nor fails to draw.
  it.dynamic_coords = 0.0;
  EXPECT_EQ(at(100, 200), Value(noone));
  EXPECT_NO_THROW(interface_item_draw_dynamic_shape(it.id, 255));
  // Setters and the outline do nothing for an id that names no item.
  EXPECT_NO_THROW(interface_item_set_dynamic_shape(Value(noone), {1, 2}));
  EXPECT_NO_THROW(interface_item_set_detection_bounds(Value(noone), 1, 2, 3, 4));
}

TEST_F(InterfaceItems, TheGuiTestIsStrictOnEveryEdge) {
  GUIWIDTH = 1280;
  GUIHEIGHT = 720;
  o_interface_item& it = item(-5, 100);
  it.width = 10;
  EXPECT_FALSE(it._is_in_gui());  // exactly on the left edge
  it.x = -4.9;
  EXPECT_TRUE(it._is_in_gui());
  it.x = 1285;
  EXPECT_FALSE(it._is_in_gui());
  it.x = 1284.9;
  EXPECT_TRUE(it._is_in_gui());
}

TEST_F(InterfaceItems, AModalWindowSwitchesOffOnlyTheActiveItemsAndRestoresExactlyThem) {
  o_interface_item& a = item(0, 0);
  o_interface_item& off = item(0, 0);
  off.active = false;
  o_button& b = *instance_get<o_button>(instance_create_depth(0, 0, 0, o_button_object()));
  // Called by an item: that item stays on and out of the list.
  Value list;
  with<o_interface_item>(a.id, [&](o_interface_item&) {
    list = interface_items_set_inactive();
    return true;
  });
  EXPECT_TRUE(static_cast<bool>(a.active));
  EXPECT_EQ(ds_list_size(list), 1);
  EXPECT_FALSE(static_cast<bool>(b.active));
  interface_items_set_active(list);
  EXPECT_TRUE(static_cast<bool>(b.active));
  EXPECT_FALSE(static_cast<bool>(off.active));
  ds_list_destroy(list);

  // The window: every item off while it stands, a destroyed one passed over, a late one left
  // on; after it, the same items on again and every button cooling down for 0.25 s.
  const Value window = instance_create_depth(0, 0, 0, o_confirmation_window_object());
  EXPECT_FALSE(static_cast<bool>(a.active));
  EXPECT_FALSE(static_cast<bool>(b.active));
  o_interface_item& gone = item(0, 0);
  const Value gone_id = gone.id;
  o_interface_item& late = item(0, 0);
  instance_destroy(gone_id);
  b.click_cooldown = 0;
  instance_destroy(window);
  EXPECT_TRUE(static_cast<bool>(a.active));
  EXPECT_TRUE(static_cast<bool>(b.active));
  EXPECT_TRUE(static_cast<bool>(late.active));
  EXPECT_FALSE(static_cast<bool>(off.active));
  EXPECT_EQ(b.click_cooldown, Value(0.25));
}

}  // namespace

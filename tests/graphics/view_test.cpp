// The view's cached edges and ratios, the room/GUI conversions and the notch insets.

#include <gtest/gtest.h>

#include "engine/graphics/display.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/graphics/view_conversions.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"

using namespace engine;
using namespace skirmada;

namespace {

// The cache as the program loads it, before any test moves a view.
const Value kStartGuiViewRatio = GUI_VIEW_RATIO, kStartViewGuiRatio = VIEW_GUI_RATIO;
const Value kStartSurfaceWidth = APPLICATION_SURFACE_WIDTH;
const Value kStartEdges[] = {VIEW_LEFT, VIEW_TOP, VIEW_RIGHT, VIEW_BOTTOM, VIEW_W, VIEW_H};

// Gives each test a started room and a view of 1920 x 1080 at (100, 50) under a GUI twice that
// size. The camera is assigned directly, so the cached edges and ratios do not follow until a view
// operation refreshes them.
class View : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_view_test", 640, 480));
    view_camera[0] = camera_create_view(100, 50, 1920, 1080);
    GUIWIDTH = 3840;
    GUIHEIGHT = 2160;
  }
  // The insets, the aspect setting and the platform override are globals that outlive a test, so
  // they are put back here. An undefined type removes the override.
  void TearDown() override {
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    SCREEN_ASPECT = 0;
    IPHONEX_INSET = 0;
    IPHONEX_VOFFSET = 0;
    engine_reset();
  }
};

TEST_F(View, ConversionsGoThroughTheLiveView) {
  // The GUI position is the distance from the view's edge times GUI size over view size: (1060 -
  // 100) * 3840 / 1920 = 1920 across, and (590 - 50) * 2160 / 1080 = 1080 down.
  struct Case {
    double room, gui;
    bool x_axis;
  } const cases[] = {{100, 0, true}, {2020, 3840, true}, {1060, 1920, true},
                     {50, 0, false}, {590, 1080, false}, {1130, 2160, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    EXPECT_DOUBLE_EQ(c.x_axis ? x_to_gui(c.room) : y_to_gui(c.room), c.gui);
    EXPECT_DOUBLE_EQ(c.x_axis ? gui_to_x(c.gui) : gui_to_y(c.gui), c.room);
  }
  // Each axis has its own ratio: a view squashed vertically converts y by its own height.
  view_set_size(1920, 540);
  // The height is now 540, so y is scaled by 2160 / 540 = 4 and 270 room pixels become 1080.
  EXPECT_DOUBLE_EQ(y_to_gui(50 + 270), 1080);
  EXPECT_NEAR(gui_to_x(x_to_gui(123.456)), 123.456, 1e-9);
  EXPECT_NEAR(gui_to_y(y_to_gui(-77.7)), -77.7, 1e-9);
}

TEST_F(View, CacheFollowsTheViewOperationsOnly) {
  // Start values: the view as the single point (0, 0), ratios 1, a 10 x 10 surface.
  EXPECT_EQ(kStartGuiViewRatio, Value(1));
  EXPECT_EQ(kStartViewGuiRatio, Value(1));
  EXPECT_EQ(kStartSurfaceWidth, Value(10));
  for (const Value& edge : kStartEdges) EXPECT_EQ(edge, Value(0));
  // An earlier test in the same run may have moved the view, so the edges are set back by hand.
  // That in_view then accepts (0, 0), although the camera stands at (100, 50), shows that it reads
  // the cache and not the camera.
  for (Value* edge : {&VIEW_LEFT, &VIEW_TOP, &VIEW_RIGHT, &VIEW_BOTTOM}) *edge = 0;
  EXPECT_TRUE(in_view(0, 0, 0));
  EXPECT_TRUE(in_view(-5, 5, 5));
  EXPECT_FALSE(in_view(1, 0, 0));

  view_set_size(1920, 1080);
  // 3840 / 1920 = 2, and its inverse is 0.5. The edges below come from the unchanged corner: 100 +
  // 1920 = 2020 and 50 + 1080 = 1130.
  EXPECT_EQ(GUI_VIEW_RATIO, Value(2));
  EXPECT_EQ(VIEW_GUI_RATIO, Value(0.5));
  EXPECT_EQ(view_left(), 100);  // resizing keeps the corner
  EXPECT_EQ(VIEW_LEFT, Value(100));
  EXPECT_EQ(VIEW_RIGHT, Value(2020));
  EXPECT_EQ(VIEW_BOTTOM, Value(1130));
  EXPECT_EQ(VIEW_CENTER_X, Value(1060));
  EXPECT_EQ(VIEW_CENTER_Y, Value(590));

  view_set_pos(-10.5, 20);
  EXPECT_EQ(view_left(), -10.5);  // no rounding
  EXPECT_EQ(VIEW_LEFT, Value(-10.5));
  // 20 + 1080 / 2 = 560: moving the view refreshes the centre along with the edges.
  EXPECT_EQ(VIEW_CENTER_Y, Value(560));

  // A camera moved by other means shows in the getters at once, in the cache only later.
  camera_set_view_pos(view_camera[0], 0, 0);
  EXPECT_EQ(view_left(), 0);
  EXPECT_EQ(VIEW_LEFT, Value(-10.5));
  // Brings the cache up to date after the camera was moved without the view functions.
  _view_update_pos_variables();
  EXPECT_EQ(VIEW_LEFT, Value(0));
}

TEST_F(View, InViewWidensOrShrinksByTheMargin) {
  view_set_pos(0, 0);
  view_set_size(1000, 500);
  // Edges are inclusive, so (1000, 500) is inside with no margin. A margin of 100 accepts x from
  // -100 to 1100 and y from -100 to 600. A margin of -10 shrinks the area to 10 to 990 by 10 to
  // 490, which leaves out (5, 5).
  struct Case {
    double x, y, margin;
    bool inside;
  } const cases[] = {{0, 0, 0, true},        {1000, 500, 0, true},  {1000.5, 0, 0, false},
                     {-100, 600, 100, true}, {-101, 0, 100, false}, {0, 601, 100, false},
                     {5, 5, -10, false},     {500, 250, -10, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(in_view(c.x, c.y, c.margin), c.inside) << c.x << "," << c.y << " m " << c.margin;
  }
}

TEST_F(View, TheHeadlessDisplayIsNotWidescreen) {
  // The virtual display is 1920 x 1080.
  EXPECT_FALSE(on_widescreen());
}

TEST_F(View, InsetsByPlatformAndAspectTest) {
  // Turning the insets on sets the side inset on every platform, but the vertical offset only for
  // the iOS type or the phone aspect. The last case follows cases that left 269 and 76 behind, so
  // it also shows that turning them off writes zeros.
  struct Case {
    const char* name;
    Value os;
    int aspect;
    bool enabled;
    double inset, voffset;
  } const cases[] = {
      {"off", undefined, 0, false, 0, 0},
      {"desktop, corners on: sides only", undefined, 0, true, 269, 0},
      {"iOS, corners on", 3, 0, true, 269, 76},
      {"phone aspect test on a desktop", undefined, 5, true, 269, 76},
      {"iOS, corners off", 3, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_set_os_type(c.os);
    SCREEN_ASPECT = c.aspect;
    set_iphonex_insets(c.enabled);
    EXPECT_EQ(IPHONEX_INSET, Value(c.inset));
    EXPECT_EQ(IPHONEX_VOFFSET, Value(c.voffset));
  }
  // The accessors, with the insets of a phone over a view of the GUI's size.
  view_set_pos(0, 0);
  // With the view at (0, 0) and as large as the GUI, the ratio is 1 and the view accessors must
  // give the same numbers as the GUI ones. The insets are still 0 from the last case.
  view_set_size(3840, 2160);
  const struct {
    double got, want;
  } accessors[] = {{gui_left_mod(), 0},      {gui_right_mod(), 3840},  {gui_width_mod(), 3840},
                   {gui_bottom_mod(), 2160}, {view_left_mod(), 0},     {view_right_mod(), 3840},
                   {view_wview_mod(), 3840}, {view_bottom_mod(), 2160}};
  for (const auto& a : accessors) EXPECT_EQ(a.got, a.want);
  platform_set_os_type(3);
  set_iphonex_insets(true);
  // The accessors are called as this table is built, so it has to come after the insets are set.
  // The sides lose 269 each, 3840 - 2 * 269 = 3302, and the bottom rises to 2160 - 76 = 2084.
  const struct {
    double got, want;
  } tucked[] = {{gui_left_mod(), 269},    {gui_right_mod(), 3571},  {gui_width_mod(), 3302},
                {gui_bottom_mod(), 2084}, {view_left_mod(), 269},   {view_right_mod(), 3571},
                {view_wview_mod(), 3302}, {view_bottom_mod(), 2084}};
  for (const auto& a : tucked) EXPECT_EQ(a.got, a.want);
}

}  // namespace

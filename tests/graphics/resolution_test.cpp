// Sizing the screen from the display and the settings, the views of the rooms, and the notch
// overlay that the phone aspect test brings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/o_iphonex_overlay.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Sizes the screen through resolution_set and checks that the globals, the engine's GUI, the
// application surface, the window and the room cameras agree afterwards. The first fixture starts
// a small room and hangs a probe on "resolution_change", so that a test can count the
// notifications. Its settings are globals, which a test writes before it calls resolution_set,
// since the call reads its mode and forced sizes from them. The second fixture opens an offscreen
// back buffer instead and reads pixels, to see where the notch overlay paints its bars.
class Resolution : public ::testing::Test {
 protected:
  // The registration table runs before the rooms are made and the game starts, and the probe frame
  // is parsed before its callback is registered on it. The settings come last, so that a test
  // begins from mode 1 with nothing forced, whatever the start-up wrote.
  void SetUp() override {
    engine_reset();
    registration_table_run();
    rm_test_ = room_register("rm_resolution_test", 640, 480);
    rm_other_ = room_register("rm_resolution_other", 640, 480);
    game_start(rm_test_);
    trellaneframes_unit_start();
    tl_parse(struct_create({{"id", "probe"}}));
    tl_callback_register("probe", "resolution_change", "count",
                         function_value([this](const Value&, Args) {
                           ++changes_;
                           return Value();
                         }));
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    SCREEN_MODE = 1;
    SCREEN_ASPECT = 0;
    RESOLUTION_MODE = 0;
    RESOLUTION_FORCE_WIDTH = 0;
    RESOLUTION_FORCE_HEIGHT = 0;
    AUTO_SCREENSHOTTING = false;
  }
  // The settings are globals and outlive the fixture, so they are put back here for the tests that
  // run after this one.
  void TearDown() override {
    platform_set_os_type(undefined);
    SCREEN_MODE = 1;
    SCREEN_ASPECT = 0;
    RESOLUTION_MODE = 0;
    RESOLUTION_FORCE_WIDTH = 0;
    RESOLUTION_FORCE_HEIGHT = 0;
    AUTO_SCREENSHOTTING = false;
    engine_reset();
  }
  Value rm_test_, rm_other_;
  // Starts at 0 for each test, because the test framework builds a new fixture object every time.
  int changes_ = 0;
};

// One row of the sizing table: the inputs first, then what must hold after the call. Designated
// initialisers have to follow the order of declaration, so a new field must be placed where the
// rows can name it in turn.
struct Case {
  const char* name;
  double dw, dh;
  int mode, resolution;
  double force_w = 0, force_h = 0;
  bool screenshotting = false;
  bool phone = false;
  // The fullscreen rows and the phone row expect this same default size afterwards: there the
  // window's own size is left alone.
  double window_before_w = 1366, window_before_h = 768;
  // Expected.
  double gui_w, gui_h, surface_w, surface_h;
  double window_w, window_h, window_x, window_y;  // the window after: size and position
  bool border = false, fullscreen = false;
};

TEST_F(Resolution, SizesFollowTheDisplayTheModeAndTheResolution) {
  // Outside the screenshot row the GUI is at least 3840 x 2160 and grows along one side. 2560 /
  // 1080 is wider than 16:9, so the width becomes 2160 x 2560 / 1080 = 5120; 1920 / 1200 = 1.6 is
  // narrower, so the height becomes 3840 / 1.6 = 2400. A ratio of 10 counts as 5, giving 10800.
  // Fractions go up: 4677.12 becomes 4678. The two windowed rows without a forced size centre the
  // window: (1920 - 1742) / 2 = 89 and (1080 - 980) / 2 = 50.
  const Case cases[] = {
      {.name = "1080p fullscreen",
       .dw = 1920,
       .dh = 1080,
       .mode = 3,
       .resolution = 0,
       .gui_w = 3840,
       .gui_h = 2160,
       .surface_w = 3840,
       .surface_h = 2160,
       .window_w = 1366,
       .window_h = 768,
       .window_x = 0,
       .window_y = 0,
       .fullscreen = true},
      {.name = "borderless window keeps the safe ratio",
       .dw = 1920,
       .dh = 1080,
       .mode = 0,
       .resolution = 0,
       .gui_w = 3840,
       .gui_h = 2160,
       .surface_w = 3840,
       .surface_h = 2160,
       .window_w = 1742,
       .window_h = 980,
       .window_x = 89,
       .window_y = 50},
      {.name = "ultrawide",
       .dw = 2560,
       .dh = 1080,
       .mode = 3,
       .resolution = 0,
       .gui_w = 5120,
       .gui_h = 2160,
       .surface_w = 5120,
       .surface_h = 2160,
       .window_w = 1366,
       .window_h = 768,
       .window_x = 0,
       .window_y = 0,
       .fullscreen = true},
      {.name = "16:10 bordered at 1080 lines",
       .dw = 1920,
       .dh = 1200,
       .mode = 2,
       .resolution = 2,
       .gui_w = 3840,
       .gui_h = 2400,
       .surface_w = 1728,
       .surface_h = 1080,
       .window_w = 1728,
       .window_h = 1080,
       .window_x = 96,
       .window_y = 60,
       .border = true},
      {.name = "ratio clamped to 5, surface halved",
       .dw = 10000,
       .dh = 1000,
       .mode = 3,
       .resolution = 0,
       .gui_w = 10800,
       .gui_h = 2160,
       .surface_w = 5400,
       .surface_h = 1080,
       .window_w = 1366,
       .window_h = 768,
       .window_x = 0,
       .window_y = 0,
       .fullscreen = true},
      {.name = "a phone: no window call",
       .dw = 2436,
       .dh = 1125,
       .mode = 1,
       .resolution = 0,
       .phone = true,
       .gui_w = 4678,
       .gui_h = 2160,
       .surface_w = 2436,
       .surface_h = 1125,
       .window_w = 1366,
       .window_h = 768,
       .window_x = 0,
       .window_y = 0},
      {.name = "a resized bordered window",
       .dw = 1920,
       .dh = 1080,
       .mode = 2,
       .resolution = 0,
       .force_w = 1000,
       .force_h = 800,
       .window_before_w = 1000,
       .window_before_h = 800,
       .gui_w = 3840,
       .gui_h = 3072,
       .surface_w = 1000,
       .surface_h = 800,
       .window_w = 1000,
       .window_h = 800,
       .window_x = 0,
       .window_y = 0,
       .border = true},
      {.name = "screenshots take the forced size exactly",
       .dw = 1920,
       .dh = 1080,
       .mode = 0,
       .resolution = 0,
       .force_w = 1920,
       .force_h = 1080,
       .screenshotting = true,
       .gui_w = 1920,
       .gui_h = 1080,
       .surface_w = 1920,
       .surface_h = 1080,
       .window_w = 1920,
       .window_h = 1080,
       .window_x = 0,
       .window_y = 0},
      {.name = "only the height forced",
       .dw = 1920,
       .dh = 1080,
       .mode = 2,
       .resolution = 0,
       .force_w = 0,
       .force_h = 900,
       .window_before_w = 1200,
       .window_before_h = 900,
       .gui_w = 3840,
       .gui_h = 2160,
       .surface_w = 1200,
       .surface_h = 900,
       .window_w = 1200,
       .window_h = 900,
       .window_x = 0,
       .window_y = 0,
       .border = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_set_os_type(c.phone ? Value(3) : undefined);
    // The rows share one engine, so position, fullscreen and size are set anew; otherwise a row
    // would see the window the row before it left.
    window_set_position(0, 0);
    window_set_fullscreen(false);
    window_set_size(c.window_before_w, c.window_before_h);
    SCREEN_MODE = c.mode;
    RESOLUTION_MODE = c.resolution;
    RESOLUTION_FORCE_WIDTH = c.force_w;
    RESOLUTION_FORCE_HEIGHT = c.force_h;
    AUTO_SCREENSHOTTING = c.screenshotting;
    // The counter runs on across the rows, so each row compares with its own starting value.
    const int before = changes_;
    std::vector<std::string> resizes;
    {
      // The capture lives only in this block; the matching lines are copied out before it ends.
      skirmada::testing::DebugCapture capture;
      resolution_set(c.dw, c.dh);
      resizes = skirmada::testing::echo_messages_starting(capture.lines, "Resizing");
    }
    // One console line names the surface's new size.
    EXPECT_EQ(resizes, std::vector<std::string>{"Resizing application surface to " +
                                                string(Value(c.surface_w)) + " x " +
                                                string(Value(c.surface_h)) + " "});
    // Exactly one notification for a sizing: a second would make every listening screen lay itself
    // out twice.
    EXPECT_EQ(changes_, before + 1);
    EXPECT_EQ(GUIWIDTH, c.gui_w);
    EXPECT_EQ(GUIHEIGHT, c.gui_h);
    EXPECT_EQ(GUI_XCENTER, c.gui_w / 2);
    EXPECT_EQ(GUI_YCENTER, c.gui_h / 2);
    // The engine keeps its own GUI size beside the game's globals, and the two must not drift
    // apart.
    EXPECT_EQ(display_get_gui_width(), c.gui_w);
    EXPECT_EQ(display_get_gui_height(), c.gui_h);
    EXPECT_EQ(APPLICATION_SURFACE_WIDTH, Value(c.surface_w));
    EXPECT_EQ(APPLICATION_SURFACE_HEIGHT, Value(c.surface_h));
    EXPECT_EQ(surface_get_width(application_surface), c.surface_w);
    EXPECT_EQ(surface_get_height(application_surface), c.surface_h);
    EXPECT_EQ(view_w(), c.gui_w);
    EXPECT_EQ(view_h(), c.gui_h);
    EXPECT_EQ(VIEW_W, Value(c.gui_w));
    EXPECT_EQ(view_wport[0], c.gui_w);
    EXPECT_EQ(window_get_fullscreen(), c.fullscreen);
    EXPECT_EQ(window_get_width(), c.window_w);
    EXPECT_EQ(window_get_height(), c.window_h);
    EXPECT_EQ(window_get_x(), c.window_x);
    EXPECT_EQ(window_get_y(), c.window_y);
    // The border is not reset between rows, and the phone row makes no window call, so there it
    // would only show what an earlier row left.
    if (!c.phone) {
      EXPECT_EQ(window_get_showborder(), c.border);
    }
  }
}

TEST_F(Resolution, MaximisedWindowTakesTheEngineDisplay) {
  // The display passed in stands for the sizes; the window is the engine's display's.
  window_set_position(5, 5);
  resolution_set(2560, 1440);
  EXPECT_EQ(GUIWIDTH, 3840);
  EXPECT_EQ(window_get_width(), display_get_width());
  EXPECT_EQ(window_get_height(), display_get_height());
  // The window was moved to 5, 5 first, so a 0 here shows that the call placed it.
  EXPECT_EQ(window_get_x(), 0);
  EXPECT_FALSE(window_get_showborder());
}

TEST_F(Resolution, AspectTestsUseTheirTableRatios) {
  struct Aspect {
    int value;
    double gui_w, gui_h;
  } const aspects[] = {
      {1, 3840, 2881},  // 3840 / 1.333 = 2880.72, not 4:3's 2880
      {3, 3840, 2161},  // 1.777 is a little narrower than 16:9
      {7, 10800, 2160}, {13, 5040, 2160}, {5, 4678, 2160},  // 2160 x 2436 / 1125 = 4677.12
      {14, 3840, 2160},                                     // outside the table: the display's own
  };
  // The overlay check covers both directions: aspect 5 brings the overlay, and the row after it,
  // 14, must take it away again.
  for (const Aspect& a : aspects) {
    SCOPED_TRACE(a.value);
    SCREEN_ASPECT = a.value;
    resolution_set(1920, 1080);
    EXPECT_EQ(GUIWIDTH, a.gui_w);
    EXPECT_EQ(GUIHEIGHT, a.gui_h);
    EXPECT_EQ(instance_number(o_iphonex_overlay_object()), a.value == 5 ? 1 : 0);
  }
  // Sizing twice under the same aspect test must find the overlay already there and not add a
  // second.
  SCREEN_ASPECT = 5;
  resolution_set(1920, 1080);
  resolution_set(1920, 1080);
  EXPECT_EQ(instance_number(o_iphonex_overlay_object()), 1);
  EXPECT_EQ(instance_get<o_iphonex_overlay>(instance_find(o_iphonex_overlay_object(), 0))->depth,
            -5000);
  // It stands through room changes while the test does, and goes with the test.
  room_goto(rm_other_);
  // Lets the requested room change take place; the assertion after it makes sure that the overlay
  // really went through one.
  game_frames(2);
  ASSERT_EQ(room(), rm_other_);
  EXPECT_EQ(instance_number(o_iphonex_overlay_object()), 1);
  SCREEN_ASPECT = 0;
  resolution_set(1920, 1080);
  EXPECT_EQ(instance_number(o_iphonex_overlay_object()), 0);
}

TEST_F(Resolution, EveryRoomGetsAFreshCameraOfTheGuiSize) {
  // Kept to see below that the sizing destroys the camera it replaces instead of leaving it
  // behind.
  const double old = room_get_camera(rm_test_, 0);
  resolution_set(2560, 1080);
  int sized = 0;
  // Walks the room indices and skips those without a room, so registered rooms other than the
  // current one are checked too.
  for (int r = 0; r < 200; ++r) {
    const Value room = Value::ref(RefType::Room, r);
    if (!room_exists(room)) continue;
    ++sized;
    const double c = room_get_camera(room, 0);
    // Stops the test here, because -1 is no camera and the size queries below would mean nothing.
    ASSERT_NE(c, -1);
    EXPECT_EQ(camera_get_view_width(c), 5120);
    EXPECT_EQ(camera_get_view_height(c), 2160);
    // The array holds the visible flag, then the left and top, then the width and height.
    const Value port = room_get_viewport(room, 0);
    EXPECT_TRUE(static_cast<bool>(port.at(0)));
    EXPECT_EQ(port.at(1), Value(0));
    EXPECT_EQ(port.at(2), Value(0));
    EXPECT_EQ(port.at(3), Value(5120));
    EXPECT_EQ(port.at(4), Value(2160));
  }
  // Guards against a loop that skipped every index and so checked nothing.
  EXPECT_GT(sized, 10);
  // A room may have had no camera before the sizing, and then there is nothing to be destroyed.
  if (old != -1) {
    EXPECT_FALSE(camera_exists(old));
  }
  EXPECT_EQ(room_setup_view(Value::ref(RefType::Room, 199), 10, 10), Value(-1));
}

}  // namespace

namespace {

// White under the GUI, so that the overlay's black shows.
class o_white_gui : public Instance {
 public:
  // Covers more than the largest GUI used below, 1920 on its long side, so a black pixel inside
  // the GUI can only come from something drawn over it.
  void on_draw_gui_begin() override {
    draw_rectangle_colour(0, 0, 5000, 5000, c_white, c_white, c_white, c_white, false);
  }
};

class NotchOverlay : public ::testing::Test {
 protected:
  // The offscreen platform must be open before the game gets it, and the white backdrop's class
  // must be registered before an instance is made. If opening fails, the assertion keeps the test
  // body from running.
  void SetUp() override {
    engine_reset();
    ASSERT_TRUE(platform_.open(480, 270));
    game_set_platform(&platform_);
    registration_table_run();
    object_register<o_white_gui>("o_white_gui");
    game_start(room_register("rm_notch_test", 640, 480));
    instance_create_depth(0, 0, 0, object_of<o_white_gui>());
  }
  // The game lets go of the platform before rendering closes and before the fixture, which owns
  // the platform, is destroyed.
  void TearDown() override {
    game_set_platform(nullptr);
    render_close();
    engine_reset();
  }
  OffscreenPlatform platform_;
};

TEST_F(NotchOverlay, BarsLetterboxThePhoneScreen) {
  // Created directly, without resolution_set or an aspect test, so only the overlay's own drawing
  // is under test.
  instance_create_depth(0, 0, 0, o_iphonex_overlay_object());
  // In landscape the back buffer is a quarter of the GUI, 480 of 1920, so a bar of 96.5 GUI pixels
  // is about 24 high; rows 10 and 260 of 270 lie well inside the two bars.
  const struct {
    double gui_w, gui_h;
    // A point in each bar, and the middle of the phone screen, in back-buffer pixels.
    int bar_x, bar_y, other_bar_x, other_bar_y;
  } cases[] = {
      {1920, 1080, 240, 10, 240, 260},  // landscape: bars at the top and bottom (96.5 GUI px)
      {1080, 1920, 10, 135, 470, 135},  // portrait: bars at the sides
      {1000, 1000, 10, 135, 470, 135},  // a square GUI counts as portrait
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gui_w);
    // The same overlay instance stays through all the cases, so it must fit its bars to the GUI
    // size current when it draws.
    display_set_gui_size(c.gui_w, c.gui_h);
    game_frames(1);
    const auto px = skirmada::testing::backbuffer_pixels();
    const int w = render_backbuffer_width();
    // Drops the alpha byte, so that only the colour is compared.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(c.bar_x, c.bar_y), 0u);
    EXPECT_EQ(at(c.other_bar_x, c.other_bar_y), 0u);
    // The white middle shows that the backdrop was drawn and that the bars leave the phone's
    // screen open; an empty black picture would pass the two checks above.
    EXPECT_EQ(at(240, 135), 0xFFFFFFu);
  }
}

}  // namespace

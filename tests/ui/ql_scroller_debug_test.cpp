// The scroller's debug overlay drawn offscreen: region, range lines, settle grid, target and
// offset discs idle and during a hold, the drag lines and the history dots.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/ui/core/o_trellane_marker.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_debug.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/ql_scroller.h"
#include "tests/graphics/picture.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class ScrollerDebug : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 300));
    engine::detail::draw_state_reset();
    scroller = qlscroller_create();
    // Region 100..300 x 50..250 (centre 200, 150), range -60..60 across, 0..90 down.
    qlscroller_set_screen_region(scroller, 100, 50, 300, 250);
    qlscroller_set_range(scroller, -60, 60, 0, 90);
    s = struct_cast<QLScroller>(scroller);
  }
  void TearDown() override {
    render_close();
    TrellaneTest::TearDown();
  }
  uint32_t at(const std::vector<uint32_t>& p, int x, int y) { return p[y * 400 + x] & 0xFFFFFF; }
  Value scroller;
  QLScroller* s = nullptr;
};

TEST_F(ScrollerDebug, IdleAndHeldScrollersShowTheirStateInTheirColours) {
  s->offset_target = pair(40, 40);
  s->offset = pair(40, 40);
  s->x_offset = 40.0;
  s->y_offset = 40.0;
  std::vector<uint32_t> p = picture([&] { qlscroller_draw_debug(scroller); });
  EXPECT_EQ(at(p, 240, 190), 0xFFFFFFu);       // the offset: white
  EXPECT_EQ(at(p, 240 + 12, 190), 0x7F7F7Fu);  // the target's ring: half-strength white
  EXPECT_EQ(at(p, 100, 120), 0x00FFFFu);       // the region's outline: aqua
  EXPECT_EQ(at(p, 150, 150), 0xFFFFFFu);       // the horizontal range line
  EXPECT_EQ(at(p, 200, 200), 0xFFFFFFu);       // the vertical range line
  EXPECT_EQ(at(p, 200, 100), 0u);              // above the range: only the region's shade
  EXPECT_EQ(at(p, 250, 100), 0u);
  EXPECT_EQ(at(p, 260, 230), 0u);  // no grid without a settle step
  // A settle step of 25 across: lines at 200 +- 25k within the range, none beyond it.
  qlscroller_set_settle_pixel_interval(scroller, -25, 0);
  p = picture([&] { qlscroller_draw_debug(scroller); });
  EXPECT_EQ(at(p, 225, 170), 0x808080u);
  EXPECT_EQ(at(p, 250, 170), 0x808080u);
  EXPECT_EQ(at(p, 175, 170), 0x808080u);
  EXPECT_EQ(at(p, 275, 170), 0u);
  EXPECT_EQ(at(p, 225, 120), 0u);  // above the range
  // A step whose sums land a hair past the range ends (12.3 twice from 200 gives 224.6000...02)
  // still draws the lines on the ends, across and down.
  qlscroller_set_range(scroller, -24.6, 24.6, 0, 24.6);
  qlscroller_set_settle_pixel_interval(scroller, 12.3, 12.3);
  p = picture([&] { qlscroller_draw_debug(scroller); });
  const auto grey_near = [&](int x, int y, int dx, int dy) {
    for (int k = -1; k <= 2; ++k) {
      if (at(p, x + k * dx, y + k * dy) == 0x808080u) return true;
    }
    return false;
  };
  EXPECT_TRUE(grey_near(224, 160, 1, 0));  // across, on 224.6
  EXPECT_TRUE(grey_near(175, 160, 1, 0));  // across, on 175.4
  EXPECT_TRUE(grey_near(190, 174, 0, 1));  // down, on 174.6
  qlscroller_set_range(scroller, -60, 60, 0, 90);
  qlscroller_set_settle_pixel_interval(scroller, -25, 0);
  // During a hold: red and dark red, the white drag, the red anchor line and yellow dots.
  s->hold_player_id = 0.0;
  s->drag_cursor_start = pair(110, 60);
  s->drag_cursor_position = pair(110, 110);
  s->drag_offset_anchor = pair(-40, 80);
  s->prior_offsets = arr({def({{"time", 0}, {"offsets", pair(-50, 10)}})});
  p = picture([&] { qlscroller_draw_debug(scroller); });
  EXPECT_EQ(at(p, 240, 190), 0xFF0000u);
  EXPECT_EQ(at(p, 240 + 12, 190), 0x7F0000u);
  EXPECT_EQ(at(p, 110, 85), 0xFFFFFFu);
  EXPECT_EQ(at(p, 200, 210), 0xFF0000u);  // midway from (160, 230) to (240, 190)
  EXPECT_EQ(at(p, 150, 160), 0xFFFF00u);
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 1);
}

// A developer tuning a screen's scroller draws its overlay from a GUI pass of his own, here over
// the settings list from the real start-up, idle and while the mouse drags the list; and a
// marker over one of its rows, green and outlined by default, that goes after a quarter second.
class o_scroller_overlay_test : public Instance {
 public:
  void on_draw_gui() override {
    const Value scroller = tl_get_frame("settings_list")["scroller"];
    if (scroller.is_struct_value()) qlscroller_draw_debug(scroller);
  }
};

class ScrollerDebugOnAScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1280, 820, [this] {
      started_screen_without_splash();
      overlay_object_ = object_register<o_scroller_overlay_test>("o_scroller_overlay_test");
    }));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 300));
    exact_screen_end();
    resolution_set(1280, 820);
  }
  void TearDown() override { started_screen_close(); }
  OffscreenPlatform platform_;
  Value overlay_object_;
};

TEST_F(ScrollerDebugOnAScreen, TheSettingsListShowsItsRegionOffsetAndDrag) {
  room_goto(room_get_index("rm_settings"));
  ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 120));
  game_frames(30);
  const Value scroller = tl_get_frame("settings_list")["scroller"];
  const QLScroller* s = struct_cast<QLScroller>(scroller);
  ASSERT_NE(s, nullptr);
  instance_create_depth(0, 0, -2000000, overlay_object_);
  game_frames(2);
  EXPECT_TRUE(started_screen_save("skirmada_scroller_debug", "settings_idle.png"));
  // The region's outline in aqua at its top-left corner (GUI and screen measure alike here).
  const double gx = 1280.0 / real(GUIWIDTH), gy = 820.0 / real(GUIHEIGHT);
  const int left = static_cast<int>(std::lround(s->screen_region.at(0).at(0).number() * gx));
  const int top = static_cast<int>(std::lround(s->screen_region.at(1).at(0).number() * gy));
  // Whether the back buffer shows the colour within 2 pixels of (x, y).
  const auto shows_near = [](int x, int y, uint32_t colour) {
    const std::vector<uint32_t> p = backbuffer_pixels();
    const int w = render_backbuffer_width();
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const int i = (y + dy) * w + x + dx;
        if (i >= 0 && static_cast<size_t>(i) < p.size() && (p[i] & 0xFFFFFF) == colour) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(shows_near(left, top + 40, 0x00FFFFu)) << left << "," << top;
  // Dragging the list up: a hold, the drag line, the history dots.
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame("settings_list")->edge);
  const double cx = real(e.xcenter), cy = real(e.ycenter);
  input_inject_mouse_move_gui(0, cx, cy);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  for (int i = 1; i <= 10; ++i) {
    input_inject_mouse_move_gui(0, cx, cy - 40 * i);
    game_frame();
  }
  EXPECT_TRUE(s->_holding());
  EXPECT_TRUE(started_screen_save("skirmada_scroller_debug", "settings_drag.png"));
  input_inject_mouse_button_up(0, mb_left);
  game_frames(30);

  // A marker over the list: green outline, a quarter second.
  tl_spawn_marker("settings_list");
  ASSERT_EQ(instance_number(o_trellane_marker_object()), 1);
  game_frames(1);
  EXPECT_TRUE(started_screen_save("skirmada_scroller_debug", "settings_marker.png"));
  EXPECT_TRUE(shows_near(left, top + 40, 0x00FF00u));         // drawn over the overlay's outline
  EXPECT_FALSE(shows_near(left + 100, top + 40, 0x00FF00u));  // an outline, not a fill
  game_frames(15);
  EXPECT_EQ(instance_number(o_trellane_marker_object()), 0);
}

}  // namespace

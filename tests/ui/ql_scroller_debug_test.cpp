// The scroller's debug overlay drawn offscreen: region, range lines, settle grid, target and
// offset discs idle and during a hold, the drag lines and the history dots.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/ui/ql_scroller.h"
#include "tests/graphics/picture.h"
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

}  // namespace

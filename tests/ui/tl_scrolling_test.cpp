// Reading and moving a frame's scrolling by id: the offset and percent readers, the jump to a
// percent, and scrolling a frame inside a list to a position on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/ql_scroller.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class TlScrolling : public TrellaneTest {
 protected:
  // A list 300 by 300 at (0, 0) whose content is a 50-pixel spacer and seven rows of 100: row k
  // lies at y 100 + 100 k + the offset, the vertical range is (-450, 0). The scroller reaches its
  // target in one step and has no cooldown. Row 5 carries "chip", a 40-pixel attachment whose
  // origin (and so anchor) is its top-left corner.
  void SetUp() override {
    TrellaneTest::SetUp();
    Value rows = arr({def({{"id", "spacer"}, {"size", pair(300, 50)}})});
    for (int k = 0; k < 7; ++k) {
      Value row = def({{"id", Value("row" + std::to_string(k))}, {"size", pair(300, 100)}});
      if (k == 5)
        row.set("attachments", def({{"id", "chip"}, {"size", 40}, {"origin", pair(0, 0)}}));
      array_push(rows, row);
    }
    make(def({{"id", "list"},
              {"size", pair(300, 300)},
              {"position", pair(0, 0)},
              {"origin", pair(0, 0)},
              {"scroller", def({{"lerp_speed", 1}})},
              {"cells_type", "column"},
              {"cells", rows}}));
    scroller().cooldown = 0;
    make(def({{"id", "outside"}, {"size", 10}}));
  }
  QLScroller& scroller() { return *struct_cast<QLScroller>(frame("list").scroller); }
  double offset() { return at(scroller().offset, 1); }
  double target() { return at(scroller().offset_target, 1); }
  // Steps the scroller until its offset rests, the content following it, and lays the list out
  // (which a jump of the offset waits for).
  void settle() {
    for (int i = 0; i < 10; ++i) frame("list")._tl_update_scroller();
    frame("list")._set_as_changed(Vertical);
    _tl_process_changes();
  }
  void show_offset(double value) {
    qlscroller_set_yoffset(frame("list").scroller, value);
    settle();
  }
  double y(const char* id) { return pos(frame(id), 1); }
};

TEST_F(TlScrolling, ReadersAndTheJumpToAPercent) {
  // Frames without a scroller, and unknown ids.
  for (const Value& id : {Value("row0"), Value("nobody")}) {
    EXPECT_EQ(tl_scroller_get_offset(id, 1), 0) << string(id);
    EXPECT_EQ(tl_scroller_get_percent(id, 1), 0) << string(id);
    EXPECT_EQ(tl_scroll_to_percent(id, 1, 0.5), Value(false)) << string(id);
  }
  _tl_process_changes();
  // Half way: the offset jumps at once and the list is marked for its cells to follow.
  EXPECT_TRUE(tl_scroll_to_percent("list", 1, 0.5).is_undefined());
  EXPECT_EQ(tl_scroller_get_offset("list", 1), -225);
  EXPECT_EQ(offset(), -225);
  EXPECT_TRUE(in_changes(frame("list")));
  EXPECT_EQ(frame("list").changed.get(1), true);
  _tl_process_changes();
  EXPECT_EQ(y("row0"), 100 - 225);
  // The same percent again changes nothing and marks nothing; neither does an axis whose range
  // is empty.
  tl_scroll_to_percent("list", 1, 0.5);
  tl_scroll_to_percent("list", 0, 0.5);
  EXPECT_EQ(changes_count(), 0);
  // The reader's orientation is the setter's opposite.
  tl_scroll_to_percent("list", 1, 0.25);
  EXPECT_NEAR(tl_scroller_get_percent("list", 1), 0.75, 1e-9);
  EXPECT_NEAR(tl_scroller_get_offset("list", 1), -112.5, 1e-9);
  EXPECT_EQ(tl_scroller_get_offset("list", 0), 0);
}

TEST_F(TlScrolling, AFrameIsScrolledToTheNearerEndOfItsWindow) {
  struct Case {
    const char* what;
    const char* frame;
    double shown;    // the offset shown before the call
    double pending;  // a target set before the call, not yet reached (NAN: none)
    Value position, immediate, margin;
    double target;    // the target afterwards
    double rests_at;  // the frame's y once the offset rests there
  };
  const double none = NAN;
  const Case cases[] = {
      {"down past the window", "row5", -100, none, 300, false, 50, -250, 350},
      {"from the shown offset, not the pending target", "row5", -100, -300, 300, undefined, 50,
       -250, 350},
      {"up past the window, margin 0", "row3", -300, none, 300, undefined, undefined, -100, 300},
      {"clamped by the range", "row1", -100, none, 400, undefined, undefined, 0, 200},
      {"at once", "row6", 0, none, 400, true, undefined, -300, 400},
      // The chip's position is its top-left corner, at row 5's (y 450), 20 above its centre.
      {"measured from the frame's position", "chip", -100, none, 300, false, 50, -200, 350},
  };
  for (const Case& c : cases) {
    show_offset(c.shown);
    if (!std::isnan(c.pending)) qlscroller_set_yoffset_target(frame("list").scroller, c.pending);
    EXPECT_TRUE(
        tl_scroll_frame_to_position(c.frame, 1, c.position, c.immediate, c.margin).is_undefined())
        << c.what;
    EXPECT_EQ(target(), c.target) << c.what;
    EXPECT_EQ(offset(), static_cast<bool>(c.immediate) ? c.target : c.shown) << c.what;
    settle();
    EXPECT_EQ(y(c.frame), c.rests_at) << c.what;
  }
  // Already inside the window (250 to 350), or nothing that scrolls it: false, nothing moved.
  show_offset(-100);
  EXPECT_EQ(y("row4"), 400);
  EXPECT_EQ(tl_scroll_frame_to_position("row4", 1, 370, undefined, 50), Value(false));
  EXPECT_EQ(tl_scroll_frame_to_position("row4", 1, 400), Value(false));
  EXPECT_EQ(tl_scroll_frame_to_position("outside", 1, 0), Value(false));
  EXPECT_EQ(tl_scroll_frame_to_position("nobody", 1, 0), Value(false));
  EXPECT_EQ(target(), -100);
}

TEST_F(TlScrolling, AHorizontalListMovesItsXOffset) {
  Value cells = arr({});
  for (int k = 0; k < 6; ++k)
    array_push(cells, def({{"id", Value("col" + std::to_string(k))}, {"size", pair(100, 50)}}));
  make(def({{"id", "strip"},
            {"size", pair(300, 50)},
            {"position", pair(0, 1000)},
            {"origin", pair(0, 0)},
            {"scroller", def({{"lerp_speed", 1}})},
            {"cells_type", "row"},
            {"cells", cells}}));
  QLScroller& s = *struct_cast<QLScroller>(frame("strip").scroller);
  EXPECT_EQ(pos(frame("col5"), 0), 550);
  tl_scroll_frame_to_position("col5", 0, 250, true);
  EXPECT_EQ(at(s.offset, 0), -300);
  EXPECT_EQ(at(s.offset_target, 0), -300);
  EXPECT_EQ(at(s.offset_target, 1), 0);
}

// A move at once is laid out at the list's next layout, with nothing else marking the list: the
// rows stand where the new offset puts them, and an eased move later starts from there.
TEST_F(TlScrolling, AMoveAtOnceIsLaidOutAtTheNextLayout) {
  show_offset(0);
  EXPECT_EQ(y("row6"), 700);
  EXPECT_EQ(changes_count(), 0);
  EXPECT_TRUE(tl_scroll_frame_to_position("row6", 1, 400, true).is_undefined());
  EXPECT_EQ(offset(), -300);
  for (int i = 0; i < 3; ++i) frame("list")._tl_update_scroller();
  _tl_process_changes();
  EXPECT_EQ(y("row6"), 400);
  EXPECT_EQ(y("row0"), -200);
  // An eased move (not marked: the scroller's change of offset carries it) still arrives.
  EXPECT_TRUE(tl_scroll_frame_to_position("row0", 1, 100).is_undefined());
  EXPECT_EQ(changes_count(), 0);
  for (int i = 0; i < 10; ++i) frame("list")._tl_update_scroller();
  _tl_process_changes();
  EXPECT_EQ(y("row0"), 100);
}

}  // namespace

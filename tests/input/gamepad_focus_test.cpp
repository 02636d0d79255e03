// Where a gamepad's focus goes on a screen of frames: to the nearest one when it rests on none,
// and, by direction, to the nearest frame less than 90 degrees off, the gap beside it counted
// twice; never to a frame hidden behind another.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/struct.h"
#include "src/input/onscreen/gamepad_focus.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "tests/ui/trellane_pointer_fixture.h"

namespace {

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

class GamepadFocus : public TrellanePointerTest {
 protected:
  // The frame the focus would move to from the point, "" for none.
  static std::string towards(double x, double y, double direction) {
    double tx = 0, ty = 0;
    if (!gamepad_focus_towards(x, y, direction, tx, ty)) return "";
    return tl_get_id_at_position(tx, ty).str();
  }
  // A move in a direction from a point on the named frame, and the frame it must reach.
  struct Step {
    double direction;
    const char* from;
    double x, y;
    const char* to;
  };
  template <size_t N>
  static void expect_steps(const Step (&steps)[N]) {
    for (const Step& c : steps) {
      EXPECT_EQ(towards(c.x, c.y, c.direction), c.to) << c.from << " " << c.direction;
    }
  }
  static std::string nearest(double x, double y) {
    double tx = 0, ty = 0;
    if (!gamepad_focus_nearest(x, y, tx, ty)) return "";
    return tl_get_id_at_position(tx, ty).str();
  }
};

TEST_F(GamepadFocus, DirectionsPickTheNearestFrameThatWay) {
  // Centres: a (150, 125), straight below it b (150, 525), c below and to the right (550, 425),
  // d to the right on a's row (900, 125).
  make(button_box("a", 100, 100, 100, 50));
  make(button_box("b", 100, 500, 100, 50));
  make(button_box("c", 500, 400, 100, 50));
  make(button_box("d", 850, 100, 100, 50));
  const Step cases[] = {
      {270, "a", 150, 125, "b"},  // c is nearer but 45 degrees off: b straight down wins
      {0, "a", 150, 125, "d"},    // c is nearer and within 45 degrees, but its sideways part counts
                                  // twice
      {90, "b", 150, 525, "a"},
      {0, "b", 150, 525, "c"},
      {180, "d", 900, 125, "a"},
      {270, "d", 900, 125, "c"},  // more than 45 degrees off, but the only frame below
      {90, "a", 150, 125, ""},    // nothing above
      {180, "a", 150, 125, ""},
  };
  expect_steps(cases);
  EXPECT_EQ(nearest(0, 0), "a");
  EXPECT_EQ(nearest(560, 300), "c");
}

// Rows of a list as a settings screen lays them out: the widgets of a row stand at its right
// end, some wide and some small, so the frame of the next row can lie well to the side of the
// focus while one two rows on lies nearly straight that way.
TEST_F(GamepadFocus, TheNextRowIsReachedWhereverItsFrameStandsSideways) {
  // A switch; the next row's small arrow more than 45 degrees off below it, and a switch two
  // rows on within 45 degrees.
  make(button_box("switch", 800, 100, 100, 50));
  make(button_box("arrow", 1300, 400, 50, 50));
  make(button_box("far", 1250, 700, 100, 50));
  // A switch; the next row's wide slider, which ends under the switch's left edge, its centre
  // far to the side; a switch straight below, a row on.
  make(button_box("check", 1700, 1100, 100, 50));
  make(button_box("slider", 1000, 1300, 700, 50));
  make(button_box("next", 1700, 1600, 100, 50));
  const Step cases[] = {
      {270, "switch", 850, 125, "arrow"}, {90, "far", 1300, 725, "arrow"},
      {90, "arrow", 1325, 425, "switch"}, {270, "check", 1750, 1125, "slider"},
      {90, "next", 1750, 1625, "slider"}, {90, "slider", 1350, 1325, "check"},
  };
  expect_steps(cases);
}

TEST_F(GamepadFocus, FramesHiddenBehindAnotherOrSwitchedOffAreNeverFocused) {
  make(button_box("behind", 100, 100, 100, 50, {{"priority", 0}}));
  make(button_box("cover", 0, 0, 400, 400, {{"priority", 1}}));
  make(button_box("off", 100, 600, 100, 50, {{"active", false}}));
  EXPECT_EQ(nearest(150, 125), "cover");
  EXPECT_EQ(towards(200, 200, 270), "");
  EXPECT_EQ(towards(200, 200, 90), "");
}

TEST_F(GamepadFocus, AFrameWhoseCentreIsNoNumberIsNeverFocused) {
  // "leftmost" sits at the GUI's left edge, so a centre read as (almost) 0 would still land on it;
  // "other" lies further away from the points asked from.
  make(button_box("leftmost", 0, 100, 200, 50));
  make(button_box("other", 700, 100, 100, 50));
  game_frames(2);
  struct Case {
    const char* what;
    Value centre;
  };
  const Case cases[] = {
      {"undefined", undefined},
      {"a text", Value("100")},
      {"NaN", std::numeric_limits<double>::quiet_NaN()},
      {"infinity", std::numeric_limits<double>::infinity()},
      {"subnormal", 4.7e-310},
      {"a struct", struct_create()},
  };
  for (const Case& c : cases) {
    Value edge = tl_get_frame("leftmost")["edge"];
    const Value kept = edge["xcenter"];
    edge.set("xcenter", c.centre);
    std::string got_nearest, got_towards;
    EXPECT_NO_THROW(got_nearest = nearest(100, 125)) << c.what;
    EXPECT_NO_THROW(got_towards = towards(750, 125, 180)) << c.what;
    EXPECT_EQ(got_nearest, "other") << c.what;
    EXPECT_EQ(got_towards, "") << c.what;
    edge.set("xcenter", kept);
  }
  // With its centre a number again it takes the focus.
  EXPECT_EQ(nearest(100, 125), "leftmost");
  EXPECT_EQ(towards(750, 125, 180), "leftmost");
}

TEST_F(GamepadFocus, SidewaysStaysInsideARowOfAList) {
  // Two selectable rows of a group, each with two buttons; a lone button right of the first row.
  const auto row = [](const char* id, const char* a, const char* b, double top) {
    Value d = at_box(id, 100, top, 600, 60, {{"selectable", true}, {"cells_type", "row"}});
    d.set("cells", array_of({button_box(a, 0, 0, 200, 60), button_box(b, 0, 0, 200, 60)}));
    return d;
  };
  make(at_box("list", 0, 0, 1000, 400,
              {{"selection_group", true},
               {"cells_type", "column"},
               {"cells", array_of({row("row1", "a1", "b1", 0), row("row2", "a2", "b2", 0)})}}));
  make(button_box("lone", 1200, 0, 100, 100));
  game_frames(2);
  const auto centre = [](const char* id) {
    const Value edge = tl_get_frame(id)["edge"];
    return std::pair<double, double>(real(edge["xcenter"]), real(edge["ycenter"]));
  };
  const auto [ax, ay] = centre("a1");
  const auto [bx, by] = centre("b1");
  ASSERT_EQ(tl_get_id_at_position(ax, ay).str(), "a1");
  // Right from a1 reaches b1, and from b1 nothing: the lone button lies outside the row.
  EXPECT_EQ(towards(ax, ay, 0), "b1");
  EXPECT_EQ(towards(bx, by, 0), "");
  // Up and down leave the row.
  EXPECT_EQ(towards(ax, ay, 270), "a2");
}
}  // namespace

// What lies under a point: the exact hit test, the padded search for the nearest interactive
// frame, and the refresh of hover regions.

#include <gtest/gtest.h>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class HitTests : public TrellanePointerTest {
 protected:
  // The id of a search result, "" for none.
  static std::string id_of(const Value& frame) {
    return frame.is_undefined() ? "" : frame["id"].str();
  }
  std::string exact(double x, double y) { return id_of(tl_get_at_position(x, y)); }
  std::string nearest(double x, double y, const Value& padding = Value()) {
    return id_of(tl_get_nearest_interactive_with_padding(x, y, padding));
  }
};

TEST_F(HitTests, EdgeLinesBelongToTheFrame) {
  make(button_box("b", 100, 100, 100, 50));
  struct Case {
    double x, y;
    const char* found;
  } cases[] = {{100, 100, "b"},  {200, 150, "b"},  {200, 120, "b"}, {150, 150, "b"},
               {200.5, 120, ""}, {150, 150.5, ""}, {99.5, 100, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(exact(c.x, c.y), c.found) << c.x << ", " << c.y;
    EXPECT_EQ(nearest(c.x, c.y, 0), c.found) << c.x << ", " << c.y;
  }
  EXPECT_EQ(tl_get_id_at_position(150, 120), Value("b"));
  EXPECT_TRUE(tl_get_id_at_position(500, 500).is_undefined());
}

TEST_F(HitTests, NothingActiveFindsNothing) {
  EXPECT_TRUE(tl_get_at_position(10, 10).is_undefined());
  EXPECT_TRUE(tl_get_nearest_interactive_with_padding(10, 10).is_undefined());
  make(button_box("off", 0, 0, 100, 100, {{"active", false}}));
  EXPECT_EQ(exact(10, 10), "");
  EXPECT_EQ(nearest(10, 10), "");
}

// Later entries of active_frames lie in front: a higher priority, or among equal priorities the
// frame that entered first (a newcomer goes before the first entry of its priority).
TEST_F(HitTests, TheFrontMostTopLevelFrameWins) {
  make(button_box("low", 0, 0, 100, 100, {{"priority", 0}}));
  make(button_box("high", 50, 50, 100, 100, {{"priority", 1}}));
  make(button_box("low_later", 50, 50, 100, 100, {{"priority", 0}}));
  EXPECT_EQ(exact(75, 75), "high");
  EXPECT_EQ(nearest(75, 75), "high");
  tl_destroy("high");
  EXPECT_EQ(exact(75, 75), "low");
  EXPECT_EQ(nearest(75, 75), "low");
}

TEST_F(HitTests, OnlyInteractiveFramesAreFoundAndTheOthersHideNothing) {
  make(button_box("back", 0, 0, 200, 200));
  make(at_box("glass", 0, 0, 200, 200, {{"priority", 5}}));
  make(button_box("parent", 300, 0, 200, 200,
                  {{"cells", arr({def({{"id", "plain_child"}, {"size", 0}})})}}));
  EXPECT_EQ(exact(100, 100), "back");
  EXPECT_EQ(exact(400, 100), "parent");
  EXPECT_EQ(nearest(400, 100), "parent");
}

// Inside both a frame and its child: the exact test gives the deepest frame, the padded search
// the outer one (both at distance 0, the outer first).
TEST_F(HitTests, DeepestForTheExactTestOuterForThePaddedSearch) {
  make(button_box("outer", 0, 0, 300, 300,
                  {{"cells", arr({def({{"id", "first"}, {"size", 0}, {"interactive", true}}),
                                  def({{"id", "second"}, {"size", 0}, {"interactive", true}})})}}));
  EXPECT_EQ(exact(50, 150), "first");
  EXPECT_EQ(exact(250, 150), "second");
  EXPECT_EQ(nearest(50, 150), "outer");
  // Overlapping siblings: the later child in the parent's order wins in both searches, once the
  // parent is no candidate.
  make(at_box("stack", 400, 0, 100, 100,
              {{"attachments", arr({def({{"id", "a1"}, {"size", 50}, {"interactive", true}}),
                                    def({{"id", "a2"}, {"size", 50}, {"interactive", true}})})}}));
  const Value children = frame("stack").children;
  const std::string last = id_of(children.at(static_cast<int64_t>(array_length(children) - 1)));
  EXPECT_EQ(exact(450, 50), last);
  EXPECT_EQ(nearest(450, 50), last);
}

// A child sticking out of its parent: found on the protruding part only through a parent that
// spills over, and by the padded search when the point is within the padding of the parent.
TEST_F(HitTests, SpilloverSearchesChildrenOutsideTheParent) {
  make(at_box(
      "parent", 100, 100, 100, 100,
      {{"attachments",
        def({{"id", "child"}, {"size", 50}, {"interactive", true}, {"offset", pair(60, 0)}})}}));
  // The child's box is (185 .. 235, 125 .. 175).
  EXPECT_EQ(exact(190, 150), "child");
  EXPECT_EQ(exact(220, 150), "");
  EXPECT_EQ(nearest(220, 150), "child");      // 20 from the parent: its children are visited
  EXPECT_EQ(nearest(230, 150, 20), "");       // 30 from the parent
  EXPECT_EQ(nearest(230, 150, 30), "child");  // at distance 0 all the same
  frame("parent").spillover = true;
  EXPECT_EQ(exact(220, 150), "child");
  EXPECT_EQ(exact(300, 150), "");
  EXPECT_EQ(nearest(300, 150), "");
}

TEST_F(HitTests, FramesOutsideTheGuiAreaAreCutWithTheirSubtree) {
  GUIWIDTH = 1000;
  GUIHEIGHT = 800;
  struct Case {
    double left, top;
  } outside[] = {{-300, 100}, {100, -300}, {1001, 100}, {100, 801}};
  for (const Case& c : outside) {
    make(button_box("away", c.left, c.top, 200, 200,
                    {{"attachments",
                      def({{"id", "reach"}, {"size", pair(1400, 1200)}, {"interactive", true}})}}));
    // The child covers the whole GUI area, but its parent lies outside it.
    EXPECT_EQ(num(frame("reach").in_hover_region), 1);
    EXPECT_EQ(exact(500, 400), "") << c.left << ", " << c.top;
    EXPECT_EQ(nearest(500, 400, 2000), "") << c.left << ", " << c.top;
    frame("away").spillover = true;
    tl_refresh_hover_regions();
    EXPECT_EQ(exact(500, 400), "reach") << c.left << ", " << c.top;
    tl_destroy("away");
  }
  // A box that touches the GUI area along its border is still in it.
  make(button_box("edge", -200, 100, 200, 100));
  EXPECT_EQ(exact(0, 150), "edge");
}

TEST_F(HitTests, ATakeoverHidesEverythingOutsideIt) {
  make(button_box("under", 0, 0, 500, 500));
  make(def({{"id", "modal"},
            {"takeover", true},
            {"size", 100},
            {"position", pair(600, 600)},
            {"interactive", true},
            {"cells", arr({def({{"id", "modal_child"}, {"size", 0}, {"interactive", true}})})}}));
  EXPECT_EQ(exact(100, 100), "");
  EXPECT_EQ(nearest(100, 100), "");
  EXPECT_EQ(exact(600, 600), "modal_child");
  EXPECT_EQ(nearest(600, 600), "modal");
  tl_destroy("modal");
  EXPECT_EQ(exact(100, 100), "under");
}

TEST_F(HitTests, ThePaddedSearchTakesTheNearestWithinThePadding) {
  make(button_box("b", 100, 100, 100, 50));
  struct Case {
    double x, y;
    Value padding;
    const char* found;
  } cases[] = {
      {80, 120, Value(), "b"},  // 20 left, the default padding
      {79, 120, Value(), ""},  {80, 120, 0, ""},    {70, 120, 30, "b"},
      {69, 120, 30, ""},       {150, 180, 30, "b"},  // 30 below
      {230, 180, 30, "b"},                           // 30 off on both axes: the larger gap
      {231, 180, 30, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearest(c.x, c.y, c.padding), c.found) << c.x << ", " << c.y;
  }
  // Between two frames the nearer wins, whichever lies in front.
  make(button_box("right", 260, 100, 100, 50));
  EXPECT_EQ(nearest(225, 125, 40), "b");
  EXPECT_EQ(nearest(236, 125, 40), "right");
  // At equal distances the front-most tree wins: among equal priorities the frame made first.
  EXPECT_EQ(nearest(230, 125, 40), "b");
  tl_set_priority("right", 2);
  EXPECT_EQ(nearest(230, 125, 40), "right");
}

TEST_F(HitTests, RefreshingHoverRegionsAfterTheGuiShrinks) {
  make(button_box("far", 3000, 100, 100, 100,
                  {{"attachments", def({{"id", "far_child"}, {"size", 50}})}}));
  make(button_box("near", 100, 100, 100, 100));
  make(button_box("sleeping", 3000, 300, 100, 100, {{"active", false}}));
  frame("sleeping").in_hover_region = true;
  GUIWIDTH = 1000;
  EXPECT_EQ(exact(3050, 150), "far");  // flags are as they were until refreshed
  tl_refresh_hover_regions(arr({frame("near").self()}));
  EXPECT_EQ(exact(3050, 150), "far");
  tl_refresh_hover_regions(Value());
  EXPECT_EQ(exact(3050, 150), "");
  EXPECT_EQ(num(frame("far").in_hover_region), 0);
  EXPECT_EQ(num(frame("far_child").in_hover_region), 0);
  EXPECT_EQ(num(frame("near").in_hover_region), 1);
  tl_refresh_hover_regions(arr({frame("sleeping").self()}));
  EXPECT_EQ(num(frame("sleeping").in_hover_region), 1);  // inactive: left alone
  GUIWIDTH = 4000;
  tl_refresh_hover_regions(Value());
  EXPECT_EQ(exact(3050, 150), "far");
}

// A top_level child is searched as an entry of active_frames, not through its parent, and the
// hover refresh reaches it both ways.
TEST_F(HitTests, TopLevelChildrenAreSearchedOnTheirOwn) {
  make(button_box(
      "base", 0, 0, 400, 400,
      {{"priority", 3},
       {"attachments",
        def({{"id", "floating"}, {"size", 100}, {"interactive", true}, {"top_level", true}})}}));
  // floating has priority 0, so it lies behind its own parent in active_frames.
  EXPECT_EQ(exact(200, 200), "base");
  tl_set_priority("floating", 5);
  EXPECT_EQ(exact(200, 200), "floating");
  GUIWIDTH = 100;
  GUIHEIGHT = 100;
  tl_refresh_hover_regions(arr({frame("base").self()}));
  EXPECT_EQ(num(frame("floating").in_hover_region), 0);
}

// The tree test finds every frame of one tree, interactive or not: children placed outside
// their parent and top_level ones too, but nothing inactive, and no box without area; without
// the frame itself, only what hangs on it.
TEST_F(HitTests, TheTreeTestCoversEveryShownFrameOfTheTree) {
  make(at_box(
      "root", 0, 0, 1000, 1000,
      {{"attachments",
        arr({def({{"id", "panel"},
                  {"size", 100},
                  {"offset", pair(-200, 0)},
                  {"attachments",
                   def({{"id", "beside"}, {"size", 50}, {"offset", pair(100, 0)}})}}),
             def({{"id", "floating"}, {"size", 40}, {"offset", pair(300, 0)}, {"top_level", true}}),
             def({{"id", "asleep"}, {"size", 40}, {"offset", pair(0, 300)}, {"active", false}}),
             def({{"id", "flat"}, {"size", pair(-1, 40)}, {"offset", pair(0, -300)}})})}}));
  struct Case {
    const char* what;
    double x, y;
    bool tree, below;
  } cases[] = {
      {"the panel", 300, 500, true, true},
      {"what hangs beside the panel, outside it", 400, 500, true, true},
      {"a top_level child", 800, 500, true, true},
      {"an inactive child", 500, 800, true, false},
      {"a child without width", 500, 200, true, false},
      {"the root alone", 100, 100, true, false},
      {"outside the root", 1100, 500, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tl_point_is_over_frame_tree("root", c.x, c.y), c.tree) << c.what;
    EXPECT_EQ(tl_point_is_over_frame_tree("root", c.x, c.y, false), c.below) << c.what;
  }
  EXPECT_FALSE(tl_point_is_over_frame_tree("no_such_frame", 300, 500));
}

}  // namespace

// Frame visuals: the transform inherited from the parent's visual, the frame's own animators,
// the boxes drawn in, surfaces, and the animators' selection by id.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// These tests build small frames, write a transform into a visual or start its animators, and then
// call update or tl_draw by hand. An update works out scale and offset afresh from the parent's
// visual and from the frame's own playing animators, and then settles which boxes the frame is
// drawn in. Time comes from the shared registry and stands still between calls to clock, so a test
// picks the exact moment each update sees. Much of the checking is on box identity: an
// untransformed visual shares its frame's boxes, while a transformed one has its own.
class Visual : public TrellaneTest {
 protected:
  TrellaneVisual& visual(const char* id) { return *struct_cast<TrellaneVisual>(frame(id).visual); }
  // A parent at (100, 100) whose visual is given a scale and an offset, with a child whose
  // edge box starts at its position.
  void parent_and_child(double px, double py, double cx, double cy) {
    // With both origins and the anchor at (0, 0), positions are top left corners and the child's
    // offset is simply the difference: a parent at (100, 100) and a child meant for (150, 120)
    // give (50, 20).
    make(def({{"id", "parent"},
              {"size", 400},
              {"position", pair(px, py)},
              {"origin", pair(0, 0)},
              {"attachments", def({{"id", "child"},
                                   {"size", 20},
                                   {"origin", pair(0, 0)},
                                   {"anchor", pair(0, 0)},
                                   {"offset", pair(cx - px, cy - py)}})}}));
    _tl_process_changes();
  }
  // Writes into the array the visual already holds, so the visual sees the new values without a
  // setter.
  void set_pair(const Value& p, double a, double b) {
    array_set(p, 0, a);
    array_set(p, 1, b);
  }
  // The type is set last, so it wins over a type given among the extra fields.
  Value animator(const char* type, Fields extra) {
    Value d = def(extra);
    d.set("type", type);
    return d;
  }
  void clock(double seconds) { reg().total_seconds = seconds; }
};

TEST_F(Visual, TheParentsTransformPassesDown) {
  parent_and_child(100, 100, 150, 120);
  set_pair(visual("parent").get("scale"), 2, 2);
  set_pair(visual("parent").get("offset"), 10, 0);
  TrellaneVisual& v = visual("child");
  v.update();
  // The parent's scale also moves the child away from the parent's position: x is 10 + (150 - 100)
  // * (2 - 1) = 60 and y is 0 + (120 - 100) * (2 - 1) = 20.
  EXPECT_EQ(json_stringify(v.get("scale")), "[2,2]");
  EXPECT_EQ(json_stringify(v.get("offset")), "[60,20]");
  // The child's left edge at 150 lands where the parent's transform puts 150.
  EXPECT_EQ(box(v.edge).left, Value(210));
  EXPECT_EQ(box(v.edge).left, Value(100 + 50 * 2 + 10));
  EXPECT_EQ(box(v.edge).width, Value(40));
  // The transformed edge is a separate box, so the frame's own layout box is not overwritten by
  // drawing.
  EXPECT_FALSE(v.edge.same(frame("child").edge));
}

TEST_F(Visual, AParentScaleOfOneAndAChildAtTheParentsPosition) {
  parent_and_child(100, 100, 150, 120);
  // This is 0.000004 away from 1. Over the child's distance of 50 it would add 0.0002 to the
  // offset, and the expected text shows neither.
  set_pair(visual("parent").get("scale"), 1.000004, 1);
  set_pair(visual("parent").get("offset"), 7, 3);
  visual("child").update();
  EXPECT_EQ(json_stringify(visual("child").get("scale")), "[1,1]");
  EXPECT_EQ(json_stringify(visual("child").get("offset")), "[7,3]");
}

TEST_F(Visual, AChildAtItsParentsPositionGetsNoCorrection) {
  parent_and_child(100, 100, 100, 100);
  set_pair(visual("parent").get("scale"), 3, 3);
  set_pair(visual("parent").get("offset"), 1, 2);
  visual("child").update();
  EXPECT_EQ(json_stringify(visual("child").get("scale")), "[3,3]");
  // The distance to the parent is 0, so a scale of 3 adds 0 * (3 - 1) = 0 and the parent's offset
  // arrives unchanged.
  EXPECT_EQ(json_stringify(visual("child").get("offset")), "[1,2]");
}

TEST_F(Visual, ATopLevelFrameStartsAfresh) {
  parent_and_child(100, 100, 150, 120);
  set_pair(visual("parent").get("scale"), 2, 2);
  set_pair(visual("parent").get("offset"), 10, 0);
  // The parent link stays, but the flag alone keeps the parent's scale and offset from being
  // inherited.
  frame("child").top_level = true;
  visual("child").update();
  EXPECT_EQ(json_stringify(visual("child").get("scale")), "[1,1]");
  EXPECT_TRUE(visual("child").edge.same(frame("child").edge));
  // Values written by hand last only until that visual's own update. The tests that rely on a
  // parent's transform therefore update just the child.
  visual("parent").update();  // no parent: back to the identity
  EXPECT_EQ(json_stringify(visual("parent").get("scale")), "[1,1]");
  EXPECT_TRUE(visual("parent").canvas.same(frame("parent").canvas));
}

TEST_F(Visual, AnimatorsCombineAndEndOnce) {
  clock(0);
  make(def({{"id", "f"},
            {"size", 10},
            {"animators", arr({animator("ease_linear", {{"start_value", 1.5},
                                                        {"end_value", 1.5},
                                                        {"fields", "xscale"},
                                                        {"seconds", 1}}),
                               undefined,
                               animator("ease_linear", {{"start_value", 2},
                                                        {"end_value", 2},
                                                        {"fields", "xscale"},
                                                        {"seconds", 2}})})}}));
  TrellaneVisual& v = visual("f");
  // The undefined entry between the two definitions is dropped and leaves no gap.
  EXPECT_EQ(array_length(v.animators), 2);
  EXPECT_FALSE(static_cast<bool>(v.animating));
  v.play();
  v.update();
  // Scales multiply: 1.5 * 2 = 3, where adding them would give 3.5. The y scale stays 1 because
  // both animators name only xscale.
  EXPECT_DOUBLE_EQ(v.scale.get(0), 3);
  EXPECT_DOUBLE_EQ(v.scale.get(1), 1);
  // The first ends at one second: it still counts in that update, then no more.
  clock(1);
  v.update();
  EXPECT_DOUBLE_EQ(v.scale.get(0), 3);
  clock(1.5);
  v.update();
  EXPECT_DOUBLE_EQ(v.scale.get(0), 2);
  EXPECT_TRUE(static_cast<bool>(v.animating));
  clock(2);
  v.update();
  // The second animator ends at 2 and still counts in the update made there. It takes one more
  // update to find nothing playing, clear the flag and go back to the frame's own box.
  clock(2.1);
  v.update();
  EXPECT_FALSE(static_cast<bool>(v.animating));
  EXPECT_DOUBLE_EQ(v.scale.get(0), 1);
  EXPECT_TRUE(v.edge.same(frame("f").edge));
}

TEST_F(Visual, OneAnimatorOnTwoFieldsIsAskedOncePerUpdate) {
  clock(0);
  // At its end a bounce is back at its start, while its end value is its height: a second
  // reading in the same update would give the height.
  make(def({{"id", "f"},
            {"animators", animator("ease_bounce", {{"start_value", 0},
                                                   {"end_value", 5},
                                                   {"fields", arr({"xoffset", "yoffset"})},
                                                   {"seconds", 1}})}}));
  TrellaneVisual& v = visual("f");
  v.play();
  // Halfway through its one second the bounce stands at its height of 5.
  clock(0.5);
  v.update();
  EXPECT_NEAR(v.offset.get(0), 5, 1e-9);
  EXPECT_NEAR(v.offset.get(1), 5, 1e-9);
  clock(1);
  v.update();
  EXPECT_NEAR(v.offset.get(0), 0, 1e-9);
  EXPECT_NEAR(v.offset.get(1), 0, 1e-9);
}

TEST_F(Visual, PlayAndStopSelectById) {
  make(def({{"id", "f"},
            {"animators", arr({animator("ease_linear", {{"id", "click"}}),
                               animator("ease_linear", {{"id", "fade"}}),
                               animator("ease_linear", {{"id", "hold"}})})}}));
  TrellaneVisual& v = visual("f");
  // One digit for each animator in definition order, so "101" means that click and hold play and
  // fade does not.
  const auto playing = [&v] {
    std::string out;
    for (int i = 0; i < 3; ++i) out += static_cast<bool>(v.animators.at(i)["playing"]) ? "1" : "0";
    return out;
  };
  struct Case {
    Value ids;
    // Undefined and an empty array both select every animator, while an id that matches none
    // starts nothing.
    const char* expect;
  } cases[] = {{undefined, "111"},
               {arr({}), "111"},
               {"click", "100"},
               {arr({"click", "fade"}), "110"},
               {"other", "000"}};
  for (const Case& c : cases) {
    v.stop();
    // stop leaves this flag set, so without the reset the "other" case would still see the value
    // from the case before it.
    v.animating = false;
    v.play(c.ids);
    EXPECT_EQ(playing(), c.expect) << json_stringify(c.ids);
    EXPECT_EQ(static_cast<bool>(v.animating), std::string(c.expect) != "000");
  }
  v.play();
  v.stop("fade");
  EXPECT_EQ(playing(), "101");
  v.stop();
  EXPECT_TRUE(static_cast<bool>(v.animating));  // until the next update
  v.update();
  EXPECT_FALSE(static_cast<bool>(v.animating));
  // By name as well.
  method_call(Value(&v)["play"], Args());
  EXPECT_EQ(playing(), "111");
}

TEST_F(Visual, BoxesAreSharedWhileUntransformedAndOwnOtherwise) {
  make(def({{"id", "f"},
            {"size", 10},
            {"animators",
             animator("ease_linear", {{"start_value", 2}, {"end_value", 2}, {"seconds", 1}})}}));
  TrellaneVisual& v = visual("f");
  EXPECT_TRUE(v.edge.same(frame("f").edge));
  v.play();
  v.update();
  const Value own = v.edge;
  EXPECT_FALSE(own.same(frame("f").edge));
  v.update();
  // The visual's own box is refilled from one update to the next, not replaced.
  EXPECT_TRUE(v.edge.same(own));
  v.stop();
  v.update();
  v.update();
  EXPECT_TRUE(v.edge.same(frame("f").edge));
  v.play();
  v.update();
  // The second animated stretch gets a new box, so an edge kept from before a stop must not be
  // taken for the current one.
  EXPECT_FALSE(v.edge.same(own));
}

TEST_F(Visual, ASurfaceDrawsInWholePixelsOfItsOwn) {
  make(def({{"id", "s"},
            {"size", pair(50.2, 30)},
            {"origin", pair(0, 0)},
            {"position", pair(10.4, 20)},
            {"padding", 5},
            {"surface", true}}));
  TrellaneVisual& v = visual("s");
  v.update();
  // The frame's position moves into surface_draw_position, and the boxes are shifted by its
  // negative so that drawing inside the surface starts at 0.
  EXPECT_DOUBLE_EQ(v.surface_draw_position.get(0), 10.4);
  EXPECT_DOUBLE_EQ(v.surface_draw_position.get(1), 20);
  EXPECT_EQ(json_stringify(box(v.edge).get("bounds").at(0)), "[0,50]");
  EXPECT_DOUBLE_EQ(v.offset.get(0), -10.4);
  // The canvas is shifted but not rounded: with padding 5 it runs from 15.4 to 55.6 on screen,
  // which becomes 5 to 45.2. Only the edge's bounds become whole, and its pixels keep 50.2.
  EXPECT_DOUBLE_EQ(box(v.canvas).bounds.get(0, 0), 15.4 - 10.4);
  EXPECT_DOUBLE_EQ(box(v.canvas).bounds.get(0, 1), 55.6 - 10.4);
  EXPECT_DOUBLE_EQ(box(v.edge).pixels.get(0), 50.2);
  // Halves round to the even neighbour.
  for (const auto& [width, right] : {std::pair{2.5, 2.0}, std::pair{3.5, 4.0}}) {
    // The width goes into the id so that the two frames built by the loop do not share one.
    const std::string id = "s" + std::to_string(width);
    make(def({{"id", id},
              {"size", pair(width, 20)},
              {"origin", pair(0, 0)},
              {"position", pair(10, 0)},
              {"surface", true}}));
    TrellaneVisual& sv = *struct_cast<TrellaneVisual>(frame(Value(id)).visual);
    sv.update();
    // Rounding halves upwards would pass for 3.5 but give 3 for 2.5.
    EXPECT_EQ(box(sv.edge).bounds.get(0, 1), right) << width;
  }
}

// A child hidden while its parent's pop ends is shown again at its own place and size, and so is
// its own child: the draws that passed it by are made up at the next draw that reaches it.
TEST_F(Visual, AFrameHiddenWhileItsParentsAnimationEndsIsShownUntransformed) {
  make(
      def({{"id", "p"},
           {"size", pair(100, 100)},
           {"position", pair(300, 300)},
           {"draw_outside_view", true},
           {"animators", arr({animator("ease_linear", {{"id", "pop"},
                                                       {"start_value", 2},
                                                       {"end_value", 2},
                                                       {"seconds", 1},
                                                       {"fields", "scale"}})})},
           {"cells", arr({def({{"id", "c"},
                               {"size", pair(40, 40)},
                               {"cells", arr({def({{"id", "g"}, {"size", pair(10, 10)}})})}})})}}));
  _tl_process_changes();
  clock(5);
  tl_play_animator("p", "pop");
  tl_draw("p");
  EXPECT_EQ(visual("c").scale.get(0), 2);
  // The grandchild takes the scale through its parent once: 2, not 2 * 2.
  EXPECT_EQ(visual("g").scale.get(0), 2);
  // From here the draws stop short of c, so c and g keep the scale of 2 while p moves on.
  frame("c").visible = false;
  clock(7);
  // The pop began at 5 and lasts one second, so it is over by 7. The first draw still counts its
  // end value, and the second finds nothing playing.
  tl_draw("p");
  tl_draw("p");
  EXPECT_EQ(visual("p").animating, Value(false));
  frame("c").visible = true;
  // The parent is no longer animating at this draw, so a running animation above cannot be what
  // brings c and g up to date.
  tl_draw("p");
  for (const char* id : {"c", "g"}) {
    EXPECT_EQ(visual(id).scale.get(0), 1) << id;
    EXPECT_TRUE(visual(id).edge.same(frame(id).edge)) << id;
  }
}

TEST_F(Visual, UnknownAnimatorsAndFieldsEndTheGame) {
  EXPECT_EQ(error_of([&] {
              // Types are matched by exact case, and a wrong one is reported as soon as the frame
              // is made.
              make(def({{"animators", animator("Ease_linear", {})}}));
            }),
            "Unrecognized animator type: Ease_linear");
  make(def({{"id", "f"}, {"animators", animator("ease_linear", {{"fields", "rotation"}})}}));
  // An unknown field passes both construction and play, and is reported only when an update
  // applies the animator.
  visual("f").play();
  EXPECT_EQ(error_of([&] { visual("f").update(); }), "Unrecognized animator field: rotation");
  // Definitions that are no array give no animators.
  Ref<TrellaneVisual> plain = make_ref<TrellaneVisual>(frame("f").self(), def({{"type", "x"}}));
  // A lone definition works through make, as in the tests above, but the constructor itself builds
  // animators only from an array. Here even the unknown type goes unreported.
  EXPECT_EQ(array_length(plain->animators), 0);
  EXPECT_TRUE(undefined_as_trellane_visual().is_undefined());
}

}  // namespace

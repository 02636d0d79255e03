// Size styles, pixel lengths with padding and maxima, and bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/ql_scroller.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TrellaneSizes = TrellaneTest;

// The expected styles mark out the ranges: above 1 a size is a length in pixels, so 1.5 is one and
// a half pixels and not 150%. Fractions of either sign are proportions, 0 is Fill and -1 is
// Content. The three special values match within a small tolerance: 1.000005 still counts as 1,
// while 1.0001 is already Pixels.
TEST_F(TrellaneSizes, StylesFollowTheValueWithTheTolerance) {
  struct Case {
    double size;
    int style;
  } cases[] = {{2, Pixels},
               {1.5, Pixels},
               {1.000005, Proportional},
               {1, Proportional},
               {0.5, Proportional},
               {-0.5, Proportional},
               {0, Fill},
               {0.000005, Fill},
               {-1, Content},
               {-1.000001, Content},
               {1.0001, Pixels}};
  for (const Case& c : cases) {
    EXPECT_EQ(Trellane::_size_get_style(c.size).number(), c.style) << c.size;
  }
}

TEST_F(TrellaneSizes, SetSizeAppliesAMaximumOfTheSameStyle) {
  Trellane& f = make(def({{"size", pair(100, 100)}, {"size_max", pair(200, 200)}}));
  // Both 300 and the maximum of 200 are in pixels, so they can be compared at once and the stored
  // size itself becomes 200, not just the resulting edge.
  f._set_size(Horizontal, 300);
  EXPECT_EQ(at(f.size, 0), 200);
  EXPECT_EQ(edge_px(f, 0), 200);
  EXPECT_TRUE(in_changes(f));
  // Clears the mark left by the first call, so that the check below can only see what the second
  // call does.
  f._set_changed_state(Horizontal, false);
  f._set_size(Horizontal, 200);
  EXPECT_FALSE(in_changes(f));  // unchanged: nothing stored, nothing marked

  // A proportion is stored unreduced and limited later by the maximum in pixels.
  Trellane& parent = make(
      def({{"size", pair(1000, 100)},
           {"cells",
            arr({def({{"id", "half"}, {"size", pair(100, 10)}, {"size_max", pair(200, 200)}})})}}));
  Trellane& half = frame("half");
  // The styles differ here, a proportion against a maximum in pixels, so 0.5 stays as it is. The
  // layout then works out 0.5 * 1000 = 500 and cuts it to 200.
  half._set_size(Horizontal, 0.5);
  EXPECT_EQ(at(half.size, 0), 0.5);
  EXPECT_EQ(at(half.size_style, 0), Proportional);
  tl_update(parent.id);
  EXPECT_EQ(edge_px(half, 0), 200);
}

// A frame with the given padding and no layout of its own, for direct pixel requests.
Trellane& padded(TrellaneTest& t, const Value& padding, const Value& size_max = Value()) {
  (void)t;
  // Leaving size_max undefined means no limit. The request is then the only thing that decides the
  // frame's length.
  return *tl_frame(tl_parse(def({{"padding", padding}, {"size_max", size_max}})));
}

// A plain number asks for the edge unless the box argument says "canvas", and then the padding is
// added: 80 + 2 * 10 = 100. Fractional padding is a share of the edge still to be found, so the
// edge is 80 / (1 - 2 * 0.1) = 100. A record takes whichever need is larger: edge 120 beats 80 +
// 20, but edge 50 loses to it. A negative edge in a record is no error as long as the canvas gives
// a usable length.
TEST_F(TrellaneSizes, PixelRequestsOfEdgeAndCanvas) {
  struct Case {
    const char* name;
    Value padding;
    Value request;
    Value box;
    double edge, canvas, before;
  } cases[] = {
      {"edge with 10 px padding", 10, 100, Value(), 100, 80, 10},
      {"canvas with 10 px padding", 10, 80, "canvas", 100, 80, 10},
      {"canvas with 0.1 padding", 0.1, 80, "canvas", 100, 80, 10},
      {"record, edge wins", 10, def({{"edge", 120}, {"canvas", 80}}), Value(), 120, 100, 10},
      {"record, canvas wins", 10, def({{"edge", 50}, {"canvas", 80}}), Value(), 100, 80, 10},
      {"record with a negative edge", 0, def({{"edge", -5}, {"canvas", 30}}), Value(), 30, 30, 0},
  };
  for (const Case& c : cases) {
    Trellane& f = padded(*this, c.padding);
    EXPECT_TRUE(f._set_pixels(Horizontal, c.request, c.box)) << c.name;
    // Compared with a margin because fractional padding goes through a division, which need not
    // come out exact.
    EXPECT_NEAR(edge_px(f, 0), c.edge, 1e-9) << c.name;
    EXPECT_NEAR(canvas_px(f, 0), c.canvas, 1e-9) << c.name;
    EXPECT_NEAR(f.padding_pixels.get(0, 0), c.before, 1e-9) << c.name;
  }
}

TEST_F(TrellaneSizes, UnchangedRequestsChangeNothingUnlessThePaddingChanged) {
  Trellane& f = padded(*this, 0, pair(150, 150));
  // The first request counts as a change, since the length goes from nothing to the 150 allowed by
  // the maximum. Later requests are compared after clamping, so asking for 200 again is the same
  // as asking for 150.
  EXPECT_TRUE(f._set_pixels(Horizontal, 200));
  EXPECT_EQ(edge_px(f, 0), 150);
  EXPECT_FALSE(f._set_pixels(Horizontal, 200));  // clamped to the same length
  EXPECT_FALSE(f._set_pixels(Horizontal, 150));
  // New padding leaves the edge at 150 but shrinks the canvas to 150 - 2 * 5 = 140, so the same
  // request must be carried out again and report a change.
  tl_set_padding(f.id, 5);
  EXPECT_TRUE(f._set_pixels(Horizontal, 150));
  EXPECT_EQ(canvas_px(f, 0), 140);
  // The flag is kept per axis, and a pixel request clears only its own. Vertical stays set until
  // that axis is handled; clearing both here would leave the vertical canvas with the old padding.
  EXPECT_EQ(f.padding_changed.get(0), false);
  EXPECT_EQ(f.padding_changed.get(1), true);
}

// An unknown box name, a negative length and a record with neither edge nor canvas all end in the
// same assertion, whose text starts with the frame's id.
TEST_F(TrellaneSizes, BadPixelRequestsFailTheirAssertion) {
  Trellane& f = make(def({{"id", "bad"}}));
  EXPECT_EQ(error_of([&] { f._set_pixels(Horizontal, 50, "middle"); }),
            "bad : Pixels must be positive. ");
  EXPECT_EQ(error_of([&] { f._set_pixels(Horizontal, -1); }), "bad : Pixels must be positive. ");
  EXPECT_EQ(error_of([&] { f._set_pixels(Horizontal, def({})); }),
            "bad : Pixels must be positive. ");
  // The edge is still at its starting length, so a refused request stores nothing.
  EXPECT_EQ(edge_px(f, 0), 0);
}

TEST_F(TrellaneSizes, FractionalPaddingThatTakesTheWholeEdgeIsNoDivisionByZero) {
  // Halves on both sides leave no canvas whatever the edge: the request asks for the impossible.
  Trellane& f = padded(*this, 0.5);
  // Turning a canvas into an edge divides by one minus both padding shares, here 1 - 0.5 - 0.5 =
  // 0. The request must raise no error, leave the edge at 0 and let no infinity or NaN into the
  // canvas.
  EXPECT_EQ(error_of([&] { f._set_pixels(Horizontal, 80, "canvas"); }), "");
  EXPECT_EQ(edge_px(f, 0), 0);
  EXPECT_TRUE(std::isfinite(canvas_px(f, 0)));
  // The edge in the record can still be met although the canvas cannot: 60 is taken, and the
  // padding of 30 on each side leaves a canvas of 0.
  EXPECT_TRUE(f._set_pixels(Horizontal, def({{"edge", 60}, {"canvas", 80}})));
  EXPECT_EQ(edge_px(f, 0), 60);
  EXPECT_EQ(canvas_px(f, 0), 0);
}

TEST_F(TrellaneSizes, TheOtherAxisIsMarkedWhenItIsContentBased) {
  Trellane& tall = make(def({{"size", pair(100, -1)}}));
  // Vertical is cleared first, so the mark checked below can only come from the change of width.
  tall._set_changed_state(Vertical, false);
  EXPECT_TRUE(tall._set_pixels(Horizontal, 150));
  EXPECT_EQ(tall.changed.get(1), true);
  // A single -1 applies to both axes. With the width content-based as well, setting its pixels
  // marks neither axis.
  Trellane& both = make(def({{"size", -1}}));
  both._set_pixels(Horizontal, 150);
  EXPECT_FALSE(in_changes(both));
}

TEST_F(TrellaneSizes, ProportionsOfTheReferenceBox) {
  // A cell is measured against its parent's cells box, an attachment against its own box.
  make(
      def({{"id", "p"},
           {"size", pair(420, 100)},
           {"padding", pair(10, 0)},
           {"cells_box", "edge"},
           {"cells", arr({def({{"id", "cell"}, {"size", pair(0.25, 10)}})})},
           {"attachments",
            arr({def({{"id", "in_canvas"}, {"size", pair(0.25, 0)}}),
                 def({{"id", "in_edge"}, {"size", pair(0.5, 0)}, {"attachment_box", "edge"}})})}}));
  // The padding of 10 applies to left and right only, so the parent's edge is 420 wide and its
  // canvas 400. The cell gets 0.25 * 420 = 105 because cells_box is "edge", the first attachment
  // 0.25 * 400 = 100 from the canvas, and the second 0.5 * 420 = 210.
  EXPECT_EQ(frame("cell")._get_proporitonal_pixels(Horizontal), 105);
  EXPECT_EQ(frame("in_canvas")._get_proporitonal_pixels(Horizontal), 100);
  EXPECT_EQ(frame("in_edge")._get_proporitonal_pixels(Horizontal), 210);
  EXPECT_EQ(frame("in_canvas")._get_proporitonal_pixels(Vertical), 100);  // Fill is the whole box
  EXPECT_EQ(edge_px(frame("in_canvas"), 0), 100);
  EXPECT_EQ(edge_px(frame("in_edge"), 1), 100);

  make(def({{"id", "empty"}, {"cells", arr({def({{"id", "zero"}, {"size", pair(0.25, 0)}})})}}));
  // A parent without length gives 0 for a proportion and for Fill alike.
  EXPECT_EQ(frame("zero")._get_proporitonal_pixels(Horizontal), 0);
  EXPECT_EQ(frame("zero")._get_proporitonal_pixels(Vertical), 0);

  // Without a parent nothing is inherited.
  Trellane& alone = make(def({{"size", pair(0.5, 0.5)}}));
  alone._set_pixels(Horizontal, 77);
  // With no parent to measure against, the call leaves the 77 pixels set by hand instead of
  // resetting them to 0.
  alone._inherit_pixel_size(Horizontal);
  EXPECT_EQ(edge_px(alone, 0), 77);
}

TEST_F(TrellaneSizes, MaximaAndTheirChecks) {
  make(def({{"id", "p"},
            {"size", pair(400, 400)},
            {"attachments", def({{"id", "a"}, {"padding", 10}, {"size_max", pair(0.5, 0.5)}})}}));
  Trellane& a = frame("a");
  // The maximum is half of the parent's 400, and the canvas maximum is that less the padding on
  // both sides: 200 - 2 * 10 = 180.
  EXPECT_EQ(box(a.edge).max_pixels.get(0), 200);
  EXPECT_EQ(box(a.canvas).max_pixels.get(0), 180);
  EXPECT_EQ(edge_px(a, 0), 200);

  make(def({{"id", "q"}, {"size", pair(100, 100)}}));
  Trellane& zero = make(def({{"id", "zero"}, {"size_max", 0}}), false);
  EXPECT_EQ(error_of([&] { zero._update_max_pixels(Horizontal); }),
            "zero zero : If a max size is declared, it must be > 0. Got max size 0 ");
  // A content-style -1 is no valid maximum either. Only the fact that it fails is checked here,
  // not the wording.
  Trellane& negative = make(def({{"id", "neg"}, {"size_max", -1}}), false);
  EXPECT_NE(error_of([&] { negative._update_max_pixels(Vertical); }), "");

  make(def({{"id", "content"},
            {"size", pair(-1, 100)},
            {"cells", arr({def({{"id", "capped"}, {"size", pair(50, 10)}})})}}));
  // Set on the field after the frame is built, so that the explicit call below meets it. A share
  // of a content-sized parent would be circular, as the parent's width comes from the cell being
  // limited.
  frame("capped").size_max = pair(0.5, 0.5);
  EXPECT_EQ(error_of([&] { frame("capped")._update_max_pixels(Horizontal); }),
            "capped capped has a proportional max size in dimension X but its parent ( content "
            "content ) has a content-based size. This is not allowed. ");
}

// A fixed length under a maximum that is a share of the parent: the cell or attachment is sized
// before it is linked, so the maximum is known only at the layout that follows.
TEST_F(TrellaneSizes, AFixedLengthIsHeldToAMaximumThatIsAShareOfTheParent) {
  struct Case {
    double size, expected;
  };
  for (const Case c : {Case{100, 100}, Case{300, 200}}) {
    for (const char* kind : {"cells", "attachments"}) {
      // The vertical maximum of 1000 is far above the height of 10, so only the horizontal one can
      // take effect.
      const Value child =
          def({{"id", "child"}, {"size", pair(c.size, 10)}, {"size_max", pair(0.5, 1000)}});
      Trellane& p = make(def({{"id", "p"},
                              {"size", pair(400, 100)},
                              {kind, std::string(kind) == "cells" ? arr({child}) : child}}));
      EXPECT_EQ(edge_px(frame("child"), 0), c.expected) << kind << " " << c.size;
      tl_update(p.id);
      EXPECT_EQ(edge_px(frame("child"), 0), c.expected) << kind << " " << c.size;
      // Shrinking the parent to 300 lowers the maximum to 150, so a child of 300 must follow it
      // down while a child of 100 stays as it is.
      tl_set_size("p", 300, 100);
      _tl_process_changes();
      EXPECT_EQ(edge_px(frame("child"), 0), std::min(c.size, 150.0)) << kind << " " << c.size;
      // The next round uses the ids "p" and "child" again, so this one's frames have to go first.
      tl_destroy("p");
    }
  }
}

TEST_F(TrellaneSizes, BoundsFromPositionOriginAndLength) {
  // The origin follows the same split as sizes: up to 1 it is a share of the length, beyond that
  // it is pixels. Origin 0.5 starts at 100 - 0.5 * 40 = 80, origin 2 at 100 - 2 = 98, and origin
  // -10 at 100 + 10 = 110. The end is always 40 further on.
  struct Case {
    double origin, start, end;
  } cases[] = {{0.5, 80, 120}, {0, 100, 140}, {1, 60, 100}, {2, 98, 138}, {-10, 110, 150}};
  for (const Case& c : cases) {
    Trellane& f = make(def(
        {{"size", pair(40, 40)}, {"position", pair(100, 100)}, {"origin", pair(c.origin, 0.5)}}));
    EXPECT_EQ(at(edge_bounds(f, 0), 0), c.start) << c.origin;
    EXPECT_EQ(at(edge_bounds(f, 0), 1), c.end) << c.origin;
    EXPECT_EQ(num(box(f.edge).left), c.start);
    // x stays at the position; the origin moves only the boxes around it.
    EXPECT_EQ(num(f.x), 100);
  }
  Trellane& padded_frame = make(def({{"size", pair(40, 40)},
                                     {"position", pair(100, 100)},
                                     {"origin", pair(0, 0)},
                                     {"padding", arr({pair(5, 7), pair(0, 0)})}}));
  // Uneven padding of 5 before and 7 after leaves 40 - 12 = 28, running from 105 to 133.
  EXPECT_EQ(canvas_px(padded_frame, 0), 28);
  EXPECT_EQ(at(canvas_bounds(padded_frame, 0), 0), 105);
  EXPECT_EQ(at(canvas_bounds(padded_frame, 0), 1), 133);
}

TEST_F(TrellaneSizes, BoundsReportChangesOnceInitialised) {
  Trellane& f = make(def({{"size", pair(40, 40)}, {"renderers", def({{"draw", noop()}})}}));
  const Value renderer = f.renderers.at(0);
  renderer.set("visual_changed", false);
  // A value the code would not write itself, so any write to the field shows up, even one that
  // would have stored the same result.
  f.in_hover_region = "untouched";
  EXPECT_FALSE(f._update_bounds(Horizontal));
  EXPECT_EQ(renderer["visual_changed"], Value(false));
  EXPECT_EQ(f.in_hover_region, Value("untouched"));
  // Until a frame is initialised, the call reports a change even when nothing has moved.
  f.initialized = false;
  EXPECT_TRUE(f._update_bounds(Horizontal));
  f.initialized = true;
  // Writes the position directly instead of through _set_position, so the move is first noticed by
  // the call under test.
  array_set(f.position, 0, 10);
  EXPECT_TRUE(f._update_bounds(Horizontal));
  EXPECT_EQ(renderer["visual_changed"], Value(true));
  EXPECT_EQ(f.in_hover_region, Value(true));
  // Within the tolerance nothing moved.
  array_set(f.position, 0, 10.000005);
  EXPECT_FALSE(f._update_bounds(Horizontal));
}

TEST_F(TrellaneSizes, AnInactiveFrameKeepsItsBounds) {
  Trellane& f = make(def({{"id", "f"}, {"size", pair(40, 40)}, {"scroller", def({})}}));
  tl_set_active("f", false);
  array_set(f.position, 1, 500);
  EXPECT_FALSE(f._update_bounds(Vertical));
  // Still the bounds from before the move: a height of 40 centred on 0 starts at -20. Once active
  // again, the frame catches up to 480..520 and hands the same range to its scroller.
  EXPECT_EQ(at(edge_bounds(f, 1), 0), -20);
  tl_set_active("f", true);
  EXPECT_TRUE(f._update_bounds(Vertical));
  const Value region = struct_cast<QLScroller>(f.scroller)->screen_region.at(1);
  EXPECT_EQ(at(region, 0), 480);
  EXPECT_EQ(at(region, 1), 520);
}

// Both borders are inclusive: a 40 pixel frame at x = -20 has its right edge at 0 and is in, and
// at -21 it is out. A frame that spills over is in wherever it lies, since its children may reach
// the screen when it does not.
TEST_F(TrellaneSizes, TheHoverRegionIsTheGuiAreaWithItsBorder) {
  struct Case {
    double x, y;
    bool spillover, in;
  } cases[] = {{-21, 100, false, false},                             // right edge at -1
               {-20, 100, false, true},                              // right edge at 0
               {100, -21, false, false},  {3860, 100, false, true},  // left edge at GUIWIDTH
               {3861, 100, false, false}, {100, 2180, false, true},  // top edge at GUIHEIGHT
               {100, 2181, false, false}, {-5000, -5000, true, true}};
  for (const Case& c : cases) {
    Trellane& f = make(
        def({{"size", pair(40, 40)}, {"position", pair(c.x, c.y)}, {"spillover", c.spillover}}));
    EXPECT_EQ(f.in_hover_region, Value(c.in)) << c.x << "," << c.y;
  }
}

// Frames whose first bounds are the boxes' starting ones (no length, at the GUI's origin) never
// move them, and are in the region all the same; so is what hangs from them.
TEST_F(TrellaneSizes, FramesThatNeverMoveFromTheOriginAreInTheHoverRegion) {
  struct Case {
    const char* what;
    Value size;
    bool spillover;
  } cases[] = {{"no size", Value(), false},
               {"content size", Value(-1), false},
               {"no size, spilling over", Value(), true},
               {"proportional, with no parent to measure against", Value(1), false}};
  for (const Case& c : cases) {
    Value d = def({{"spillover", c.spillover}});
    // The key is left out entirely for the rows without a size, which tests a definition that
    // never mentions one.
    if (!c.size.is_undefined()) d.set("size", c.size);
    EXPECT_EQ(make(d).in_hover_region, Value(true)) << c.what;
  }
  // A container of no size at the origin that spills over, with an empty child at its own
  // origin (attachments register without a pass of their own) and a panel far into the screen.
  std::vector<std::string> drawn;
  const Value drawer = def({{"draw", fn([&drawn](const Value&, Args args) {
                               drawn.push_back(string(arg(args, 0)["id"]));
                               return Value();
                             })}});
  make(def({{"id", "root"},
            {"spillover", true},
            {"attachments", arr({def({{"id", "empty"}}), def({{"id", "panel"},
                                                              {"size", 100},
                                                              {"interactive", true},
                                                              {"offset", pair(400, 300)},
                                                              {"renderers", drawer}})})}}));
  EXPECT_EQ(frame("empty").in_hover_region, Value(true));
  // Drawing starts at the root, so the panel is reached only if its sizeless container is not
  // skipped. "empty" has no renderer and so adds nothing to the list.
  frame("root")._tl_draw();
  EXPECT_EQ(drawn, std::vector<std::string>{"panel"});
  EXPECT_EQ(tl_get_id_at_position(400, 300), Value("panel"));
}

TEST_F(TrellaneSizes, SettingTheSamePositionOrOffsetMarksNothing) {
  Trellane& f = make(def({{"position", pair(5, 5)}}));
  // The difference lies within the tolerance, so it counts as the same position; the offset below
  // is already 0.
  f._set_position(Horizontal, 5.000001);
  EXPECT_FALSE(in_changes(f));
  f._set_offset(Vertical, 0);
  EXPECT_FALSE(in_changes(f));
  f._set_position(Horizontal, 6);
  EXPECT_TRUE(in_changes(f));
}

TEST_F(TrellaneSizes, PaddingPixels) {
  struct Case {
    Value padding;
    double length, before, after;
  } cases[] = {{10, 15, 7.5, 7.5},
               {0.5, 100, 50, 50},
               {0.6, 100, 50, 50},
               {1, 500, 1, 1},
               {5, 0, 0, 0},
               {Value(), 0, 0, 0},
               {arr({0.1, 20}), 300, 30, 30},
               {arr({pair(150, 250), pair(0, 0)}), 200, 75, 125}};
  for (const Case& c : cases) {
    const Value p = make_ref<TrellanePadding>(c.padding)->get_pixels(0, c.length);
    EXPECT_EQ(at(p, 0), c.before) << string(c.padding);
    EXPECT_EQ(at(p, 1), c.after) << string(c.padding);
  }
}

}  // namespace

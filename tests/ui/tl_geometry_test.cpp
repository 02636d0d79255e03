// The calls that read and change one frame by its id: properties, name, boxes, the point test,
// draw order, sizes, padding, position and offset, immediate layout, animators and instance
// variables; and how each answers an id that names no frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Exercises the calls that take a frame id by building small frames through the fixture, changing
// them by id and reading the result back from the frame or the registry. Setters mark layout axes
// as changed, and the tests look at those marks right after the call. Where a result depends on
// layout, the test first runs `_tl_process_changes` for the queued frames or `tl_update` for one
// frame, since canvas sizes and child positions are settled there.
class TlGeometry : public TrellaneTest {
 protected:
  // Ids in the order of active_frames, which runs from back to front, so the first id returned is
  // the rearmost frame.
  std::vector<std::string> top_level_ids() {
    std::vector<std::string> out;
    for (double i = 0; i < array_length(reg().active_frames); ++i) {
      out.push_back(string(array_get(reg().active_frames, i)["id"]));
    }
    return out;
  }
  // Axis 0 is horizontal and axis 1 vertical; a set flag means that axis still waits for layout.
  bool marked(const Trellane& f, int axis) { return f.changed.get(axis); }
};

TEST_F(TlGeometry, IdsThatNameNoFrameAreAnsweredQuietly) {
  EXPECT_FALSE(tl_exists(undefined));
  EXPECT_FALSE(tl_exists("nobody"));
  // A defined id of another type raises an error, while undefined and an unknown string are merely
  // answered with false.
  EXPECT_EQ(error_of([] { tl_exists(Value(3)); }), "Trellane ID must be a string. ");
  EXPECT_EQ(error_of([] { tl_get_property(Value(3), "k"); }), "Trellane ID must be a string. ");
  EXPECT_EQ(error_of([] { tl_set_padding(Value(3), 4); }), "Trellane ID must be a string. ");
  EXPECT_TRUE(tl_get_property("nobody", "k").is_undefined());
  EXPECT_TRUE(tl_get_box("nobody").is_undefined());
  EXPECT_TRUE(trellane_get_visual_box("nobody").is_undefined());
  EXPECT_FALSE(tl_point_is_inside_frame("nobody", 0, 0));
  // The struct starts with values of its own, so the comparison below shows that an unknown id
  // leaves the caller's struct exactly as it was.
  const Value instance = def({{"x", 1}, {"y", 2}});
  trellane_set_instance_variables("nobody", instance);
  EXPECT_EQ(json_stringify(instance), R"({"x":1,"y":2})");
  EXPECT_NO_THROW({
    tl_set_property("nobody", "k", 1);
    tl_set_name("nobody", "n");
    tl_set_size("nobody", 1, 1);
    tl_set_position("nobody", 1, 1);
    tl_set_priority("nobody", 1);
    tl_update("nobody");
    tl_play_animator("nobody");
    tl_draw("nobody");
  });
}

TEST_F(TlGeometry, PropertiesNamesAndBoxes) {
  Trellane& f = make(def({{"id", "f"}, {"size", 100}, {"position", 200}, {"padding", 10}}));
  EXPECT_TRUE(tl_get_property("f", "never").is_undefined());
  tl_set_property("f", "mood", "calm");
  EXPECT_EQ(tl_get_property("f", "mood"), Value("calm"));
  tl_set_name("f", "Frame F");
  EXPECT_EQ(f.name, Value("Frame F"));
  // `same` compares identity: the call hands out the frame's live box, not an equal copy, and edge
  // is the box given when none is named.
  EXPECT_TRUE(tl_get_box("f").same(f.edge));
  EXPECT_TRUE(tl_get_box("f", "canvas").same(f.canvas));
  // An untransformed visual hands out the frame's own boxes.
  EXPECT_TRUE(trellane_get_visual_box("f").same(f.canvas));
  EXPECT_TRUE(trellane_get_visual_box("f", "edge").same(f.edge));
  const Value instance = def({});
  trellane_set_instance_variables("f", instance);
  EXPECT_EQ(json_stringify(instance), R"({"x":200,"y":200,"width":100,"height":100})");
  trellane_set_instance_variables("f", instance, "canvas");
  // The canvas is the edge less the padding on both sides: 100 - 10 - 10 = 80.
  EXPECT_EQ(instance["width"], Value(80));
}

TEST_F(TlGeometry, ThePointTestIncludesTheEdges) {
  // The position is the centre, so the box spans 150 ± 50 by 125 ± 25, that is 100..200 across and
  // 100..150 down. The cases sit on its corners, at its centre and just past three of its sides.
  make(def({{"id", "f"}, {"size", pair(100, 50)}, {"position", pair(150, 125)}}));
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{100, 100, true},     {200, 150, true},    {150, 125, true},
               {200.01, 150, false}, {99.99, 120, false}, {150, 150.01, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(tl_point_is_inside_frame("f", c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(TlGeometry, PriorityAndTopLevelRefreshTheOrderOnlyWhenTheyChange) {
  make(def({{"id", "a"}}));
  make(def({{"id", "b"}}));
  // A newcomer goes before the first entry of its own priority, so b, made second, stands ahead of
  // a.
  EXPECT_EQ(top_level_ids(), (std::vector<std::string>{"b", "a"}));
  tl_set_priority("a", 0);  // the same priority: a stays where it is
  EXPECT_EQ(top_level_ids(), (std::vector<std::string>{"b", "a"}));
  // Raising b above a moves it to the end of the list, in front of a.
  tl_set_priority("b", 1);
  EXPECT_EQ(top_level_ids(), (std::vector<std::string>{"a", "b"}));
  make(def({{"id", "p"}, {"cells", arr({def({{"id", "c"}})})}}));
  // As a plain cell of p, c has no entry of its own; becoming top level adds one, placed first
  // among the frames of priority 0.
  tl_set_top_level("c");
  EXPECT_EQ(frame("c").top_level, Value(true));
  EXPECT_EQ(top_level_ids().front(), "c");
  tl_set_top_level("c", false);
  // Only c's own entry goes away again; a, b and p remain.
  EXPECT_EQ(top_level_ids().size(), 3u);
}

TEST_F(TlGeometry, SizesMarkTheirAxesInOrder) {
  Trellane& f = make(def({{"id", "f"}, {"size", 100}}));
  tl_set_width("f", 120);
  EXPECT_TRUE(marked(f, 0));
  // A new width leaves the vertical axis unmarked, so the mark checked after `tl_set_size` must
  // come from that call.
  EXPECT_FALSE(marked(f, 1));
  tl_set_size("f", 130, 140);
  EXPECT_TRUE(marked(f, 1));
  // The edge already holds the new size although no layout pass has run.
  EXPECT_EQ(edge_px(f, 0), 130);
  EXPECT_EQ(edge_px(f, 1), 140);
  tl_set_height("f", 150);
  EXPECT_EQ(edge_px(f, 0), 130);
  EXPECT_EQ(edge_px(f, 1), 150);
}

TEST_F(TlGeometry, PaddingIsReplacedOnlyWhenItsSidesDiffer) {
  Trellane& f = make(def({{"id", "f"}, {"size", 100}, {"padding", pair(10, 10)}}));
  // Held to compare identity later: an equal padding must leave this very value in place, not swap
  // in an equal one.
  const Value before = f.padding;
  tl_set_padding("f", 10);  // four sides of 10, as before
  EXPECT_TRUE(f.padding.same(before));
  EXPECT_FALSE(marked(f, 0));
  EXPECT_EQ(json_stringify(f.get("padding_changed")), "[false,false]");
  // Only the vertical sides differ, 20 against 10, yet both axes are marked.
  tl_set_padding("f", pair(10, 20));
  EXPECT_FALSE(f.padding.same(before));
  EXPECT_TRUE(marked(f, 0));
  EXPECT_TRUE(marked(f, 1));
  EXPECT_EQ(json_stringify(f.get("padding_changed")), "[true,true]");
  // A filling cell takes a new padding at its parent's next layout.
  make(def({{"id", "row"}, {"size", 100}, {"cells", arr({def({{"id", "cell"}, {"size", 0}})})}}));
  tl_set_padding("cell", pair(10, 20));
  // The change is queued on the parent, because the row's layout is what sizes a filling cell.
  EXPECT_TRUE(in_changes(frame("row")));
  _tl_process_changes();
  // The cell fills the row's 100 pixels: 100 - 2 * 10 = 80 across and 100 - 2 * 20 = 60 down.
  EXPECT_EQ(canvas_px(frame("cell"), 0), 80);
  EXPECT_EQ(canvas_px(frame("cell"), 1), 60);
}

// Frames of fixed size take a new padding at the next layout pass too, though their size stays.
TEST_F(TlGeometry, AFixedSizeFrameTakesANewPaddingAtTheNextLayout) {
  // One frame is a root and the other a cell, so both routes to a new padding are covered. The
  // inner cell has size 0 and fills root's canvas, which shows whether the change reaches
  // children.
  Trellane& root = make(def({{"id", "root"},
                             {"size", pair(15, 200)},
                             {"padding", 10},
                             {"cells", arr({def({{"id", "inner"}, {"size", 0}})})}}));
  make(def({{"id", "row"},
            {"size", 300},
            {"cells", arr({def({{"id", "cell"}, {"size", pair(50, 80)}, {"padding", 10}})})}}));
  Trellane& cell = frame("cell");
  _tl_process_changes();
  // Ten pixels come off each side: 200 - 20 = 180 here, and the cell below gets 50 - 20 = 30 by 80
  // - 20 = 60.
  EXPECT_EQ(canvas_px(root, 1), 180);
  EXPECT_EQ(edge_px(frame("inner"), 1), 180);
  EXPECT_EQ(canvas_px(cell, 0), 30);
  EXPECT_EQ(canvas_px(cell, 1), 60);
  // A padding of 0.25 is a fraction of the edge on each side. For root that is 15 * 0.25 = 3.75
  // and 200 * 0.25 = 50, leaving a canvas of 7.5 by 100.
  tl_set_padding("root", 0.25);
  tl_set_padding("cell", 0.25);
  _tl_process_changes();
  EXPECT_EQ(edge_px(root, 0), 15);
  EXPECT_EQ(edge_px(root, 1), 200);
  EXPECT_EQ(canvas_px(root, 0), 7.5);
  EXPECT_EQ(canvas_px(root, 1), 100);
  EXPECT_EQ(json_stringify(root.get("padding_pixels")), "[[3.75,3.75],[50,50]]");
  // Its cells are laid out in the new canvas.
  EXPECT_EQ(edge_px(frame("inner"), 0), 7.5);
  EXPECT_EQ(edge_px(frame("inner"), 1), 100);
  EXPECT_EQ(edge_px(cell, 0), 50);
  // A quarter off each side leaves half the edge: 50 - 2 * 12.5 = 25, and 80 - 2 * 20 = 40.
  EXPECT_EQ(canvas_px(cell, 0), 25);
  EXPECT_EQ(canvas_px(cell, 1), 40);
  // The layout pass has to clear these flags, or the same padding would still count as new
  // afterwards.
  for (Trellane* f : {&root, &cell}) {
    EXPECT_EQ(json_stringify(f->get("padding_changed")), "[false,false]") << string(f->id);
  }
}

TEST_F(TlGeometry, PositionsMoveRootsAndOffsetsMoveChildren) {
  Trellane& root = make(
      def({{"id", "root"}, {"size", 100}, {"attachments", def({{"id", "kid"}, {"size", 10}})}}));
  tl_set_position("root", 300, 400);
  // A root takes its new position at once, and the axis is marked as well.
  EXPECT_EQ(pos(root, 0), 300);
  EXPECT_TRUE(marked(root, 1));
  EXPECT_EQ(error_of([] { tl_set_position("kid", 1, 1); }),
            "Cannot move a frame that is a child of another frame. Use offsets instead!");
  // An offset on a root is dropped without an error, unlike a position set on a child.
  tl_set_offset("root", 5, 5);
  EXPECT_EQ(json_stringify(root.offset), "[0,0]");
  tl_set_offset("kid", 5, -5);
  // The child is centred on its parent and then shifted, so laying out root puts it at 300 + 5 =
  // 305 and 400 - 5 = 395.
  tl_update("root");
  EXPECT_EQ(pos(frame("kid"), 0), 305);
  EXPECT_EQ(pos(frame("kid"), 1), 395);
}

TEST_F(TlGeometry, AnUpdateRecalculatesTheHorizontalAxisFirst) {
  std::vector<std::string> seen;
  Value renderer = def({{"box", "canvas"}, {"box_intended_pixels", pair(10, 10)}});
  renderer.set("draw", noop());
  // Records the frame's changed flags as they stand at each recalculation, which makes the order
  // of the axes visible.
  renderer.set("recalculate", fn([&seen](const Value&, Args args) {
                 seen.push_back(json_stringify(arg(args, 0)["changed"]));
                 return Value();
               }));
  Trellane& f = make(def({{"id", "f"}, {"size", -1}, {"renderers", renderer}}));
  f._set_as_changed(0);
  f._set_as_changed(1);
  // Drops whatever was recorded while the frame was built and marked, so that seen[0] belongs to
  // `tl_update`.
  seen.clear();
  tl_update("f");
  ASSERT_GE(seen.size(), 2u);
  // The horizontal flag is already cleared while the vertical one still waits; by the last call
  // both are clear.
  EXPECT_EQ(seen[0], "[false,true]");
  EXPECT_EQ(seen.back(), "[false,false]");
}

TEST_F(TlGeometry, AnimatorsPlayAndStopByIdThroughTheFrame) {
  Trellane& f =
      make(def({{"id", "f"},
                {"animators",
                 arr({def({{"type", "ease_linear"}, {"id", "click"}}),
                      def({{"type", "ease_linear"}, {"id", "fade"}, {"fields", "offset"}})})}}));
  TrellaneVisual& v = *struct_cast<TrellaneVisual>(f.visual);
  // Indexes follow the order of the definition: 0 is click and 1 is fade.
  const auto playing = [&v](int i) { return static_cast<bool>(v.animators.at(i)["playing"]); };
  tl_play_animator("f", "fade");
  EXPECT_FALSE(playing(0));
  EXPECT_TRUE(playing(1));
  // Without an animator id the call applies to the whole list, for stopping here and for playing
  // below.
  tl_stop_animator("f");
  EXPECT_FALSE(playing(1));
  tl_play_animator("f");
  EXPECT_TRUE(playing(0));
  EXPECT_TRUE(playing(1));
}

}  // namespace

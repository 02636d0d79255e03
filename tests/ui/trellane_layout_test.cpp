// Change tracking, the recalculation pass, sizing from content, cell arrangement and the draw
// order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/ql_scroller.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TrellaneLayout = TrellaneTest;

// A recalculable renderer whose content measures the given size in the named box; recalculate
// counts its calls.
Value measured(double w, double h, const char* box_name = "canvas", int* calls = nullptr) {
  return def({{"box", box_name},
              {"box_intended_pixels", pair(w, h)},
              {"draw", noop()},
              {"recalculate", fn([calls](const Value&, Args) {
                 if (calls) ++*calls;
                 return Value();
               })}});
}

// --- Change tracking ------------------------------------------------------------------------

TEST_F(TrellaneLayout, MarksEnterAndLeaveTheChangeSet) {
  make(def({{"id", "p"}, {"size", 100}, {"attachments", def({{"id", "a"}})}}));
  Trellane& a = frame("a");
  EXPECT_EQ(changes_count(), 0);
  a._set_as_changed(Horizontal);
  EXPECT_TRUE(in_changes(a));
  a._set_as_changed(Vertical);
  EXPECT_EQ(changes_count(), 1);
  a._set_changed_state(Horizontal, false);
  EXPECT_TRUE(in_changes(a));
  EXPECT_TRUE(a._is_changed());
  a._set_changed_state(Vertical, false);
  EXPECT_FALSE(in_changes(a));
  EXPECT_FALSE(a._is_changed());
}

TEST_F(TrellaneLayout, ACellHandsItsMarkToItsNearestNonCellAncestor) {
  make(def({{"id", "root"},
            {"size", 100},
            {"cells", arr({def({{"id", "c1"}, {"cells", arr({def({{"id", "c2"}})})}})})}}));
  Trellane &root = frame("root"), &c1 = frame("c1"), &c2 = frame("c2");
  c2._set_as_changed(Vertical);
  EXPECT_EQ(root.changed.get(1), true);
  EXPECT_EQ(c1.changed.get(1), false);
  EXPECT_EQ(c2.changed.get(1), false);
  EXPECT_FALSE(in_changes(c1) || in_changes(c2));
  EXPECT_EQ(changes_count(), 1);
  // A cell whose own flag was set directly loses it when marked.
  root._set_changed_state(Vertical, false);
  c2._set_changed_state(Horizontal, true);
  EXPECT_TRUE(in_changes(c2));
  c2._set_as_changed(Horizontal);
  EXPECT_FALSE(in_changes(c2));
  EXPECT_EQ(root.changed.get(0), true);
}

TEST_F(TrellaneLayout, InactiveFramesAreMarkedAndDroppedByTheChangePass) {
  Trellane& f = make(def({{"id", "f"}, {"size", pair(40, 40)}}));
  tl_set_active("f", false);
  f._set_changed_state(Horizontal, false);
  f._set_changed_state(Vertical, false);
  f._set_as_changed(Horizontal);
  EXPECT_TRUE(in_changes(f));
  array_set(f.position, 0, 999);
  _tl_process_changes();
  EXPECT_FALSE(in_changes(f));
  EXPECT_EQ(f.changed.get(0), false);
  EXPECT_EQ(at(edge_bounds(f, 0), 0), -20);  // not recalculated
  // A direct recalculation of an inactive frame clears its flag first.
  f._set_changed_state(Vertical, true);
  EXPECT_EQ(f._recalculate(Vertical), Value(false));
  EXPECT_FALSE(in_changes(f));
}

TEST_F(TrellaneLayout, RefreshFunctionsRunInOrderWithTheFrame) {
  std::vector<std::string> log;
  const auto named = [&](const std::string& word) {
    return fn([&log, word](const Value& self, Args args) {
      log.push_back(word + ":" + string(arg(args, 0)["id"]) + ":" + string(self["id"]));
      return Value();
    });
  };
  Trellane& f = make(def(
      {{"id", "r"},
       {"callbacks", arr({def({{"event", "a"}, {"refresh", true}, {"callback", named("one")}}),
                          def({{"delay", 5}, {"refresh", true}, {"callback", named("two")}})})}}));
  EXPECT_EQ(log, (std::vector<std::string>{"one:r:r", "two:r:r"}));
  EXPECT_EQ(num(f.num_refresh_functions), 2);
  log.clear();
  Trellane& g = make(def({}));
  g._perform_refresh_functions();
  EXPECT_TRUE(log.empty());
}

// --- Recalculation ----------------------------------------------------------------------------

TEST_F(TrellaneLayout, BothAxesInOneVisitAndTheVerticalFlagReadAfterTheHorizontalPass) {
  // A text-like renderer whose height depends on the frame's width.
  Value renderer = def({{"box", "canvas"}, {"box_intended_pixels", pair(0, 0)}, {"draw", noop()}});
  renderer.set("recalculate", fn([](const Value&, Args args) {
                 const double width = box(args[0]["canvas"]).pixels.get(0);
                 const Value self = args[0]["recalculable_renderers"].at(0);
                 array_set(self["box_intended_pixels"], 1, width > 0 ? 6000 / width : 0);
                 return Value();
               }));
  make(def(
      {{"id", "p"},
       {"size", pair(600, 600)},
       {"attachments", def({{"id", "text"}, {"size", pair(0.5, -1)}, {"renderers", renderer}})}}));
  Trellane& text = frame("text");
  EXPECT_EQ(edge_px(text, 1), 20);  // 6000 / 300
  tl_set_size("p", 200, 600);
  Trellane& p = frame("p");
  EXPECT_TRUE(in_changes(p));
  _tl_process_changes();
  // The parent's new width re-sized the attachment, which marked its content height; the
  // attachment's height was recalculated in the same pass.
  EXPECT_EQ(edge_px(text, 0), 100);
  EXPECT_EQ(edge_px(text, 1), 60);
  EXPECT_EQ(changes_count(), 0);
  // Marked on the horizontal axis alone, the frame's height follows in the same visit.
  tl_set_width("text", 0.25);
  EXPECT_EQ(text.changed.get(1), false);
  _tl_process_changes();
  EXPECT_EQ(edge_px(text, 0), 50);
  EXPECT_EQ(edge_px(text, 1), 120);
}

TEST_F(TrellaneLayout, AttachmentsFollowOnlyWhenTheParentMoved) {
  make(def({{"id", "p"},
            {"size", pair(200, 100)},
            {"position", pair(500, 500)},
            {"attachments", def({{"id", "badge"},
                                 {"size", pair(20, 20)},
                                 {"anchor", pair(1, 0)},
                                 {"offset", pair(-5, 5)}})},
            {"cells", arr({def({{"id", "cell"}, {"size", pair(0, 0)}})})}}));
  Trellane& badge = frame("badge");
  EXPECT_EQ(pos(badge, 0), 595);  // the canvas's right edge, 600, less 5
  EXPECT_EQ(pos(badge, 1), 455);  // its top edge, 450, plus 5
  // Recalculated with unchanged bounds, the parent leaves its attachment alone...
  array_set(badge.position, 0, 0);
  array_set(frame("cell").position, 0, 0);
  tl_update("p");
  EXPECT_EQ(pos(badge, 0), 0);
  // ... but re-arranges its cells.
  EXPECT_EQ(pos(frame("cell"), 0), 500);
  EXPECT_EQ(edge_px(frame("cell"), 0), 200);
  tl_set_position("p", 400, 500);
  _tl_process_changes();
  EXPECT_EQ(pos(badge, 0), 495);
}

TEST_F(TrellaneLayout, AnAttachmentHandledWithItsParentLeavesTheChangeSet) {
  int calls = 0;
  make(def({{"id", "p"},
            {"size", 100},
            {"attachments", def({{"id", "a"},
                                 {"size", pair(-1, 10)},
                                 {"renderers", measured(10, 10, "canvas", &calls)}})}}));
  Trellane& a = frame("a");
  tl_set_position("p", 50, 0);
  a._set_offset(Horizontal, 7);
  EXPECT_EQ(changes_count(), 2);
  calls = 0;
  _tl_process_changes();
  EXPECT_EQ(changes_count(), 0);
  EXPECT_EQ(pos(a, 0), 57);
  EXPECT_EQ(calls, 1);  // measured once: its own key was skipped
}

TEST_F(TrellaneLayout, ALayoutThatNeverSettlesIsCutAfterAThousandSweeps) {
  // A renderer whose measure always disagrees marks its content-sized frame again each time.
  int measures = 0;
  Value restless = measured(10, 10);
  restless.set("recalculate", fn([&measures](const Value&, Args args) {
                 ++measures;
                 struct_cast<Trellane>(arg(args, 0))->_set_as_changed(Horizontal);
                 return Value();
               }));
  Trellane& f = make(def({{"size", pair(-1, 10)}, {"renderers", restless}}));
  ASSERT_TRUE(in_changes(f));
  measures = 0;
  _tl_process_changes();
  EXPECT_EQ(measures, 1000);
  EXPECT_TRUE(in_changes(f));  // left for the next pass
}

TEST_F(TrellaneLayout, TheRendererPassSkipsInactiveSubtrees) {
  int calls = 0;
  make(def({{"id", "p"},
            {"renderers", measured(1, 1, "canvas", &calls)},
            {"cells", arr({def({{"renderers", measured(1, 1, "canvas", &calls)}})})}}));
  calls = 0;
  frame("p")._tl_renderers_recalculate();
  EXPECT_EQ(calls, 2);
  tl_set_active("p", false);
  calls = 0;
  frame("p")._tl_renderers_recalculate();
  EXPECT_EQ(calls, 0);
}

// --- Sizing from content ---------------------------------------------------------------------

TEST_F(TrellaneLayout, ContentSizesOfARowOfCells) {
  struct Case {
    int cells;
    double gap;
    bool one_inactive;
    double expected;
  } cases[] = {{3, 0, false, 300},
               {3, 10, false, 320},
               {3, 0.1, false, 375},
               {3, 10, true, 210},
               {1, 10, false, 100}};
  for (const Case& c : cases) {
    Value cells = arr({});
    for (int i = 0; i < c.cells; ++i) {
      array_push(cells, def({{"size", pair(100, 20)}, {"active", !(c.one_inactive && i == 1)}}));
    }
    Trellane& f = make(def({{"size", pair(-1, 50)}, {"cells_gap", c.gap}, {"cells", cells}}));
    EXPECT_NEAR(edge_px(f, 0), c.expected, 1e-9) << c.cells << " " << c.gap;
  }
}

TEST_F(TrellaneLayout, ContentSizesOfRenderersAndCellsCombineByMaximum) {
  struct Case {
    const char* name;
    Value renderers;
    double canvas, edge;
  } cases[] = {
      {"two in the canvas", arr({measured(80, 5), measured(120, 5)}), 120, 120},
      {"canvas and edge", arr({measured(80, 5), measured(120, 5, "edge")}), 80, 120},
  };
  for (const Case& c : cases) {
    Trellane& f = make(def({{"size", pair(-1, 30)}, {"renderers", c.renderers}}));
    EXPECT_EQ(edge_px(f, 0), c.edge) << c.name;
    // The intended pixels describe the axis measured last.
    f._update_pixels_from_content(Horizontal);
    EXPECT_EQ(f.get("intended_pixels")["canvas"], Value(c.canvas)) << c.name;
  }
  Trellane& one = make(def({{"size", pair(-1, 30)}, {"renderers", measured(80, 5)}}));
  one._update_pixels_from_content(Horizontal);
  EXPECT_EQ(one.get("intended_pixels")["canvas"], Value(80));
  EXPECT_TRUE(one.get("intended_pixels")["edge"].is_undefined());

  const Value row = arr({def({{"size", pair(50, 20)}}), def({{"size", pair(60, 40)}}),
                         def({{"size", pair(70, 30)}})});
  Trellane& cells = make(def({{"size", -1}, {"cells_gap", 5}, {"cells", row}}));
  EXPECT_EQ(edge_px(cells, 0), 190);
  EXPECT_EQ(edge_px(cells, 1), 40);
  Trellane& wider =
      make(def({{"size", -1},
                {"cells_gap", 5},
                {"renderers", measured(250, 1)},
                {"cells", arr({def({{"size", pair(50, 20)}}), def({{"size", pair(60, 40)}}),
                               def({{"size", pair(70, 30)}})})}}));
  EXPECT_EQ(edge_px(wider, 0), 250);
  Trellane& empty =
      make(def({{"size", pair(-1, 20)}, {"cells", arr({def({{"size", 10}, {"active", false}})})}}));
  EXPECT_EQ(edge_px(empty, 0), 0);
  empty._update_pixels_from_content(Horizontal);
  EXPECT_EQ(empty.get("intended_pixels")["canvas"], Value(0));
}

TEST_F(TrellaneLayout, AContentParentRefusesFillAndProportionalCells) {
  const std::string message = error_of([&] {
    make(def({{"id", "col"},
              {"size", pair(-1, 50)},
              {"cells", arr({def({{"id", "filler"}, {"size", pair(0, 10)}})})}}));
  });
  EXPECT_EQ(message,
            "filler cannot be Fill or Proportional styles because its parent col col is "
            "content-based in dimension 0 ");
  // Fill only on the other axis, or inactive: accepted.
  EXPECT_EQ(error_of([&] {
              make(def({{"size", pair(-1, 50)},
                        {"cells", arr({def({{"size", pair(10, 0)}}),
                                       def({{"size", pair(0, 10)}, {"active", false}})})}}));
            }),
            "");
}

TEST_F(TrellaneLayout, ContentIsMeasuredOncePerContext) {
  int calls = 0;
  Trellane& f =
      make(def({{"size", pair(-1, 10)}, {"renderers", measured(50, 5, "canvas", &calls)}}));
  calls = 0;
  const Value context = struct_create();
  f._update_pixels_from_content(Horizontal, context);
  f._update_pixels_from_content(Horizontal, context);
  EXPECT_EQ(calls, 1);
}

TEST_F(TrellaneLayout, AScrollingContentFrameRecordsItsCellsExtent) {
  const Value cells = arr({def({{"size", pair(100, 20)}}), def({{"size", pair(100, 20)}})});
  Trellane& scrolling =
      make(def({{"size", pair(-1, 50)}, {"scroller", def({})}, {"cells", cells}}));
  EXPECT_EQ(scrolling.cells_content_pixels.get(0), 200);
  Trellane& plain =
      make(def({{"size", pair(-1, 50)}, {"cells", arr({def({{"size", pair(100, 20)}})})}}));
  EXPECT_EQ(plain.cells_content_pixels.get(0), 0);
}

// --- Cell arrangement -------------------------------------------------------------------------

// A row of cells in a 300-pixel canvas starting at x 100, the cells given as definitions.
Trellane& row_of(TrellaneTest& t, const Value& cells, double gap, double align = 0,
                 const Value& scroller = Value()) {
  (void)t;
  return *tl_frame(tl_parse(def({{"size", pair(300, 100)},
                                 {"position", pair(100, 0)},
                                 {"origin", pair(0, 0)},
                                 {"cells_gap", gap},
                                 {"cells_alignment", pair(align, 0)},
                                 {"scroller", scroller},
                                 {"cells", cells}})));
}

TEST_F(TrellaneLayout, FillCellsWaterFillByAscendingMaximum) {
  for (bool reversed : {false, true}) {
    const Value a = def({{"id", "A"}, {"size", pair(50, 10)}});
    const Value b = def({{"id", "B"}, {"size", pair(0, 10)}, {"size_max", pair(40, 100)}});
    const Value c = def({{"id", "C"}, {"size", pair(0, 10)}});
    Trellane& p = row_of(*this, reversed ? arr({a, c, b}) : arr({a, b, c}), 10);
    EXPECT_EQ(edge_px(frame("A"), 0), 50);
    EXPECT_EQ(edge_px(frame("B"), 0), 40);
    EXPECT_EQ(edge_px(frame("C"), 0), 190);
    EXPECT_EQ(p.cells_content_pixels.get(0), 300);
    // Placement follows the order of the cells.
    const double second = reversed ? pos(frame("C"), 0) : pos(frame("B"), 0);
    EXPECT_EQ(second, reversed ? 100 + 60 + 95 : 100 + 60 + 20);
    tl_destroy(p.id);
  }
}

TEST_F(TrellaneLayout, SharingTable) {
  // Two Fill cells share 200 equally.
  row_of(
      *this,
      arr({def({{"id", "f1"}, {"size", pair(0, 1)}}), def({{"id", "f2"}, {"size", pair(0, 1)}})}),
      0);
  EXPECT_EQ(edge_px(frame("f1"), 0), 150);
  EXPECT_EQ(edge_px(frame("f2"), 0), 150);
  // A capped proportional cell: content counts its request, the remaining space what it took.
  Trellane& p = *tl_frame(tl_parse(
      def({{"size", pair(400, 100)},
           {"cells", arr({def({{"id", "q"}, {"size", pair(0.25, 1)}, {"size_max", pair(60, 10)}}),
                          def({{"id", "rest"}, {"size", pair(0, 1)}})})}})));
  EXPECT_EQ(edge_px(frame("q"), 0), 60);
  EXPECT_EQ(edge_px(frame("rest"), 0), 340);
  EXPECT_EQ(p.cells_content_pixels.get(0), 400);  // a Fill cell fills the box
  Trellane& no_fill = *tl_frame(tl_parse(
      def({{"size", pair(400, 100)},
           {"cells",
            arr({def({{"id", "q2"}, {"size", pair(0.25, 1)}, {"size_max", pair(60, 10)}})})}})));
  EXPECT_EQ(no_fill.cells_content_pixels.get(0), 100);
}

TEST_F(TrellaneLayout, FractionalAndPixelGaps) {
  Trellane& f = *tl_frame(tl_parse(
      def({{"size", pair(400, 100)}, {"cells_gap", 0.05}, {"cells", arr({def({{"size", 10}})})}})));
  EXPECT_EQ(num(f.cells_gap_pixels), 5);  // the last pass was the vertical one: 100 x 0.05
  f._update_cell_pixels(Horizontal);
  EXPECT_EQ(num(f.cells_gap_pixels), 20);
  Trellane& g = *tl_frame(tl_parse(
      def({{"size", pair(400, 100)}, {"cells_gap", 5}, {"cells", arr({def({{"size", 10}})})}})));
  EXPECT_EQ(num(g.cells_gap_pixels), 5);
}

TEST_F(TrellaneLayout, OnlyActiveCellsTakeSlotsAndGaps) {
  row_of(
      *this,
      arr({def({{"id", "c1"}, {"size", 20}}), def({{"id", "off"}, {"size", 20}, {"active", false}}),
           def({{"id", "c3"}, {"size", 20}}), def({{"id", "c4"}, {"size", 20}}),
           def({{"id", "c5"}, {"size", 20}})}),
      10);
  EXPECT_EQ(pos(frame("c1"), 0), 110);
  EXPECT_EQ(pos(frame("c3"), 0), 140);
  EXPECT_EQ(pos(frame("c5"), 0), 200);
  EXPECT_EQ(pos(frame("off"), 0), 0);
}

TEST_F(TrellaneLayout, NoActiveCellKeepsTheScrollRange) {
  Trellane& p = row_of(*this, arr({def({{"id", "gone"}, {"size", 500}})}), 0, 0, def({}));
  Value range = struct_cast<QLScroller>(p.scroller)->range.at(0);
  EXPECT_EQ(at(range, 0), -200);
  tl_set_active("gone", false);
  EXPECT_EQ(p._update_cell_pixels(Horizontal), Value(true));
  EXPECT_EQ(p.cells_content_pixels.get(0), 0);
  EXPECT_EQ(at(range, 0), -200);
}

TEST_F(TrellaneLayout, MainAxisPlacementByAlignment) {
  struct Case {
    double align, first, second;
  } cases[] = {{1, 210, 280}, {0, 125, 195}, {2, 295, 365}};
  for (const Case& c : cases) {
    Trellane& p = row_of(*this,
                         arr({def({{"id", "a"}, {"size", pair(50, 10)}}),
                              def({{"id", "b"}, {"size", pair(70, 10)}})}),
                         10, c.align);
    EXPECT_EQ(pos(frame("a"), 0), c.first) << c.align;
    EXPECT_EQ(pos(frame("b"), 0), c.second) << c.align;
    EXPECT_EQ(at(edge_bounds(frame("a"), 0), 0), c.first - 25);
    tl_destroy(p.id);
  }
}

TEST_F(TrellaneLayout, CrossAxisPlacementByAlignment) {
  struct Case {
    double align, position;
  } cases[] = {{0, 15}, {1, 50}, {2, 85}};
  for (const Case& c : cases) {
    Trellane& p =
        *tl_frame(tl_parse(def({{"size", pair(300, 100)},
                                {"origin", pair(0, 0)},
                                {"cells_alignment", pair(0, c.align)},
                                {"cells", arr({def({{"id", "c"}, {"size", pair(50, 30)}})})}})));
    EXPECT_EQ(pos(frame("c"), 1), c.position) << c.align;
    tl_destroy(p.id);
  }
}

TEST_F(TrellaneLayout, ScrollOffsetsApplyOnTheMainAxisOnly) {
  Trellane& p = row_of(*this, arr({def({{"id", "a"}, {"size", pair(50, 10)}})}), 0, 0, def({}));
  QLScroller& s = *struct_cast<QLScroller>(p.scroller);
  s._offset_set(Horizontal, -40);
  s._offset_set(Vertical, -40);
  tl_update(p.id);
  EXPECT_EQ(pos(frame("a"), 0), 125 - 40);
  EXPECT_EQ(pos(frame("a"), 1), 5);
}

TEST_F(TrellaneLayout, ScrollRangesFromTheOverflow) {
  struct Case {
    double content, align, low, high;
  } cases[] = {
      {500, 0, -200, 0}, {500, 1, -100, 100}, {500, 2, 0, 200}, {300, 1, 0, 0}, {200, 0, 0, 0}};
  for (const Case& c : cases) {
    Trellane& p = row_of(*this, arr({def({{"size", pair(c.content, 10)}})}), 0, c.align, def({}));
    const Value range = struct_cast<QLScroller>(p.scroller)->range.at(0);
    EXPECT_EQ(at(range, 0), c.low) << c.content << " " << c.align;
    EXPECT_EQ(at(range, 1), c.high) << c.content << " " << c.align;
    tl_destroy(p.id);
  }
}

TEST_F(TrellaneLayout, RunningOutOfSpace) {
  // Pixels cells alone may overflow: the overflow becomes content.
  Trellane& p = row_of(*this, arr({def({{"size", 200}}), def({{"size", 200}})}), 0);
  EXPECT_EQ(p.cells_content_pixels.get(0), 400);
  // A Fill cell with no room left fails.
  const std::string message = error_of([&] {
    tl_parse(def({{"id", "full"},
                  {"size", pair(300, 100)},
                  {"cells_gap", 10},
                  {"cells", arr({def({{"size", 290}}), def({{"size", pair(0, 10)}})})}}));
  });
  EXPECT_EQ(message,
            "Trellane full attempted to fit 1 children, but only had 0 pixels remaining in "
            "dimension 0 ... Need more than 0 pixels. ");
  // A Content-sized axis is left to content sizing.
  Trellane& content =
      *tl_frame(tl_parse(def({{"size", pair(-1, 100)}, {"cells", arr({def({{"size", 10}})})}})));
  EXPECT_EQ(content._update_cell_pixels(Horizontal), Value(false));
}

// What content sizing and the cell arrangement refuse, each with its assertion's words.
TEST_F(TrellaneLayout, SizesTheLayoutCannotTakeFailTheirAssertions) {
  const Value ten = def({{"size", 10}});
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* error;
  };
  const Case cases[] = {
      {"fractional gaps that add up to the whole content size",
       [&] {
         tl_parse(
             def({{"size", pair(-1, 50)}, {"cells_gap", 0.5}, {"cells", arr({ten, ten, ten})}}));
       },
       "Error: Assertion failed."},
      {"a cells box of negative length",
       [&] {
         Trellane& f = *tl_frame(
             tl_parse(def({{"id", "shrunk"}, {"size", pair(100, 100)}, {"cells", arr({ten})}})));
         box(f.canvas).pixels.set(0, -5);
         f._update_cell_pixels(Horizontal);
       },
       "shrunk box has negative pixels. "},
      {"a proportional cell of negative size",
       [&] {
         tl_parse(def({{"size", pair(100, 100)},
                       {"cells", arr({def({{"id", "minus"}, {"size", pair(-0.5, 10)}})})}}));
       },
       "minus : Pixels must be positive. "},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.run), c.error) << c.what;
  // Gaps just short of the whole are accepted.
  EXPECT_EQ(error_of([&] {
              tl_parse(def(
                  {{"size", pair(-1, 50)}, {"cells_gap", 0.49}, {"cells", arr({ten, ten, ten})}}));
            }),
            "");
}

TEST_F(TrellaneLayout, FillRecordsSortByMaximum) {
  const Value inf = def({{"max_pixels", infinity}});
  const Value forty = def({{"max_pixels", 40}});
  EXPECT_EQ(Trellane::_sort_by_max_pixels(forty, inf), -1);
  EXPECT_EQ(Trellane::_sort_by_max_pixels(inf, forty), 1);
  EXPECT_EQ(Trellane::_sort_by_max_pixels(inf, inf), 0);
  EXPECT_EQ(Trellane::_sort_by_max_pixels(forty, def({{"max_pixels", 40.000001}})), 0);
}

// --- Draw order -------------------------------------------------------------------------------

TEST_F(TrellaneLayout, PriorityInsertion) {
  struct Case {
    double priority;
    int index;
  } cases[] = {{0, 0}, {3, 2}, {9, 3}, {5.000001, 2}, {-1, 0}};
  for (const Case& c : cases) {
    const Value list = arr({});
    for (double p : {0.0, 0.0, 5.0}) {
      Ref<Trellane> member = make_ref<Trellane>();
      member->priority = p;
      array_push(list, Value(member));
    }
    Ref<Trellane> f = make_ref<Trellane>();
    f->priority = c.priority;
    f->_tl_add_to_priority_order(list);
    EXPECT_TRUE(list.at(c.index).same(Value(f))) << c.priority;
  }
  const Value empty = arr({});
  Ref<Trellane> only = make_ref<Trellane>();
  only->_tl_add_to_priority_order(empty);
  EXPECT_EQ(array_length(empty), 1);
}

TEST_F(TrellaneLayout, EqualPrioritiesTheLastInsertedStandsFirst) {
  make(def({{"id", "a"}}));
  make(def({{"id", "b"}}));
  make(def({{"id", "c"}}));
  EXPECT_EQ(reg().active_frames.at(0)["id"], Value("c"));
  EXPECT_EQ(reg().active_frames.at(2)["id"], Value("a"));
  // Deactivating and reactivating puts a frame beneath the others of its priority.
  tl_set_active("a", false);
  tl_set_active("a", true);
  EXPECT_EQ(reg().active_frames.at(0)["id"], Value("a"));
}

TEST_F(TrellaneLayout, MembershipFollowsParentTopLevelAndActivity) {
  Trellane& f = make(def({{"id", "f"}}));
  EXPECT_EQ(f.in_top_level_array, Value(true));
  EXPECT_TRUE(f.parent_order_array.is_undefined());
  make(def({{"id", "p"}}));
  tl_add_cell("p", "f");
  EXPECT_EQ(f.in_top_level_array, Value(false));
  EXPECT_EQ(array_length(reg().active_frames), 1);
  EXPECT_TRUE(f.parent_order_array.same(frame("p").children));
  tl_set_top_level("f", true);
  EXPECT_EQ(f.in_top_level_array, Value(true));
  EXPECT_EQ(array_length(frame("p").children), 1);
  tl_set_active("f", false);
  EXPECT_EQ(f.in_top_level_array, Value(false));
  EXPECT_EQ(array_length(frame("p").children), 1);
  f._tl_refresh_order();
  f._tl_refresh_order();
  EXPECT_EQ(array_length(reg().active_frames), 1);
  // Moving to another parent.
  tl_set_active("f", true);
  make(def({{"id", "q"}, {"cells", arr({def({{"id", "x"}}), def({{"id", "y"}})})}}));
  tl_add_cell("q", "f");
  EXPECT_EQ(array_length(frame("p").children), 0);
  EXPECT_EQ(array_length(frame("q").children), 3);
}

TEST_F(TrellaneLayout, ANewPriorityMovesTheFrame) {
  make(def({{"id", "low"}, {"priority", 1}}));
  make(def({{"id", "high"}, {"priority", 5}}));
  tl_set_priority("low", 9);
  EXPECT_EQ(reg().active_frames.at(1)["id"], Value("low"));
  make(def({{"id", "p"},
            {"cells",
             arr({def({{"id", "c1"}, {"priority", 1}}), def({{"id", "c2"}, {"priority", 2}})})}}));
  tl_set_priority("c1", 3);
  EXPECT_EQ(frame("p").children.at(1)["id"], Value("c1"));
  EXPECT_EQ(frame("p").cells.at(0)["id"], Value("c1"));  // the layout order stays
}

}  // namespace

// The frame's per-axis pairs and lists as game code sees them by name: given, read, written in
// place and laid out, whether or not the frame made them before they were read.

#include <gtest/gtest.h>

#include "engine/core/json.h"

#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TrellaneRecordFields = TrellaneTest;

// A 200 x 100 root at (300, 200) with one 20 x 10 attachment "tab" on its canvas.
Value tabbed(const char* id, const char* tab_id) {
  return def({{"id", id},
              {"size", pair(200, 100)},
              {"position", pair(300, 200)},
              {"attachments", arr({def({{"id", tab_id}, {"size", pair(20, 10)}})})}});
}

TEST_F(TrellaneRecordFields, PairsReadByNameAndWrittenInPlaceAreWhatTheLayoutReads) {
  make(tabbed("read", "read_tab"));
  make(tabbed("unread", "unread_tab"));
  Trellane& root = frame("read");
  Trellane& tab = frame("read_tab");
  // Reached by name before anything is written: the pairs hold the numbers as they stand.
  const Value position = struct_get(Value(&root), "position");
  const Value offset = struct_get(Value(&tab), "offset");
  const Value anchor = struct_get(Value(&tab), "anchor");
  EXPECT_EQ(json_stringify(position), "[300,200]");
  EXPECT_EQ(json_stringify(offset), "[0,0]");
  EXPECT_EQ(json_stringify(anchor), "[0.5,0.5]");
  EXPECT_TRUE(struct_get(Value(&root), "position").same(position));
  // Written in place, then laid out: the layout reads the writes.
  array_set(position, 0, 500);
  array_set(offset, 1, 7);
  array_set(anchor, 0, 0);
  tl_set_position("unread", 500, 200);
  tl_set_offset("unread_tab", 0, 7);
  // The anchor is the origin's very pair: the write in place moves the origin as well.
  struct_set(Value(&frame("unread_tab")), "anchor", pair(0, 0.5));
  struct_set(Value(&frame("unread_tab")), "origin", pair(0, 0.5));
  for (const char* id : {"read", "read_tab", "unread", "unread_tab"}) {
    frame(id)._set_as_changed(Horizontal);
    frame(id)._set_as_changed(Vertical);
  }
  _tl_process_changes();
  EXPECT_EQ(at(edge_bounds(root, 0), 0), 400);
  // The tab's anchor is the root canvas's left edge, its offset 7 pixels down from the middle.
  EXPECT_EQ(pos(tab, 0), 400);
  EXPECT_EQ(pos(tab, 1), 207);
  EXPECT_EQ(json_stringify(edge_bounds(tab, 0)), "[400,420]");
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(pos(tab, a), pos(frame("unread_tab"), a)) << a;
    EXPECT_EQ(json_stringify(edge_bounds(tab, a)),
              json_stringify(edge_bounds(frame("unread_tab"), a)));
  }
  // The layout's own writes land in the pair held by name.
  EXPECT_EQ(json_stringify(struct_get(Value(&tab), "position")), "[400,207]");
}

TEST_F(TrellaneRecordFields, TheAnchorIsTheOriginsPairUntilEitherIsGivenAnother) {
  // Reached by name in either order, the two fields are one array.
  for (const bool anchor_first : {false, true}) {
    Trellane& f = make(def({{"size", pair(10, 10)}}));
    const Value self(&f);
    const Value first = struct_get(self, anchor_first ? "anchor" : "origin");
    const Value second = struct_get(self, anchor_first ? "origin" : "anchor");
    EXPECT_TRUE(first.same(second)) << anchor_first;
    array_set(first, 1, 0.25);
    EXPECT_EQ(at(struct_get(self, "anchor"), 1), 0.25);
    EXPECT_EQ(at(struct_get(self, "origin"), 1), 0.25);
  }
  // Given a new origin, the anchor keeps the pair as it stood, and the layout reads both.
  Trellane& g = make(def({{"size", pair(10, 10)}, {"position", pair(50, 50)}}));
  g.origin = pair(0, 0);
  EXPECT_EQ(json_stringify(struct_get(Value(&g), "anchor")), "[0.5,0.5]");
  EXPECT_EQ(json_stringify(struct_get(Value(&g), "origin")), "[0,0]");
  g._set_as_changed(Horizontal);
  _tl_process_changes();
  EXPECT_EQ(at(edge_bounds(g, 0), 0), 50);
  // A given anchor is the frame's from the start.
  const Value given = pair(1, 0);
  Trellane& h = make(def({{"size", pair(10, 10)}, {"anchor", given}}));
  EXPECT_TRUE(struct_get(Value(&h), "anchor").same(given));
  EXPECT_EQ(json_stringify(struct_get(Value(&h), "origin")), "[0.5,0.5]");
}

TEST_F(TrellaneRecordFields, GivenPairsAreTheFramesOwnAndShortFormsStandForPairs) {
  const Value size = pair(40, 30);
  const Value position = pair(100, 100);
  const Value origin = pair(0, 0);
  const auto shared = [&] {
    return def({{"size", size}, {"position", position}, {"origin", origin}});
  };
  Trellane& a = make(shared());
  Trellane& b = make(shared());
  // The pairs the layout writes in place are copies; the origin, which it never writes, is the
  // given array itself.
  for (Trellane* f : {&a, &b}) {
    EXPECT_FALSE(struct_get(Value(f), "size").same(size));
    EXPECT_FALSE(struct_get(Value(f), "position").same(position));
    EXPECT_TRUE(struct_get(Value(f), "origin").same(origin));
  }
  EXPECT_FALSE(struct_get(Value(&a), "position").same(struct_get(Value(&b), "position")));
  tl_set_position(a.id, 7, 8);
  _tl_process_changes();
  EXPECT_EQ(json_stringify(position), "[100,100]");
  EXPECT_EQ(json_stringify(struct_get(Value(&b), "position")), "[100,100]");
  EXPECT_EQ(at(edge_bounds(a, 0), 0), 7);
  // A number stands for the same number on both axes; any other array is copied as given.
  Trellane& c = make(def({{"size", 25}, {"offset", 3}}));
  EXPECT_EQ(json_stringify(struct_get(Value(&c), "size")), "[25,25]");
  EXPECT_EQ(json_stringify(struct_get(Value(&c), "offset")), "[3,3]");
  EXPECT_EQ(edge_px(c, 1), 25);
  const Value three = arr({5, 6, 7});
  Trellane& d = make(def({{"size", pair(12, 12)}, {"position", three}}));
  EXPECT_EQ(json_stringify(struct_get(Value(&d), "position")), "[5,6,7]");
  EXPECT_FALSE(struct_get(Value(&d), "position").same(three));
  // The size styles read by name are the engine's integers, as before.
  EXPECT_TRUE(struct_get(Value(&d), "size_style").at(0).is_int64());
}

TEST_F(TrellaneRecordFields, EmptyListsReadByNameAreTheListsTheFrameThenFills) {
  Trellane& parent = make(def({{"id", "parent"}, {"size", pair(100, 100)}}));
  const Value self(&parent);
  const Value children = struct_get(self, "children");
  const Value attachments = struct_get(self, "attachments");
  const Value cells = struct_get(self, "cells");
  for (const Value* list : {&children, &attachments, &cells}) {
    ASSERT_TRUE(list->is_array());
    EXPECT_EQ(array_length(*list), 0);
  }
  EXPECT_TRUE(struct_get(self, "children").same(children));
  // The frame fills the very lists that were read.
  tl_attach("parent", arr({def({{"id", "badge"}, {"size", pair(10, 10)}})}));
  tl_add_cell("parent", def({{"id", "cell"}, {"size", pair(0, 0)}}));
  EXPECT_EQ(array_length(attachments), 1);
  EXPECT_TRUE(attachments.at(0).same(Value(&frame("badge"))));
  EXPECT_EQ(array_length(cells), 1);
  EXPECT_EQ(array_length(children), 2);
  // Tags read by name before any is added, then added by the frame.
  const Value tags = struct_get(self, "tags");
  EXPECT_FALSE(parent._has_tag("shown"));
  parent._add_tag("shown");
  EXPECT_EQ(json_stringify(tags), "[\"shown\"]");
  // The boxes' list is the two boxes, whichever field is reached first.
  Trellane& other = make(def({{"size", pair(10, 10)}}));
  const Value edge = struct_get(Value(&other), "edge");
  const Value boxes = struct_get(Value(&other), "boxes");
  ASSERT_EQ(array_length(boxes), 2);
  EXPECT_TRUE(boxes.at(0).same(other.canvas));
  EXPECT_TRUE(boxes.at(1).same(edge));
}

}  // namespace

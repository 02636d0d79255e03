// The frame node's defaults and its two boxes.

#include <gtest/gtest.h>

#include "engine/core/gc.h"
#include "engine/core/json.h"

#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TrellaneNode = TrellaneTest;

TEST_F(TrellaneNode, ANewFrameOwnsTwoDistinctBoxesCanvasFirst) {
  Ref<Trellane> f = make_ref<Trellane>();
  ASSERT_TRUE(struct_cast<TrellaneBox>(f->canvas));
  ASSERT_TRUE(struct_cast<TrellaneBox>(f->edge));
  EXPECT_FALSE(f->canvas.same(f->edge));
  EXPECT_TRUE(box(f->canvas).frame.get().same(Value(f)));
  EXPECT_TRUE(box(f->edge).frame.get().same(Value(f)));
  ASSERT_EQ(array_length(f->boxes), 2);
  EXPECT_TRUE(f->boxes.at(0).same(f->canvas));
  EXPECT_TRUE(f->boxes.at(1).same(f->edge));
}

TEST_F(TrellaneNode, AnUnregisteredFrameHasItsDefaults) {
  Ref<Trellane> f = make_ref<Trellane>();
  EXPECT_EQ(f->type.number(), Root);
  EXPECT_EQ(f->input_action, Value(-1));
  EXPECT_EQ(f->surface_id, Value(-1));
  EXPECT_EQ(f->attachment_box, Value("canvas"));
  EXPECT_TRUE(f->active == Value(true) && f->visible == Value(true) && f->auto_draw == Value(true));
  EXPECT_TRUE(f->initialized == Value(false) && f->in_top_level_array == Value(false));
  EXPECT_EQ(at(f->origin, 0), 0.5);
  EXPECT_EQ(at(f->origin, 1), 0.5);
  EXPECT_TRUE(f->anchor.is_undefined() && f->cells.is_undefined() && f->size_style.is_undefined());
  EXPECT_TRUE(f->on_drag_start.is_undefined() && f->on_step.is_undefined() &&
              f->on_input_press.is_undefined());
  // Every handler that defaults to the do-nothing function takes any arguments.
  for (const Value* h :
       {&f->on_click, &f->on_right_click, &f->on_middle_click, &f->on_hover_start, &f->on_hover,
        &f->on_hover_end, &f->on_focus_start, &f->on_focus_end, &f->on_select_start,
        &f->on_select_end, &f->on_activate, &f->on_deactivate, &f->on_create, &f->on_destroy}) {
    ASSERT_TRUE(h->is_method());
    EXPECT_TRUE(method_call(*h, Args()).is_undefined());
    const Value three[] = {1, "two", array_of({})};
    EXPECT_TRUE(method_call(*h, Args(three, 3)).is_undefined());
  }
}

TEST_F(TrellaneNode, TwoFramesShareNoArray) {
  Ref<Trellane> a = make_ref<Trellane>();
  Ref<Trellane> b = make_ref<Trellane>();
  array_set(a->offset, 0, 5);
  array_set(a->size, 1, 9);
  array_push(a->tags, "x");
  array_push(a->children, 1);
  box(a->edge).pixels.set(0, 3);
  EXPECT_EQ(at(b->offset, 0), 0);
  EXPECT_EQ(at(b->size, 1), 0);
  EXPECT_EQ(array_length(b->tags), 0);
  EXPECT_EQ(array_length(b->children), 0);
  EXPECT_EQ(box(b->edge).pixels.get(0), 0);
  EXPECT_FALSE(a->get("changed").same(b->get("changed")));
}

TEST_F(TrellaneNode, ANewBoxHasNoLengthAndNoMaximum) {
  Ref<TrellaneBox> b = make_ref<TrellaneBox>(Value());
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(b->pixels.get(a), 0);
    EXPECT_EQ(b->bounds.get(a, 0), 0);
    EXPECT_EQ(b->bounds.get(a, 1), 0);
    EXPECT_EQ(b->max_pixels.get(a), infinity);
  }
}

// A box with bounds [[100, 300], [50, 90]] and pixels [200, 40].
Ref<TrellaneBox> sample_box() {
  Ref<TrellaneBox> b = make_ref<TrellaneBox>(Value());
  b->bounds.set(0, 0, 100);
  b->bounds.set(0, 1, 300);
  b->bounds.set(1, 0, 50);
  b->bounds.set(1, 1, 90);
  b->pixels.set(0, 200);
  b->pixels.set(1, 40);
  return b;
}

TEST_F(TrellaneNode, BoxReadFieldsFollowBoundsAndPixels) {
  Ref<TrellaneBox> b = sample_box();
  b->_update_read_variables(0);
  b->_update_read_variables(1);
  EXPECT_EQ(num(b->left), 100);
  EXPECT_EQ(num(b->right), 300);
  EXPECT_EQ(num(b->width), 200);
  EXPECT_EQ(num(b->xcenter), 200);
  EXPECT_EQ(num(b->top), 50);
  EXPECT_EQ(num(b->bottom), 90);
  EXPECT_EQ(num(b->height), 40);
  EXPECT_EQ(num(b->ycenter), 70);
  // The centre comes from the start and the length, not from the end.
  b->pixels.set(0, 100);
  b->_update_read_variables(0);
  EXPECT_EQ(num(b->xcenter), 150);
  EXPECT_EQ(num(b->right), 300);
}

TEST_F(TrellaneNode, BoxConvertsProportionsAndPositions) {
  Ref<TrellaneBox> b = sample_box();
  EXPECT_EQ(b->_get_relative_position(0, 0.25), 150);
  EXPECT_EQ(b->_get_relative_position(1, 1.5), 110);
  EXPECT_EQ(b->_get_relative_position(0, 0), 100);
  EXPECT_EQ(b->_get_position_percent(0, 150), 0.25);
  b->pixels.set(0, 0);
  EXPECT_EQ(b->_get_position_percent(0, 1234), 0);
}

// A box keeps its lengths and bounds as numbers until they are read by name; the pairs read so
// stay the box's own, following the layout and written back into it.
TEST_F(TrellaneNode, BoxPairsReadByNameFollowTheLayoutAndWriteIntoTheBox) {
  const auto screen = [&](const char* id) {
    return &make(def({{"id", id},
                      {"size", pair(300, 200)},
                      {"position", pair(400, 300)},
                      {"padding", 10},
                      {"size_max", pair(250, 5000)},
                      {"cells_type", "column"},
                      {"cells", array_of({def({{"size", pair(0, 0)}})})}}));
  };
  Trellane* seen = screen("seen");
  Trellane* unseen = screen("unseen");
  Trellane* seen_cell = struct_cast<Trellane>(seen->cells.at(0));
  Trellane* unseen_cell = struct_cast<Trellane>(unseen->cells.at(0));
  const Value pixels = box(seen_cell->canvas).get("pixels");
  const Value bounds = box(seen_cell->canvas).get("bounds");
  const Value max_pixels = box(seen->edge).get("max_pixels");
  ASSERT_TRUE(pixels.is_array() && bounds.is_array() && max_pixels.is_array());
  EXPECT_EQ(json_stringify(max_pixels), json_stringify(box(seen->edge).get("max_pixels")));
  for (Trellane* f : {seen, unseen}) {
    tl_set_size(f->id, 120, 90);
    _tl_process_changes();
  }
  for (size_t a = 0; a < 2; ++a) {
    EXPECT_EQ(at(pixels, static_cast<int>(a)), box(unseen_cell->canvas).pixels.get(a)) << a;
    EXPECT_EQ(box(seen_cell->canvas).pixels.get(a), box(unseen_cell->canvas).pixels.get(a));
    for (size_t j = 0; j < 2; ++j) {
      EXPECT_EQ(at(bounds.at(static_cast<int64_t>(a)), static_cast<int>(j)),
                box(unseen_cell->canvas).bounds.get(a, j));
    }
    EXPECT_EQ(at(max_pixels, static_cast<int>(a)), box(unseen->edge).max_pixels.get(a));
  }
  EXPECT_EQ(at(pixels, 0), 100);
  EXPECT_EQ(at(max_pixels, 1), 5000);
  // A write into the pair read by name is the box's.
  array_set(pixels, 0, 64);
  array_set(bounds.at(0), 0, 8);
  box(seen_cell->canvas)._update_read_variables(0);
  EXPECT_EQ(num(box(seen_cell->canvas).width), 64);
  EXPECT_EQ(num(box(seen_cell->canvas).left), 8);
  EXPECT_EQ(num(box(seen_cell->canvas).xcenter), 40);
}

TEST_F(TrellaneNode, CodeSetsAndDeclaredRecords) {
  EXPECT_EQ(Horizontal, 0);
  EXPECT_EQ(Vertical, 1);
  EXPECT_EQ(Row, Horizontal);
  EXPECT_EQ(Column, Vertical);
  EXPECT_EQ(Content, -1);
  Ref<TrellaneIntendedPixels> p = make_ref<TrellaneIntendedPixels>();
  EXPECT_TRUE(p->edge.is_undefined() && p->canvas.is_undefined());
  Ref<_TrellaneProperties> props = make_ref<_TrellaneProperties>();
  EXPECT_TRUE(struct_exists(Value(props), "alpha"));
  // The frame's fields are reachable by name, like any struct's.
  Ref<Trellane> f = make_ref<Trellane>();
  EXPECT_EQ(struct_get(Value(f), "input_action"), Value(-1));
  struct_set(Value(f), "priority", 4);
  EXPECT_EQ(f->priority, Value(4));
  struct_set(Value(f), "my_key", "mine");
  EXPECT_EQ(struct_get(Value(f), "my_key"), Value("mine"));
}

// A root with labelled cells, one of them holding an attachment.
Value small_screen() {
  Value cells = array_of({});
  for (int i = 0; i < 3; ++i) {
    array_push(cells, struct_create({{"id", "cell" + std::to_string(i)},
                                     {"renderers", struct_create({{"text", "Label"}})}}));
  }
  struct_set(cells.at(1), "attachments",
             array_of({struct_create({{"id", "badge"}, {"size", array_of({10, 10})}})}));
  return struct_create({{"id", "root"}, {"size", array_of({300, 100})}, {"cells", cells}});
}

TEST_F(TrellaneNode, ADestroyedScreenGoesByItsCountsWithoutTheCollector) {
  // Parses and destroys the screen; whether the frames, a box and a visual were gone at once.
  auto round = [&] {
    tl_parse(small_screen());
    const Value parts[] = {
        weak_ref_create(tl_get_frame("cell1")), weak_ref_create(tl_get_frame("badge")),
        weak_ref_create(frame("cell2").canvas), weak_ref_create(frame("cell0").visual)};
    tl_destroy("root");
    bool gone = true;
    for (const Value& w : parts) gone = gone && !weak_ref_alive(w);
    return gone;
  };
  // The first round may leave the registry's and the engine's own lists made; the next leave
  // nothing.
  EXPECT_TRUE(round());
  gc_collect();
  const size_t before = gc_tracked_count();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(round());
    EXPECT_EQ(gc_tracked_count(), before);
  }
}

TEST_F(TrellaneNode, TheBoxesAndTheVisualNameTheirFrameAndABoxKeptAloneLetsItGo) {
  Trellane& f = make(struct_create({{"id", "solo"}, {"size", array_of({50, 20})}}));
  EXPECT_TRUE(struct_get(f.canvas, "frame").same(Value(&f)));
  EXPECT_TRUE(f.edge["frame"].same(Value(&f)));
  EXPECT_TRUE(struct_get(f.visual, "frame").same(Value(&f)));
  // Read by name, the field holds its frame: the destroyed frame is then a cycle, which the
  // collector frees.
  const Value frame_weak = weak_ref_create(Value(&f));
  Value edge = f.edge;
  tl_destroy("solo");
  EXPECT_TRUE(weak_ref_alive(frame_weak));  // held through the edge box's shown field
  edge = Value();
  gc_collect();
  EXPECT_FALSE(weak_ref_alive(frame_weak));
  // A box kept without its frame reads no frame once the frame has gone.
  Trellane& g = make(struct_create({{"id", "other"}}));
  const Value kept = g.canvas;
  tl_destroy("other");
  EXPECT_TRUE(struct_get(kept, "frame").is_undefined());
}

}  // namespace

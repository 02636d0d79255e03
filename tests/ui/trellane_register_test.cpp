// Registering a frame from its definition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/gc.h"
#include "engine/core/struct.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TrellaneRegister = TrellaneTest;

// True when the string holds nothing but digits and the lower-case letters listed, which leave out
// the vowels and y. The empty string passes as well, so a caller that needs an id of some length
// has to check the size itself.
bool consonumeric(const std::string& s) {
  static const std::string chars = "0123456789bcdfghjklmnpqrstvwxz";
  for (char c : s) {
    if (chars.find(c) == std::string::npos) return false;
  }
  return true;
}

TEST_F(TrellaneRegister, AFrameWithoutIdGetsAGeneratedOne) {
  Trellane& f = make(def({}));
  const std::string id = f.id.str();
  EXPECT_EQ(id.size(), 6u);
  EXPECT_TRUE(consonumeric(id));
  // Given the alphabet checked above, finding no digit in front means that the id starts with a
  // consonant.
  EXPECT_EQ(std::string("0123456789").find(id[0]), std::string::npos);
  EXPECT_EQ(f.id_is_generated, Value(true));
  EXPECT_EQ(f.name, f.id);
  EXPECT_TRUE(tl_exists(f.id));
  EXPECT_EQ(f.initialized, Value(true));
}

TEST_F(TrellaneRegister, ATemporaryIdCountsAsGenerated) {
  // With true the generator also enters the id in the registry's temp_ids. A frame that is then
  // given this id explicitly still counts as generated, while the plain id "named" goes the same
  // way and does not.
  const std::string temp = _trellaneframes_generate_id(true);
  EXPECT_TRUE(ds_map_exists(reg().temp_ids, Value(temp)));
  EXPECT_EQ(make(def({{"id", Value(temp)}})).id_is_generated, Value(true));
  EXPECT_EQ(make(def({{"id", "named"}})).id_is_generated, Value(false));
}

TEST_F(TrellaneRegister, GeneratedIdsGrowByOneAfterEachCollision) {
  // The generator's next draws, one per character, are known from the seed.
  random_set_seed(3);
  const std::string first = _trellaneframes_generate_id();
  const std::string second = _trellaneframes_generate_id();
  // Seeding again replays the draws, so the next call spells the first id once more. The frame
  // made in between carries an explicit id and must use up no draws, or the replay would start
  // elsewhere and no collision would come about.
  random_set_seed(3);
  make(def({{"id", Value(first)}}));
  // The six-character draw collides; the next attempt draws seven characters.
  const std::string again = _trellaneframes_generate_id();
  EXPECT_EQ(again.size(), 7u);
  EXPECT_NE(again, first);
  // The second id was drawn while no frame held either id, so it kept six characters: only a
  // collision lengthens an id, not a repeated call.
  EXPECT_EQ(second.size(), 6u);
}

TEST_F(TrellaneRegister, BuildingAndDestroyingScreensLeavesTheNameTableAsItWas) {
  // Cells and attachments with generated ids, tags, event and repeating delayed callbacks, and
  // a step handler: everything a screen registers under its frames' ids.
  const Value nothing = fn([](const Value&, Args) { return Value(); });
  // Each call builds a new definition tree. Only the root is named; the rows, cells and
  // attachments all get generated ids, different ones in every round.
  const auto screen = [&] {
    Value rows = arr({});
    for (int r = 0; r < 4; ++r) {
      Value cells = arr({});
      for (int c = 0; c < 5; ++c) {
        array_push(
            cells,
            def({{"size", pair(0, 0)},
                 {"tags", "label"},
                 {"renderers", def({{"text", "Label"}})},
                 {"callbacks", def({{"event", "language_change"}, {"callback", nothing}})}}));
      }
      array_push(rows, def({{"size", pair(0, 0)},
                            {"cells", cells},
                            {"on_step", nothing},
                            {"attachments", def({{"size", pair(20, 20)}})}}));
    }
    return def({{"id", "screen"},
                {"size", pair(1200, 1000)},
                {"position", pair(600, 500)},
                {"cells_type", "column"},
                {"cells", rows},
                {"callbacks", def({{"delay", 5}, {"repeating", true}, {"callback", nothing}})}});
  };
  const auto build_and_destroy = [&] {
    tl_parse(screen());
    const Value ids = struct_get_names(reg().frames);
    // One screen, 4 rows, 4 x 5 = 20 cells and one attachment on each of the 4 rows: 1 + 4 + 20 +
    // 4 = 29.
    EXPECT_EQ(array_length(ids), 29);
    // The generated ids are reached by their text, through the registry and generic access.
    for (double i = 0; i < array_length(ids); ++i) {
      const Value id = array_get(ids, i);
      EXPECT_TRUE(tl_exists(id)) << string(id);
      // The same id is looked up twice, as a plain string among the registry's fields and as a
      // value through tl_frame; both ways must end at the same frame struct.
      EXPECT_TRUE(struct_get(reg().frames, id.str()).same(tl_frame(id)->self())) << string(id);
    }
    // Destroying the root must take every row, cell and attachment with it, since the count after
    // the collection has to be 0.
    tl_destroy("screen");
    gc_collect();
    EXPECT_EQ(struct_names_count(reg().frames), 0);
    return ids;
  };
  // The first round runs before the baseline is taken, so that names which enter the table once
  // and stay, such as those of fields, are already counted. What the later rounds add could then
  // only come from their own ids.
  build_and_destroy();
  const size_t names = variable_hash_count();
  // Each round generates 28 ids. If every one of them stayed in the table, ten rounds would leave
  // it 280 names larger, so even a leak from one kind of registration shows in the exact
  // comparison below.
  for (int i = 0; i < 10; ++i) {
    const Value gone = build_and_destroy();
    // Asking after a destroyed frame adds no name either.
    EXPECT_FALSE(tl_exists(array_get(gone, 3)));
  }
  EXPECT_EQ(variable_hash_count(), names);
}

TEST_F(TrellaneRegister, ADuplicateIdIsRefusedAndTheFirstFrameStays) {
  Trellane& first = make(def({{"id", "mainmenu_ui"}, {"size", 40}}));
  // The refused definition has no size, so the width of 40 read below shows that the first frame's
  // layout was not replaced, and the address comparison that the id still leads to the same
  // object. The trailing space belongs to the expected message.
  const std::string message = error_of([&] { tl_parse(def({{"id", "mainmenu_ui"}})); });
  EXPECT_EQ(message, "A trellane with ID mainmenu_ui already exists! ");
  EXPECT_EQ(&frame("mainmenu_ui"), &first);
  EXPECT_EQ(edge_px(first, 0), 40);
}

TEST_F(TrellaneRegister, ShortFormsBecomePairsAndStyles) {
  Trellane& a = make(def({{"size", 40}, {"position", 7}, {"offset", 3}, {"size_max", 90}}));
  EXPECT_EQ(at(a.size, 0), 40);
  EXPECT_EQ(at(a.size, 1), 40);
  EXPECT_EQ(at(a.size_style, 0), Pixels);
  EXPECT_EQ(at(a.size_style, 1), Pixels);
  EXPECT_EQ(at(a.size_max, 1), 90);
  EXPECT_EQ(at(a.offset, 1), 3);
  EXPECT_EQ(num(a.x), 7);
  EXPECT_EQ(num(a.y), 7);
  EXPECT_EQ(edge_px(a, 0), 40);
  EXPECT_EQ(edge_px(a, 1), 40);
  // The style is chosen for each axis from its number: 0.5 is read as a share and gives
  // Proportional, -1 gives Content, where the 40 above gave Pixels. The proportional width still
  // reads 0 here, while the pixel size could be read straight after make.
  Trellane& b = make(def({{"size", pair(0.5, -1)}}));
  EXPECT_EQ(at(b.size_style, 0), Proportional);
  EXPECT_EQ(at(b.size_style, 1), Content);
  EXPECT_EQ(edge_px(b, 0), 0);
  EXPECT_TRUE(struct_cast<TrellanePadding>(b.padding));
  EXPECT_TRUE(struct_cast<TrellaneVisual>(b.visual));
  EXPECT_EQ(b.cells_box, Value("canvas"));
  EXPECT_TRUE(is_struct(b.properties));
  // With neither of them given, anchor and origin are one array and not two equal ones, so a write
  // in place to one shows in the other.
  EXPECT_TRUE(b.anchor.same(b.origin));
}

TEST_F(TrellaneRegister, PixelSizesAreSetBeforeTheChildrenRegister) {
  // Starting at -1 keeps a handler that never ran apart from one that found its parent still
  // without a size, which would read 0. The cell looks at the width and the attachment at the
  // height, so both axes are covered.
  double seen_by_cell = -1, seen_by_attachment = -1;
  // The children register before they are linked: they find their parent by its id.
  const Value peek_cell = fn([&](const Value&, Args) {
    seen_by_cell = edge_px(frame("p"), 0);
    return Value();
  });
  const Value peek_attachment = fn([&](const Value&, Args) {
    seen_by_attachment = edge_px(frame("p"), 1);
    return Value();
  });
  make(def({{"id", "p"},
            {"size", pair(40, 30)},
            {"attachments", def({{"on_create", peek_attachment}})},
            {"cells", arr({def({{"on_create", peek_cell}})})}}));
  EXPECT_EQ(seen_by_cell, 40);
  EXPECT_EQ(seen_by_attachment, 30);
}

TEST_F(TrellaneRegister, CellsTypeAndAlignment) {
  // An undefined type falls back to Row, and both "grid" and the number 0 end up as Column. The
  // default alignment follows the resolved type: 0, 1 for a row and 1, 0 for a column.
  struct Case {
    Value given;
    int type;
    double align0, align1;
  } cases[] = {{Value(), Row, 0, 1},
               {"row", Row, 0, 1},
               {"column", Column, 1, 0},
               {"grid", Column, 1, 0},
               {0, Column, 1, 0}};
  for (const Case& c : cases) {
    Trellane& f = make(def({{"cells_type", c.given}}));
    EXPECT_EQ(f.cells_type.number(), c.type) << string(c.given);
    EXPECT_EQ(at(f.cells_alignment, 0), c.align0);
    EXPECT_EQ(at(f.cells_alignment, 1), c.align1);
  }
  // A given alignment wins over the default, which would be 0 on this axis for a frame without a
  // cells_type.
  EXPECT_EQ(at(make(def({{"cells_alignment", pair(2, 2)}})).cells_alignment, 0), 2);
}

TEST_F(TrellaneRegister, SelectionGroupsAndDragHandlers) {
  // The flag true is replaced by a group struct with nothing selected yet, owned by this frame;
  // false is turned into undefined, so that later code meets either a struct or nothing.
  Trellane& owner = make(def({{"selection_group", true}}));
  ASSERT_TRUE(owner.selection_group.is_struct_value());
  EXPECT_TRUE(owner.selection_group["selected_frame"].is_undefined());
  EXPECT_TRUE(owner.selection_group_owner.same(owner.self()));
  Trellane& none = make(def({{"selection_group", false}}));
  EXPECT_TRUE(none.selection_group.is_undefined());
  EXPECT_TRUE(none.selection_group_owner.is_undefined());

  const Value handler = fn([](const Value&, Args) { return Value(); });
  // An end handler alone does not make a frame draggable, and it is left without a self. Only
  // together with a start handler is it bound to the frame.
  Trellane& end_only = make(def({{"on_drag_end", handler}}));
  EXPECT_EQ(end_only.draggable, Value(false));
  EXPECT_TRUE(method_get_self(end_only.on_drag_end).is_undefined());
  Trellane& drag = make(def({{"on_drag_start", handler}, {"on_drag_end", handler}}));
  EXPECT_EQ(drag.draggable, Value(true));
  EXPECT_TRUE(method_get_self(drag.on_drag_end).same(drag.self()));
  Trellane& drop = make(def({{"on_drop", handler}}));
  EXPECT_EQ(drop.droppable, Value(true));
}

TEST_F(TrellaneRegister, HandlersRunWithTheFrameAsSelf) {
  Value seen;
  const Value remember_self = fn([&](const Value& self, Args) {
    seen = self;
    return Value();
  });
  Trellane& f = make(def({{"on_click", remember_self}}));
  // No self is passed here: the frame reaches the handler only through the binding made at
  // registration.
  method_call(f.on_click, Args());
  EXPECT_TRUE(seen.same(f.self()));
}

TEST_F(TrellaneRegister, AScrollerTakesItsStartOffset) {
  Trellane& f = make(def({{"scroller", def({})}, {"scroller_offset_start", 100}}));
  QLScroller& s = *struct_cast<QLScroller>(f.scroller);
  EXPECT_TRUE(s.trellane.same(f.self()));
  EXPECT_EQ(at(s.offset, 0), 100);
  EXPECT_EQ(at(s.offset, 1), 100);
  // The target is not clamped yet: the range, still [0, 0], holds it only from the first
  // update after the scroller's cooldown, which the offset then eases after.
  EXPECT_EQ(at(s.offset_target, 0), 100);
  EXPECT_EQ(at(s.offset_target, 1), 100);
  s.cooldown = 0;
  // The update needs both settings: no cooldown left, so that the target is clamped from 100 to 0,
  // and a frame time above zero, so that the offset moves. One step of 1/60 s leaves the offset
  // strictly between the two.
  reg().seconds_delta = 1.0 / 60;
  f._tl_update_scroller();
  EXPECT_EQ(at(s.offset_target, 0), 0);
  EXPECT_GT(at(s.offset, 0), 0);
  EXPECT_LT(at(s.offset, 0), 100);
  // The start offset is cleared once the scroller has taken it. The frame without a scroller, made
  // below, keeps its 100.
  EXPECT_TRUE(f.scroller_offset_start.is_undefined());
  EXPECT_TRUE(f.scroller_host.same(f.self()));
  EXPECT_EQ(array_length(reg().active_scrollers), 1);
  Trellane& plain = make(def({{"scroller_offset_start", 100}}));
  EXPECT_EQ(plain.scroller_offset_start, Value(100));
}

TEST_F(TrellaneRegister, AnInactiveFrameIsNeitherPlacedNorRecalculated) {
  Trellane& f = make(def({{"active", false}, {"scroller", def({})}, {"size", pair(0.5, 0.5)}}));
  // The frame is its own deactivation host, as it was switched off by its own definition. Its
  // scroller stays off the active list too, unlike that of an active frame.
  EXPECT_TRUE(f.deactivation_host.same(f.self()));
  EXPECT_EQ(array_length(reg().active_frames), 0);
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
  EXPECT_EQ(f.in_top_level_array, Value(false));
}

TEST_F(TrellaneRegister, RegisteringTwiceRunsOnCreateOnce) {
  std::vector<std::string> log;
  Trellane& f = make(def({{"on_create", logger(log, "create")}}));
  // make has already registered the frame, so this is the second call: it returns the same frame
  // and must leave the log at one entry.
  EXPECT_TRUE(f.register_().same(f.self()));
  EXPECT_EQ(log, std::vector<std::string>{"create"});
}

TEST_F(TrellaneRegister, InputHandlersAreSubscribedOnlyWhenGiven) {
  // An input_action without a handler creates no event. Event names join the kind of input and the
  // action, as in input_hold_back, and the lookup key below joins the frame's id and the handler's
  // name.
  make(def({{"id", "none"}, {"input_action", "back"}}));
  EXPECT_FALSE(ds_map_exists(reg().callbacks, Value("input_hold_back")));
  Trellane& f = make(def({{"id", "held"},
                          {"input_action", "back"},
                          {"on_input_hold", fn([](const Value&, Args) { return Value(); })}}));
  EXPECT_FALSE(ds_map_exists(reg().callbacks, Value("input_press_back")));
  const Value event = ds_map_find_value(reg().callbacks, Value("input_hold_back"));
  ASSERT_TRUE(struct_cast<TrellaneCallbackEvent>(event));
  EXPECT_TRUE(ds_map_exists(event["lookup"], Value("held_on_input_hold")));
  ASSERT_EQ(array_length(f.callbacks), 1);
}

TEST_F(TrellaneRegister, TheLastStepsComeInOrder) {
  // on_create sees the children registered and the frame not yet initialised; the refresh
  // functions run after it; the children register while the parent is not initialised either.
  std::vector<std::string> log;
  const Value on_create = fn([&](const Value& self, Args) {
    log.push_back("create cells=" + string(self["num_cells"]) +
                  " initialized=" + string(self["initialized"]));
    return Value();
  });
  const Value refresh = fn([&](const Value& self, Args) {
    log.push_back("refresh initialized=" + string(self["initialized"]));
    return Value();
  });
  const Value child_create = fn([&](const Value&, Args) {
    log.push_back("child parent initialized=" + string(frame("p").initialized));
    return Value();
  });
  // Nothing in this test emits the event "never", so the refresh entry in the log can only come
  // from the refresh flag during registration.
  make(def({{"id", "p"},
            {"on_create", on_create},
            {"callbacks", def({{"event", "never"}, {"refresh", true}, {"callback", refresh}})},
            {"cells", arr({def({{"on_create", child_create}})})}}));
  EXPECT_EQ(log, (std::vector<std::string>{"child parent initialized=false",
                                           "create cells=1 initialized=false",
                                           "refresh initialized=false"}));
}

// Both frames are built from the same arrays. Moving and resizing the first must reach neither the
// second frame, still at 10 and 50 wide, nor the definition itself.
TEST_F(TrellaneRegister, FramesFromOneDefinitionDoNotMoveTogether) {
  const Value shared = def({{"size", pair(50, 20)}, {"position", pair(10, 10)}});
  Trellane& a = make(shared);
  Trellane& b = make(shared);
  tl_set_position(a.id, 300, 300);
  tl_set_size(a.id, 80, 80);
  EXPECT_EQ(pos(b, 0), 10);
  EXPECT_EQ(at(b.size, 0), 50);
  EXPECT_EQ(at(shared["size"], 0), 50);
}

TEST_F(TrellaneRegister, TheStepHandlerRunsWhileOvertakenButNotWhileInactive) {
  int steps = 0;
  Trellane& f = make(def({{"id", "stepper"}, {"on_step", fn([&](const Value&, Args) {
                                                ++steps;
                                                return Value();
                                              })}}));
  tl_event_emit("step");
  // The count goes to 1 at the first step, to 2 at the step under this takeover frame, and stays
  // at 2 once the stepper is inactive.
  make(def({{"takeover", true}}));
  EXPECT_TRUE(f._overtaken());
  tl_event_emit("step");
  tl_set_active("stepper", false);
  tl_event_emit("step");
  EXPECT_EQ(steps, 2);
}

TEST_F(TrellaneRegister, ARendererWithoutDrawFunctionIsRefused) {
  const std::string message = error_of([&] { make(def({{"renderers", def({{"box", "edge"}})}})); });
  // Finding the text at position 0 makes this a prefix check; whatever the message says about the
  // renderer after it is left open.
  EXPECT_EQ(message.rfind("No draw function found in renderer: ", 0), 0u) << message;
}

}  // namespace

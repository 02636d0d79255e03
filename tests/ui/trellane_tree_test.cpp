// The frame tree, host cascades, tags and drawing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/graphics/surface.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// Builds small trees with the inherited make(), changes them through the tl_ functions or the
// frames' own underscore methods, and then reads parents, hosts, counts and registry entries back.
// The drawing tests work through a log instead: each renderer from drawer() appends an entry when
// it runs, so comparing the log checks which frames were drawn, in what order and onto which
// surface. Ids are looked up by name in one shared registry, so a test that reuses an id destroys
// the earlier frame first.
class TrellaneTree : public TrellaneTest {
 protected:
  // Keeps the array's order, so a comparison with the result checks the order of the frames as
  // well as which ones are there.
  std::vector<std::string> ids(const Value& frames) {
    std::vector<std::string> out;
    for (double i = 0; i < array_length(frames); ++i)
      out.push_back(string(array_get(frames, i)["id"]));
    return out;
  }
  // A renderer that logs its frame's id, whether it draws into a surface, and the target.
  Value drawer() {
    // An entry is the id, then "@" if the second argument is true, then ":" and the target when
    // one is set. A frame "a" drawn straight to the screen logs "a"; drawn into surface 3 it logs
    // "a@:3". The function holds the fixture's address, so it may run only while the fixture
    // lives.
    return def({{"draw", fn([this](const Value&, Args args) {
                   log.push_back(
                       string(arg(args, 0)["id"]) + (static_cast<bool>(arg(args, 1)) ? "@" : "") +
                       (surface_get_target() == -1 ? std::string()
                                                   : ":" + string_real(surface_get_target())));
                   return Value();
                 })}});
  }
  // Grows with every draw until it is cleared, so a test that draws twice has to clear it in
  // between or it sees both passes.
  Log log;
};

// --- Parents, cells and attachments ----------------------------------------------------------

TEST_F(TrellaneTree, AddingToTheSameParentAgainChangesNothing) {
  make(def({{"id", "p"}, {"cells", arr({def({{"id", "a"}}), def({{"id", "b"}})})}}));
  // The requested index 0 would put b before a if it were applied. The parent is already p, so the
  // call returns false and the order stays a, b.
  EXPECT_EQ(frame("b")._set_parent("p", true, 0), Value(false));
  EXPECT_EQ(ids(frame("p").cells), (std::vector<std::string>{"a", "b"}));
  // Attaching to the parent a frame already has does not turn a cell into an attachment either: b
  // keeps its type and its place among the cells.
  tl_attach("p", "b");
  EXPECT_EQ(frame("b").type.number(), Cell);
  EXPECT_EQ(array_length(frame("p").attachments), 0);
}

TEST_F(TrellaneTree, MovingACellBetweenParents) {
  make(def({{"id", "A"}, {"size", 100}, {"cells", arr({def({{"id", "c"}})})}}));
  make(def({{"id", "B"}, {"size", 100}}));
  // Nothing detaches c beforehand. The add itself takes it out of A, so A's counts and has_cells
  // must drop in the same call that raises B's.
  tl_add_cell("B", "c");
  Trellane &a = frame("A"), &b = frame("B"), &c = frame("c");
  EXPECT_EQ(num(a.num_children), 0);
  EXPECT_EQ(num(a.num_cells), 0);
  EXPECT_EQ(a.has_cells, Value(false));
  EXPECT_EQ(num(b.num_children), 1);
  EXPECT_EQ(b.has_cells, Value(true));
  EXPECT_EQ(c.type.number(), Cell);
  EXPECT_TRUE(c.parent.same(b.self()));
  // The parent that lost the cell and the one that gained it are both marked, while c itself stays
  // out of the change list.
  EXPECT_EQ(a.changed.get(0), true);
  EXPECT_EQ(a.changed.get(1), true);
  EXPECT_EQ(b.changed.get(1), true);
  EXPECT_FALSE(in_changes(c));
}

TEST_F(TrellaneTree, CellIndicesAreClamped) {
  // With three cells in place the valid insert positions are 0 to 3. An index of 10 becomes 3, the
  // end; -1 becomes 0; and 1.7 loses its fraction and becomes 1, where rounding would have given
  // 2.
  struct Case {
    Value index;
    int at;
  } cases[] = {{0, 0}, {10, 3}, {-1, 0}, {1.7, 1}};
  for (const Case& c : cases) {
    make(def({{"id", "p"}, {"cells", arr({def({}), def({}), def({})})}}));
    make(def({{"id", "new"}}));
    tl_add_cell("p", "new", c.index);
    EXPECT_EQ(frame("p").cells.at(c.at)["id"], Value("new")) << string(c.index);
    // Frees both ids for the next round: "new" is a cell of p by now and is destroyed with it.
    tl_destroy("p");
  }
}

TEST_F(TrellaneTree, RefusedLinksChangeNothing) {
  make(def({{"id", "top"},
            {"cells", arr({def({{"id", "mid"}, {"cells", arr({def({{"id", "leaf"}})})}})})}}));
  make(def({{"id", "other"}, {"cells", arr({def({{"id", "x"}})})}}));
  EXPECT_EQ(error_of([&] { frame("x")._set_parent("x"); }), "Child cannot be its own parent. ");
  // The leaf sits under mid, which sits under top, so this link would close the ring top, mid,
  // leaf, top. The checks below show that the refusal comes before top is taken out of the
  // top-level array.
  EXPECT_EQ(error_of([&] { frame("top")._set_parent("leaf"); }),
            "Trellane parent/child chain is looping. ");
  EXPECT_TRUE(frame("top").parent.is_undefined());
  EXPECT_EQ(frame("top").in_top_level_array, Value(true));
  EXPECT_EQ(num(frame("leaf").num_children), 0);
  EXPECT_NE(error_of([&] { frame("x")._set_parent("nobody"); }), "");
  EXPECT_TRUE(frame("x").parent.same(frame("other").self()));
  // An inactive parent without a deactivation host.
  Trellane& broken = make(def({{"id", "broken"}}));
  // Written straight to the field, since tl_set_active would also record a deactivation host. A
  // frame linked under an inactive parent takes over that parent's host, so a parent without one
  // has to be refused, and before x has left its old parent.
  broken.active = false;
  EXPECT_EQ(error_of([&] { frame("x")._set_parent("broken"); }),
            "Parent broken deactivation host is undefined. ");
  EXPECT_TRUE(frame("x").parent.same(frame("other").self()));
  EXPECT_EQ(num(frame("other").num_cells), 1);
}

TEST_F(TrellaneTree, LinkingCarriesActivationOver) {
  make(def({{"id", "off"}, {"active", false}}));
  make(def({{"id", "on"}}));
  // An active frame attached to an inactive parent goes off on the parent's behalf.
  make(def({{"id", "child"}}));
  tl_attach("off", "child");
  EXPECT_EQ(frame("child").active, Value(false));
  // The host records on whose behalf a frame is off. That is what lets switching "off" on again
  // bring the child back, while a frame that is its own host stays off.
  EXPECT_TRUE(frame("child").deactivation_host.same(frame("off").self()));
  tl_set_active("off", true);
  EXPECT_EQ(frame("child").active, Value(true));
  // A frame switched off on its own stays off under an active parent.
  make(def({{"id", "own"}, {"active", false}}));
  tl_attach("on", "own");
  EXPECT_EQ(frame("own").active, Value(false));
  // One switched off by a former ancestor comes back on under an active parent, and moves to
  // the host of an inactive one with the descendants that shared its old host; a descendant
  // switched off on its own keeps its host.
  make(def(
      {{"id", "held"},
       {"cells",
        arr({def({{"id", "kid"},
                  {"cells", arr({def({{"id", "grandkid"}, {"cells", arr({def({{"id", "leaf"}})})}}),
                                 def({{"id", "alone"}})})}})})}}));
  // Has to come before held is switched off: alone is then its own host already, and the switch of
  // held passes it by and claims only kid, grandkid and leaf.
  tl_set_active("alone", false);
  tl_set_active("held", false);
  // Detaching does not wake the frame. It stays off with held as its host until a new link decides
  // what becomes of it.
  tl_unset_parent("kid");
  EXPECT_TRUE(frame("kid").deactivation_host.same(frame("held").self()));
  make(def({{"id", "off2"}, {"active", false}, {"cells", arr({def({{"id", "sib"}})})}}));
  // Kid, grandkid and leaf share the host held, so all three move to off2, and switching off2 on
  // is then enough to bring them back. Had leaf kept held, it would have stayed off.
  tl_add_cell("off2", "kid");
  for (const char* id : {"kid", "grandkid", "leaf"}) {
    EXPECT_TRUE(frame(id).deactivation_host.same(frame("off2").self())) << id;
  }
  EXPECT_TRUE(frame("alone").deactivation_host.same(frame("alone").self()));
  tl_set_active("off2", true);
  for (const char* id : {"kid", "grandkid", "leaf", "sib"}) {
    EXPECT_EQ(frame(id).active, Value(true)) << id;
  }
  EXPECT_EQ(frame("alone").active, Value(false));
  make(def({{"id", "held2"}, {"cells", arr({def({{"id", "kid2"}})})}}));
  tl_set_active("held2", false);
  tl_unset_parent("kid2");
  // The new parent is active, so kid2 comes on although held2, the host it still carried, is
  // itself off.
  tl_attach("on", "kid2");
  EXPECT_EQ(frame("kid2").active, Value(true));
}

TEST_F(TrellaneTree, ACellCountFollowsTheCellsArray) {
  Trellane& f = make(def({}));
  // A value that is not an array counts as no cells at all, so the refresh gives 0 and false
  // instead of raising an error.
  f.cells = 5;
  f._refresh_cell_count();
  EXPECT_EQ(num(f.num_cells), 0);
  EXPECT_EQ(f.has_cells, Value(false));
}

TEST_F(TrellaneTree, UnsettingTheParent) {
  make(def(
      {{"id", "p"}, {"cells", arr({def({{"id", "c"}})})}, {"attachments", def({{"id", "a"}})}}));
  tl_unset_parent("c");
  tl_unset_parent("a");
  // The second call finds no parent and must do nothing; a second decrement would leave
  // num_children at -1.
  tl_unset_parent("a");
  Trellane &p = frame("p"), &c = frame("c");
  EXPECT_EQ(num(p.num_children), 0);
  EXPECT_EQ(array_length(p.children), 0);
  EXPECT_EQ(c.type.number(), Root);
  EXPECT_EQ(c.in_top_level_array, Value(true));
  EXPECT_EQ(p.changed.get(0), true);  // the former cell marked the parent it left
  EXPECT_TRUE(in_changes(frame("a")));
}

TEST_F(TrellaneTree, DestroyingAScreenTakesEverythingApart) {
  Log order;
  const auto destroyed = [&](const char* id) {
    return def({{"id", id}, {"tags", "t"}, {"on_destroy", fn([&order](const Value&, Args args) {
                                              order.push_back(string(arg(args, 0)["id"]));
                                              // The handler runs while its frame can still be
                                              // looked up by id, so it may read the frame it is
                                              // called for.
                                              EXPECT_TRUE(tl_exists(arg(args, 0)["id"]));
                                              return Value();
                                            })}});
  };
  Value root = destroyed("root");
  root.set("scroller", def({}));
  root.set("callbacks", def({{"event", "language_change"}, {"callback", noop()}}));
  root.set("cells", arr({destroyed("c1"), destroyed("c2")}));
  root.set("attachments", destroyed("a1"));
  make(root);
  // Puts c1 in the change list, so that the count of 0 further down shows that destruction takes a
  // pending frame out of it.
  frame("c1")._set_as_changed(Horizontal);
  make(def({{"id", "keeper"}}));
  // Taken from the back, "nobody" is skipped, root goes with its whole subtree, and c2 no longer
  // exists when its turn comes, so its handler runs just once. Taken from the front, c2 would have
  // headed the order.
  tl_destroy(arr({"c2", "root", "nobody"}));
  // The ids from the last; the children from the last in priority order, leaves first.
  EXPECT_EQ(order, (Log{"a1", "c1", "c2", "root"}));
  for (const char* id : {"root", "c1", "c2", "a1"}) EXPECT_FALSE(tl_exists(Value(id)));
  EXPECT_EQ(changes_count(), 0);
  EXPECT_EQ(ids(reg().active_frames), (std::vector<std::string>{"keeper"}));
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
  EXPECT_EQ(ds_map_size(reg().tags), 0);
  EXPECT_EQ(ds_map_size(reg().callbacks), 0);
}

// --- Hosts ------------------------------------------------------------------------------------

TEST_F(TrellaneTree, FocusHostsCascadeDownToTheNextFocusableFrame) {
  make(def({{"id", "panel"}, {"focusable", true}}));
  make(def({{"id", "sub"},
            {"cells", arr({def({{"id", "plain"}, {"cells", arr({def({{"id", "deep"}})})}}),
                           def({{"id", "field"},
                                {"focusable", true},
                                {"cells", arr({def({{"id", "inside"}})})}})})}}));
  // Linking hands panel down through sub, plain and deep. The walk ends at field, which is
  // focusable and so its own host, and inside keeps following field.
  tl_attach("panel", "sub");
  for (const char* id : {"sub", "plain", "deep"}) {
    EXPECT_TRUE(frame(id).focus_host.same(frame("panel").self())) << id;
  }
  EXPECT_TRUE(frame("field").focus_host.same(frame("field").self()));
  EXPECT_TRUE(frame("inside").focus_host.same(frame("field").self()));
  // Takes back only what came from panel: deep has no host left, while inside still has field.
  tl_unset_parent("sub");
  EXPECT_TRUE(frame("deep").focus_host.is_undefined());
  EXPECT_TRUE(frame("inside").focus_host.same(frame("field").self()));
}

TEST_F(TrellaneTree, ACascadeStopsWhereTheHostIsAlreadySet) {
  make(def({{"id", "t"}, {"takeover", true}, {"cells", arr({def({{"id", "c"}})})}}));
  Trellane& c = frame("c");
  Trellane& mark = make(def({{"id", "mark"}}));
  // A child that already carries the host is not descended into.
  c.takeover_host = frame("t").self();
  make(def({{"id", "grand"}}));
  tl_attach("c", "grand");
  // Planted after the attach, so that it replaces whatever host the link gave. If the cascade went
  // below c it would overwrite this mark with t.
  frame("grand").takeover_host = mark.self();
  frame("t")._cascade_host(
      &Trellane::takeover_host, [](const Trellane& f) { return static_cast<bool>(f.takeover); },
      frame("t").self());
  EXPECT_TRUE(frame("grand").takeover_host.same(mark.self()));
}

TEST_F(TrellaneTree, DeactivationHostReassignment) {
  make(def({{"id", "a"},
            {"cells", arr({def({{"id", "b"}, {"cells", arr({def({{"id", "b1"}})})}}),
                           def({{"id", "c"}, {"cells", arr({def({{"id", "c1"}})})}})})}}));
  Trellane &a = frame("a"), &b = frame("b"), &c = frame("c");
  // While a is active it has no deactivation host to move, and the call simply returns true. An
  // inactive frame without a host is an error instead.
  EXPECT_EQ(a._deactivation_host_reassign(b.self(), a.self()), Value(true));
  // The order matters: b becomes its own host first, so switching a off claims c and c1 but not b
  // or b1.
  tl_set_active("b", false);
  tl_set_active("a", false);
  Trellane& other = make(def({}));
  // The old host given as the frame's own field, as the link of a frame does: the frames that
  // shared it move, down to the grandchildren; b has its own host, so neither it nor its
  // children are visited.
  a._deactivation_host_reassign(other.self(), a.deactivation_host);
  EXPECT_TRUE(a.deactivation_host.same(other.self()));
  EXPECT_TRUE(c.deactivation_host.same(other.self()));
  EXPECT_TRUE(frame("c1").deactivation_host.same(other.self()));
  EXPECT_TRUE(b.deactivation_host.same(b.self()));
  EXPECT_TRUE(frame("b1").deactivation_host.same(b.self()));
  // An undefined new host is refused, since an inactive frame must always have one.
  EXPECT_NE(error_of([&] { a._deactivation_host_reassign(Value(), other.self()); }), "");
}

// Bookkeeping that the tree's own operations never leave behind, broken from outside: each
// operation that relies on it stops at its assertion.
TEST_F(TrellaneTree, BrokenTreeBookkeepingFailsItsAssertions) {
  make(def({{"id", "p"},
            {"cells", arr({def({{"id", "cell"}})})},
            {"attachments", arr({def({{"id", "att"}})})}}));
  make(def({{"id", "host"}}));
  make(def({{"id", "loose"}}));
  make(def({{"id", "held"}}));
  make(def({{"id", "focused"}, {"focusable", true}}));
  make(def({{"id", "other"}, {"focusable", true}}));
  // The cases run in order on the same frames, and each break stays in place afterwards. That
  // works because each case damages frames the others do not use.
  const struct {
    const char* what;
    std::function<void()> run;
    const char* error;
  } cases[] = {
      {"a cell missing from its parent's cells",
       [&] {
         // Empties the array but leaves the cell's parent field pointing at p, so the two sides of
         // the link disagree.
         array_resize(frame("p").cells, 0);
         tl_unset_parent("cell");
       },
       "Error: Assertion failed."},
      {"an attachment missing from its parent's attachments",
       [&] {
         array_resize(frame("p").attachments, 0);
         tl_unset_parent("att");
       },
       "Error: Assertion failed."},
      {"an inactive frame without a deactivation host given a new one",
       [&] {
         frame("loose").active = false;
         frame("loose")._deactivation_host_reassign(frame("host").self(), Value());
       },
       "Error: Assertion failed."},
      {"an active frame that holds a deactivation host switched off",
       [&] {
         frame("held").deactivation_host = frame("host").self();
         tl_set_active("held", false);
       },
       "Error: Assertion failed."},
      {"a focus host that has the focus without being the focus frame",
       [&] {
         tl_set_focus("focused");
         // The registry's focus frame is "focused", yet this flag claims that other has the focus
         // too. Moving the focus to other then finds its flag already set.
         frame("other").focus = true;
         frame("other")._focus_set();
       },
       "Should not have had focus already set. "},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.run), c.error) << c.what;
  // Nothing is rolled back: the focus had already moved to the host when its flag was checked.
  EXPECT_TRUE(reg().focus_frame.same(frame("other").self()));
  EXPECT_EQ(frame("focused").focus, Value(false));
  // The assertion on the leftover host fires before the flag changes, so the frame is still
  // active.
  EXPECT_EQ(frame("held").active, Value(true));
}

// --- Tags ----------------------------------------------------------------------------------------

TEST_F(TrellaneTree, TagsAndTheirIndex) {
  // The repeated x is dropped: three tags are given and two kept, and "one" appears once in the
  // list for x.
  Trellane& one = make(def({{"id", "one"}, {"tags", arr({"x", "y", "x"})}}));
  make(def({{"id", "two"}, {"tags", "x"}}));
  EXPECT_EQ(array_length(one.tags), 2);
  // The index maps each tag to a list of frame ids, in the order the frames took the tag.
  const Value xs = ds_map_find_value(reg().tags, Value("x"));
  ASSERT_EQ(ds_list_size(xs), 2);
  EXPECT_EQ(ds_list_find_value(xs, 0), Value("one"));
  EXPECT_FALSE(one._has_tag("X"));
  one._add_tag("X");
  EXPECT_EQ(array_length(one.tags), 3);
  EXPECT_EQ(tl_has_tag("one", arr({"x", "y"})), Value(true));
  EXPECT_EQ(tl_has_tag("one", arr({"x", "z"})), Value(false));
  // With false as the third argument one matching tag is enough; by default all of them must
  // match. An empty array gives false even then.
  EXPECT_EQ(tl_has_tag("one", arr({"x", "z"}), false), Value(true));
  EXPECT_EQ(tl_has_tag("one", arr({})), Value(false));
  // No frame: false, before the tags are looked at.
  EXPECT_EQ(tl_has_tag("nobody", "x"), Value(false));
  EXPECT_EQ(tl_has_tag("nobody", 5), Value(false));
  EXPECT_EQ(error_of([&] { tl_has_tag("one", 5); }), "Incorrect tag type: 5");
  tl_destroy("one");
  // The list read earlier is still the live one, because "two" carries x. Once the last frame with
  // a tag goes, its key leaves the map, as y has here.
  EXPECT_EQ(ds_list_size(xs), 1);
  EXPECT_EQ(ds_list_find_value(xs, 0), Value("two"));
  EXPECT_FALSE(ds_map_exists(reg().tags, Value("y")));
  tl_destroy("two");
  EXPECT_FALSE(ds_map_exists(reg().tags, Value("x")));
  Trellane& none = make(def({}));
  none._remove_all_tags();
  none._remove_tag("x");
  EXPECT_EQ(ds_map_size(reg().tags), 0);
}

// --- Drawing -------------------------------------------------------------------------------------

TEST_F(TrellaneTree, DrawingGoesRenderersFirstThenChildrenInPriorityOrder) {
  Value root = def({{"id", "root"}, {"size", 100}, {"position", 200}, {"renderers", drawer()}});
  root.set("cells", arr({def({{"id", "late"}, {"priority", 2}, {"renderers", drawer()}}),
                         def({{"id", "early"},
                              {"priority", 1},
                              {"renderers", drawer()},
                              {"cells", arr({def({{"id", "inner"}, {"renderers", drawer()}})})}}),
                         def({{"id", "off"}, {"active", false}, {"renderers", drawer()}}),
                         def({{"id", "hidden"}, {"visible", false}, {"renderers", drawer()}}),
                         def({{"id", "lifted"}, {"top_level", true}, {"renderers", drawer()}})}));
  make(root);
  // Off, hidden and lifted leave no entry: an inactive, an invisible or a top-level frame is
  // passed over when its parent draws. Early comes before late by priority despite the order of
  // the cells, and its whole subtree is finished first.
  frame("root")._tl_draw();
  EXPECT_EQ(log, (Log{"root", "early", "inner", "late"}));
}

TEST_F(TrellaneTree, FramesOutsideTheGuiAreaAreCutOff) {
  make(def({{"id", "root"},
            {"size", 100},
            {"position", 200},
            {"renderers", drawer()},
            {"attachments", arr({def({{"id", "away"},
                                      {"size", 10},
                                      {"offset", pair(-5000, 0)},
                                      {"renderers", drawer()},
                                      {"attachments", def({{"id", "back"},
                                                           {"size", 10},
                                                           {"offset", pair(5000, 0)},
                                                           {"renderers", drawer()}})}}),
                                 def({{"id", "near"}, {"size", 10}, {"renderers", drawer()}})})}}));
  // The cut takes the subtree with it. Back's offset of 5000 undoes away's -5000 and brings it
  // into view again, yet it is not drawn, because its parent is not.
  EXPECT_EQ(frame("away")._tl_draw(), Value(false));
  log.clear();
  frame("root")._tl_draw();
  EXPECT_EQ(log, (Log{"root", "near"}));
  log.clear();
  // Lifts the cut for away, so the walk goes on below it and reaches back.
  frame("away").draw_outside_view = true;
  frame("root")._tl_draw();
  EXPECT_EQ(log, (Log{"root", "near", "away", "back"}));
}

TEST_F(TrellaneTree, SurfacesAreCeilSizedClearedAndDrawnAfterTheirSubtree) {
  make(def(
      {{"id", "outer"},
       {"size", pair(100.2, 40)},
       {"position", 300},
       {"surface", true},
       {"renderers", drawer()},
       {"cells",
        arr({def({{"id", "inner"},
                  {"size", pair(20, 10)},
                  {"surface", true},
                  {"renderers", drawer()},
                  {"cells", arr({def({{"id", "deep"}, {"size", 5}, {"renderers", drawer()}})})}}),
             def({{"id", "after"}, {"size", 5}, {"priority", 1}, {"renderers", drawer()}})})}}));
  frame("outer")._tl_draw();
  Trellane &outer = frame("outer"), &inner = frame("inner");
  const std::string o = string_real(outer.surface_id.number());
  const std::string i = string_real(inner.surface_id.number());
  // Deep has no surface of its own and draws into inner's. When inner is done the target returns
  // to outer, which is where "after" lands, drawn later because of its priority of 1.
  EXPECT_EQ(log, (Log{"outer@:" + o, "inner@:" + i, "deep@:" + i, "after@:" + o}));
  // The width of 100.2 is rounded up to 101, so the last fraction of a pixel still has room.
  EXPECT_EQ(surface_get_width(outer.surface_id.number()), 101);
  EXPECT_EQ(surface_get_height(outer.surface_id.number()), 40);
  EXPECT_EQ(surface_get_target(), -1);
  // The inner surface is drawn inside the outer one at its place there.
  const TrellaneVisual& iv = *struct_cast<TrellaneVisual>(inner.visual);
  EXPECT_NEAR(iv.surface_draw_position.get(0),
              at(edge_bounds(inner, 0), 0) - at(edge_bounds(outer, 0), 0), 1e-9);
  // Deactivation frees a surface.
  tl_set_active("inner", false);
  EXPECT_EQ(inner.surface_id, Value(-1));
}

TEST_F(TrellaneTree, AutoDrawFollowsTheParentAndIsForcedDownTheTree) {
  make(def({{"id", "p"}, {"auto_draw", false}}));
  make(def({{"id", "c"}, {"cells", arr({def({{"id", "g"}})})}}));
  tl_add_cell("p", "c");
  EXPECT_EQ(frame("c").auto_draw, Value(false));
  EXPECT_EQ(frame("g").auto_draw, Value(false));
  // Makes g differ from its parents. Setting p to the false it already has leaves g alone; only
  // the force argument carries the value down regardless.
  frame("g").auto_draw = true;
  frame("p")._set_auto_draw(false);
  EXPECT_EQ(frame("g").auto_draw, Value(true));
  frame("p")._set_auto_draw(false, true);
  EXPECT_EQ(frame("g").auto_draw, Value(false));
  tl_set_auto_draw("p", true);
  EXPECT_EQ(frame("g").auto_draw, Value(true));
}

}  // namespace

// The tree calls: attaching, adding cells, layouts, sorting, detaching, reading and destroying
// the cells and children of a frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The tests build small trees through the fixture's make and name frames by id. Three things are
// then read back: the order of the lists, the child counts and the change marks on each axis.
class TlTree : public TrellaneTest {
 protected:
  // Gives the ids in array order, so comparing with the result checks order as well as membership.
  std::vector<std::string> ids(const Value& frames) {
    std::vector<std::string> out;
    for (double i = 0; i < array_length(frames); ++i) {
      out.push_back(string(array_get(frames, i)["id"]));
    }
    return out;
  }
  bool marked(const Trellane& f, int axis) { return f.changed.get(axis); }
  // Run after building a tree and before the call under test, so that a mark seen afterwards comes
  // from that call and not from the set-up.
  void settle() { _tl_process_changes(); }
};

TEST_F(TlTree, AttachingOneOrManyFramesInOrder) {
  make(def({{"id", "p"}, {"size", 100}}));
  for (const char* id : {"a", "b", "c"}) make(def({{"id", id}}));
  tl_attach("p", "a");
  // The undefined entry is passed over without ending the walk: c still arrives after b, and the
  // count comes to 3, not 4.
  tl_attach("p", arr({"b", undefined, "c"}));
  EXPECT_EQ(ids(frame("p").attachments), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(frame("p").num_children, Value(3));
  for (const char* id : {"a", "b", "c"}) {
    EXPECT_EQ(frame(id).type.number(), Attachment) << id;
    // Nothing given: the frame keeps what it had.
    EXPECT_EQ(json_stringify(frame(id).anchor), "[0.5,0.5]");
    EXPECT_EQ(json_stringify(frame(id).offset), "[0,0]");
    EXPECT_EQ(frame(id).attachment_box, Value("canvas"));
  }
  // A definition is registered and attached; the caller's array is left as it was.
  const Value given = arr({def({{"id", "new"}})});
  tl_attach("p", given, pair(0, 1), pair(3, 4), "edge");
  EXPECT_TRUE(given.at(0).is_struct_value());
  EXPECT_FALSE(struct_cast<Trellane>(given.at(0)));
  Trellane& made = frame("new");
  EXPECT_TRUE(made.parent.same(frame("p").self()));
  EXPECT_EQ(json_stringify(made.anchor), "[0,1]");
  EXPECT_EQ(json_stringify(made.offset), "[3,4]");
  EXPECT_EQ(made.attachment_box, Value("edge"));
}

// Linking a frame under itself or under one of its own descendants is refused by the link
// itself, whichever call asks for it.
TEST_F(TlTree, LinksUnderItselfOrItsDescendantsAreRefused) {
  // A chain of three, top over mid over leaf, so the looping check has to climb more than one
  // level: attaching top under leaf is caught two links up, mid under leaf one link up.
  make(def({{"id", "top"},
            {"cells", arr({def({{"id", "mid"}, {"cells", arr({def({{"id", "leaf"}})})}})})}}));
  const char* own = "Child cannot be its own parent. ";
  const char* looping = "Trellane parent/child chain is looping. ";
  EXPECT_EQ(error_of([] { tl_attach("top", "top"); }), own);
  EXPECT_EQ(error_of([] { tl_add_cell("top", "top"); }), own);
  EXPECT_EQ(error_of([] { tl_add_cells("mid", arr({"mid"})); }), own);
  EXPECT_EQ(error_of([] { tl_attach("leaf", "top"); }), looping);
  EXPECT_EQ(error_of([] { tl_add_cell("leaf", "mid"); }), looping);
}

TEST_F(TlTree, AttachingToTheSameParentChangesOnlyThePlacement) {
  make(def({{"id", "p"},
            {"size", 100},
            {"attachments", arr({def({{"id", "a"}}), def({{"id", "b"}})})},
            {"cells", arr({def({{"id", "c"}}), def({{"id", "d"}})})}}));
  settle();
  // With the anchor undefined only the offset is set. The frame keeps its slot before b and is not
  // marked as changed.
  tl_attach("p", "a", undefined, pair(7, 8));
  EXPECT_EQ(json_stringify(frame("a").offset), "[7,8]");
  EXPECT_EQ(ids(frame("p").attachments), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(marked(frame("a"), 0));
  // A cell stays a cell; an attachment added as a cell stays an attachment, reset.
  tl_attach("p", "c");
  EXPECT_EQ(frame("c").type.number(), Cell);
  // Moved off the default first, so that the reset to 0.5 by the next call can be seen.
  frame("b").origin = pair(0, 0);
  tl_add_cell("p", "b");
  EXPECT_EQ(frame("b").type.number(), Attachment);
  EXPECT_EQ(json_stringify(frame("b").origin), "[0.5,0.5]");
  // The index counts only for a frame that is new to the parent. An existing cell stays where it
  // is: d asked for slot 0 and the order is still c, d.
  tl_add_cell("p", "d", 0);
  EXPECT_EQ(ids(frame("p").cells), (std::vector<std::string>{"c", "d"}));
}

TEST_F(TlTree, ACellMovedToAnotherParent) {
  make(def({{"id", "A"}, {"size", 100}, {"cells", arr({def({{"id", "c"}}), def({{"id", "k"}})})}}));
  make(def({{"id", "B"}, {"size", 100}}));
  settle();
  // A different parent, unlike the same-parent case above, moves the frame between lists and turns
  // the cell into an attachment.
  tl_attach("B", "c");
  Trellane& a = frame("A");
  EXPECT_EQ(a.num_cells, Value(1));
  // num_children counts cells and attachments together, so losing one of two cells lowers both
  // counts to 1.
  EXPECT_EQ(a.num_children, Value(1));
  EXPECT_TRUE(marked(a, 0) && marked(a, 1));
  EXPECT_EQ(ids(frame("B").attachments), (std::vector<std::string>{"c"}));
  EXPECT_EQ(frame("c").type.number(), Attachment);
}

TEST_F(TlTree, AddingCells) {
  make(def({{"id", "p"}, {"size", 100}, {"cells", arr({def({{"id", "x"}}), def({{"id", "y"}})})}}));
  // Starts with a placement of its own, because becoming a cell must put origin, anchor and offset
  // back to their defaults.
  make(def({{"id", "n"}, {"origin", pair(0, 1)}, {"anchor", pair(1, 1)}, {"offset", pair(5, 5)}}));
  // Success returns undefined and a refusal returns false, so a caller must not read the result as
  // a plain yes or no.
  EXPECT_EQ(tl_add_cell("p", "n", 0), Value());
  EXPECT_EQ(ids(frame("p").cells), (std::vector<std::string>{"n", "x", "y"}));
  EXPECT_EQ(json_stringify(frame("n").origin), "[0.5,0.5]");
  EXPECT_EQ(json_stringify(frame("n").anchor), "[0.5,0.5]");
  EXPECT_EQ(json_stringify(frame("n").offset), "[0,0]");
  struct Case {
    double index;
    const char* expect;
  } cases[] = {{99, "x,y,m"}, {-4, "m,x,y"}, {1, "x,m,y"}};
  for (const Case& c : cases) {
    // Each pass must start again from x, y. The frame n is there only on the first pass; on later
    // ones the call names a frame already gone and does nothing.
    tl_destroy("n");
    if (tl_exists("m")) tl_destroy("m");
    tl_add_cell("p", def({{"id", "m"}}), c.index);
    std::string order;
    for (const std::string& id : ids(frame("p").cells)) order += (order.empty() ? "" : ",") + id;
    EXPECT_EQ(order, c.expect) << c.index;
  }
  EXPECT_EQ(tl_add_cell(Value(5), "m"), Value(false));
  EXPECT_EQ(tl_add_cell("p", undefined), Value(false));
  make(def({{"id", "single"}}));
  // Only an array is taken here: a bare id adds nothing and raises no error.
  tl_add_cells("p", "single");
  EXPECT_FALSE(tl_has_parent("single"));
  tl_add_cells("p", arr({"single", def({{"id", "last"}})}));
  EXPECT_EQ(ids(frame("p").cells).back(), "last");
}

TEST_F(TlTree, CellsLayouts) {
  Trellane& f = make(def({{"id", "f"}, {"size", 100}}));
  EXPECT_EQ(tl_cells_set_layout("nobody", "row"), Value(false));
  // The frame is already laid out as a row, so asking for the same layout marks nothing.
  tl_cells_set_layout("f", "row");
  EXPECT_FALSE(marked(f, 0));
  // The name grid also ends up as Column. Going back to row and settling first makes each pass a
  // real change with clean marks.
  for (const char* layout : {"column", "grid"}) {
    tl_cells_set_layout("f", "row");
    settle();
    tl_cells_set_layout("f", layout);
    EXPECT_EQ(f.cells_type.number(), Column) << layout;
    EXPECT_TRUE(marked(f, 0) && marked(f, 1)) << layout;
  }
  // A number works as well as a name; the loop left the frame as a column, so this is a real
  // switch to Row.
  tl_cells_set_layout("f", 0);
  EXPECT_EQ(f.cells_type.number(), Row);
}

TEST_F(TlTree, SortingCellsInPlace) {
  const auto cell = [](const char* id, double rank) {
    return def({{"id", id}, {"properties", def({{"rank", rank}})}});
  };
  Trellane& f = make(def(
      {{"id", "f"}, {"size", 100}, {"cells", arr({cell("b", 2), cell("c", 3), cell("a", 1)})}}));
  Trellane& empty = make(def({{"id", "empty"}, {"size", 100}}));
  settle();
  // Kept to show that sorting reorders the frame's own array, so whoever already holds it sees the
  // new order.
  const Value cells = f.cells;
  // The key is a path, read through properties down to rank. In a list of frames an unknown id is
  // skipped, and a frame without cells is left unmarked.
  tl_sort_cells(arr({"f", "empty", "nobody"}), "properties/rank");
  EXPECT_TRUE(f.cells.same(cells));
  EXPECT_EQ(ids(f.cells), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(marked(f, 0) && marked(f, 1));
  EXPECT_FALSE(marked(empty, 0));
  // False as the last argument sorts in descending order.
  tl_sort_cells("f", "id", false);
  EXPECT_EQ(ids(f.cells), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(error_of([] { tl_sort_cells(Value(4), "id"); }), "Trellane ID must be a string. ");
}

TEST_F(TlTree, Detaching) {
  make(def({{"id", "p"},
            {"size", 100},
            {"cells", arr({def({{"id", "c"}})})},
            {"attachments", arr({def({{"id", "a"}})})}}));
  settle();
  // A frame with no parent and an unknown id are both accepted without effect; p keeps its two
  // children.
  tl_unset_parent("p");
  tl_unset_parent("nobody");
  EXPECT_EQ(frame("p").num_children, Value(2));
  tl_unset_parent("c");
  Trellane& p = frame("p");
  EXPECT_EQ(p.num_cells, Value(0));
  EXPECT_EQ(p.num_children, Value(1));
  EXPECT_TRUE(marked(p, 0));
  // The children list holds both kinds, so removing the cell must take it out of here as well as
  // out of cells.
  EXPECT_EQ(ids(p.children), (std::vector<std::string>{"a"}));
  Trellane& c = frame("c");
  EXPECT_EQ(c.type.number(), Root);
  EXPECT_TRUE(c.parent.is_undefined());
  // A detached frame becomes a root again and has to be back in the top-level array.
  EXPECT_TRUE(static_cast<bool>(c.in_top_level_array));
  tl_unset_parent("a");
  EXPECT_TRUE(marked(frame("a"), 0));
  EXPECT_EQ(array_length(p.attachments), 0);
  EXPECT_FALSE(tl_has_parent("a"));
}

TEST_F(TlTree, ReadingAndDestroyingCellsAndChildren) {
  const Value none = tl_get_cells("nobody");
  EXPECT_EQ(array_length(none), 0);
  // An unknown id gets a new empty array on each call, so what one caller puts in it never shows
  // up in another's.
  EXPECT_FALSE(tl_get_cells("nobody").same(none));
  make(def({{"id", "p"},
            {"size", 100},
            {"cells", arr({def({{"id", "c1"}}), def({{"id", "c2"}})})},
            {"attachments", arr({def({{"id", "a1"}})})}}));
  // For a known frame the answer is its own live array, not a copy; changing it would change the
  // frame.
  EXPECT_TRUE(tl_get_cells("p").same(frame("p").cells));
  EXPECT_TRUE(tl_get_children("p").same(frame("p").children));
  EXPECT_TRUE(tl_has_parent("c1"));
  tl_destroy_cells("p");
  EXPECT_FALSE(tl_exists("c1") || tl_exists("c2"));
  EXPECT_TRUE(tl_exists("a1"));
  // Puts a cell back beside the attachment, so the next call has both kinds to destroy.
  tl_add_cells("p", arr({def({{"id", "c3"}})}));
  tl_destroy_children("p");
  EXPECT_FALSE(tl_exists("a1") || tl_exists("c3"));
  EXPECT_EQ(frame("p").num_children, Value(0));
  tl_destroy_children("nobody");
  // An id that is not a string names no frame: the children calls answer it quietly, while the
  // cell calls ask tl_exists and refuse it.
  tl_add_cells("p", arr({def({{"id", "c4"}})}));
  // Expectations inside the lambda still report as usual; the empty string checked below means
  // that neither call raised an error.
  std::string error = error_of([] {
    EXPECT_EQ(array_length(tl_get_children(Value(5))), 0);
    tl_destroy_children(Value(5));
  });
  EXPECT_EQ(error, "");
  EXPECT_TRUE(tl_exists("c4"));
  EXPECT_EQ(error_of([] { tl_get_cells(Value(5)); }), "Trellane ID must be a string. ");
  EXPECT_EQ(error_of([] { tl_destroy_cells(Value(5)); }), "Trellane ID must be a string. ");
}

}  // namespace

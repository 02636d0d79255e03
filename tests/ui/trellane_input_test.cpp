// Pointer interaction, takeover and focus, selection and navigation, and scroller hosting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/ql_scroller.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// The shared base of the tests on pointers, focus, selection and scrolling. Its handlers append to
// one log, so a single comparison shows which callbacks ran, in what order and for whom. Tests
// clear the log after their setup to compare only what follows.
class TrellaneInput : public TrellaneTest {
 protected:
  // A handler that logs the event and the id of the frame it was given (or its self).
  Value h(const std::string& what) {
    // The text is captured by copy because the handler outlives this call; the log is reached
    // through the fixture. A click handler is given the cursor record and logs "click:cursor",
    // while a hover handler called without such a record falls back to its receiver and logs
    // "start:card".
    return fn([this, what](const Value& self, Args args) {
      const Value who = arg(args, 0).is_struct_value() && arg(args, 0)["id"].is_string()
                            ? arg(args, 0)["id"]
                            : self["id"];
      log.push_back(what + ":" + string(who));
      return Value();
    });
  }
  Value cursor = def({{"id", "cursor"}, {"touch_id", -1}});
  Log log;
};

// --- Pointer ------------------------------------------------------------------------------------

TEST_F(TrellaneInput, ThePointTestIncludesEveryEdge) {
  // With the origin at (0, 0) the frame spans x from 100 to 200 and y from 100 to 150. The points
  // (200, 150) and (100, 100) are opposite corners and count as inside; half a pixel beyond either
  // far edge does not.
  Trellane& f =
      make(def({{"size", pair(100, 50)}, {"position", pair(100, 100)}, {"origin", pair(0, 0)}}));
  EXPECT_TRUE(f._point_is_inside_frame(200, 150));
  EXPECT_TRUE(f._point_is_inside_frame(100, 100));
  EXPECT_FALSE(f._point_is_inside_frame(200.5, 150));
  EXPECT_FALSE(f._point_is_inside_frame(150, 150.5));
}

TEST_F(TrellaneInput, HitTestsSearchChildrenOfFramesThatSpillOver) {
  // The offset of 200 puts pop around (700, 500), well outside the panel, so the point can be
  // found only if the search goes on into the children of a frame that it misses itself.
  make(
      def({{"id", "panel"},
           {"size", 100},
           {"position", 500},
           {"spillover", true},
           {"attachments",
            def({{"id", "pop"}, {"size", 40}, {"interactive", true}, {"offset", pair(200, 0)}})}}));
  EXPECT_FALSE(frame("panel")._point_is_inside_frame(700, 500));
  EXPECT_TRUE(tl_get_at_position(700, 500).same(frame("pop").self()));
  // Without spillover, a point outside the panel ends the search there, and pop is not found
  // although it still lies under the point.
  frame("panel").spillover = false;
  EXPECT_TRUE(tl_get_at_position(700, 500).is_undefined());
}

TEST_F(TrellaneInput, ClicksOfInactiveAndUnselectableFrames) {
  // The button itself is neither focusable nor selectable: a click on it gives the focus to the
  // panel, its nearest focusable ancestor, and leaves the button unselected.
  make(def({{"id", "panel"},
            {"focusable", true},
            {"cells", arr({def({{"id", "button"},
                                {"on_click", h("click")},
                                {"on_right_click", h("right")},
                                {"on_middle_click", h("middle")}})})}}));
  Trellane& button = frame("button");
  button._click(cursor);
  button._right_click(cursor);
  button._middle_click(cursor);
  EXPECT_EQ(log, (Log{"click:cursor", "right:cursor", "middle:cursor"}));
  EXPECT_TRUE(tl_get_focus_frame().same(frame("panel").self()));
  EXPECT_EQ(button.selected, Value(false));
  log.clear();
  // The focus is taken away first, so that the undefined focus at the end shows that clicks on an
  // inactive frame neither run handlers nor move the focus.
  tl_unset_focus();
  tl_set_active("button", false);
  button._click(cursor);
  button._right_click(cursor);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  // Without a focus host a click removes the focus.
  make(def({{"id", "field"}, {"focusable", true}}));
  tl_set_focus("field");
  // The frame has no focusable ancestor, so its click takes the focus from the field instead of
  // leaving it there.
  make(def({{"id", "loose"}}))._click(cursor);
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
}

TEST_F(TrellaneInput, HoverPassesToNonInteractiveDescendants) {
  // The hover runs down from card to label and icon, and stops at button, which is interactive and
  // has a hover of its own. The glyph below the button is therefore not reached either.
  make(def({{"id", "card"},
            {"interactive", true},
            {"on_hover_start", h("start")},
            {"on_hover", h("hover")},
            {"on_hover_end", h("end")},
            {"cells", arr({def({{"id", "label"},
                                {"on_hover", h("hover")},
                                {"cells", arr({def({{"id", "icon"}})})}}),
                           def({{"id", "button"},
                                {"interactive", true},
                                {"cells", arr({def({{"id", "glyph"}})})}})})}}));
  Trellane& card = frame("card");
  card._cursor_hover_begin(cursor);
  // The same cursor begins twice: it is listed once and on_hover_start does not run again, but
  // on_hover runs a second time for the card and the label. That makes five entries in the log,
  // one start and two pairs of hovers.
  card._cursor_hover_begin(cursor);
  EXPECT_EQ(array_length(card.get("cursors_hovering")), 1);
  EXPECT_EQ(frame("label").hover, Value(true));
  EXPECT_EQ(frame("icon").hover, Value(true));
  EXPECT_EQ(frame("button").hover, Value(false));
  EXPECT_EQ(frame("glyph").hover, Value(false));
  EXPECT_EQ(log, (Log{"start:card", "hover:card", "hover:label", "hover:card", "hover:label"}));
  log.clear();
  // A second cursor leaving first keeps the hover and calls on_hover again.
  const Value other = def({{"id", "other"}});
  card._cursor_hover_begin(other);
  card._cursor_hover_end(cursor);
  EXPECT_EQ(card.hover, Value(true));
  log.clear();
  // With the last cursor gone the hover ends for the whole subtree. The card is the only frame
  // here with an on_hover_end, hence the single entry.
  card._cursor_hover_end(other);
  EXPECT_EQ(log, (Log{"end:card"}));
  EXPECT_EQ(frame("icon").hover, Value(false));
  log.clear();
  // The hover is already off, so setting it to false again must not call on_hover_end a second
  // time.
  card._set_hover(false);
  EXPECT_TRUE(log.empty());
}

// --- Takeover and focus -------------------------------------------------------------------------

TEST_F(TrellaneInput, OnlyFramesOfTheCurrentTakeoverAreNotOvertaken) {
  // A frame made outside of any takeover counts as overtaken as soon as one exists. It need not be
  // touched for that, as the two checks around the making of A show.
  Trellane& plain = make(def({{"id", "plain"}}));
  EXPECT_FALSE(plain._overtaken());
  make(def({{"id", "A"}, {"takeover", true}, {"cells", arr({def({{"id", "a_child"}})})}}));
  EXPECT_TRUE(plain._overtaken());
  EXPECT_FALSE(frame("a_child")._overtaken());
  // Takeovers stack: B becomes the current one, and what belongs to A is now overtaken like the
  // plain frame.
  make(def({{"id", "B"}, {"takeover", true}}));
  EXPECT_TRUE(frame("a_child")._overtaken());
  EXPECT_EQ(tl_takeover_get_current_id(), Value("B"));
  // Taking over is refused by an assertion both for the frame that is already current and for a
  // frame that was not defined as a takeover.
  EXPECT_EQ(error_of([&] { frame("B")._takeover(); }), "Error: Assertion failed.");
  EXPECT_EQ(error_of([&] { plain._takeover(); }), "Error: Assertion failed.");
}

TEST_F(TrellaneInput, EndingTheCurrentTakeoverRestoresTheFocus) {
  make(def({{"id", "field"},
            {"focusable", true},
            {"on_focus_start", h("start")},
            {"on_focus_end", h("end")}}));
  tl_set_focus("field");
  make(def({{"id", "A"},
            {"takeover", true},
            {"cells", arr({def({{"id", "a_field"}, {"focusable", true}})})}}));
  // A takeover without a focus host clears the focus.
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  EXPECT_EQ(log, (Log{"start:field", "end:field"}));
  // A frame inside the current takeover may take the focus. B then remembers a_field when it takes
  // over, as A remembered field.
  tl_set_focus("a_field");
  make(def({{"id", "B"}, {"takeover", true}}));
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  // Ending B gives the focus back to a_field, which belongs to A, now current.
  tl_destroy("B");
  EXPECT_TRUE(tl_get_focus_frame().same(frame("a_field").self()));
  // Ending A while another takeover is current drops its remembered focus.
  make(def({{"id", "C"}, {"takeover", true}}));
  // A is not the current takeover, so nothing is given back. One entry leaves each stack, which
  // keeps the takeovers and their remembered focus frames paired, and C stays on top.
  tl_destroy("A");
  EXPECT_EQ(array_length(reg().takeover_stack), 1);
  EXPECT_EQ(array_length(reg().focus_stack), 1);
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  log.clear();
  // The entry left for C names a_field, which was destroyed along with A. The frame "field" still
  // exists, but its entry was dropped with A, so the focus does not go back to it either.
  tl_destroy("C");
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());  // a_field is gone
  EXPECT_FALSE(tl_takeover_exists());
}

// A screen rebuilt behind a dialog gives its new field the old field's id: the field that was
// remembered is gone, so the focus is not given back to it, and the new field is not focused.
TEST_F(TrellaneInput, TheFocusIsNotGivenBackToADestroyedFrameWhoseIdANewFrameTook) {
  // Each call builds a fresh definition, so the two frames made from it share nothing but the id
  // "name".
  const auto field = [&] {
    return def({{"id", "name"},
                {"focusable", true},
                {"on_focus_start", h("start")},
                {"on_focus_end", h("end")}});
  };
  // The record is kept because the id will lead to the new frame later on, and the old frame's
  // focus flag is still to be read.
  const Value old_field = make(field()).self();
  tl_set_focus("name");
  // T is focusable and takes the focus itself, which leaves the old field as the one remembered.
  // Its destruction and the making of its namesake both happen while T is current.
  make(def({{"id", "T"}, {"takeover", true}, {"focusable", true}}));
  tl_destroy("name");
  make(field());
  make(def({{"id", "other"}, {"focusable", true}, {"on_focus_start", h("start")}}));
  log.clear();
  tl_destroy("T");
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  EXPECT_EQ(old_field["focus"], Value(false));
  EXPECT_EQ(frame("name").focus, Value(false));
  EXPECT_FALSE(tl_has_focus("name"));
  EXPECT_TRUE(log.empty());
  // Focusing another frame afterwards logs its start alone. A leftover focus on either field would
  // have shown up as an "end:name" before it.
  tl_set_focus("other");
  EXPECT_EQ(log, (Log{"start:other"}));
}

TEST_F(TrellaneInput, FocusGoesToTheFocusHost) {
  make(def({{"id", "panel"},
            {"focusable", true},
            {"on_focus_start", h("start")},
            {"cells", arr({def({{"id", "child"}})})}}));
  // The child is not focusable and passes the request up to the panel. The undefined result comes
  // from the child; the effect is to be read from the panel's flag.
  EXPECT_TRUE(frame("child")._focus_set().is_undefined());
  EXPECT_EQ(frame("panel").focus, Value(true));
  EXPECT_EQ(frame("child").focus, Value(false));
  EXPECT_EQ(frame("panel")._focus_set(), Value(false));  // already there: no callback
  EXPECT_EQ(log, (Log{"start:panel"}));
  // A focusable takeover focuses itself at creation. From then on the panel is overtaken, and its
  // request returns false without moving the focus.
  make(def({{"id", "over"}, {"takeover", true}, {"focusable", true}}));
  EXPECT_TRUE(tl_get_focus_frame().same(frame("over").self()));
  EXPECT_EQ(frame("panel")._focus_set(), Value(false));  // overtaken
  EXPECT_TRUE(tl_get_focus_frame().same(frame("over").self()));
}

TEST_F(TrellaneInput, DestroyedOrDeactivatedFramesLoseTheFocus) {
  make(def({{"id", "f"}, {"focusable", true}, {"on_focus_end", h("end")}}));
  tl_set_focus("f");
  // Destroying a focused frame clears the focus without calling on_focus_end. Deactivating one, as
  // with g below, does call it.
  tl_destroy("f");
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  EXPECT_TRUE(log.empty());
  make(def({{"id", "g"}, {"focusable", true}, {"on_focus_end", h("end")}}));
  tl_set_focus("g");
  tl_set_active("g", false);
  EXPECT_EQ(log, (Log{"end:g"}));
}

TEST_F(TrellaneInput, UnsettingTheFocusForcesByDefault) {
  make(def({{"id", "locked"}, {"focusable", true}, {"focus_locked", true}}));
  tl_set_focus("locked");
  // The second argument is the force flag. Passed as false, it lets focus_locked hold the focus;
  // left out, it overrides the lock.
  tl_unset_focus(Value(), false);
  EXPECT_TRUE(tl_get_focus_frame().same(frame("locked").self()));
  tl_unset_focus();
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  // Nothing has the focus any more, and unsetting it again must simply do nothing.
  tl_unset_focus();
}

TEST_F(TrellaneInput, AFocusFrameThatWasDestroyedBehindTheBackFails) {
  Trellane& f = make(def({{"id", "f"}, {"focusable", true}}));
  make(def({{"id", "g"}, {"focusable", true}}));
  tl_set_focus("f");
  // Taking the entry straight out of the registry bypasses tl_destroy, which would have cleared
  // the focus. The focus record now names a frame that the registry no longer knows.
  reg().frames.struct_obj()->remove("f");
  EXPECT_EQ(error_of([&] { frame("g")._focus_set(); }),
            "Frame f is focused but it has been destroyed. ");
  // The error comes before anything is changed: the old frame keeps its focus flag.
  EXPECT_EQ(f.focus, Value(true));
}

// --- Selection and navigation -------------------------------------------------------------------

class Navigation : public TrellaneInput {
 protected:
  // A group: root "g" (not selectable) with cells s1, branch (s2, s3), off (inactive, with
  // s_hidden), nested (its own group, with n1), s4; and an attachment "att" of s1 with cell s5.
  void SetUp() override {
    TrellaneInput::SetUp();
    // A stop is a selectable frame that logs both ends of its selection, so a test can compare the
    // order of the callbacks as well as the result.
    const auto stop = [&](const char* id) {
      return def({{"id", id},
                  {"selectable", true},
                  {"on_select_start", h("start")},
                  {"on_select_end", h("end")}});
    };
    Value s1 = stop("s1");
    s1.set("attachments", def({{"id", "att"}, {"selectable", true}, {"cells", arr({stop("s5")})}}));
    make(
        def({{"id", "g"},
             {"selection_group", true},
             {"cells",
              arr({s1, def({{"id", "branch"}, {"cells", arr({stop("s2"), stop("s3")})}}),
                   def({{"id", "off"}, {"active", false}, {"cells", arr({stop("s_hidden")})}}),
                   def({{"id", "nested"}, {"selection_group", true}, {"cells", arr({stop("n1")})}}),
                   stop("s4")})}}));
  }
  // Each step is given the group's root, not the frame reached last. The walk advances because the
  // group remembers its selected frame, so it depends on every step really selecting what it
  // returns.
  std::vector<std::string> walk(Value (*step)(const Value&), int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(string(step("g")));
    return out;
  }
};

TEST_F(Navigation, NextWalksTheGroupPassingOverInactiveBranchesAndNestedGroups) {
  // The branch is not a stop but is entered for s2 and s3. The step from s1 goes to s2, so the
  // attachment is left out, and after s4 the walk wraps round to s1. The sixth step leaves s2
  // selected.
  EXPECT_EQ(walk(tl_select_next, 6),
            (std::vector<std::string>{"s1", "s2", "s3", "s4", "s1", "s2"}));
  // Any member's id leads to the group's selection: s3 is asked and s2 is the answer. The checks
  // below fix the owners: a group root owns itself, even when nested, and s5 belongs to g although
  // the walk passes it by.
  EXPECT_TRUE(tl_get_group_selected_frame("s3").same(frame("s2").self()));
  EXPECT_TRUE(frame("n1").selection_group_owner.same(frame("nested").self()));
  EXPECT_TRUE(frame("nested").selection_group_owner.same(frame("nested").self()));
  EXPECT_TRUE(frame("s5").selection_group_owner.same(frame("g").self()));
}

TEST_F(Navigation, PreviousStartsAtTheLastStop) {
  EXPECT_EQ(walk(tl_select_previous, 5), (std::vector<std::string>{"s4", "s3", "s2", "s1", "s4"}));
}

TEST_F(Navigation, TheRootIsAStopInTheTwoDirectionsDifferently) {
  Trellane& g = frame("g");
  g.selectable = true;
  EXPECT_EQ(tl_select_next("g"), Value("g"));  // nothing selected: the root
  EXPECT_EQ(tl_select_next("g"), Value("s1"));
  EXPECT_EQ(tl_select_previous("g"), Value("g"));   // back from the first stop: the root
  EXPECT_EQ(tl_select_previous("g"), Value("s4"));  // and on round to the last
  tl_set_active("g", false);
  // Deselecting s4 leaves the group without a selection, the one state in which going forward
  // picks the root.
  tl_deselect("s4");
  EXPECT_EQ(tl_select_next("g"), Value("g"));  // chosen although inactive, and refused
  EXPECT_EQ(g.selected, Value(false));
}

TEST_F(Navigation, FromASelectedAttachment) {
  // The attachment is selected directly because the walk from s1 does not lead to it. It is still
  // a valid place to go on from.
  tl_select("att");
  EXPECT_EQ(tl_select_next("g"), Value("s5"));  // its own cells first
  EXPECT_EQ(tl_select_next("g"), Value("s2"));  // then after its parent, s1 passed over
}

TEST_F(Navigation, SelectingKeepsOneFramePerGroupAndOrdersTheCallbacks) {
  tl_select("s1");
  log.clear();
  // This handler looks at the state in the middle of a change. When the old frame's on_select_end
  // runs, the group has no selected frame and s2 is not selected yet; on_select_start of s2
  // follows.
  const Value check = fn([&](const Value&, Args) {
    log.push_back("record:" + string(tl_get_group_selected_frame("g")["id"]) +
                  " s2:" + string(frame("s2").selected));
    return Value();
  });
  frame("s1").on_select_end = check;
  EXPECT_EQ(tl_select("s2"), Value(true));
  EXPECT_EQ(log, (Log{"record:undefined s2:false", "start:s2"}));
  log.clear();
  // Selecting the selected frame again succeeds but runs no callbacks.
  EXPECT_EQ(tl_select("s2"), Value(true));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tl_select("branch"), Value(false));  // not selectable
  EXPECT_EQ(tl_select("nobody"), Value(false));
  tl_set_active("s3", false);
  EXPECT_EQ(tl_select("s3"), Value(false));
  // The second argument forces the selection of an inactive frame. It does not help against a
  // takeover: once the group is overtaken, s4 is refused even so, and a step returns undefined.
  EXPECT_EQ(tl_select("s3", true), Value(true));
  make(def({{"takeover", true}}));
  EXPECT_EQ(tl_select("s4", true), Value(false));
  EXPECT_TRUE(tl_select_next("g").is_undefined());
}

TEST_F(Navigation, FramesOutsideGroupsAndGroupsWithoutStops) {
  make(def({{"id", "x"}, {"selectable", true}}));
  make(def({{"id", "y"}, {"selectable", true}}));
  // Without a group there is no shared record that limits the selection to one frame, so x and y
  // are both selected, and there is nothing to step through.
  EXPECT_EQ(tl_select("x"), Value(true));
  EXPECT_EQ(tl_select("y"), Value(true));
  EXPECT_EQ(frame("x").selected, Value(true));
  EXPECT_TRUE(tl_select_next("x").is_undefined());
  // The group's only cell is not selectable, and neither is its root, so both directions come back
  // with undefined rather than searching on.
  make(def({{"id", "empty"}, {"selection_group", true}, {"cells", arr({def({})})}}));
  EXPECT_TRUE(tl_select_next("empty").is_undefined());
  EXPECT_TRUE(tl_select_previous("empty").is_undefined());
}

TEST_F(Navigation, OneStopAndMovingSubtrees) {
  make(
      def({{"id", "solo"},
           {"selection_group", true},
           {"cells",
            arr({def({{"id", "only"}, {"selectable", true}, {"on_select_start", h("start")}})})}}));
  EXPECT_EQ(tl_select_next("solo"), Value("only"));
  EXPECT_EQ(tl_select_next("solo"), Value("only"));
  EXPECT_EQ(tl_select_previous("solo"), Value("only"));
  // Three steps landed on the same frame, yet its start was logged once: coming round to the only
  // stop is no new selection.
  EXPECT_EQ(log, (Log{"start:only"}));
  // Linking a subtree into another group changes the owners down to nested groups.
  tl_add_cell("solo", "branch");
  // Linking the branch hands s2 over from g to solo. The change stops at nested, which remains the
  // owner of n1 wherever it is linked.
  EXPECT_TRUE(frame("s2").selection_group_owner.same(frame("solo").self()));
  tl_add_cell("solo", "nested");
  EXPECT_TRUE(frame("n1").selection_group_owner.same(frame("nested").self()));
  // Destroying the selected frame leaves the group with none.
  tl_destroy("only");
  EXPECT_TRUE(tl_get_group_selected_frame("solo").is_undefined());
}

// --- Scroller hosting -------------------------------------------------------------------------

class Scrolling : public TrellaneInput {
 protected:
  // The content overflows both scrollers, so there is room to move: row1 alone is 400 high in a
  // list of 300, and in1 is 500 high in an inner scroller of 100. The inactive row2 shows what a
  // shift leaves out.
  void SetUp() override {
    TrellaneInput::SetUp();
    // Scrollers that move all the way to their target in one update and skip their cooldown,
    // so that each step shows the whole shift.
    make(def({{"id", "list"},
              {"size", pair(300, 300)},
              {"scroller", def({{"lerp_speed", 1}})},
              {"cells_type", "column"},
              {"cells",
               arr({def({{"id", "row1"},
                         {"size", pair(300, 400)},
                         {"cells", arr({def({{"id", "deep"}, {"size", 50}})})}}),
                    def({{"id", "row2"},
                         {"size", pair(300, 400)},
                         {"active", false},
                         {"cells", arr({def({{"id", "below_off"}, {"size", 50}})})}}),
                    def({{"id", "inner"},
                         {"size", pair(300, 100)},
                         {"scroller", def({{"lerp_speed", 1}})},
                         {"cells_type", "column"},
                         {"cells", arr({def({{"id", "in1"}, {"size", pair(300, 500)}})})}})})}}));
    scroller("list").cooldown = 0;
    scroller("inner").cooldown = 0;
  }
  // The reference is taken from the frame's own scroller, so what a test sets on it is what the
  // next step reads.
  QLScroller& scroller(const char* id) { return *struct_cast<QLScroller>(frame(id).scroller); }
  // Runs one update of a single scroller by hand, so that a shift can be tied to the scroller that
  // caused it.
  void step(const char* id) { frame(id)._tl_update_scroller(); }
};

TEST_F(Scrolling, AScrollChangeShiftsTheActiveDescendantsOnItsAxis) {
  // Positions are noted before the scroll and compared as differences, which keeps the test
  // independent of where the column places its rows.
  const double y1 = pos(frame("row1"), 1), yd = pos(frame("deep"), 1);
  const double x1 = pos(frame("row1"), 0), yoff = pos(frame("below_off"), 1);
  step("list");  // at rest
  EXPECT_EQ(pos(frame("row1"), 1), y1);
  scroller("list")._offset_target_set(Vertical, -100);
  step("list");
  EXPECT_EQ(pos(frame("row1"), 1), y1 - 100);
  EXPECT_EQ(pos(frame("deep"), 1), yd - 100);
  // The bounds move together with the position. The frame is 50 high and placed by its centre, so
  // its first edge was at yd - 25 and is at yd - 125 after the shift of 100.
  EXPECT_EQ(at(edge_bounds(frame("deep"), 1), 0), yd - 125);
  EXPECT_EQ(pos(frame("row1"), 0), x1);
  // The frame below the inactive row keeps its position, the other axis is untouched, and the list
  // itself does not move with its content.
  EXPECT_EQ(pos(frame("below_off"), 1), yoff);
  EXPECT_EQ(pos(frame("list"), 1), 0);
}

TEST_F(Scrolling, TinyChangesAreNone) {
  Trellane& list = frame("list");
  const double y = pos(frame("row1"), 1);
  // A change this small is reported as false and moves nothing; 0.00002 is already applied. The
  // comparison below allows for rounding, as so small a number is added to a much larger position.
  EXPECT_EQ(list._cascade_scroll_change(Vertical, 0.000005), Value(false));
  EXPECT_EQ(pos(frame("row1"), 1), y);
  list._cascade_scroll_change(Vertical, 0.00002);
  EXPECT_NEAR(pos(frame("row1"), 1), y + 0.00002, 1e-12);
}

TEST_F(Scrolling, NestedScrollersShiftTheirOwnContent) {
  const double inner = pos(frame("inner"), 1), in1 = pos(frame("in1"), 1);
  scroller("list")._offset_target_set(Vertical, -50);
  // The outer list carries the inner scroller and its content along, 50 each.
  step("list");
  EXPECT_EQ(pos(frame("inner"), 1), inner - 50);
  EXPECT_EQ(pos(frame("in1"), 1), in1 - 50);
  scroller("inner")._offset_target_set(Vertical, -20);
  // The inner scroller moves its content but not itself: in1 is now 50 + 20 = 70 from its start,
  // while inner stays at 50.
  step("inner");
  EXPECT_EQ(pos(frame("inner"), 1), inner - 50);
  EXPECT_EQ(pos(frame("in1"), 1), in1 - 70);
  // The host is the nearest scroller above a frame: inner for in1, list for deep.
  EXPECT_TRUE(frame("in1").scroller_host.same(frame("inner").self()));
  EXPECT_TRUE(frame("deep").scroller_host.same(frame("list").self()));
}

TEST_F(Scrolling, AnOvertakenScrollerStillSteps) {
  make(def({{"takeover", true}}));
  // The takeover stops the list from taking inputs, but a target that is already set is still
  // followed, here by 10.
  scroller("list")._offset_target_set(Vertical, -10);
  const double y = pos(frame("row1"), 1);
  step("list");
  EXPECT_EQ(scroller("list").taking_inputs, Value(false));
  EXPECT_EQ(pos(frame("row1"), 1), y - 10);
}

TEST_F(Scrolling, RegistrationFollowsActivity) {
  EXPECT_EQ(array_length(reg().active_scrollers), 2);
  // Deactivating the list takes the nested scroller out of the register as well, and an update of
  // an unregistered scroller returns false.
  tl_set_active("list", false);
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
  EXPECT_EQ(frame("list")._tl_update_scroller(), Value(false));
  tl_set_active("list", true);
  EXPECT_EQ(array_length(reg().active_scrollers), 2);
  // After reactivation both are back, the outer scroller ahead of the one nested in it.
  EXPECT_TRUE(reg().active_scrollers.at(1).same(frame("inner").self()));
}

TEST_F(Scrolling, HostsFollowTheTree) {
  make(def({{"id", "loose"}, {"cells", arr({def({{"id", "loose_child"}})})}}));
  // The link goes to row1, which is no scroller, and the list above it becomes the host of the
  // whole subtree. Unlinking clears the host of both frames again, not just of the one unlinked.
  tl_add_cell("row1", "loose");
  EXPECT_TRUE(frame("loose_child").scroller_host.same(frame("list").self()));
  tl_unset_parent("loose");
  EXPECT_TRUE(frame("loose").scroller_host.is_undefined());
  EXPECT_TRUE(frame("loose_child").scroller_host.is_undefined());
  // The result tells the two cases apart: true for inner, which sits in the list, and false for
  // loose, which now has no scroller above it.
  EXPECT_TRUE(frame("inner")._update_scroller_host());
  EXPECT_FALSE(frame("loose")._update_scroller_host());
}

}  // namespace

// Selection through frame ids: the vertical queries, the selectable frames of a group, the
// topmost member and the selections with a fallback, moves in a direction and by rows, and the
// frames nearest to a point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_selection.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Ids = std::vector<std::string>;

// A selectable frame whose point (x, y) is the offset given, as an attachment of a parent placed
// at (0, 0); its priority fixes its place among its siblings.
Value stop(const char* id, double x, double y, double priority = 0, Fields more = {}) {
  // The extra fields go in first and the fixed ones are set over them, so an id, size, offset or
  // priority passed in more is overwritten by the arguments.
  Value d = def(more);
  d.set("id", id);
  d.set("size", 10);
  d.set("offset", pair(x, y));
  d.set("priority", priority);
  // Selectable is a default and yields to more: a caller that passes {"selectable", false}, as box
  // does below, keeps its false.
  if (d["selectable"].is_undefined()) d.set("selectable", true);
  return d;
}
// The frame at (0, 0) holding them.
Value holder(const char* id, const Value& attachments, bool group = true) {
  // Placed at (0, 0), the holder lets a direct child's offset be read as its screen position.
  // Offsets add up with depth: a child at (-30, 0) inside an attachment at x 50 stands at x 20.
  return def({{"id", id},
              {"size", 10},
              {"position", pair(0, 0)},
              {"selection_group", group},
              {"attachments", attachments}});
}

// Shared ground for the selection tests: the frame registry of the base fixture plus a capture of
// echoed lines, which the move tests compare word for word.
class Selection : public TrellaneTest {
 protected:
  // The launch decides the echo switch afresh, as the program's load does: the capture listens
  // from here on.
  void SetUp() override {
    // The base set-up comes first, since it settles the echo switch that echo_enable then turns on
    // for the message checks.
    TrellaneTest::SetUp();
    echo_enable();
  }
  // Gives the id as text so that it compares with a literal. A test that expects no selection asks
  // tl_get_group_selected_id itself and checks for undefined.
  std::string selected(const char* group) { return string(tl_get_group_selected_id(group)); }
  // Declared before echoed, which is a reference to its lines: members are initialised in the
  // order of their declaration.
  EchoCapture echo;
  std::vector<std::string>& echoed = echo.lines;
};

// Candidates are ranked by vertical distance, then by straight-line distance, then by place in the
// list. From r, u1 is 100 up and 100 away, while u2 is 80 up and 60 across, also 100 away, so the
// smaller rise wins. u3 mirrors u2 in both measures, which leaves the list order to decide.
TEST_F(Selection, VerticalQueriesRankRowsThenStraightLinesThenTheList) {
  // Around r at (500, 500): a row 80 above with two frames 100 away, one 100 above straight up,
  // two 400 above, one inactive 50 above; below, one 100 down and two 400 down; s level with r.
  make(holder(
      "field",
      arr({stop("r", 500, 500), stop("u1", 500, 400), stop("u2", 560, 420), stop("u3", 440, 420),
           stop("u4", 500, 100), stop("u5", 300, 100), stop("off", 500, 450), stop("d1", 500, 600),
           stop("d2", 900, 900), stop("d3", 500, 900), stop("s", 700, 500)}),
      false));
  // At y 450 this frame would be the nearest row above r, so the cases that pass the whole list
  // would answer "off" if activity were ignored.
  tl_set_active("off", false);  // where it was laid out
  // The list names r itself, so the queries from r also have to pass over their own reference.
  const Value all = arr({"r", "u1", "u2", "u3", "u4", "u5", "off", "d1", "d2", "d3", "s"});
  using Query = Value (*)(const Value&, const Value&);
  struct Case {
    const char* what;
    Query query;
    Value reference, candidates;
    Value expected;
  };
  // For the farthest queries the larger vertical distance wins, but a tie still goes to the
  // shorter straight line: u4 and u5 are both 400 up, at 400 and about 447 away, so u4 is
  // expected. Below, d3 beats d2 the same way, 400 against about 566. The last case passes a
  // string where an array belongs and expects undefined, not an error.
  const Case cases[] = {
      {"nearest row above, the earlier of two equal", tl_get_nearest_above, "r", all, "u2"},
      {"the list decides the last tie", tl_get_nearest_above, "r", arr({"u3", "u2"}), "u3"},
      {"farthest row above, nearer in a straight line", tl_get_farthest_above, "r", all, "u4"},
      {"farthest, whatever the list order", tl_get_farthest_above, "r", arr({"u5", "u4"}), "u4"},
      {"nearest row below", tl_get_nearest_below, "r", all, "d1"},
      {"farthest row below, nearer in a straight line", tl_get_farthest_below, "r",
       arr({"d2", "d1", "d3"}), "d3"},
      {"an inactive frame never", tl_get_nearest_above, "r", arr({"off"}), undefined},
      {"level with the reference: neither above", tl_get_nearest_above, "r", arr({"s"}), undefined},
      {"nor below", tl_get_farthest_below, "r", arr({"s"}), undefined},
      {"the reference itself never", tl_get_nearest_below, "u1", arr({"u1", "r"}), "r"},
      {"an unknown reference", tl_get_nearest_below, "nobody", all, undefined},
      {"an empty list", tl_get_farthest_above, "r", arr({}), undefined},
      {"no list", tl_get_nearest_above, "r", "u1", undefined},
  };
  for (const Case& c : cases) EXPECT_EQ(c.query(c.reference, c.candidates), c.expected) << c.what;
}

TEST_F(Selection, SelectableChildrenLeaveOutNestedGroupsAndInactiveBranches) {
  // Each branch tests one rule: box cannot be selected but is still searched, so s2 counts; off
  // hides itself and s3; nested has its own selection, so neither it nor n1 belongs to g.
  make(holder(
      "g",
      arr({stop("s1", 0, 0, 1),
           stop("box", 0, 0, 2, {{"selectable", false}, {"attachments", arr({stop("s2", 0, 0)})}}),
           stop("off", 0, 0, 3, {{"active", false}, {"attachments", arr({stop("s3", 0, 0)})}}),
           stop("nested", 0, 0, 4,
                {{"selection_group", true}, {"attachments", arr({stop("n1", 0, 0)})}}),
           stop("s4", 0, 0, 5)})));
  // With the owner selectable too, its absence from the lists below shows that the frame asked
  // about is not among its own results.
  frame("g").selectable = true;
  EXPECT_EQ(texts(tl_get_selectable_children_ids("g")), (Ids{"s1", "s2", "s4"}));
  // The second argument lets inactive frames in, with what lies below them. It does not open
  // nested groups: nested and n1 are still missing.
  EXPECT_EQ(texts(tl_get_selectable_children_ids("g", true)), (Ids{"s1", "s2", "off", "s3", "s4"}));
  const Value mine = arr({"keep"});
  // An array passed as the third argument is appended to and handed back as the same array, so
  // "keep" stays in front. An unknown id returns it unchanged, and without an array gives an empty
  // one.
  EXPECT_TRUE(tl_get_selectable_children_ids("box", undefined, mine).same(mine));
  EXPECT_EQ(texts(mine), (Ids{"keep", "s2"}));
  EXPECT_TRUE(tl_get_selectable_children_ids("nobody", undefined, mine).same(mine));
  EXPECT_EQ(texts(mine), (Ids{"keep", "s2"}));
  EXPECT_EQ(texts(tl_get_selectable_children_ids("nobody")), Ids{});
}

TEST_F(Selection, TheHighestMemberAndDeselectingAGroup) {
  std::vector<std::string> log;
  const Fields logged = {{"on_select_end", logger(log, "end")}};
  // Highest means the smallest y. The two frames above y 200 must both be passed over: off at 100
  // because it is made inactive, nested at 50 because it heads a group of its own.
  make(holder("g",
              arr({stop("low", 0, 300, 1), stop("high", 50, 200, 2, logged),
                   stop("high_too", -50, 200, 3), stop("off", 0, 100, 4),
                   stop("nested", 0, 50, 5,
                        {{"selection_group", true}, {"attachments", arr({stop("n1", 0, 0)})}})})));
  tl_set_active("off", false);
  EXPECT_EQ(tl_select_highest("low"), Value(true));  // any member names the group
  EXPECT_EQ(selected("g"), "high");                  // the first of the two at y 200
  // Undefined means that no group could be found from the id. A group in which no member qualifies
  // gives false instead, as with "far" below.
  EXPECT_TRUE(tl_select_highest("nobody").is_undefined());
  make(def({{"id", "loner"}, {"selectable", true}}));
  EXPECT_TRUE(tl_select_highest("loner").is_undefined());
  // Members at 1,000,000 or lower never count.
  make(holder("far", arr({stop("deep", 0, 1000000)})));
  EXPECT_EQ(tl_select_highest("far"), Value(false));
  EXPECT_EQ(frame("deep").selected, Value(false));
  // tl_deselect_group from any frame of the group.
  tl_deselect_group("low");
  // The one entry comes from high, the member selected above. Deselecting again with no selection,
  // or through an unknown id, must not run the callback a second time, hence the size of 1 further
  // down.
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
  EXPECT_TRUE(tl_get_group_selected_id("g").is_undefined());
  tl_deselect_group("g");
  tl_deselect_group("nobody");
  EXPECT_EQ(log.size(), 1u);
  // With every member inactive nothing is chosen and the selection stays.
  tl_select("low");
  // All candidates are now inactive, off having been so since the start. Deactivating low does not
  // deselect it, and the failed search must not clear it either.
  tl_set_active(arr({"low", "high", "high_too", "nested"}), false);
  EXPECT_EQ(tl_select_highest("g"), Value(false));
  EXPECT_EQ(selected("g"), "low");
}

TEST_F(Selection, SelectingAndDeselectingRefuseIdsThatAreNoStrings) {
  // The id is the text "5", so a number converted to text on the way in would find this frame and
  // the refusals below would not happen.
  make(holder("g", arr({stop("5", 0, 0)})));
  ASSERT_EQ(tl_select("5"), Value(true));
  const char* refused = "Trellane ID must be a string. ";
  EXPECT_EQ(error_of([] { tl_select(Value(5)); }), refused);
  EXPECT_EQ(error_of([] { tl_deselect(Value(5)); }), refused);
  EXPECT_EQ(error_of([] { tl_deselect_group(Value(5)); }), refused);
  EXPECT_EQ(error_of([] { tl_select_fallback_next("g", Value(5)); }), refused);
  // The number names no frame, not even the one registered under its digits.
  EXPECT_EQ(frame("5").selected, Value(true));
  EXPECT_EQ(selected("g"), "5");
  // An undefined id is not refused like a number: the call returns undefined without raising the
  // error.
  EXPECT_TRUE(tl_deselect(Value()).is_undefined());
}

TEST_F(Selection, FallbacksStepOrTakeTheHighestWhenTheFrameCannotBeSelected) {
  // A column of cells, which stepping follows: c1 at the top, plain (not selectable), c2.
  const auto cell = [](const char* id, bool selectable) {
    return def({{"id", id}, {"selectable", selectable}});
  };
  // The owner is not marked selectable here, so a step from no selection lands on c1. The end of
  // the test marks it and the same step then gives the owner.
  make(def({{"id", "g"},
            {"size", 300},
            {"cells_type", "column"},
            {"selection_group", true},
            {"cells", arr({cell("c1", true), cell("plain", false), cell("c2", true)})}}));
  make(def({{"id", "other"}, {"selection_group", true}, {"cells", arr({cell("o1", true)})}}));
  struct Case {
    const char* what;
    Value (*fallback)(const Value&, const Value&);
    const char* before;  // selected in g first ("" for none)
    const char* frame;
    Value result;
    const char* after;  // selected in g afterwards
  };
  // An unknown frame and one that refuses are treated differently. With c1 selected, "nobody"
  // steps on to c2, passing plain; with c2 selected, plain leaves c2 in place and c2 is the
  // result. A refusal leads to a search just when the group has no selection. When o1 is named it
  // is selected in its own group, g still has none, and so g steps to c1. The highest variant
  // returns true when it had to search, but the id when a selection was kept.
  const Case cases[] = {
      {"an unknown frame steps the group", tl_select_fallback_next, "", "nobody", "c1", "c1"},
      {"also when the group has a selection", tl_select_fallback_next, "c1", "nobody", "c2", "c2"},
      {"a frame that refuses keeps the selection", tl_select_fallback_next, "c2", "plain", "c2",
       "c2"},
      {"a frame that can be selected", tl_select_fallback_next, "c1", "c2", "c2", "c2"},
      {"another group's frame: this group steps", tl_select_fallback_next, "", "o1", "c1", "c1"},
      {"the highest, giving its flag", tl_select_fallback_highest, "", "nobody", true, "c1"},
      {"a refusal and no selection: the highest", tl_select_fallback_highest, "", "plain", true,
       "c1"},
      {"a refusal with a selection keeps it", tl_select_fallback_highest, "c2", "plain", "c2",
       "c2"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, so that an empty before really starts with nothing
    // selected.
    tl_deselect_group("g");
    if (*c.before) tl_select(c.before);
    EXPECT_EQ(c.fallback("g", c.frame), c.result) << c.what;
    EXPECT_EQ(selected("g"), c.after) << c.what;
  }
  // The loop clears g alone, so the selection that the o1 case made in the other group is still
  // there.
  EXPECT_EQ(frame("o1").selected, Value(true));  // selected in its own group
  // Stepping a group with nothing selected starts at its owner when that is selectable.
  tl_deselect_group("g");
  frame("g").selectable = true;
  EXPECT_EQ(tl_select_fallback_next("g", "nobody"), Value("g"));
}

// A frame 100 pixels from (1000, 1000) in the direction, in degrees.
Value towards(const char* id, double degrees, double distance = 100, Fields more = {}) {
  // Screen y grows downwards, so the sine is subtracted and 90 degrees points up. For "down", 270
  // degrees at 300 gives (1000, 1300).
  const double r = degrees * M_PI / 180;
  return stop(id, 1000 + distance * std::cos(r), 1000 - distance * std::sin(r), 0, more);
}

// The cone is a full width, half of it on each side of the direction: 90 admits 45 degrees and not
// 46, and the default admits 22.5 and not 23. Within the cone only distance ranks, not the angle.
TEST_F(Selection, TheNextFrameInADirectionLiesInTheCone) {
  make(holder("field",
              arr({stop("o", 1000, 1000), towards("a22", 22.5), towards("a23", 23),
                   towards("a45", -45), towards("a46", 46), towards("left", 180),
                   towards("near20", 20, 50), towards("far0", 0, 100), towards("tie_a", 90, 80),
                   towards("tie_b", 100, 80), towards("off", 270, 10), towards("down", 270, 300)}),
              false));
  // At distance 10 this frame is much nearer than down at 300, so the two cases at 270 degrees
  // differ solely by whether inactive frames are asked for.
  tl_set_active("off", false);
  struct Case {
    const char* what;
    Value from, candidates, direction, cone, nearest, inactive;
    Value expected;
  };
  // Angles are compared the short way round: a45 lies at 315, 25 degrees from 340, and a direction
  // of 540 equals 180. The ties use direction 95, which is 5 degrees from both tie_a and tie_b,
  // each 80 away. The case with the start's own id uses a cone of 360, so that its exclusion
  // cannot come from the angle.
  const Case cases[] = {
      {"22.5 degrees off is inside the default cone", "o", arr({"a22"}), 0, undefined, undefined,
       undefined, "a22"},
      {"23 degrees is not", "o", arr({"a23"}), 0, undefined, undefined, undefined, undefined},
      {"a cone of 90 reaches 45", "o", arr({"a45"}), 0, 90, undefined, undefined, "a45"},
      {"but not 46", "o", arr({"a46"}), 0, 90, undefined, undefined, undefined},
      {"directions compare round the circle", "o", arr({"a45"}), 340, 90, undefined, undefined,
       "a45"},
      {"a direction beyond 360", "o", arr({"left"}), 540, undefined, undefined, undefined, "left"},
      {"nearer beats straighter", "o", arr({"far0", "near20"}), 0, undefined, undefined, undefined,
       "near20"},
      {"the farthest when asked", "o", arr({"near20", "far0", "a22"}), 0, undefined, false,
       undefined, "far0"},
      {"equal distances: the first listed", "o", arr({"tie_b", "tie_a"}), 95, undefined, undefined,
       undefined, "tie_b"},
      {"also for the farthest", "o", arr({"tie_a", "tie_b"}), 95, undefined, false, undefined,
       "tie_a"},
      {"an inactive frame is passed over", "o", arr({"down", "off"}), 270, undefined, undefined,
       undefined, "down"},
      {"unless asked for", "o", arr({"down", "off"}), 270, undefined, undefined, true, "off"},
      {"the starting frame's own id", "o", arr({"o"}), 0, 360, undefined, undefined, undefined},
      {"an unknown start", "nobody", arr({"a22"}), 0, undefined, undefined, undefined, undefined},
      {"no list", "o", "a22", 0, undefined, undefined, undefined, undefined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        tl_get_next_in_direction(c.from, c.candidates, c.direction, c.cone, c.nearest, c.inactive),
        c.expected)
        << c.what;
  }
}

TEST_F(Selection, MovesInADirectionStartAtTheGroupsSelection) {
  // A row at x 100, 200 and 300, an inactive frame to the right of it, and a nested group whose
  // owner and member lie to the left.
  make(holder(
      "row", arr({stop("x100", 100, 500, 1), stop("x200", 200, 500, 2), stop("x300", 300, 500, 3),
                  stop("x400", 400, 500, 4),
                  stop("nested", 50, 500, 5,
                       {{"selection_group", true}, {"attachments", arr({stop("n1", -30, 0)})}})})));
  tl_set_active("x400", false);
  // The opening message uses the id x100 and the failure message uses this name, so the two must
  // differ for the checks to tell them apart.
  frame("x100").name = "First";
  struct Case {
    const char* what;
    const char* from;  // the group's selection
    Value direction, cone, wrap, nearest;
    Value found;
    const char* selected;
    bool nothing;  // the call says it found nothing
  };
  // Wrapping searches the opposite direction with the distance preference reversed. From x300
  // going right, the nearest wraps to the farthest on the left, x100; asking for the farthest
  // wraps to the nearest, x200. Going up with wrap still finds nothing, as no frame lies below
  // either. A cone of 200 reaches 100 degrees each way, so x100 and x300, both 90 off and 100
  // away, qualify, and the first one wins.
  const Case cases[] = {
      {"right", "x200", 0, undefined, undefined, undefined, "x300", "x300", false},
      {"left: the nested group is no candidate", "x200", 180, undefined, undefined, undefined,
       "x100", "x100", false},
      {"past the end, no wrap", "x300", 0, undefined, undefined, undefined, undefined, "x300",
       true},
      {"past the end, wrapping to the far side", "x300", 0, undefined, true, undefined, "x100",
       "x100", false},
      {"the farthest", "x100", 0, undefined, undefined, false, "x300", "x300", false},
      {"the farthest, wrapping to the nearest back", "x300", 0, undefined, true, false, "x200",
       "x200", false},
      {"up: nothing in a narrow cone", "x200", 90, undefined, true, undefined, undefined, "x200",
       true},
      {"up in a cone wide enough", "x200", 90, 200, undefined, undefined, "x100", "x100", false},
  };
  for (const Case& c : cases) {
    tl_select(c.from);
    // Cleared after the starting selection is made, so that the first line captured belongs to the
    // move itself.
    echoed.clear();
    // The call names x100 in each case while the selection varies, which shows that the named
    // frame picks the group and the selection is the starting point.
    EXPECT_EQ(tl_select_next_in_direction("x100", c.direction, c.cone, c.wrap, c.nearest), c.found)
        << c.what;
    EXPECT_EQ(selected("row"), c.selected) << c.what;
    // An ASSERT, because front() and begin() + 1 below are invalid on an empty vector.
    ASSERT_FALSE(echoed.empty()) << c.what;
    EXPECT_EQ(echoed.front(),
              "Selecting next frame in direction " + string(c.direction) + " from trellane x100 ")
        << c.what;
    const std::vector<std::string> rest(echoed.begin() + 1, echoed.end());
    EXPECT_EQ(rest, c.nothing ? std::vector<std::string>{"First : No frame found in direction " +
                                                         string(c.direction) + " "}
                              : std::vector<std::string>{})
        << c.what;
  }
  // With nothing selected there is no start; with no group, nothing but the first message.
  tl_deselect_group("row");
  EXPECT_TRUE(tl_select_next_in_direction("x100", 0).is_undefined());
  EXPECT_EQ(echoed.back(), "First : No frame found in direction 0 ");
  make(def({{"id", "loner"}}));
  echoed.clear();
  EXPECT_TRUE(tl_select_next_in_direction("loner", 0).is_undefined());
  EXPECT_TRUE(tl_select_next_in_direction("nobody", 0).is_undefined());
  // One line for each of the two calls: without a group the move ends before it can report that no
  // frame was found.
  EXPECT_EQ(echoed.size(), 2u);
  // A frame found but refused under a takeover is still the answer.
  tl_select("x200");
  make(def({{"takeover", true}}));
  // The answer is the frame found, not whether it became selected, so a caller must read the
  // group's selection to know if the move took effect.
  EXPECT_EQ(tl_select_next_in_direction("row", 0), Value("x300"));
  EXPECT_EQ(selected("row"), "x200");
}

TEST_F(Selection, RowMovesUpAndDownWrapToTheFarSide) {
  make(holder("col",
              arr({stop("top", 0, 100, 1), stop("mid", 30, 200, 2), stop("low", 0, 300, 3)})));
  make(holder("one", arr({stop("only", 0, 0)})));
  frame("one").name = "One";
  struct Case {
    const char* what;
    Value (*move)(const Value&, const Value&);
    const char* group;
    const char* from;
    Value wrap;
    Value result;
    const char* selected;
  };
  // Wrapping goes to the far end: up from top at y 100 gives low at y 300. The result is true when
  // a frame was selected and undefined when there was none to select.
  const Case cases[] = {
      {"up", tl_select_next_above, "col", "mid", undefined, true, "top"},
      {"down", tl_select_next_below, "col", "mid", undefined, true, "low"},
      {"up from the top, no wrap", tl_select_next_above, "col", "top", undefined, undefined, "top"},
      {"up from the top to the lowest", tl_select_next_above, "col", "top", true, true, "low"},
      {"down from the bottom to the highest", tl_select_next_below, "col", "low", true, true,
       "top"},
      {"a lone member wraps to nothing", tl_select_next_above, "one", "only", true, undefined,
       "only"},
      {"either way", tl_select_next_below, "one", "only", true, undefined, "only"},
  };
  for (const Case& c : cases) {
    tl_select(c.from);
    EXPECT_EQ(c.move(c.group, c.wrap), c.result) << c.what;
    EXPECT_EQ(selected(c.group), c.selected) << c.what;
  }
  // The lines gather over the whole table without being cleared, so this also shows that the other
  // cases are silent, including the one that stops at the top without wrapping. Only a wrap that
  // fails is reported.
  EXPECT_EQ(echoed,
            (std::vector<std::string>{"One No frame found above ", "One No frame found below "}));
  EXPECT_TRUE(tl_select_next_above("nobody", true).is_undefined());
  // The outcome of tl_select, not the id: refused under a takeover.
  tl_select("mid");
  make(def({{"takeover", true}}));
  // False tells a refused selection from undefined, no frame found. The move by direction differs:
  // under a takeover it still gives the id.
  EXPECT_EQ(tl_select_next_below("col"), Value(false));
  EXPECT_EQ(selected("col"), "mid");
}

TEST_F(Selection, TheFramesNearestToAPoint) {
  make(holder("g", arr({stop("a", 100, 100, 1), stop("b", 300, 100, 2), stop("off", 200, 100, 3),
                        stop("far", 2000000, 0, 4)})));
  // This frame sits exactly on the first point asked about, at distance 0. Passing it over leaves
  // a and b, each 100 away.
  tl_set_active("off", false);
  EXPECT_EQ(tl_get_nearest_selectable_id(200, 100, "g"), Value("a"));  // a tie: the first
  EXPECT_EQ(tl_get_nearest_selectable_id(290, 120, "g"), Value("b"));
  // The frame far is 100,000 from this point, within the limit, but a search looks below the frame
  // it is given and far has nothing there.
  EXPECT_TRUE(tl_get_nearest_selectable_id(1900000, 0, "far").is_undefined());  // none below
  EXPECT_EQ(tl_select_nearest(280, 90, "g"), Value("b"));
  EXPECT_EQ(selected("g"), "b");
  // 1,000,000 away or farther is never found.
  make(holder("h", arr({stop("away", 1000000, 0)})));
  EXPECT_TRUE(tl_select_nearest(0, 0, "h").is_undefined());
  EXPECT_EQ(frame("away").selected, Value(false));
  // One pixel closer makes the distance 999,999, just under the limit, and the same frame is
  // found.
  EXPECT_EQ(tl_get_nearest_selectable_id(1, 0, "h"), Value("away"));

  // Tagged frames at any depth below the frame, below active frames only.
  const auto tagged = [](const char* id, double x, double y, double priority, Fields more = {}) {
    // Every frame built here carries both tags, so the case that asks for "gutter" and "other"
    // fails on the second tag, not on distance.
    Value d = stop(id, x, y, priority, more);
    d.set("tags", arr({"gutter", "roster"}));
    return d;
  };
  make(
      holder("list",
             arr({tagged("t1", 0, 0, 1),
                  stop("box", 500, 0, 2, {{"attachments", arr({tagged("deep", 0, 0, 1)})}}),
                  stop("hidden", 0, 0, 3, {{"attachments", arr({tagged("under_off", 390, 0, 1)})}}),
                  tagged("t2", 900, 0, 4), tagged("off_tag", 400, 0, 5)}),
             false));
  // under_off stands at x 390, right on the first point below, and is left out because its parent
  // is inactive. off_tag, 10 away from that point, is left out for its own state.
  tl_set_active(arr({"hidden", "off_tag"}), false);
  struct Case {
    Value tags, x, y;
    Value expected;
  };
  // deep stands at x 500, its parent's offset plus its own 0. From 1000, t2 at 900 is nearer than
  // deep, 100 against 500. From 3,000,000 even t2 is 2,099,100 away, too far to be found.
  const Case cases[] = {
      {"gutter", 390, 0, "deep"},  // 110 away, at depth 2
      {"gutter", 700, 0, "deep"},  // 200 from both deep and t2: the first in tree order
      {arr({"gutter", "roster"}), 1000, 0, "t2"},
      {arr({"gutter", "other"}), 500, 0, undefined},  // all the tags
      {"gutter", 3000000, 0, undefined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tl_get_nearest_tagged_cell_id("list", c.tags, c.x, c.y), c.expected)
        << string(c.tags) << " " << string(c.x);
  }
}

}  // namespace

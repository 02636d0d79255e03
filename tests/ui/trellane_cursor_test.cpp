// The UI cursors: construction, the per-frame update with hover and touch, the press cycle with
// its events and clicks, drag and drop, right and middle clicks, activation and clean-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "src/core/data/struct_fields.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

class Cursors : public TrellanePointerTest {
 protected:
  // A handler that logs a word with the id of the frame it was given (or its cursor's
  // trellane_id for drop handlers) and checks the payload it receives.
  Value word(const std::string& w) { return logger(log, w); }
  // Two input channels: two gamepads in the list and two player slots.
  void two_channels() {
    init_inputs(2);
    ds_list_add(ACTIVE_GAMEPADS, 0);
    ds_list_add(ACTIVE_GAMEPADS, 1);
  }
  // A touch on device d at a GUI point (down), or its release.
  void touch(double d, double x, double y) {
    input_inject_mouse_move_gui(d, x, y);
    input_inject_mouse_button_down(d, mb_left);
    devices_frame();
  }
  void lift(double d) {
    input_inject_mouse_button_up(d, mb_left);
    devices_frame();
  }
  // Runs the game cursor of player 0 through the states, one driver frame each, and records the
  // UI cursor's state after each.
  std::vector<double> run(std::initializer_list<double> states, double dt = kFrame) {
    std::vector<double> seen;
    for (double s : states) {
      game_cursor().set_state(s);
      cursors_frame(dt);
      seen.push_back(ui_cursor().state.number());
    }
    return seen;
  }
  Log log;
};

// --- Construction -------------------------------------------------------------------------------

TEST_F(Cursors, OneChannelMakesPlayerZerosCursorWithItsTouchCursors) {
  ASSERT_EQ(array_length(reg().cursors), 1);
  TrellaneCursor& zero = ui_cursor();
  EXPECT_EQ(zero.player_id, Value(0));
  EXPECT_EQ(zero.touch_id, Value(0));
  ASSERT_EQ(array_length(zero.touch_cursors), 4);
  EXPECT_TRUE(zero.touch_cursors.at(0).same(zero.self()));
  for (int n = 1; n <= 3; ++n) {
    const TrellaneCursor& t = *struct_cast<TrellaneCursor>(zero.touch_cursors.at(n));
    EXPECT_EQ(t.player_id, Value(0));
    EXPECT_EQ(t.touch_id, Value(n));
    EXPECT_EQ(array_length(t.touch_cursors), 0);
  }
  const std::vector<std::string> fields = {"player_id",
                                           "touch_id",
                                           "active",
                                           "state",
                                           "trellane",
                                           "trellane_id",
                                           "x",
                                           "y",
                                           "x_world",
                                           "y_world",
                                           "x_press",
                                           "y_press",
                                           "x_release",
                                           "y_release",
                                           "x_change",
                                           "y_change",
                                           "click_timestamp",
                                           "seconds_held",
                                           "touch_cursors",
                                           "drag_and_drop_checked",
                                           "drag_and_drop_time_threshold",
                                           "drag_and_drop_variables",
                                           "drag_and_drop_trellane",
                                           "drag_and_drop_trellane_id"};
  const Value names = struct_get_names(zero.self());
  ASSERT_EQ(array_length(names), fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(names.at(static_cast<int64_t>(i)), Value(fields[i]));
  }
}

TEST_F(Cursors, ChannelsComeAndGoAtTheEndOfTheList) {
  make(button_box("b", 200, 200, 100, 100, {{"on_hover_end", word("end")}}));
  two_channels();
  point(250, 250, 0, 1);
  cursors_frame();
  ASSERT_EQ(array_length(reg().cursors), 2);
  TrellaneCursor& one = ui_cursor(1);
  EXPECT_EQ(one.player_id, Value(1));
  EXPECT_TRUE(one.touch_id.is_undefined());
  EXPECT_EQ(array_length(one.touch_cursors), 0);
  EXPECT_EQ(one.trellane_id, Value("b"));
  // The channel goes: its cursor is cleaned up (the frame hears it leave) and removed.
  const Value removed = one.self();
  ds_list_delete(ACTIVE_GAMEPADS, 1);
  cursors_frame();
  EXPECT_EQ(array_length(reg().cursors), 1);
  EXPECT_EQ(log, Log({"end"}));
  EXPECT_EQ(removed["trellane_id"], Value(""));
}

TEST_F(Cursors, OnlyPlayerZeroMakesTouchCursors) {
  EXPECT_EQ(error_of([] { struct_new<TrellaneCursor>(Value(2)); }), "Error: Assertion failed.");
  const Value snapshot = struct_new<TrellaneCursor>()->snapshot();  // player 1's
  const Value expected = def({{"touch_id", Value()},
                              {"player_id", 1},
                              {"state", 0},
                              {"trellane_id", ""},
                              {"x", 0},
                              {"y", 0},
                              {"x_world", 0},
                              {"y_world", 0},
                              {"click_timestamp", 0},
                              {"seconds_held", 0}});
  // Each field reads back as it was (touch_id, undefined, reads as undefined).
  const Value names = struct_get_names(expected);
  for (int i = 0; i < 10; ++i) {
    const std::string name = names.at(i).str();
    EXPECT_EQ(snapshot[name].is_undefined(), expected[name].is_undefined()) << name;
    if (!expected[name].is_undefined()) {
      EXPECT_EQ(snapshot[name], expected[name]) << name;
    }
  }
  // A copy: the live cursor moving later leaves it as it was.
  TrellaneCursor& zero = ui_cursor();
  const Value before = zero.snapshot();
  zero._set_position(5, 6);
  EXPECT_EQ(before["x"], Value(0));
}

TEST_F(Cursors, SettingThePositionRecordsTheMovementOnly) {
  TrellaneCursor& c = ui_cursor();
  c._set_position(30, 40);
  EXPECT_EQ(c.x_change, Value(30));
  EXPECT_EQ(c.y_change, Value(40));
  c.x_world = 999;  // as if the view had moved since
  c._set_position(30.000004, 40);
  EXPECT_EQ(c.x_change, Value(0));
  EXPECT_EQ(c.y_change, Value(0));
  EXPECT_EQ(c.x, Value(30));
  EXPECT_EQ(c.x_world, Value(999));
  c._set_position(25, 40);
  EXPECT_EQ(c.x_change, Value(-5));
  EXPECT_EQ(c.y_change, Value(0));
  EXPECT_NE(c.x_world, Value(999));
}

// --- Hover --------------------------------------------------------------------------------------

TEST_F(Cursors, HoverMovesFromFrameToFrameEndBeforeBegin) {
  make(button_box("a", 100, 100, 100, 100,
                  {{"on_hover_start", word("a_begin")}, {"on_hover_end", word("a_end")}}));
  make(button_box("b", 200.5, 100, 100, 100,
                  {{"on_hover_start", word("b_begin")}, {"on_hover_end", word("b_end")}}));
  point(150, 150, 0);
  cursors_frame();
  EXPECT_EQ(ui_cursor().trellane_id, Value("a"));
  EXPECT_TRUE(ui_cursor().trellane.same(frame("a").self()));
  EXPECT_EQ(num(frame("a").hover), 1);
  point(250, 150, 0);
  cursors_frame();
  EXPECT_EQ(ui_cursor().trellane_id, Value("b"));
  point(500, 500, 0);
  cursors_frame();
  EXPECT_TRUE(ui_cursor().trellane.is_undefined());
  EXPECT_EQ(ui_cursor().trellane_id, Value(""));
  EXPECT_EQ(num(frame("b").hover), 0);
  EXPECT_EQ(log, Log({"a_begin", "a_end", "b_begin", "b_end"}));
}

TEST_F(Cursors, AFrameHoveredByTwoCursorsStaysHoveredUntilBothLeave) {
  make(button_box("b", 100, 100, 100, 100, {{"on_hover_end", word("end")}}));
  two_channels();
  point(150, 150, 0, 0);
  point(160, 160, 0, 1);
  cursors_frame();
  EXPECT_EQ(array_length(frame("b").get("cursors_hovering")), 2);
  point(500, 500, 0, 0);
  cursors_frame();
  EXPECT_EQ(num(frame("b").hover), 1);
  EXPECT_TRUE(log.empty());
  point(500, 500, 0, 1);
  cursors_frame();
  EXPECT_EQ(num(frame("b").hover), 0);
  EXPECT_EQ(log, Log({"end"}));
}

// Outside touch mode a touch cursor that was never touched sits at (0, 0) and hovers there.
TEST_F(Cursors, UntouchedTouchCursorsHoverTheOrigin) {
  make(button_box("corner", 0, 0, 10, 10));
  point(500, 500, 0);
  cursors_frame();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(ui_cursor(0, n).trellane_id, Value("corner")) << n;
  EXPECT_EQ(array_length(frame("corner").get("cursors_hovering")), 3);
}

// In touch mode a finger just beside a small control still finds it; a mouse does not.
TEST_F(Cursors, TouchModeFindsTheNearestFrameWithin30Pixels) {
  make(button_box("small", 1000, 1000, 40, 40));
  struct Case {
    double mode, x;
    const char* found;
  } cases[] = {{2, 980, "small"}, {2, 970, "small"}, {2, 969, ""}, {0, 980, ""}, {1, 980, ""}};
  for (const Case& c : cases) {
    reg().input_mode = c.mode;
    touch(1, c.x, 1020);
    cursors_frame();
    EXPECT_EQ(ui_cursor(0, 1).trellane_id, Value(c.found)) << c.mode << " " << c.x;
    lift(1);
    cursors_frame();
  }
}

TEST_F(Cursors, TouchModeSendsNoHoverBeginButStillTheEnd) {
  reg().input_mode = 2;
  make(button_box("b", 0, 0, 100, 100,
                  {{"on_hover_start", word("begin")}, {"on_hover_end", word("end")}}));
  touch(1, 50, 50);
  cursors_frame();
  TrellaneCursor& t = ui_cursor(0, 1);
  EXPECT_EQ(t.trellane_id, Value("b"));
  EXPECT_EQ(num(frame("b").hover), 0);
  EXPECT_EQ(array_length(frame("b").get("cursors_hovering")), 0);
  // The finger lifts: the hover stays where the finger was last down, for the release.
  lift(1);
  cursors_frame();
  EXPECT_EQ(t.trellane_id, Value("b"));
  EXPECT_EQ(t.state, Value(3));
  // Down elsewhere: the hover end still reaches b, which only recomputes its hovered flag (set
  // here as another path could have set it).
  frame("b").hover = true;
  touch(1, 500, 500);
  cursors_frame();
  EXPECT_EQ(t.trellane_id, Value(""));
  EXPECT_EQ(log, Log({"end"}));
  // Player 0's own cursor refreshes only while device 0 is down.
  point(50, 50, 0);
  cursors_frame();
  EXPECT_EQ(ui_cursor().trellane_id, Value(""));
  touch(0, 50, 50);
  cursors_frame();
  EXPECT_EQ(ui_cursor().trellane_id, Value("b"));
}

TEST_F(Cursors, ALiftedTouchKeepsItsPlaceAndReleases) {
  touch(2, 300, 200);
  cursors_frame();
  TrellaneCursor& t = ui_cursor(0, 2);
  EXPECT_EQ(t.x, Value(300));
  EXPECT_EQ(t.state, Value(1));
  input_inject_mouse_move_gui(2, 310, 200);
  devices_frame();
  cursors_frame();
  EXPECT_EQ(t.x_change, Value(10));
  EXPECT_EQ(t.state, Value(2));
  input_inject_mouse_move_gui(2, 400, 200);
  lift(2);
  cursors_frame();
  EXPECT_EQ(t.x, Value(310));  // where the touch was last seen down
  EXPECT_EQ(t.x_change, Value(10));
  EXPECT_EQ(t.state, Value(3));
  cursors_frame();
  EXPECT_EQ(t.state, Value(0));
}

// A hovered frame that is destroyed gets no hover end and no click; the next refresh replaces
// it.
TEST_F(Cursors, AFrameDestroyedUnderTheCursorGetsNoHandler) {
  make(button_box("doomed", 100, 100, 100, 100,
                  {{"on_hover_end", word("end")}, {"on_click", word("click")}}));
  make(button_box("focused", 500, 100, 100, 100, {{"focusable", true}}));
  tl_set_focus("focused");
  point(150, 150, 0);
  cursors_frame();
  tl_destroy("doomed");
  EXPECT_EQ(ui_cursor().trellane_id, Value("doomed"));
  ui_cursor()._state_set(2);  // a press on it: the focus goes, nothing is clicked
  EXPECT_TRUE(tl_get_focus_frame().is_undefined());
  ui_cursor()._state_set(0);
  cursors_frame();
  EXPECT_TRUE(ui_cursor().trellane.is_undefined());
  EXPECT_TRUE(log.empty());
}

// --- Press cycle --------------------------------------------------------------------------------

TEST_F(Cursors, ThePressCycleFollowsTheRequests) {
  struct Case {
    std::initializer_list<double> requests;
    std::vector<double> states;
  } cases[] = {
      {{2, 2, 2, 0, 0}, {1, 2, 2, 3, 0}},  // a touch-like press
      {{1, 2, 3, 0}, {1, 2, 3, 0}},        // as the game cursor reports it
      {{1, 3, 0}, {1, 3, 0}},              // pressed then released, no held update
      {{2, 0, 2}, {1, 3, 1}},              // down again straight after a release
      {{1, 1, 2}, {1, 1, 2}},              // a repeated 1 is no second press
      {{0, 3, 0}, {0, 3, 0}},              // a reported release passes on as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.requests), c.states);
    point(0, 0, 0);
    cursors_frame();
  }
}

TEST_F(Cursors, PressEventsComeBeforeTheClickAndTimesFollowTheClock) {
  make(button_box("b", 0, 0, 100, 100, {{"on_click", word("click")}}));
  listen(log, {"cursor_press_0_0", "cursor_press", "cursor_hold_0_0", "cursor_hold",
               "cursor_release_0_0", "cursor_release"});
  point(40, 60, 0);
  cursors_frame();
  reg().total_seconds = 10;
  point(40, 60, 1);
  cursors_frame();
  EXPECT_EQ(log, Log({"cursor_press_0_0", "cursor_press", "click"}));
  TrellaneCursor& c = ui_cursor();
  EXPECT_EQ(c.x_press, Value(40));
  EXPECT_EQ(c.y_press, Value(60));
  EXPECT_NEAR(num(c.click_timestamp), 10 + kFrame, 1e-9);
  EXPECT_EQ(c.seconds_held, Value(0));
  log.clear();
  point(45, 60, 2);
  cursors_frame();
  cursors_frame();
  EXPECT_EQ(log, Log({"cursor_hold_0_0", "cursor_hold", "cursor_hold_0_0", "cursor_hold"}));
  EXPECT_NEAR(num(c.seconds_held), 2 * kFrame, 1e-9);
  log.clear();
  point(47, 61, 3);
  cursors_frame(0.1);
  EXPECT_EQ(log, Log({"cursor_release_0_0", "cursor_release"}));
  EXPECT_EQ(c.x_release, Value(47));
  EXPECT_EQ(c.y_release, Value(61));
  EXPECT_NEAR(num(c.seconds_held), 2 * kFrame + 0.1, 1e-9);
}

TEST_F(Cursors, EventNamesCarryThePlayerAndTheTouch) {
  two_channels();
  listen(log, {"cursor_press_0_1", "cursor_press_1", "cursor_press"});
  point(100, 100, 1, 1);
  touch(1, 20, 20);
  cursors_frame();
  // Player 0's cursor updates its touch cursors before player 1's cursor runs.
  EXPECT_EQ(log, Log({"cursor_press_0_1", "cursor_press", "cursor_press_1", "cursor_press"}));
}

TEST_F(Cursors, ClicksInsideAScrollerWaitForTheScroller) {
  make(at_box(
      "list", 0, 0, 400, 400,
      {{"scroller", def({})},
       {"cells_type", "column"},
       {"cells",
        arr({button_box("row", 0, 0, 400, 100, {{"on_click", word("row")}}),
             button_box("grab", 0, 0, 400, 100,
                        {{"on_click", word("grab")}, {"scroll_intercept", true}}),
             button_box(
                 "modal_row", 0, 0, 400, 100,
                 {{"on_click", word("modal_row")}, {"takeover", true}, {"top_level", true}})})}}));
  const auto tap = [this](double y) {
    point(200, y, 1);
    cursors_frame();
    point(200, y, 0);
    cursors_frame();
  };
  // The takeover of modal_row overtakes the list, but not the row itself.
  tap(50);
  tap(150);
  tap(250);
  EXPECT_EQ(log, Log({"modal_row"}));
  tl_destroy("modal_row");
  log.clear();
  tap(50);
  tap(150);
  EXPECT_EQ(log, Log({"grab"}));
  // The scroller's tap clicks without deferring.
  point(200, 50, 0);
  cursors_frame();
  ui_cursor()._click_hover_frame(false);
  EXPECT_EQ(log, Log({"grab", "row"}));
}

TEST_F(Cursors, AClickOverNoFrameTakesAnUnlockedFocusOnly) {
  make(button_box("f", 0, 0, 100, 100, {{"focusable", true}}));
  for (bool locked : {true, false}) {
    frame("f").focus_locked = locked;
    tl_set_focus("f");
    point(500, 500, 1);
    cursors_frame();
    point(500, 500, 0);
    cursors_frame();
    EXPECT_EQ(tl_get_focus_frame().is_undefined(), !locked) << locked;
  }
}

// --- Drag and drop ------------------------------------------------------------------------------

class DragAndDrop : public Cursors {
 protected:
  void SetUp() override {
    Cursors::SetUp();
    payload = def({{"what", "card"}});
    make(button_box("source", 0, 0, 200, 200,
                    {{"on_drag_start", fn([this](const Value&, Args) {
                        log.push_back("start");
                        return payload;
                      })},
                     {"on_drag_end", handler("end")},
                     {"on_drop", handler("drop_on_source")}}));
    make(button_box("target", 500, 0, 200, 200, {{"on_drop", handler("drop")}}));
    make(button_box("plain", 1000, 0, 200, 200));
  }
  // Logs the word after checking that it received the payload and the cursor.
  Value handler(const std::string& w) {
    return fn([this, w](const Value&, Args args) {
      EXPECT_TRUE(arg(args, 0).same(payload)) << w;
      EXPECT_TRUE(arg(args, 1).same(ui_cursor().self())) << w;
      log.push_back(w);
      return Value();
    });
  }
  // A press at (x, y), then held updates of 0.05 s moving by (dx, dy) each, as many as given.
  void press_and_hold(double x, double y, int held_updates, double dx = 0, double dy = 0) {
    point(x, y, 1);
    cursors_frame();
    for (int i = 1; i <= held_updates; ++i) {
      point(x + dx * i, y + dy * i, 2);
      cursors_frame(0.05);
    }
  }
  void release_at(double x, double y) {
    point(x, y, 3);
    cursors_frame();
    point(x, y, 0);
    cursors_frame();
  }
  Value payload;
};

TEST_F(DragAndDrop, AStillPressStartsADragOnlyAfterTheThreshold) {
  press_and_hold(100, 100, 4);  // held for exactly 0.2 s
  EXPECT_FALSE(tl_cursor_is_dragging());
  EXPECT_TRUE(log.empty());
  point(100, 100, 2);
  cursors_frame(0.05);
  EXPECT_TRUE(tl_cursor_is_dragging());
  EXPECT_TRUE(ui_cursor().drag_and_drop_trellane.same(frame("source").self()));
  EXPECT_EQ(ui_cursor().drag_and_drop_trellane_id, Value("source"));
  EXPECT_EQ(log, Log({"start"}));
}

// The check is made once per press, at the first held update past 0.2 s, against 3% of the
// safe GUI height (30 pixels here).
TEST_F(DragAndDrop, APressThatMovedTooFarNeverDrags) {
  struct Case {
    double travel;
    bool drags;
  } cases[] = {{29, true}, {29.99, true}, {30, false}, {45, false}};
  for (const Case& c : cases) {
    press_and_hold(100, 100, 5, c.travel / 5);
    EXPECT_EQ(tl_cursor_is_dragging(), c.drags) << c.travel;
    point(100, 100, 2);  // back to the press point: no second check
    cursors_frame(0.05);
    EXPECT_EQ(tl_cursor_is_dragging(), c.drags) << c.travel;
    release_at(1100, 100);
  }
}

TEST_F(DragAndDrop, TheDropComesBeforeTheEnd) {
  press_and_hold(100, 100, 5);
  release_at(600, 100);
  EXPECT_EQ(log, Log({"start", "drop", "end"}));
  EXPECT_TRUE(ui_cursor().drag_and_drop_variables.is_undefined());
  EXPECT_TRUE(ui_cursor().drag_and_drop_trellane.is_undefined());
  EXPECT_EQ(ui_cursor().drag_and_drop_trellane_id, Value(""));
  log.clear();
  // Over the source itself, over a frame that takes no drop, and over nothing.
  for (double x : {100.0, 1100.0, 2000.0}) {
    press_and_hold(100, 100, 5);
    release_at(x, 100);
  }
  EXPECT_EQ(log, Log({"start", "drop_on_source", "end", "start", "end", "start", "end"}));
}

TEST_F(DragAndDrop, DestroyedFramesGetNoDropHandlers) {
  press_and_hold(100, 100, 5);
  tl_destroy("source");
  release_at(600, 100);
  EXPECT_EQ(log, Log({"start", "drop"}));  // no end for the destroyed source
  EXPECT_TRUE(ui_cursor().drag_and_drop_variables.is_undefined());
}

TEST_F(DragAndDrop, AMissingPayloadFailsTheAssertion) {
  frame("source").on_drag_start = fn([](const Value&, Args) { return Value(); });
  point(100, 100, 1);
  cursors_frame();
  point(100, 100, 2);
  EXPECT_NE(error_of([this] { cursors_frame(0.3); }), "");
}

TEST_F(DragAndDrop, DeactivatingMidDragDropsOnTheHoveredFrame) {
  press_and_hold(100, 100, 5);
  point(600, 100, 2);
  cursors_frame();
  tl_cursor_set_active(0, Value(), false);
  EXPECT_EQ(log, Log({"start", "drop", "end"}));
  EXPECT_EQ(ui_cursor().state, Value(3));
  EXPECT_EQ(ui_cursor().trellane_id, Value(""));
}

// --- Right and middle clicks
// ------------------------------------------------------------------------

TEST_F(Cursors, RightAndMiddleClicksReachTheFrameThroughPlayerZeroOnly) {
  make(button_box("b", 0, 0, 100, 100,
                  {{"on_right_click", word("right")}, {"on_middle_click", word("middle")}}));
  two_channels();
  point(50, 50, 0, 0);
  point(50, 50, 0, 1);
  input_inject_mouse_button_down(0, mb_right);
  input_inject_mouse_button_down(0, mb_middle);
  devices_frame();
  cursors_frame();
  EXPECT_EQ(log, Log({"right", "middle"}));
  devices_frame();  // still down: no second click
  cursors_frame();
  EXPECT_EQ(log, Log({"right", "middle"}));
  // Only the frame under player 0's cursor hears it.
  point(500, 500, 0, 0);
  input_inject_mouse_button_up(0, mb_right);
  devices_frame();
  input_inject_mouse_button_down(0, mb_right);
  devices_frame();
  cursors_frame();
  EXPECT_EQ(log, Log({"right", "middle"}));
}

// --- Activity
// -------------------------------------------------------------------------------------

TEST_F(Cursors, DeactivatingAHeldCursorReleasesItAndItsTouchCursors) {
  make(button_box("b", 100, 100, 100, 100, {{"on_hover_end", word("end")}}));
  listen(log, {"cursor_release"});
  point(150, 150, 1);
  cursors_frame();
  point(150, 150, 2);
  cursors_frame();
  ui_cursor().set_active(false);
  EXPECT_EQ(log, Log({"cursor_release", "end"}));
  EXPECT_EQ(ui_cursor().state, Value(3));
  for (int n = 0; n <= 3; ++n) EXPECT_FALSE(tl_cursor_is_active(0, n)) << n;
  // Inactive: updates change nothing, not even the touch cursors'.
  touch(1, 30, 30);
  cursors_frame();
  EXPECT_EQ(ui_cursor().state, Value(3));
  EXPECT_EQ(ui_cursor(0, 1).x, Value(0));
  // Reactivated, the state moves only at the next update: the button still down starts a new
  // press.
  ui_cursor().set_active(true);
  EXPECT_EQ(ui_cursor().state, Value(3));
  cursors_frame();
  EXPECT_EQ(ui_cursor().state, Value(1));
}

TEST_F(Cursors, CleanupReleasesAndEndsTheHover) {
  make(button_box("b", 100, 100, 100, 100, {{"on_hover_end", word("end")}}));
  listen(log, {"cursor_release"});
  point(150, 150, 1);
  cursors_frame();
  ui_cursor().cleanup();
  EXPECT_EQ(log, Log({"cursor_release", "end"}));
  EXPECT_EQ(ui_cursor().trellane_id, Value(""));
  ui_cursor().cleanup();  // at rest: only the hover, which is gone already
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace

// The scroller under a pointer: holds, drags that follow the pointer, flings at release, taps
// passed through to linked buttons and to the holding cursor's frame, and the hand-over to a
// cursor's drag and drop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_activation.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// A list of 400 x 400 pixels at (100, 100) holding ten rows of 100 pixels: its scroller's
// region is the list's box and its range (0, 0) across and (-600, 0) down.
class ScrollerPointer : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    engine::game_start(engine::room_register("rm_scroller_pointer", 3840, 2160));
    Value rows = arr({});
    for (int i = 0; i < 10; ++i) {
      const std::string id = "row" + std::to_string(i);
      array_push(rows, def({{"id", id},
                            {"size", pair(400, 100)},
                            {"interactive", true},
                            {"on_click", logger(log, id)}}));
    }
    make(at_box("list", 100, 100, 400, 400,
                {{"scroller", def({})}, {"cells_type", "column"}, {"cells", rows}}));
    list = frame("list").self();
    scroller().cooldown = 0;
  }
  QLScroller& scroller() { return *struct_cast<QLScroller>(frame("list").scroller); }
  // One driver frame as far as pointers and scrollers go: the clock, the cursors, the scroller.
  void step(double dt = kFrame) {
    cursors_frame(dt);
    frame("list")._tl_update_scroller();
  }
  // Player 0's game cursor at (x, y) in the state, then a frame.
  void go(double x, double y, double state, double dt = kFrame) {
    point(x, y, state);
    step(dt);
  }
  // A button linked to the list's scroller, centred on (x, y), 50 x 50, ready to fire.
  o_button& linked_button(double x, double y, double hold_time = 0) {
    const Value id = instance_create_depth(x, y, 0, o_button_object());
    o_button& b = *instance_get<o_button>(id);
    b.width = 50;
    b.height = 50;
    b.click_cooldown = 0;
    b.hold_maxtime = hold_time;
    button_assign_qlscroller_listener(id, frame("list").scroller);
    return b;
  }
  double target_y() { return tl_detail::pair_get(scroller().offset_target, 1); }
  Log log;
  Value list;
};

TEST_F(ScrollerPointer, ATapClicksAtTheRelease) {
  o_button& b = linked_button(300, 150);
  go(300, 150, 1);
  EXPECT_TRUE(log.empty());  // the row lies in a scroller: no click at the press
  EXPECT_EQ(scroller().hold_player_id, Value(0));
  ASSERT_EQ(array_length(scroller().prior_offsets), 1);
  EXPECT_EQ(scroller().prior_offsets.at(0)["time"], Value(0));  // the press frame is held
  go(305, 160, 2);
  go(305, 160, 3);
  EXPECT_EQ(log, Log({"row0"}));
  EXPECT_EQ(scroller().clicked, Value(true));
  EXPECT_EQ(scroller().click_x, Value(305));
  EXPECT_EQ(scroller().click_y, Value(160));
  EXPECT_EQ(b.clicked, Value(true));
  EXPECT_EQ(b.holding_cursor_id, Value(0));
  EXPECT_FALSE(scroller()._holding());
  go(305, 160, 0);
  EXPECT_EQ(scroller().clicked, Value(false));
}

TEST_F(ScrollerPointer, TravelOrTimeTurnsAHoldIntoADrag) {
  struct Case {
    double travel;  // straight-line, up and to the left
    int held_frames;
    bool drags;
  } cases[] = {{29, 3, false}, {30, 3, true}, {0, 17, false}, {0, 18, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.travel) + " " + std::to_string(c.held_frames));
    log.clear();
    qlscroller_reset_offsets(frame("list").scroller);
    const double dx = -c.travel * 0.6, dy = -c.travel * 0.8;
    go(300, 300, 1);
    for (int i = 1; i <= c.held_frames; ++i) {
      go(300 + dx * i / c.held_frames, 300 + dy * i / c.held_frames, 2);
    }
    EXPECT_EQ(qlscroller_is_dragging(frame("list").scroller), c.drags);
    // The whole travel counts, from the frame the drag starts (the x range is empty).
    if (c.drags) {
      EXPECT_NEAR(target_y(), dy, 1e-9);
    }
    go(300 + dx, 300 + dy, 3);
    EXPECT_EQ(log.size(), c.drags ? 0u : 1u);
    EXPECT_EQ(num(scroller().clicked), c.drags ? 0 : 1);
    go(300 + dx, 300 + dy, 0);
  }
}

// Released after a still drag, the fling is the content's speed: none.
TEST_F(ScrollerPointer, AStillDragFlingsAtNoSpeed) {
  go(300, 300, 1);
  for (int i = 0; i < 20; ++i) go(300, 300, 2);
  EXPECT_TRUE(qlscroller_is_dragging(frame("list").scroller));
  go(300, 300, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(scroller().current_speed, 1), 0);
}

TEST_F(ScrollerPointer, TheFlingIsTheMeanSpeedOfTheLast50Milliseconds) {
  scroller().lerp_speed = 1;
  go(300, 400, 1);
  for (int i = 1; i <= 10; ++i) go(300, 400 - 10 * i, 2);
  // Four samples a frame apart remain: 0.05 s of history.
  EXPECT_EQ(array_length(scroller().prior_offsets), 4);
  // The release sets the fling to -600 pixels per second; the same update moves the target by
  // it and then decays it once.
  const double before_release = target_y();
  go(300, 300, 3);
  EXPECT_NEAR(target_y(), before_release - 10, 1e-6);
  const double kept = 1 - 60 * (1 - std::pow(0.9, kFrame));
  EXPECT_NEAR(at(scroller().current_speed, 1), -600 * kept, 1e-6);
  // The fling runs on: the target moves by speed x dt in each update, and the speed decays.
  const double before = target_y();
  go(300, 300, 0);
  EXPECT_LT(target_y(), before);
  EXPECT_GT(at(scroller().current_speed, 1), -600);
}

TEST_F(ScrollerPointer, ShortFramesKeepNoHistoryToFlingFrom) {
  scroller().lerp_speed = 1;
  go(300, 400, 1, 0.06);
  for (int i = 1; i <= 5; ++i) go(300, 400 - 40 * i, 2, 0.06);
  EXPECT_EQ(array_length(scroller().prior_offsets), 1);
  go(300, 200, 3, 0.06);
  EXPECT_EQ(at(scroller().current_speed, 1), 0);
}

TEST_F(ScrollerPointer, PushingPastAnEndMovesThePressPoint) {
  go(300, 300, 1);
  go(300, 340, 2);
  go(300, 500, 2);
  EXPECT_EQ(target_y(), 0);  // at the maximum, however far the pointer went past
  go(300, 490, 2);
  EXPECT_EQ(target_y(), -10);  // back by 10: 10 below the maximum at once
  // The empty x range keeps that axis still.
  go(250, 480, 2);
  EXPECT_EQ(at(scroller().offset_target, 0), 0);
  EXPECT_EQ(target_y(), -20);
}

TEST_F(ScrollerPointer, APressStopsARunningFling) {
  tl_detail::pair_set(scroller().current_speed, 1, -900.0);
  go(300, 300, 1);
  EXPECT_EQ(at(scroller().current_speed, 1), 0);
}

TEST_F(ScrollerPointer, LinkedButtonsWithAHoldTakeThePress) {
  o_button& holder = linked_button(300, 150, 1);
  go(300, 150, 1);
  EXPECT_EQ(holder.holding, Value(true));
  EXPECT_EQ(holder.holding_cursor_id, Value(0));
  EXPECT_FALSE(scroller()._holding());
  go(300, 150, 3);
  EXPECT_TRUE(log.empty());  // no tap either
  go(300, 150, 0);
  // The same press on a plain linked button starts a hold of the scroller.
  linked_button(300, 250);
  go(300, 250, 1);
  EXPECT_TRUE(scroller()._holding());
  // A linked button still cooling down takes nothing and gets no click.
  go(300, 250, 0);
  o_button& cooling = linked_button(300, 350, 1);
  cooling.click_cooldown = 0.05;
  go(300, 350, 1);
  EXPECT_EQ(cooling.holding, Value(false));
  EXPECT_TRUE(scroller()._holding());
}

TEST_F(ScrollerPointer, AFrameThatInterceptsTakesThePressItself) {
  frame("row1").scroll_intercept = true;
  go(300, 250, 1);
  EXPECT_FALSE(scroller()._holding());
  EXPECT_EQ(log, Log({"row1"}));  // clicked by the cursor at the press
  go(300, 250, 3);
  EXPECT_EQ(log, Log({"row1"}));
}

TEST_F(ScrollerPointer, ACursorDragAndDropEndsTheGesture) {
  frame("row2").on_drag_start = fn([](const Value&, Args) { return Value("card"); });
  frame("row2").draggable = true;
  ui_cursor().drag_and_drop_time_threshold = 0.4;
  go(300, 350, 1);
  for (int i = 0; i < 20; ++i) go(300, 350, 2);  // 0.33 s: the scroller drags
  EXPECT_TRUE(qlscroller_is_dragging(frame("list").scroller));
  for (int i = 0; i < 5; ++i) go(300, 350, 2);  // past 0.4 s: the cursor picks the row up
  EXPECT_TRUE(tl_cursor_is_dragging());
  EXPECT_EQ(scroller().dragging_and_dropping, Value(true));
  EXPECT_FALSE(qlscroller_is_dragging(frame("list").scroller));
  go(300, 300, 2);  // the target no longer follows
  EXPECT_EQ(target_y(), 0);
  go(300, 300, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(scroller().current_speed, 1), 0);
  EXPECT_EQ(scroller().clicked, Value(false));
}

TEST_F(ScrollerPointer, ADeviceTapReachesTheButtonAsChannelMinusOne) {
  o_button& b = linked_button(300, 150);
  input_inject_mouse_move_gui(1, 300, 150);
  input_inject_mouse_button_down(1, mb_left);
  devices_frame();
  step();
  EXPECT_EQ(scroller().hold_touch_device, Value(1));
  EXPECT_EQ(scroller().hold_player_id, Value(-1));
  input_inject_mouse_button_up(1, mb_left);
  devices_frame();
  step();
  EXPECT_EQ(b.clicked, Value(true));
  EXPECT_EQ(b.holding_cursor_id, Value(-1));
  EXPECT_EQ(log, Log({"row0"}));  // through touch cursor 1, the holding cursor
}

TEST_F(ScrollerPointer, ATapReleasedOutsideTheRegionStillClicksTheCursorsFrame) {
  make(button_box("above", 100, 0, 400, 95, {{"on_click", logger(log, "above")}}));
  o_button& b = linked_button(300, 90);
  go(300, 105, 1);
  go(300, 90, 2);
  go(300, 90, 3);
  EXPECT_EQ(b.clicked, Value(false));
  EXPECT_EQ(log, Log({"above"}));
}

// A press that player 0's cursor first sees as held clicks the row once: at once when the
// scroller never saw it go down (a pad taken over by its confirm), and at the scroller's tap when
// it went down while the cursor was switched off.
TEST_F(ScrollerPointer, APressFirstSeenAsHeldClicksTheRowOnce) {
  struct Case {
    const char* name;
    bool switched_off_at_the_press;
    Log at_press;
  } cases[] = {{"reported held", false, {"row0"}}, {"switched back on", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    if (c.switched_off_at_the_press) {
      tl_cursor_set_active(0, Value(), false);
      go(300, 150, 1);
      go(300, 150, 2);
      ASSERT_TRUE(scroller()._holding());
      tl_cursor_set_active(0, Value(), true);
    }
    go(300, 150, 2);
    EXPECT_EQ(log, c.at_press);
    go(300, 150, 2);
    go(300, 150, 3);
    go(300, 150, 0);
    EXPECT_EQ(log, Log({"row0"}));
  }
}

// A list put away while a press holds it, the button let go meanwhile: shown again under
// another row, it clicks nothing, and it flings nothing after a drag.
TEST_F(ScrollerPointer, APressLeftWhileTheListIsAwayClicksNothingWhenItReturns) {
  for (const bool dragged : {false, true}) {
    SCOPED_TRACE(dragged ? "dragged" : "tapped");
    go(300, 150, 1);
    if (dragged) {
      for (int y = 140; y >= 60; y -= 20) go(300, y, 2);
    }
    ASSERT_TRUE(scroller()._holding());
    const double target = target_y();
    tl_set_active("list", false);
    point(300, 150, 3);
    cursors_frame(kFrame);
    point(300, 450, 0);
    cursors_frame(kFrame);
    tl_set_active("list", true);
    for (int i = 0; i < 5; ++i) go(300, 450, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(scroller()._holding());
    EXPECT_EQ(target_y(), target);
  }
}

TEST_F(ScrollerPointer, AnotherPointerDuringAHoldIsIgnored) {
  init_inputs(2);
  ds_list_add(ACTIVE_GAMEPADS, 0);
  ds_list_add(ACTIVE_GAMEPADS, 1);
  go(300, 300, 1);
  EXPECT_EQ(scroller().hold_player_id, Value(0));
  point(300, 200, 1, 1);
  go(300, 300, 2);
  EXPECT_EQ(scroller().hold_player_id, Value(0));
  EXPECT_FALSE(scroller()._register_click(300, 200, -1, 1));
}

// A pointer that presses outside the region starts nothing.
TEST_F(ScrollerPointer, PressesOutsideTheRegionStartNoHold) {
  go(50, 300, 1);
  EXPECT_FALSE(scroller()._holding());
  EXPECT_FALSE(scroller()._register_click(501, 300, -1, 0));
  EXPECT_TRUE(scroller()._register_click(500, 500, -1, 0));  // the corner counts
}

// A hold needs one pointer, a player's cursor or a touch device, not both and not neither: a
// start that names no pointer, or the same number for both, fails its assertion.
TEST_F(ScrollerPointer, AHoldWithoutOnePointerOrAFlingWithoutTimeFailsItsAssertion) {
  const struct { double touch_device, player; } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {-3, -2}};
  for (const auto& c : cases) {
    scroller()._hold_clear();
    EXPECT_EQ(error_of([&] { scroller()._register_click(300, 300, c.touch_device, c.player); }),
              "Error: Assertion failed.")
        << c.touch_device << " " << c.player;
  }
  scroller()._hold_clear();
  EXPECT_TRUE(scroller()._register_click(300, 300, 1, -1));
  // A fling from a history whose samples are no time apart fails its assertion too.
  const auto sample = [](double time, double x) {
    return def({{"time", time}, {"offsets", pair(x, 0)}});
  };
  scroller().scrolling = true;
  scroller().prior_offsets = arr({sample(0.5, 0), sample(0.5, 40)});
  EXPECT_EQ(error_of([&] { scroller()._release(); }), "Error: Assertion failed.");
}

}  // namespace

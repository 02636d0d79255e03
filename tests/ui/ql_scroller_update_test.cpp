// One update of the scroller: the cooldown, easing, flings and their decay, settling onto the
// grid, clamping, and the order of pointer presses.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/core/trellane_detail.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using skirmada::tl_detail::pair_get;
using skirmada::tl_detail::pair_set;

namespace {

// The share of the way that an easing amount of 0.2 covers in a frame of 1/60 s.
const double kEase = 60 * (1 - std::pow(0.8, 1.0 / 60));

class ScrollerUpdate : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    sv = qlscroller_create();
    s().cooldown = 0;
    s().lerp_speed = 0.2;
    qlscroller_set_screen_region(sv, 0, 0, 1000, 1000);
    qlscroller_set_range(sv, -10000, 10000, -10000, 10000);
  }
  QLScroller& s() { return *struct_cast<QLScroller>(sv); }
  void update(double dt = kFrame, const Value& taking_inputs = Value()) {
    tick(dt);
    qlscroller_update(sv, taking_inputs);
  }
  double x(const Value& p) { return pair_get(p, 0); }
  double y(const Value& p) { return pair_get(p, 1); }
  Value sv;
};

TEST_F(ScrollerUpdate, TheCooldownLetsOnlyTheResetThrough) {
  const Value fresh = qlscroller_create();
  QLScroller& q = *struct_cast<QLScroller>(fresh);
  q._offset_target_set(1, 0);
  pair_set(q.offset_target, 1, 100.0);
  pair_set(q.offset_change, 1, 3.0);
  pair_set(q.pan_amount, 0, 2.0);
  q.clicked = true;
  int quiet = 0;
  for (; quiet < 20; ++quiet) {
    tick();
    if (q._update() != Value(false)) break;
    EXPECT_EQ(y(q.offset_change), 0);
    EXPECT_EQ(x(q.pan_amount), 0);
    EXPECT_EQ(q.clicked, Value(false));
    EXPECT_EQ(y(q.offset_target), 100);  // no clamping into the empty range yet
    EXPECT_EQ(y(q.offset), 0);
  }
  EXPECT_EQ(quiet, 6);  // 0.1 s at 60 frames a second; the seventh update runs in full
  EXPECT_EQ(y(q.offset_target), 0);
}

TEST_F(ScrollerUpdate, TheOffsetEasesTowardTheTarget) {
  struct Case {
    double from, target, lerp, dt, after;
  } cases[] = {
      {0, 100, 0.2, kFrame, 22.27},
      {0, 100, 0.2, 1.0 / 30, 44.46},
      {0, 100, 0.2, 0.1, 100},
      {0, 100, 0.1, kFrame, 10.53},
      {99.2, 100, 0.2, kFrame, 100},  // within a pixel: onto the
                                      // target
      {0, 100, 1, kFrame, 100},
      {0, 100, 0, kFrame, 0},
  };
  for (const Case& c : cases) {
    s()._offset_set(1, c.from);
    s()._offset_target_set(1, c.target);
    s().lerp_speed = c.lerp;
    update(c.dt);
    EXPECT_NEAR(y(s().offset), c.after, 0.005) << c.from << " " << c.lerp << " " << c.dt;
    EXPECT_NEAR(y(s().offset_change), y(s().offset) - c.from, 1e-9);
    EXPECT_EQ(s().y_offset, Value(y(s().offset)));
  }
  // A function gives the easing amount, asked once per update.
  int asked = 0;
  s().lerp_speed = fn([&asked](const Value&, Args) {
    ++asked;
    return Value(1);
  });
  s()._offset_target_set(1, 300);
  update();
  EXPECT_EQ(y(s().offset), 300);
  EXPECT_EQ(asked, 1);
}

TEST_F(ScrollerUpdate, AFlingMovesTheTargetAndDecays) {
  pair_set(s().current_speed, 0, 300.0);
  pair_set(s().current_speed, 1, 400.0);
  update();
  EXPECT_NEAR(x(s().offset_target), 5, 1e-9);
  EXPECT_NEAR(y(s().offset_target), 6.6667, 1e-4);
  EXPECT_NEAR(x(s().current_speed), 268.42, 0.005);
  EXPECT_NEAR(y(s().current_speed), 357.89, 0.005);
  EXPECT_NEAR(std::hypot(x(s().current_speed), y(s().current_speed)), 447.37, 0.005);
}

TEST_F(ScrollerUpdate, AFlingOf3000PixelsASecondStopsInUpdate67) {
  pair_set(s().current_speed, 1, 3000.0);
  int updates = 0;
  while (y(s().current_speed) != 0 && updates < 1000) {
    update();
    ++updates;
  }
  EXPECT_EQ(updates, 67);
  // A speed of 2 or less is used once more, then zeroed.
  pair_set(s().current_speed, 1, 2.0);
  const double target = y(s().offset_target);
  update();
  EXPECT_NEAR(y(s().offset_target), target + 2 * kFrame, 1e-9);
  EXPECT_EQ(y(s().current_speed), 0);
}

TEST_F(ScrollerUpdate, AFlingAgainstAnEndStaysClamped) {
  qlscroller_set_range(sv, 0, 0, -100, 0);
  pair_set(s().offset_target, 1, -95.0);
  pair_set(s().current_speed, 1, -1200.0);
  update();
  EXPECT_EQ(y(s().offset_target), -100);
  EXPECT_LT(y(s().current_speed), 0);  // the speed decays on
}

TEST_F(ScrollerUpdate, TheTargetSettlesOntoTheGrid) {
  struct Case {
    double interval, from, goal;
  } cases[] = {
      {100, 130, 100},   {100, 150, 200},  {100, 250, 200},  // halves to the even multiple
      {100, 199.5, 200}, {-100, 130, 100}, {0, 130, 130},
  };
  for (const Case& c : cases) {
    qlscroller_set_settle_pixel_interval(sv, 0, c.interval);
    pair_set(s().offset_target, 1, c.from);
    update();
    const double t = y(s().offset_target);
    if (c.goal == c.from) {
      EXPECT_EQ(t, c.from) << c.interval;
    } else if (std::fabs(c.goal - c.from) <= 1) {
      EXPECT_EQ(t, c.goal) << c.from;  // within a pixel: onto the grid at once
    } else {
      EXPECT_NEAR(t, c.from + (c.goal - c.from) * kEase, 1e-4) << c.interval << " " << c.from;
    }
  }
}

TEST_F(ScrollerUpdate, SettlingWaitsForFlingsHoldsAndPans) {
  qlscroller_set_settle_pixel_interval(sv, 100, 100);
  pair_set(s().offset_target, 0, 130.0);
  pair_set(s().current_speed, 0, 0.5);  // below the stop speed, still a fling this update
  update();
  EXPECT_NEAR(x(s().offset_target), 130 + 0.5 * kFrame, 1e-9);
  update();  // the fling is gone: now it settles
  EXPECT_LT(x(s().offset_target), 130);
  // A pan on the other axis blocks settling on this one.
  pair_set(s().offset_target, 0, 130.0);
  qlscroller_set_vertical_inputs(sv, "ui_up", "ui_down", 0, 600);
  hold_action("ui_down", 0);
  update();
  EXPECT_EQ(x(s().offset_target), 130);
  hold_action("ui_down", 0, false);
  // A hold blocks it too.
  s().hold_player_id = 0;
  point(10, 10, 2);
  update();
  EXPECT_EQ(x(s().offset_target), 130);
}

TEST_F(ScrollerUpdate, AShrunkRangeTakesTheTargetToItsBound) {
  s()._offset_set(1, 400);
  pair_set(s().offset_target, 1, 400.0);
  qlscroller_set_range(sv, 0, 0, -300, 0);
  EXPECT_EQ(y(s().offset_target), 400);
  update();
  EXPECT_EQ(y(s().offset_target), 0);
  EXPECT_NEAR(y(s().offset), 400 - 400 * kEase, 1e-3);
}

TEST_F(ScrollerUpdate, WithoutInputsAHoldIsDroppedWhileTheRestGoesOn) {
  s().hold_player_id = 0;
  s().scrolling = true;
  point(10, 10, 2);
  pair_set(s().current_speed, 1, 600.0);
  pair_set(s().offset_target, 0, 50.0);
  update(kFrame, false);
  EXPECT_FALSE(s()._holding());
  EXPECT_EQ(s().clicked, Value(false));
  EXPECT_NEAR(y(s().offset_target), 10, 1e-9);  // the fling runs
  EXPECT_GT(x(s().offset), 0);                  // and the offset eases
  EXPECT_EQ(s().taking_inputs, Value(false));
  update();
  EXPECT_EQ(s().taking_inputs, Value(true));
}

// Pointer presses within one update: the channels first (only the first can start a hold), the
// devices only when no hold is active, and a device whose press a linked button takes lets the
// scan go on.
class ScrollerPresses : public ScrollerUpdate {
 protected:
  void SetUp() override {
    ScrollerUpdate::SetUp();
    engine::game_start(engine::room_register("rm_scroller_presses", 3840, 2160));
  }
};

TEST_F(ScrollerPresses, TheFirstPressHolds) {
  init_inputs(2);
  ds_list_add(ACTIVE_GAMEPADS, 0);
  ds_list_add(ACTIVE_GAMEPADS, 1);
  point(100, 100, 0, 0);
  point(200, 200, 1, 1);
  input_inject_mouse_move_gui(0, 300, 300);
  input_inject_mouse_button_down(0, mb_left);
  devices_frame();
  update();
  EXPECT_EQ(s().hold_player_id, Value(1));
  EXPECT_EQ(s().hold_touch_device, Value(-1));
  EXPECT_EQ(pair_get(s().drag_cursor_start, 0), 200);
}

TEST_F(ScrollerPresses, ADevicePressTakenByAButtonLetsTheScanGoOn) {
  const Value id = instance_create_depth(300, 300, 0, o_button_object());
  o_button& b = *instance_get<o_button>(id);
  b.width = 50;
  b.height = 50;
  b.click_cooldown = 0;
  b.hold_maxtime = 0.5;
  button_assign_qlscroller_listener(id, sv);
  input_inject_mouse_move_gui(0, 300, 300);
  input_inject_mouse_button_down(0, mb_left);
  input_inject_mouse_move_gui(1, 600, 600);
  input_inject_mouse_button_down(1, mb_left);
  devices_frame();
  update();
  EXPECT_EQ(b.holding, Value(true));
  EXPECT_EQ(b.holding_device_id, Value(0));
  EXPECT_EQ(s().hold_touch_device, Value(1));
  // The hold's first held frame is its press frame.
  EXPECT_EQ(array_length(s().prior_offsets), 1);
}

}  // namespace

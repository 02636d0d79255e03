/*
 * Checks two families of easing functions against fixed numbers. The first reads a clock held in
 * globals: the UI frame time for the lerps, the engine's frame time for the tween and the seconds
 * of play for the wiggle, so each test sets its clock before it calls. The second is the classic
 * curves, which get time, start, change and duration as arguments and need no fixture. Results are
 * compared exactly where a function must land on its end value, and within a tolerance elsewhere.
 */
#include "src/graphics/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ui/core/trellane_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

// Both globals outlive a test, so TearDown clears them; otherwise the next test would start with
// this one's UI registry and clock.
class Easing : public ::testing::Test {
 protected:
  void SetUp() override { trellaneframes_unit_start(); }
  void TearDown() override {
    TRELLANEFRAMES = nullptr;
    GAME_SECONDS_PASSED = 0;
  }
  // Needs a live registry: it can't be called once a test has set TRELLANEFRAMES to nullptr.
  static void ui_frame(double seconds) { TRELLANEFRAMES->seconds_delta = seconds; }
};

TEST_F(Easing, LerpRealtimeRescalesTheAmountToTheUiFrame) {
  // The expected shares fit min(1, 60 * (1 - (1 - amount)^dt)). For 0.1 at 1/60 s that is 60 * (1
  // - 0.9^(1/60)) = 0.105268; for 0.2 at 0.1 s it is about 1.32, held at 1 so that the result
  // can't pass b.
  struct Case {
    double dt, amount, expected;  // the share of the way from a to b
  } cases[] = {
      {1.0 / 60, 0.1, 0.105268},
      {1.0 / 60, 0.05, 0.051271},
      {1.0 / 60, 0.5, 0.689159},
      {0.1, 0.2, 1},
      {0, 0.7, 0},
      {1.0 / 60, 0, 0},
      {1.0 / 30, 0.1, 0.210351},
  };
  for (const Case& c : cases) {
    ui_frame(c.dt);
    EXPECT_NEAR(lerp_realtime(10, 110, c.amount), 10 + 100 * c.expected, 0.0001)
        << c.dt << " " << c.amount;
  }
  // An amount of 1 (or within the tolerance of it) gives b exactly, whatever the clock says.
  ui_frame(0);
  EXPECT_EQ(lerp_realtime(10, 110.25, 1), 110.25);
  EXPECT_EQ(lerp_realtime(10, 110.25, 0.99999), 110.25);
  EXPECT_EQ(lerp_realtime(10, 110.25, 3), 110.25);
  // Without the UI registry the clock stands still.
  TRELLANEFRAMES = nullptr;
  EXPECT_EQ(lerp_realtime(10, 110, 0.5), 10);
}

TEST_F(Easing, LerpRealtimeWithSnapSnapsWithinTheDistance) {
  ui_frame(1.0 / 60);
  // A gap equal to the distance already snaps: 13 - 10 = 3.
  EXPECT_EQ(lerp_realtime_with_snap(10, 13, 0.1, 3), 13);
  EXPECT_EQ(lerp_realtime_with_snap(13, 10, 0.1, 3.000001), 10);
  EXPECT_DOUBLE_EQ(lerp_realtime_with_snap(10, 14, 0.1, 3), lerp_realtime(10, 14, 0.1));
  // Without a fourth argument the default distance is below 0.5, so this gap is still eased.
  EXPECT_DOUBLE_EQ(lerp_realtime_with_snap(10, 10.5, 0.1), lerp_realtime(10, 10.5, 0.1));
  EXPECT_NE(lerp_realtime_with_snap(10, 10.5, 0.1), 10.5);
}

TEST_F(Easing, TweenStepsAFrameTimeShareOfTheDifference) {
  engine_reset();
  room_register("rm_tween", 100, 100);
  game_set_speed(60, gamespeed_fps);
  game_frames(1);
  // The result is the signed step to add, not the new position: a tenth of 50 here, negative on
  // the way down.
  EXPECT_NEAR(tween(0, 50, 0.2), 5, 1e-9);
  EXPECT_NEAR(tween(50, 0, 0.2), -5, 1e-9);
  EXPECT_EQ(tween(7, 7, 0.2), 0);
  // A long frame (delta_time is not capped) takes the whole difference and never more.
  game_set_speed(5, gamespeed_fps);
  game_frames(1);
  EXPECT_EQ(tween(0, 50, 0.2), 50);
  EXPECT_EQ(tween(50, 0, 0.2), -50);
  game_set_speed(60, gamespeed_fps);
  engine_reset();
}

TEST_F(Easing, SineWiggleRunsOnTheGameClock) {
  GAME_SECONDS_PASSED = 2;
  // The value is centre + size * sin(phase + seconds * speed): pi - 1 + 2 * 0.5 = pi, whose sine
  // is 0, leaves the centre 5.
  EXPECT_NEAR(sine_wiggle(5, 3, pi - 2 * 0.5, 0.5), 5, 1e-12);
  EXPECT_NEAR(sine_wiggle(5, 3, 0, pi / 4), 8, 1e-12);
  GAME_SECONDS_PASSED = 3;
  EXPECT_NEAR(sine_wiggle(5, 3, 0, pi / 4), 5 + 3 * std::sin(3 * pi / 4), 1e-12);
}

using Curve = double (*)(double, double, double, double);

TEST(ClassicEasing, EveryCurveRunsFromStartToStartPlusChange) {
  const Curve curves[] = {ease_in_quad,       ease_in_cubic,    ease_in_back,
                          ease_out_quadratic, ease_out_cubic,   ease_inout_cubic,
                          ease_out_back,      ease_out_elastic, ease_out_bounce};
  for (Curve f : curves) {
    EXPECT_NEAR(f(0, 3, 8, 2), 3, 1e-9);
    EXPECT_NEAR(f(2, 3, 8, 2), 11, 1e-9);
    EXPECT_NEAR(f(0, 3, -8, 2), 3, 1e-9);
    EXPECT_NEAR(f(2, 3, -8, 2), -5, 1e-9);
    // A duration of 0: the movement is over.
    EXPECT_EQ(f(0.5, 3, 8, 0), 11);
    // Even a negative time gives the end, so a zero duration is settled before time / duration
    // could matter.
    EXPECT_EQ(f(-0.5, 3, 8, 0), 11);
  }
  // The elastic curve ends exactly, by its early returns, also past the end.
  EXPECT_EQ(ease_out_elastic(2, 3, 8, 2), 11);
  EXPECT_EQ(ease_out_elastic(5, 3, 8, 2), 11);
  // Times within a small tolerance of either end count as that end, hence exactly 3 here and 11
  // for 1.99999.
  EXPECT_EQ(ease_out_elastic(0.00001, 3, 8, 2), 3);
  EXPECT_EQ(ease_out_elastic(0.7, 3, 0, 2), 3);
  EXPECT_EQ(ease_out_elastic(1.99999, 3, 8, 2), 11);
}

TEST(ClassicEasing, SpotValues) {
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"in quad", ease_in_quad(0.5, 0, 1, 1), 0.25},
      {"in cubic", ease_in_cubic(0.5, 0, 1, 1), 0.125},
      {"out quadratic", ease_out_quadratic(0.5, 0, 1, 1), 0.75},
      {"out cubic", ease_out_cubic(0.5, 0, 1, 1), 0.875},
      {"in-out cubic, first half", ease_inout_cubic(0.25, 0, 1, 1), 0.0625},
      {"in-out cubic, half way", ease_inout_cubic(5, 10, 20, 10), 20},
      {"in-out cubic, second half", ease_inout_cubic(0.75, 0, 1, 1), 0.9375},
      {"out elastic", ease_out_elastic(0.5, 0, 1, 1), 1.015625},
      {"bounce, first arc", ease_out_bounce(0.2, 0, 1, 1), 7.5625 * 0.04},
      {"bounce, second arc", ease_out_bounce(0.6, 0, 1, 1),
       7.5625 * (0.6 - 0.5454545454545454) * (0.6 - 0.5454545454545454) + 0.75},
      {"bounce at 0.75", ease_out_bounce(0.75, 0, 1, 1),
       0.9375 + 7.5625 * (0.75 - 0.8181818181818182) * (0.75 - 0.8181818181818182)},
      {"bounce, last arc", ease_out_bounce(0.95, 0, 1, 1),
       7.5625 * (0.95 - 0.9545454545454546) * (0.95 - 0.9545454545454546) + 0.984375},
      {"curves do not clamp", ease_in_quad(2, 0, 1, 1), 4},
      {"before the start", ease_out_cubic(-1, 0, 1, 1), -7},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.what;
  // 0.75 lies past 2 / 2.75 = 0.727, so the third arc applies; the second would give about 1.066.
  EXPECT_NEAR(ease_out_bounce(0.75, 0, 1, 1), 0.9727, 0.0001);
  // The back curves dip below the start and overshoot the end by about a tenth of the change.
  double low = 1, high = 0, at_low = 0, at_high = 0;
  for (int k = 0; k <= 1000; ++k) {
    const double u = k / 1000.0;
    // The comma keeps both assignments under the if, so the position moves only with a new
    // extreme.
    if (ease_in_back(u, 0, 1, 1) < low) low = ease_in_back(u, 0, 1, 1), at_low = u;
    if (ease_out_back(u, 0, 1, 1) > high) high = ease_out_back(u, 0, 1, 1), at_high = u;
  }
  EXPECT_NEAR(low, -0.1, 0.001);
  EXPECT_NEAR(at_low, 0.42, 0.01);
  EXPECT_NEAR(high, 1.1, 0.001);
  // The out curve mirrors the in curve, so its peak sits at 1 - 0.42.
  EXPECT_NEAR(at_high, 0.58, 0.01);
}

}  // namespace

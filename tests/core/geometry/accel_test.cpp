#include "src/core/geometry/accel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/error.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/geometry/acceleration.h"

using namespace engine;
using namespace skirmada;

namespace {

// A windowed platform whose clock the test sets, so that delta_time takes a chosen value.
class SetClock : public Platform {
 public:
  bool headless() const override { return false; }
  int64_t now_us() override { return now; }
  void wait_until(int64_t) override {}
  int64_t now = 0;
};

TEST(AccelFrameMovementModifier, ExtraDisplacementOfLongFrames) {
  struct Case {
    double acceleration, seconds, expect;
  };
  const Case cases[] = {{600, 0.05, 0.5},   {600, 0.1, 2.5},
                        {-600, 0.05, -0.5}, {600, 1.0 / 60, 0},
                        {600, 0.01, 0},     {600, 0, 0},
                        {1200, 0.05, 1.0},  {600, 1.0 / 30, 600.0 / 60 / 2 * 1 / 30}};
  for (const Case& c : cases) {
    EXPECT_NEAR(accel_frame_movement_modifier(c.acceleration, c.seconds).real(), c.expect, 1e-12)
        << c.acceleration << " over " << c.seconds;
  }
  // The closed form for frames longer than one step.
  const double a = 350, dt = 0.07;
  EXPECT_NEAR(accel_frame_movement_modifier(a, dt).real(), a * dt * dt / 2 - a * dt / 120, 1e-12);
  EXPECT_THROW(accel_frame_movement_modifier(600, undefined), EngineThrow);
}

TEST(AccelFrameMovementModifier, FollowsTheGameSpeedAndTheFramesDeltaTime) {
  engine_reset();
  room_register("rm_accel", 64, 64);
  SetClock clock;
  game_set_platform(&clock);
  game_frame();
  clock.now = 50000;
  game_frame();
  ASSERT_EQ(delta_time(), 50000);
  EXPECT_NEAR(accel_frame_movement_modifier(600).real(), 0.5, 1e-12);
  // At 30 frames a second a 0.05 s frame is half a step longer than one: (20 / 2) * 0.5 * 0.05.
  game_set_speed(30, gamespeed_fps);
  EXPECT_NEAR(accel_frame_movement_modifier(600, 0.05).real(), 0.25, 1e-12);
  game_set_platform(nullptr);
  engine_reset();
}

TEST(AccelGetPosModifierCapped, LimitedByTheRemainingHeadroom) {
  struct Case {
    double modifier, speed, maximum, factor, expect;
  };
  const Case cases[] = {{0.5, 8, 10, 1, 0.5},        {0.5, 9.75, 10, 1, 0.25},
                        {0.5, 9.75, 10, 0.5, 0.125}, {0.5, 12, 10, 1, -0.5},
                        {-0.5, 8, 10, 1, 0.5},       {0, 8, 10, 1, 0},
                        {-0.5, 10.25, 10, 1, -0.25}, {0.5, 10, 10, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(accel_get_pos_modifier_capped(c.modifier, c.speed, c.maximum, c.factor).real(),
                     c.expect)
        << c.modifier << " " << c.speed << " " << c.maximum << " " << c.factor;
  }
  // A modifier within the tolerance of 0 comes back unchanged, whatever the rest.
  EXPECT_EQ(accel_get_pos_modifier_capped(0.000001, 0, 1000, 5).real(), 0.000001);
  EXPECT_EQ(accel_get_pos_modifier_capped(0.000001, 8, 10, undefined).real(), 0.000001);
  EXPECT_THROW(accel_get_pos_modifier_capped(0.5, 8, 10, undefined), EngineThrow);
}

TEST(AccelerationGetDistanceTraveled, NeedsTheAccelerationToPointTheRightWay) {
  EXPECT_DOUBLE_EQ(acceleration_get_distance_traveled(0, 10, 2).real(), 25);
  EXPECT_DOUBLE_EQ(acceleration_get_distance_traveled(10, 0, -2).real(), 25);
  EXPECT_DOUBLE_EQ(acceleration_get_distance_traveled(-4, -10, -3).real(),
                   -14);  // signed: moving towards -x
  EXPECT_TRUE(std::isnan(acceleration_get_distance_traveled(3, 3, 0).real()));
  for (auto [s, e, a] :
       {std::tuple{0.0, 10.0, -2.0}, std::tuple{3.0, 5.0, 0.0}, std::tuple{3.0, 3.0, 1.0}}) {
    try {
      acceleration_get_distance_traveled(s, e, a);
      ADD_FAILURE() << "passed " << s << " " << e << " " << a;
    } catch (const EngineThrow& ex) {
      EXPECT_EQ(string(ex.value()), "Acceleration is going the wrong way. ");
    }
  }
}

}  // namespace

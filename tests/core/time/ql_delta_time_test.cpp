#include "src/core/time/ql_delta_time.h"

#include <gtest/gtest.h>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/startup/init_qlory.h"

using namespace engine;
using namespace skirmada;

namespace {

// Stands in for the persistent controller: it updates the time base in its begin step.
class o_time_driver : public Instance {
 public:
  double seen_in_step = -1;
  void on_begin_step() override { update_delta(); }
  void on_step() override { seen_in_step = SECONDS_SINCE_UPDATE.number(); }
};

class TimeBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_register<o_time_driver>("o_time_driver"); }
  void SetUp() override {
    engine_reset();  // rooms are forgotten too
    room_register("rm_time_base", 640, 360);
    SECONDS_SINCE_UPDATE = 1;
    GAME_SECONDS_PASSED = 0;
    SLOMO_SECONDS_PASSED = 0;
    SLOMO_SECONDS = 1;
    SPD = 1;
    GRAVITY_PER_FRAME = 1;
    GRAVITY_POS_MODIFIER = 0;
    GRAVITY = 1400;
  }
  void TearDown() override { engine_reset(); }
  // Runs one headless frame of the given length and updates the time base.
  static void frame(double microseconds) {
    game_set_speed(microseconds, gamespeed_microseconds);
    game_frame();
    ql_delta_update();
  }
};

}  // namespace

TEST_F(TimeBase, StartValues) {
  EXPECT_EQ(SECONDS_SINCE_UPDATE, Value(1));
  EXPECT_EQ(SLOMO_SECONDS, Value(1));
  EXPECT_EQ(GAME_SECONDS_PASSED, Value(0));
  EXPECT_EQ(SLOMO_SECONDS_PASSED, Value(0));
  EXPECT_EQ(SPD, Value(1));
  EXPECT_EQ(GRAVITY_PER_FRAME, Value(1));
  EXPECT_EQ(GRAVITY_POS_MODIFIER, Value(0));
  EXPECT_EQ(GRAVITY, Value(1400));
}

// Headless, a frame lasts exactly one step of the game speed, so the gravity's position modifier
// (the extra fall of a frame longer than one step) is not 0 only when SPD stretches the frame's
// gameplay seconds past a step: per step G / fps, times max(fps x slomo - 1, 0) / 2, times slomo.
TEST_F(TimeBase, FrameTable) {
  struct Step {
    double microseconds, spd, gravity;
    double seconds, slomo, gravity_step, pos_modifier;
  };
  const Step steps[] = {
      {16667, 1, 1400, 0.016667, 0.016667, 1400 * 0.016667, 0},
      {250000, 1, 1400, 0.05, 0.05, 70, 0},     // a hitch is capped
      {50000, 1, 1400, 0.05, 0.05, 70, 0},      // the cap itself
      {10000, 3, 1400, 0.01, 0.03, 42, 0.42},   // 100 fps: 14 a step, two steps beyond the first
      {250000, 0.5, 1400, 0.05, 0.025, 35, 0},  // 4 fps: shorter than a step
      {20000, 1, 15000, 0.02, 0.02, 300, 0},
      {20000, 2.5, 15000, 0.02, 0.05, 750, 11.25},  // 50 fps: 300 a step, 1.5 steps beyond
      {50000, 2, 15000, 0.05, 0.1, 1500, 37.5},     // 20 fps: 750 a step, one step beyond
      {20000, 0, 15000, 0.02, 0, 0, 0},             // paused: gameplay time stands still
  };
  double game = 0, slomo = 0;
  for (const Step& s : steps) {
    SPD = s.spd;
    GRAVITY = s.gravity;
    frame(s.microseconds);
    game += s.seconds;
    slomo += s.slomo;
    EXPECT_NEAR(SECONDS_SINCE_UPDATE.number(), s.seconds, 1e-9) << s.microseconds;
    EXPECT_NEAR(SLOMO_SECONDS.number(), s.slomo, 1e-9) << s.microseconds;
    EXPECT_NEAR(GRAVITY_PER_FRAME.number(), s.gravity_step, 1e-6) << s.microseconds;
    EXPECT_NEAR(GRAVITY_POS_MODIFIER.number(), s.pos_modifier, 1e-9)
        << s.microseconds << " x" << s.spd;
    EXPECT_NEAR(GAME_SECONDS_PASSED.number(), game, 1e-9);
    EXPECT_NEAR(SLOMO_SECONDS_PASSED.number(), slomo, 1e-9);
  }
}

TEST_F(TimeBase, SpeedIsReadAtTheUpdateOnly) {
  SPD = 2;
  frame(20000);
  EXPECT_NEAR(SLOMO_SECONDS.number(), 0.04, 1e-12);
  SPD = 0;  // set later in the frame: this frame's values stand
  EXPECT_NEAR(SLOMO_SECONDS.number(), 0.04, 1e-12);
  frame(20000);
  EXPECT_EQ(SLOMO_SECONDS, Value(0));
  EXPECT_NEAR(SLOMO_SECONDS_PASSED.number(), 0.04, 1e-12);
  EXPECT_NEAR(GAME_SECONDS_PASSED.number(), 0.04, 1e-12);
}

TEST_F(TimeBase, ThePersistentControllerUpdatesBeforeTheStep) {
  game_set_speed(60, gamespeed_fps);
  const Value driver = instance_create_depth(0, 0, 0, object_of<o_time_driver>());
  game_frames(3);
  auto* d = instance_get<o_time_driver>(driver);
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->seen_in_step, 1.0 / 60, 1e-12);
  EXPECT_NEAR(GAME_SECONDS_PASSED.number(), 3.0 / 60, 1e-12);
}

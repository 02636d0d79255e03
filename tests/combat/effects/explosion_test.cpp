#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

using namespace engine;
using namespace skirmada;

namespace {

class Explosion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    eff_explosion_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    random_set_seed(5);
    SPD = 1;
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    SPD = 1;
  }
  static eff_explosion* spawn() {
    return instance_get<eff_explosion>(instance_create_depth(0, 0, 0, eff_explosion_object()));
  }
};

TEST_F(Explosion, CreateBuildsTheFrameTableAndGrowth) {
  eff_explosion* e = spawn();
  const double ends[] = {1 / 24.0, 2 / 24.0, 4 / 24.0, 6 / 24.0, 8 / 24.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(real(array_get(e->frame_end_times, i)), ends[i], 1e-9) << i;
    EXPECT_NEAR(real(array_get(e->frame_durations, i)), ends[i] - (i ? ends[i - 1] : 0), 1e-9);
  }
  EXPECT_EQ(e->scale_modifier_start_time, Value(2 / 24.0));
  EXPECT_EQ(e->scale_modifier_end_time, Value(8 / 24.0));
  EXPECT_EQ(e->scale_modifier_end, Value(1.2));
  EXPECT_EQ(e->image_speed, 0);
  EXPECT_EQ(e->color, Value(852463));
  EXPECT_EQ(e->sprite_index, assets_sprite_find("sp_explosion"));
}

TEST_F(Explosion, SixtiethStepsAdvanceOneFrameAtATimeAndPark) {
  eff_explosion* e = spawn();
  SLOMO_SECONDS = 1.0 / 60;
  // Frame 0 ends on the third step (0.05 s >= 1/24 s); the remainder carries, so frame 1 ends on
  // the fifth, and the others every fifth step after.
  std::vector<int> advanced;
  double last = 0;
  for (int step = 1; step <= 30 && e->active(); ++step) {
    e->on_end_step();
    if (real(e->frame) != last) advanced.push_back(step);
    last = real(e->frame);
  }
  EXPECT_EQ(advanced, (std::vector<int>{3, 5, 10, 15, 20}));
  EXPECT_FALSE(e->active());
  // Parked this frame: handed out only after the next resolve.
  EXPECT_EQ(instance_get_from_pool("explosions"), Value(noone));
  instance_pools_resolve();
  EXPECT_EQ(instance_get_from_pool("explosions"), e->id);
}

TEST_F(Explosion, LongStepsNeverSkipAFrame) {
  eff_explosion* e = spawn();
  SLOMO_SECONDS = 0.1;  // longer than any frame
  for (int step = 1; step <= 4; ++step) {
    e->on_end_step();
    EXPECT_EQ(e->frame, Value(step));
  }
  // 0.4 s passed, 0.25 s of frames shown: the excess waits in the frame clock.
  EXPECT_NEAR(real(e->frame_timer), 0.4 - 0.25, 1e-9);
  e->on_end_step();
  EXPECT_FALSE(e->active());
}

TEST_F(Explosion, PausedItStandsStill) {
  eff_explosion* e = spawn();
  SLOMO_SECONDS = 1.0 / 60;
  for (int i = 0; i < 6; ++i) e->on_end_step();
  ASSERT_EQ(e->frame, Value(2));
  const double size = e->drawn_scale();
  SPD = 0;
  SLOMO_SECONDS = 0;
  for (int i = 0; i < 100; ++i) e->on_end_step();
  EXPECT_TRUE(e->active());
  EXPECT_EQ(e->frame, Value(2));
  EXPECT_DOUBLE_EQ(e->drawn_scale(), size);
  // A frame already due waits for the game to run again, even with time on its clock.
  e->frame_timer = 1;
  SLOMO_SECONDS = 0.01;
  e->on_end_step();
  EXPECT_EQ(e->frame, Value(2));
}

TEST_F(Explosion, GrowsByAFifthBetweenTwoAndEightTwentyFourths) {
  eff_explosion* e = spawn();
  e->scale = 2;
  const struct {
    double timer, size;
  } cases[] = {{0, 2}, {1.9 / 24, 2}, {2 / 24.0, 2}, {5 / 24.0, 2.2}, {8 / 24.0, 2.4}, {1, 2.4}};
  for (const auto& c : cases) {
    e->timer = c.timer;
    EXPECT_NEAR(e->drawn_scale(), c.size, 1e-9) << c.timer;
  }
}

}  // namespace

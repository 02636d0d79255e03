// Giblets fly under gravity, bounce at most three times keeping 90 % of their rise and 60 % of
// their speed, and burst only on the ground: one fewer counted, back to their pool. Gore off
// shows the bloodless pieces; a reused giblet starts from where it last lay.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/settings/skd_settings.h"

using namespace engine;
using namespace skirmada;

namespace {

class Giblets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    eff_giblet_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    COMPRESSOR_BUS = audio_bus_create();
    random_set_seed(21);
    NUM_GIBLETS = 0;
    SLOMO_SECONDS = 1.0 / 60;
    GRAVITY_PER_FRAME = GRAVITY * SLOMO_SECONDS;
    GORE = true;
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    GRAVITY_PER_FRAME = 1;
    NUM_GIBLETS = 0;
    GORE = true;
  }
  struct Flight {
    eff_giblet* g;
    double thrown_speed;
    double lowest_z_speed_at_burst = 0;
  };
};

TEST_F(Giblets, BounceAtMostThreeTimesAndBurstOnlyOnTheGround) {
  std::vector<Flight> flights;
  for (int i = 0; i < 60; ++i) eff_spawn_giblet(100, 100, 1);
  EXPECT_EQ(NUM_GIBLETS, Value(60));
  with<eff_giblet>(eff_giblet_object(), [&](eff_giblet& g) {
    flights.push_back({&g, real(g.knock_speed)});
  });
  ASSERT_EQ(flights.size(), 60u);
  std::vector<int> by_bounces(4, 0);
  for (int frame = 0; frame < 60 * 20; ++frame) {
    for (Flight& f : flights) {
      if (!f.g->active()) continue;
      f.g->on_end_step();
      if (!f.g->active()) {
        // Burst: on the ground, falling or resting, never in the air.
        EXPECT_LE(real(f.g->z), 1e-5);
        EXPECT_LE(real(f.g->bounces), 3);
        EXPECT_NEAR(real(f.g->knock_speed), f.thrown_speed * std::pow(0.6, real(f.g->bounces)),
                    1e-6);
        ++by_bounces[static_cast<int>(real(f.g->bounces))];
      } else {
        f.g->on_draw();
      }
    }
  }
  EXPECT_EQ(NUM_GIBLETS, Value(0));
  // Each landing has an even chance of being the last: every count shows up among 60.
  for (int b = 0; b < 4; ++b) EXPECT_GT(by_bounces[b], 0) << b;
  EXPECT_GT(by_bounces[0], by_bounces[3]);
}

TEST_F(Giblets, GoreOffShowsBloodlessPiecesAndReuseKeepsTheSprite) {
  GORE = false;
  eff_spawn_giblet(0, 0, 1);
  auto* g = instance_get<eff_giblet>(instance_find(eff_giblet_object(), 0));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->sprite_index, assets_sprite_find("sp_giblets_bloodless"));
  g->on_draw();
  const double spun = real(g->rotation);
  EXPECT_NEAR(spun, real(g->rotation_speed) / 60, 1e-9);
  g->z = -3;
  g->z_speed = -10;
  g->explode();
  EXPECT_FALSE(g->active());
  EXPECT_EQ(NUM_GIBLETS, Value(0));
  // Gore back on: the reused giblet keeps its sprite, its height and its turn.
  GORE = true;
  instance_pools_resolve();
  eff_spawn_giblet(50, 60, 2);
  EXPECT_TRUE(g->active());
  EXPECT_EQ(g->sprite_index, assets_sprite_find("sp_giblets_bloodless"));
  EXPECT_EQ(g->z, Value(-3));
  EXPECT_DOUBLE_EQ(real(g->rotation), spun);
  EXPECT_EQ(g->bounces, Value(0));
  EXPECT_GE(real(g->scale), 2 * 0.8);
  EXPECT_LE(real(g->scale), 2 * 1.2);
  EXPECT_EQ(NUM_GIBLETS, Value(1));
}

TEST_F(Giblets, APausedBattleHoldsThemStill) {
  eff_spawn_giblet(0, 0, 1);
  auto* g = instance_get<eff_giblet>(instance_find(eff_giblet_object(), 0));
  g->on_end_step();
  g->on_draw();
  SLOMO_SECONDS = 0;
  GRAVITY_PER_FRAME = 0;
  const double x = g->x, z = real(g->z), turn = real(g->rotation);
  for (int i = 0; i < 100; ++i) {
    g->on_end_step();
    g->on_draw();
  }
  EXPECT_DOUBLE_EQ(g->x, x);
  EXPECT_DOUBLE_EQ(real(g->z), z);
  EXPECT_DOUBLE_EQ(real(g->rotation), turn);
  EXPECT_TRUE(g->active());
}

}  // namespace

// The ground pop: its spawner's sprite, place and scale, its depth, and its life of pop, hold and
// sink (about 1.75 s of slowed battle time) ending in its own destruction.

#include <gtest/gtest.h>

#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/skd_depths.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

class GroundPop : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_ground_pop_test", 640, 480));
    init_depths();
    init_skd_depths();
    kept_ = SLOMO_SECONDS;
    SLOMO_SECONDS = 1.0 / 60;
  }
  void TearDown() override {
    SLOMO_SECONDS = kept_;
    engine_reset();
  }
  Value kept_;
};

TEST_F(GroundPop, PopsHoldsSinksAndGoes) {
  const Value sprite = asset_get_index("sp_skeledude_pop");
  eff_spawn_ground_pop(120, 340, sprite);
  eff_spawn_ground_pop(0, 0, sprite, 2.5);
  ASSERT_EQ(instance_number(o_ground_pop_object()), 2);
  const Value first = instance_find(o_ground_pop_object(), 0);
  const Value second = instance_find(o_ground_pop_object(), 1);
  o_ground_pop* pop = instance_get<o_ground_pop>(first);
  EXPECT_EQ(pop->sprite_index, sprite);
  EXPECT_DOUBLE_EQ(pop->x, 120);
  EXPECT_DOUBLE_EQ(pop->y, 340);
  EXPECT_EQ(pop->scale, Value(1));
  EXPECT_EQ(instance_get<o_ground_pop>(second)->scale, Value(2.5));
  EXPECT_DOUBLE_EQ(pop->depth, 99997);
  // Pop 0.5 s, hold 1 s, sink 0.25 s: still there at 1.7 s, gone by 1.8 s.
  game_frames(102);
  EXPECT_TRUE(instance_exists(first));
  EXPECT_EQ(pop->get("state"), Value(2));
  game_frames(6);
  EXPECT_FALSE(instance_exists(first));
  EXPECT_FALSE(instance_exists(second));
}

}  // namespace

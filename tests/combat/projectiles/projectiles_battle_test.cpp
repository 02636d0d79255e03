// A battle from the real start-up, headless, in which a test dude throws shurikens, fires
// arrows, casts lassos and lobs bottles every two seconds of play and a wave crosses the arena:
// it runs to its end the same way for the same seed, and after the first volley the projectile
// instances (flying and pooled) stay as many as they were.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traveling_shockwave_spawn.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/arrow.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/projectiles/lasso.h"
#include "src/combat/projectiles/shockwave.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/items/relics.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/ninja.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/ranger.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/western.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/projectiles/pool_census.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Plays one whole battle under a fixed clock and a given seed, then boils it down to a few numbers
// that a second run must reproduce. A run builds its own roster, animals and relics, steps the
// game frame by frame, and hangs volleys, one shockwave and the instance samples on a count of
// combat frames. The samples add flying and pooled projectiles, so reuse keeps the total level
// while a fresh instance raises it. The test judges the first run alone, then compares the second
// with it.
struct Outcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  // Counts volleys, not single projectiles.
  double thrown = 0;
  // Both stay 0 when the fight never reaches the frames that sample them.
  double most_instances = 0, instances_after_first_volley = 0;
};

// Projectile instances that exist: flying, and waiting in their pools.
double projectile_instances() {
  // A projectile that lands moves from the running count to its pool's count, so the sum changes
  // only when one is created or destroyed. A pool that does not exist yet adds nothing.
  return skirmada::testing::pooled_and_running(
      {o_shuriken_object(), o_ranger_arrow_object(), o_lasso_object(), o_frog_bottle_object(),
       o_milkshake_object()},
      {"shuriken", "i_arrow", "i_lasso", "i_frogbot", "i_milkshake"});
}

class ProjectilesBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    RELICS_OWNED = struct_create();
    engine_reset();
  }

  // Leaves the battle room before returning, so it can be called again within the same test.
  static Outcome run(double seed) {
    date_set_clock([] { return skirmada::testing::kRoundOneUnixTime; });
    skirmada::testing::fresh_launch();
    EXPECT_TRUE(skirmada::testing::user_transition_entered());
    // Seeded after the launch and before the roster is generated, so random draws made during
    // start-up do not shift those of the battle.
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    for (int i = 0; i < 3; ++i) dude_generate("basic");
    // A later run may find the type still registered. If it is not, any stat template under that
    // name is dropped before the type is built again.
    if (!animal_type_get("test_brute").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "test_brute");
      struct_new<AnimalType>(Value("test_brute"), Value("Brute"),
                             struct_create({{"hpmax", 2}, {"dps", 0.1}}));
    }
    animals_clear();
    for (int i = 0; i < 12; ++i) animal_generate("test_brute");
    ROUND_END_SCREEN = Value();
    RELICS_OWNED = struct_create();
    for (const auto& [relic, variables] : std::initializer_list<std::pair<const char*, Value>>{
             {"r_explosive_arrow",
              struct_create({{"chance", 0.5}, {"damage", 5}, {"num_enemies", 5}})},
             {"r_rubber_arrow", struct_create({{"chance", 0.5}, {"num_bounces", 2}})},
             {"r_ice_arrow", struct_create({{"chance", 0.5}, {"damage", 1.0}})},
             {"book_of_shadows", struct_create({{"num_enemies", 1}})}}) {
      struct_set(RELIC_VARIABLES, relic, variables);
      struct_set(RELICS_OWNED, relic, true);
    }

    Outcome out;
    room_goto(room_battle());
    int frames = 0, combat_frames = 0;
    // Capped at 18000 frames, 300 seconds at 60 a second. A battle that hits the cap ends in
    // neither state 3 nor 5, which the test rejects.
    while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      game_frames(1);
      ++frames;
      if (GAMEPLAY_STATE != Value(1)) continue;
      ++combat_frames;
      // The first roster dude on the field throws for every class, every two seconds.
      const Value thrower = instance_find(o_roster_dude_object(), 0);
      const o_combatant* t = combatant_instance(thrower);
      // The combat frame is already counted here, so frames without a living thrower skip their
      // volley or sample and the schedule does not slide.
      if (!t || t->record_hp() <= 0) continue;
      // True on combat frames 1, 121, 241 and so on.
      if (combat_frames % 120 == 1) {
        variable_instance_set(thrower, "num_shurikens", 2);
        variable_instance_set(thrower, "shuriken_damage", 0.5);
        variable_instance_set(thrower, "arrow_damage", 1.0);
        // The throws take no arguments; they act for the instance that is current inside the
        // block.
        with(thrower, [] {
          ninja_throw_shurikens();
          ranger_fire_arrow();
          western_dude_cast_lasso();
        });
        // With no enemy left there is nothing to pick at random, and neither bottle is thrown.
        if (!ds_list_empty(LIVING_ENEMY_INSTANCES)) {
          bottle_throw(o_frog_bottle_object(), thrower, ds_list_get_random(LIVING_ENEMY_INSTANCES));
          bottle_throw(o_milkshake_object(), thrower, instance_find(o_roster_dude_object(), 1));
        }
        out.thrown += 1;
      }
      if (combat_frames == 90) {
        spawn_traveling_shockwave(t->x - 1500, t->y, 0, 200, 3000, 0, 1.5, -500, thrower, 5);
      }
      // The volley of frame 121 has just been launched above, so this baseline includes it; the
      // peak is taken from frame 122 on.
      if (combat_frames == 121) out.instances_after_first_volley = projectile_instances();
      if (combat_frames > 121)
        out.most_instances = std::max(out.most_instances, projectile_instances());
    }
    out.frames = frames;
    out.state = GAMEPLAY_STATE.number();
    out.hit_points = skirmada::testing::round_one_hit_points();
    // Checked before the room change, which would clear the wave away anyway.
    EXPECT_EQ(instance_number(o_traveling_shockwave_object()), 0);
    room_goto(room_user_transition());
    // One frame lets the room change take effect.
    game_frames(1);
    return out;
  }
};

TEST_F(ProjectilesBattle, RunsToItsEndTheSameForTheSameSeedWithFlatInstances) {
  const Outcome first = run(11);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  // A third volley means the fight lasted to at least combat frame 241, well past the baseline.
  EXPECT_GE(first.thrown, 3);  // several volleys before the end
  // Without this, a battle with no projectiles at all would pass the next check as 0 against 0.
  EXPECT_GT(first.instances_after_first_volley, 0);
  EXPECT_LE(first.most_instances, first.instances_after_first_volley);
  std::cout << "outcome " << first.state << " after " << first.frames << " frames, " << first.thrown
            << " volleys, " << first.most_instances << " projectile instances\n";
  const Outcome again = run(11);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
  EXPECT_EQ(again.most_instances, first.most_instances);
}

}  // namespace

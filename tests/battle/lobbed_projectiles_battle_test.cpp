// Demon goats and unicorns in a battle begun as a round's offer from the real start-up,
// headless: their attacks lob Hellfire balls and bursting stars that land, hurt dudes in the
// name of their traits, and come back from their pools for the next throws.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_demongoat_fireball.h"
#include "src/combat/projectiles/o_unicorn_starburst.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/battle/offer_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class LobbedProjectilesBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(LobbedProjectilesBattle, BallsAndStarsLandHurtAndAreReused) {
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::offer_battle_begin(
      5, 12, struct_create({{"demon_goat", 2}, {"horse_unicorn", 2}})));
  ASSERT_TRUE(struct_exists(GAMEPLAY_CALLBACKS, "on_attack_demon_goat"));
  ASSERT_TRUE(struct_exists(GAMEPLAY_CALLBACKS, "on_attack_horse_unicorn"));
  for (const char* t : {"t_hellfire", "t_starburst"}) {
    struct_set(trait_get(t)["effects"]["variables"], "chance", 1);
  }
  int hellfire_hits = 0, starburst_hits = 0;
  skirmada::testing::on_trait_hits("demon_goat", "t_hellfire",
                                   [&](const Value&) { ++hellfire_hits; });
  skirmada::testing::on_trait_hits("horse_unicorn", "t_starburst",
                                   [&](const Value&) { ++starburst_hits; });
  // Every ball and star instance seen, and the flights: an instance that flies this frame and did
  // not the frame before has begun one.
  std::set<double> balls, stars, flying;
  int flights = 0;
  for (int f = 0; f < 60 * 60 && GAMEPLAY_STATE < Value(2); ++f) {
    if (hellfire_hits > 3 && starburst_hits > 3 && flights > int(balls.size() + stars.size()))
      break;
    // The dudes stay on their feet so that the creatures keep throwing.
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!d.knocked_out) combatant_hp_set_percent(d.combatant_struct, 1);
    });
    std::set<double> now;
    for (auto [object, seen] : {std::pair{o_demongoat_fireball_object(), &balls},
                                std::pair{o_unicorn_starburst_object(), &stars}}) {
      for (double i = 0; i < instance_number(object); ++i) {
        const double p = real(instance_find(object, i));
        seen->insert(p);
        now.insert(p);
        if (!flying.count(p)) ++flights;
      }
    }
    flying = now;
    game_frames(1);
  }
  EXPECT_GT(hellfire_hits, 3);
  EXPECT_GT(starburst_hits, 3);
  EXPECT_FALSE(balls.empty());
  EXPECT_FALSE(stars.empty());
  // Fewer instances than flights: landed ones flew again.
  EXPECT_GT(flights, static_cast<int>(balls.size() + stars.size()));
  room_goto(room_user_transition());
  game_frames(1);
}

}  // namespace

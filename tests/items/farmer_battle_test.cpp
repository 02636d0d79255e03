// The farmer in a small real battle from the real start-up: a heal from another dude is handed
// on to the most-injured dude with Coffee Time's bonus, the Trucker Hat stacks on it, the Salt
// Lick has every enemy taunted by him at combat start and its toughness decays, the Chore List
// gets him up once, and the Wooden Fence turns his hits into temporary health; the same seed
// gives the same battle.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/random.h"
#include "engine/world/game.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/temporary_hp.h"
#include "src/zuvov/dude.h"
#include "tests/items/small_battle.h"
#include "tests/zuvov/child_process.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class FarmerBattle : public SmallBattle {
 protected:
  static void with_farmer() { dude_generate("farmer"); }
  static o_combatant* the_farmer() {
    for (o_combatant* f : dudes()) {
      if (f->type == Value("farmer")) return f;
    }
    return nullptr;
  }
};

TEST_F(FarmerBattle, HandsOnAHealWithCoffeeAndTheHatStacksOnIt) {
  battle(3, 3, {"r_coffee_time", "r_trucker_hat"}, with_farmer);
  o_combatant* farmer = the_farmer();
  ASSERT_NE(farmer, nullptr);
  o_combatant* healer = nullptr;
  o_combatant* injured = nullptr;
  for (o_combatant* f : dudes()) {
    if (f == farmer) continue;
    if (!healer) {
      healer = f;
    } else if (!injured) {
      injured = f;
    }
  }
  ASSERT_TRUE(healer && injured);
  set_fraction(*farmer, 0.5);
  set_fraction(*healer, 0.95);
  set_fraction(*injured, 0.2);
  const double f0 = farmer->record_hp(), i0 = injured->record_hp();
  const double restored = engine::real(heal(farmer->id.value(), healer->id.value(), 20));
  ASSERT_GT(restored, 0);
  EXPECT_NEAR(farmer->record_hp() - f0, restored * 0.5, 1e-6);
  // Half handed on, then Coffee Time's heal of twice that.
  EXPECT_NEAR(injured->record_hp() - i0, restored * 0.5 + restored, 1e-6);
  EXPECT_EQ(engine::real(entity_get_buff_stacks(farmer->combatant_id, "r_trucker_hat")), 1);
}

TEST_F(FarmerBattle, TheSaltLickTauntsEveryEnemyAndItsToughnessDecays) {
  battle(2, 3, {"r_salt_lick"}, with_farmer);
  o_combatant* farmer = the_farmer();
  ASSERT_NE(farmer, nullptr);
  // Combat has begun: every enemy was taunted by the only farmer.
  for (o_combatant* e : enemies()) EXPECT_EQ(e->fixed_target, farmer->id.value());
  const double stacks = global_buff_get_stacks("farmer", "r_salt_lick");
  EXPECT_GT(stacks, 6);
  EXPECT_LE(stacks, 8);
  engine::game_frames(60 * 9);
  EXPECT_EQ(global_buff_get_stacks("farmer", "r_salt_lick"), 0);
}

TEST_F(FarmerBattle, TheChoreListGetsHimUpOnceAndTheFenceShieldsHim) {
  battle(2, 3, {"r_chore_list", "r_fence"}, with_farmer);
  o_combatant* farmer = the_farmer();
  ASSERT_NE(farmer, nullptr);
  // His hits become temporary health within a few seconds of fighting.
  EXPECT_TRUE(engine::game_run_until(
      [&] { return combatant_get_temp_hp_value(farmer->combatant_id) > 0; }, 900));
  const Value me = farmer->id.value();
  ASSERT_TRUE(knock_out(*farmer, [&] {
    o_combatant* f = combatant_instance(me);
    return f && f->get("chore_list_used") == Value(true);
  }));
  farmer = combatant_instance(me);
  ASSERT_NE(farmer, nullptr);
  EXPECT_TRUE(farmer->alive);
  EXPECT_TRUE(entity_has_buff(farmer->combatant_id, "r_chore_list"));
  for (o_combatant* e : enemies()) {
    if (e->fixed_target == me) return;  // at least one of the nearest taunted
  }
  ADD_FAILURE() << "no enemy taunted by the risen farmer";
}

TEST_F(FarmerBattle, TheSprinklerWatersTheTeamAndThePitchforkStacksOnHisHits) {
  battle(2, 3, {}, with_farmer);
  const double plain_hpmax = hpmax(*the_farmer());
  const double plain_regeneration =
      engine::real(dudes().front()->combatant_struct["stats"]["regeneration"]);
  battle(2, 3, {"r_sprinkler", "r_pitchfork"}, with_farmer);
  o_combatant* farmer = the_farmer();
  ASSERT_NE(farmer, nullptr);
  EXPECT_NEAR(hpmax(*farmer), plain_hpmax * 1.3, 1);
  for (o_combatant* f : dudes()) {
    EXPECT_NEAR(engine::real(f->combatant_struct["stats"]["regeneration"]),
                plain_regeneration + 0.002, 1e-9)
        << engine::string(f->type);
  }
  EXPECT_TRUE(engine::game_run_until(
      [&] {
        return engine::real(entity_get_buff_stacks(farmer->combatant_id, "r_pitchfork")) >= 2;
      },
      900));
}

TEST_F(FarmerBattle, TheSameSeedGivesTheSameBattle) {
  battle(3, 3, {"r_trucker_hat", "r_pitchfork", "r_fence", "r_salt_lick"}, with_farmer);
  const auto once = [](double seed) {
    return text_from_child_process([seed] {
      engine::random_set_seed(seed);
      std::ostringstream trace;
      for (int second = 0; second < 10; ++second) {
        engine::game_frames(60);
        for (o_combatant* f : dudes()) trace << f->record_hp() << ' ';
        if (o_combatant* farmer = the_farmer()) {
          trace << combatant_get_temp_hp_value(farmer->combatant_id) << ' '
                << engine::real(entity_get_buff_stacks(farmer->combatant_id, "r_pitchfork"));
        }
        trace << '\n';
      }
      return trace.str();
    });
  };
  const std::string a = once(5);
  EXPECT_GT(a.size(), 50u);
  EXPECT_EQ(a, once(5));
}

}  // namespace
}  // namespace skirmada::testing

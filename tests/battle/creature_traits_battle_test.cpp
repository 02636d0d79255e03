// The creature traits in a battle begun as a round's offer from the real start-up, headless:
// the battle binds their hooks on its bus, and pecking ravens, swarming hogs, panicking horses
// and a rotten bear each act on the field; and a hippo's rampage starts with combat.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/battle/offer_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class CreatureTraitsBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(CreatureTraitsBattle, EachTraitActsInABattle) {
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::offer_battle_begin(
      11, 20, struct_create({{"raven", 3}, {"feral_hog", 4}, {"horse", 2}, {"zombie_bear", 1}})));
  EXPECT_TRUE(struct_exists(GAMEPLAY_CALLBACKS, "on_deal_damage_raven"));
  EXPECT_TRUE(struct_exists(GAMEPLAY_CALLBACKS, "on_step_horse"));
  EXPECT_TRUE(struct_exists(GAMEPLAY_CALLBACKS, "on_attack_zombie_bear"));
  bool pecked = false, swarming = false, panicked = false, rotting = false;
  // The dudes are kept on their feet (healed up every frame) so that the battle lasts until
  // every trait has had its chance.
  for (int f = 0;
       f < 60 * 60 && GAMEPLAY_STATE < Value(2) && !(pecked && swarming && panicked && rotting);
       ++f) {
    game_frames(1);
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!d.knocked_out) combatant_hp_set_percent(d.combatant_struct, 1);
      pecked = pecked || entity_has_buff(d.combatant_id, "trait_peck");
      rotting = rotting || entity_has_buff(d.combatant_id, "t_rotten");
    });
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (e.type == Value("feral_hog")) {
        swarming = swarming || entity_get_buff_stacks(e.combatant_id, "t_swarmer") > Value(0);
      }
      if (e.type == Value("horse")) {
        // Wounded by the dudes' first seconds of combat, as far as the panic goes.
        if (MATCH_TIMER_SLOMO > Value(3) && e.combatant_struct["hp_percent"] > Value(0.3)) {
          combatant_hp_set_percent(e.combatant_struct, 0.25);
        }
        panicked = panicked || variable_instance_get(e.id.value(), "panic_state") == Value(1);
      }
    });
  }
  EXPECT_TRUE(pecked);
  EXPECT_TRUE(swarming);
  EXPECT_TRUE(panicked);
  EXPECT_TRUE(rotting);
  room_goto(room_user_transition());
  game_frames(1);
}

// Whatever wait for a first attack the hippo's set-up drew, its rampage clock runs from the
// first frame of combat.
TEST_F(CreatureTraitsBattle, AHangryRampageBeginsOnTheFirstFrameOfCombat) {
  for (const double seed : {3.0, 4.0, 5.0}) {
    SCOPED_TRACE(seed);
    ASSERT_NO_FATAL_FAILURE(
        skirmada::testing::offer_battle_begin(seed, 4, struct_create({{"hippo", 1}})));
    o_combatant* hippo = nullptr;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (e.type == Value("hippo")) hippo = &e;
    });
    ASSERT_NE(hippo, nullptr);
    for (int f = 0; f < 60 * 20 && GAMEPLAY_STATE != Value(1); ++f) game_frames(1);
    ASSERT_EQ(GAMEPLAY_STATE, Value(1));
    game_frames(10);
    // The rampage has run through every moment of combat so far.
    const double spent = 4 - real(variable_instance_get(hippo->id.value(), "hangry_timer"));
    EXPECT_GE(spent, real(MATCH_TIMER_SLOMO) - 1e-9);
    EXPECT_TRUE(hippo->trait_behavior_override);
    date_set_clock({});
    engine_reset();
  }
}

}  // namespace

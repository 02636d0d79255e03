// The creature traits in a battle begun as a round's offer from the real start-up, headless:
// the battle binds their hooks on its bus, and pecking ravens, swarming hogs, panicking horses
// and a rotten bear each act on the field; a hippo's rampage starts with combat, and a whipped
// dude keeps its aim at a kangaroo through the rest of the attack that whipped it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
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
#include "src/battle/traits.h"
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

// Kangaroos whose every attack hit whips, with light blows, at dudes kept on their feet and over
// their last throw's cooldown, so that the attacks may also throw on their own: the whipped dude
// still flies at the kangaroo it was aimed at when the frame is over.
TEST_F(CreatureTraitsBattle, AWhippedDudeKeepsItsAimThroughTheRestOfTheAttack) {
  ASSERT_NO_FATAL_FAILURE(
      skirmada::testing::offer_battle_begin(7, 8, struct_create({{"Kung Roo", 3}})));
  struct_set(trait_get("t_tail_whip")["effects"]["variables"], "chance", 1);
  // Each hit that has sent a dude off towards a kangaroo this frame, by the dude: its heading.
  std::map<double, double> whipped;
  std::set<double> grounded;
  Value list = struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_Kung Roo");
  ASSERT_TRUE(list.is_array());
  array_push(list, function_value([&](const Value&, Args a) {
               const o_combatant* d = combatant_instance(a[0]["target"]);
               if (!d || !grounded.count(real(d->id.value())) || !real_gt(d->knock_speed, 0)) {
                 return Value();
               }
               bool at_roo = false;
               with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
                 const double to = point_direction(d->x, d->y, e.x, e.y);
                 at_roo = at_roo || std::abs(angle_difference(d->knock_direction, to)) < 0.01;
               });
               if (at_roo) whipped[real(d->id.value())] = d->knock_direction;
               return Value();
             }));
  int kept = 0, replaced = 0;
  for (int f = 0; f < 60 * 60 && GAMEPLAY_STATE < Value(2) && kept + replaced < 12; ++f) {
    grounded.clear();
    whipped.clear();
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!d.knocked_out) combatant_hp_set_percent(d.combatant_struct, 1);
      if (real_gt(d.knock_speed, 0)) return;
      d.knock_cooldown = 0;
      grounded.insert(real(d.id.value()));
    });
    // Hits too light to knock anyone out: no killing blow, which a whip passes over.
    with<o_combatant>(o_enemy_object(), [](o_combatant& e) { e.damage_realtime = 1; });
    game_frames(1);
    for (const auto& [dude, heading] : whipped) {
      const o_combatant* d = combatant_instance(Value(dude));
      if (!d) continue;
      (d->knock_direction == heading ? kept : replaced) += 1;
    }
  }
  EXPECT_EQ(kept + replaced, 12);
  EXPECT_EQ(replaced, 0) << kept << " whipped dudes kept their aim";
  struct_set(trait_get("t_tail_whip")["effects"]["variables"], "chance", 0.2);
  room_goto(room_user_transition());
  game_frames(1);
}

}  // namespace

// The Mummy Dude's Doom in a battle from the real start-up: a curse laid by a mummy who is
// knocked out before it triggers still strikes its enemy down, in nobody's name.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class MummyBattle : public skirmada::testing::ClassBattleTest {
 protected:
  // An enemy of 1000 hit points that takes every hit as it comes.
  static o_combatant& sturdy_enemy() {
    o_combatant* found = nullptr;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (!found) found = &e;
    });
    EXPECT_NE(found, nullptr);
    found->record()->stats.set("hpmax", 1000);
    combatant_hp_set_percent(found->combatant_struct, 1);
    found->evasion_realtime = 0;
    found->toughness_realtime = 0;
    found->deflection_realtime = 0;
    return *found;
  }
};

TEST_F(MummyBattle, ACurseWhoseMummyIsDownStillStrikesItsEnemy) {
  start_battle({"mummy", "basic"}, {}, 5);
  o_combatant& mummy = fighter("mummy");
  o_combatant& basic = fighter("basic");
  const Value mummy_id = mummy.id.value();
  o_combatant& enemy = sturdy_enemy();
  const Value enemy_id = enemy.id.value();
  take_damage(enemy_id, mummy_id, 10, false, undefined, true);
  ASSERT_NEAR(enemy.doom_stacks, 10, 1e-9);
  // The mummy falls; once he lands he is knocked out and his fighter leaves the field.
  take_damage(mummy_id, enemy_id, 1e9, false, undefined, false);
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(mummy_id); }, 120));
  ASSERT_TRUE(instance_exists(enemy_id));
  // Another dude's hit leaves the enemy at or below its Doom: the next combat step strikes it
  // for what it has left.
  combatant_hp_set_percent(enemy.combatant_struct, 0.015);
  scoreboard_data_reset();
  take_damage(enemy_id, basic.id.value(), 6, false, undefined, false);
  ASSERT_NEAR(enemy.record_hp(), 9, 1e-9);
  ASSERT_TRUE(array_contains(MUMMY_DOOMS_TRIGGERED, enemy.combatant_id));
  // The struck enemy's fighter may leave the field within the frame: what is read of it after
  // the frame is its record, and its fighter only while it still stands there.
  const Value enemy_record = enemy.combatant_struct;
  game_frames(1);
  const Combatant* record = combatant_of(enemy_record);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->hp.number(), 0);
  if (instance_exists(enemy_id)) {
    EXPECT_FALSE(enemy.alive);
    EXPECT_EQ(enemy.doom_stacks, 0);
  }
  EXPECT_EQ(array_length(MUMMY_DOOMS_TRIGGERED), 0);
  // Nobody dealt it: the mummy type is credited with nothing.
  EXPECT_TRUE(SCOREBOARD_STATS["mummy"]["damage_dealt"].is_undefined() ||
              SCOREBOARD_STATS["mummy"]["damage_dealt"]["sources"]["mummy_doom"].is_undefined());
}

}  // namespace

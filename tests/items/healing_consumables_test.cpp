// The Health Potion and the Strange Spores used from the real activation flow in a small real
// battle: wounded dudes before the heal, the Pumpkin Latte's and the Fairy Ring's extras, and
// dudes of temporary types and knocked-out dudes left alone.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "src/combat/buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/zuvov/battle_roster.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class HealingConsumables : public SmallBattle {
 protected:
  static std::vector<o_combatant*> skeletons() {
    std::vector<o_combatant*> out;
    engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      if (f.alive && f.team == 0 && f.type == Value("skeleton")) out.push_back(&f);
    });
    return out;
  }
};

TEST_F(HealingConsumables, TheHealthPotionHealsTheMostInjuredHalfByHalfTheirMaximum) {
  battle(5, 3, {});
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 5u);
  const double fractions[] = {0.4, 0.1, 1.0, 0.7, 0.4};
  for (size_t i = 0; i < d.size(); ++i) set_fraction(*d[i], fractions[i]);
  consumable_acquire("health_potion", 2);
  _consumable_activate("health_potion");
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
  // Three of five: the one at 10 % and both at 40 %.
  const double after[] = {0.9, 0.6, 1.0, 0.7, 0.9};
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_NEAR(hp_fraction(*d[i]), after[i], 0.01) << i;
    EXPECT_EQ(combatant_get_temp_hp_value(d[i]->combatant_id), 0) << i;
  }
  EXPECT_EQ(flashes("pumpkin_latte"), 0);
}

TEST_F(HealingConsumables, ALoneDudeAtFullHealthTurnsTheWholeHealIntoTemporaryHealth) {
  battle(1, 3, {});
  o_combatant& d = *dudes().front();
  consumable_acquire("health_potion");
  _consumable_activate("health_potion");
  EXPECT_NEAR(combatant_get_temp_hp_value(d.combatant_id), 0.5 * hpmax(d), 1e-6);
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 0);
}

TEST_F(HealingConsumables, WithThePumpkinLatteEveryConsciousOrdinaryDudeHealsAndToughens) {
  battle(4, 3, {"pumpkin_latte", "ancient_sword"}, [] {
    tune("pumpkin_latte", "toughness", 0.35);
    tune("ancient_sword", "summon_chance", 0);
  });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 4u);
  for (o_combatant* f : d) set_fraction(*f, 0.2);
  // One is knocked out (down, not yet taken away): never healed.
  const Value down = d[3]->combatant_id;
  dude_knock_out(down);
  const std::vector<o_combatant*> s = skeletons();
  ASSERT_FALSE(s.empty());
  for (o_combatant* f : s) set_fraction(*f, 0.2);
  _consumable_activate("health_potion");
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hp_fraction(*d[i]), 0.7, 0.01) << i;
    EXPECT_TRUE(entity_has_buff(d[i]->combatant_id, "pumpkin_latte")) << i;
  }
  EXPECT_NEAR(dude_get(down)["hp_percent"].number(), 0.2, 1e-6);
  for (o_combatant* f : s) EXPECT_NEAR(hp_fraction(*f), 0.2, 1e-6);
  EXPECT_EQ(relic_get_variables("pumpkin_latte")["buff_struct"]["stats"]["toughness"], Value(0.35));
  EXPECT_EQ(flashes("pumpkin_latte"), 1);
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);  // of the latte's two
}

TEST_F(HealingConsumables, StrangeSporesEqualiseTheGroupFourTimesOneSecondApart) {
  battle(3, 3, {});
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 3u);
  set_fraction(*d[0], 0.2);
  set_fraction(*d[1], 1.0);
  set_fraction(*d[2], 0.9);
  const double expected = (0.2 + 1.0 + 0.9) / 3;
  consumable_acquire("socialism_potion");
  _consumable_activate("socialism_potion");
  EXPECT_EQ(consumable_get_num_owned("socialism_potion"), 0);
  ASSERT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
  const Value vars = CONSUMABLES_ACTIVE.at(0)["variables"];
  engine::game_frames(1);  // the first tick: on the first update
  EXPECT_EQ(vars["ticks"], Value(1));
  for (o_combatant* f : d) EXPECT_NEAR(hp_fraction(*f), expected, 1e-3);
  // Just before the second tick: one hurt again, one knocked out (so left out).
  ASSERT_TRUE(engine::game_run_until([&] { return vars["timer"].number() >= 0.95; }, 300));
  EXPECT_EQ(vars["ticks"], Value(1));
  set_fraction(*d[0], 0.1);
  set_fraction(*d[2], 0.7);
  const Value down = d[1]->combatant_id;
  set_fraction(*d[1], 0.95);
  dude_knock_out(down);
  ASSERT_TRUE(engine::game_run_until([&] { return vars["ticks"] == Value(2); }, 300));
  EXPECT_NEAR(hp_fraction(*d[0]), 0.4, 1e-3);
  EXPECT_NEAR(hp_fraction(*d[2]), 0.4, 1e-3);
  EXPECT_GT(dude_get(down)["hp_percent"].number(), 0.9);
  // After the fourth the record is gone, about three seconds of battle time after the use.
  ASSERT_TRUE(
      engine::game_run_until([] { return engine::array_length(CONSUMABLES_ACTIVE) == 0; }, 600));
  EXPECT_EQ(vars["ticks"], Value(4));
  EXPECT_NEAR(vars["timer"].number(), 3, 0.1);
}

TEST_F(HealingConsumables, WithTheFairyRingAllDudesGainHealingSurgeForThreeSeconds) {
  battle(2, 3, {"fairy_ring"}, [] { tune("fairy_ring", "healing_bonus", 0.6); });
  o_combatant& d = *dudes().front();
  const double surge = d.healing_surge_realtime;
  _consumable_activate("socialism_potion");
  EXPECT_EQ(global_buff_get_stacks("dude", "fairy_ring"), 1);
  engine::game_frames(1);  // the buff values are refreshed in the fighters' step
  EXPECT_NEAR(d.healing_surge_realtime, surge + 0.6, 1e-6);
  EXPECT_EQ(flashes("fairy_ring"), 1);
  const double start = MATCH_TIMER_SLOMO.number();
  ASSERT_TRUE(
      engine::game_run_until([&] { return MATCH_TIMER_SLOMO.number() >= start + 3.2; }, 900));
  EXPECT_EQ(global_buff_get_stacks("dude", "fairy_ring"), 0);
}

}  // namespace
}  // namespace skirmada::testing

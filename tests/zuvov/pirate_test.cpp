// The pirate dude: his set-up and the shared Rum buff, the Rum timer at a 60th of a second (the
// first drink, the kept overshoot, the buff three seconds of every five, never two stacks), the
// Cutlass read at set-up, Hair of the Dog every second drink of a pirate and never of anybody
// else, and the battle-start taunt.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/pirate.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Pirate : public skirmada::testing::ActionStarterTest {
 protected:
  static o_combatant& pirate(double x, double y) { return still(spawn_dude("pirate", x, y), x, y); }
  // One combat frame of the pirate's timer, then of the buffs.
  static void frame(o_combatant& p, double seconds = 1.0 / 60) {
    SLOMO_SECONDS = seconds;
    p.on_step();
    buffs_process();
  }
  static double rum_stacks(const o_combatant& f) {
    return entity_get_buff_stacks(f.combatant_id, "b_rum").number();
  }
  // The timer of the fighter's buff of the id, or -1 without one.
  static double buff_timer(const o_combatant& f, const char* buff_id) {
    const EntityBuffs* r = entity_buffs_of(entity_get_buffs(f.combatant_id));
    if (!r) return -1;
    const Value list = struct_get(r->buffs_lookup, buff_id);
    if (!list.is_array() || array_length(list) == 0) return -1;
    return real(applied_buff_of(list.at(0))->timer);
  }
  static void drink(const o_combatant& f) {
    with(f.id.value(), [] { drink_rum(); });
  }
};

TEST_F(Pirate, SetUpBuildsTheRumBuffAndTheTimer) {
  const o_combatant& p = pirate(0, 0);
  EXPECT_EQ(var(p, "num_rum_drinks"), 0);
  EXPECT_EQ(var(p, "rum_cooldown_maxtime"), 5);
  EXPECT_EQ(var(p, "rum_cooldown"), 0);
  const Value rum = RUM_BUFF_STRUCT;
  EXPECT_EQ(rum["id"], Value("b_rum"));
  EXPECT_EQ(rum["icon"], dude_type_get_icon("pirate"));
  EXPECT_EQ(rum["name"], Value("Rum"));
  EXPECT_EQ(rum["dude_synergy"], Value("pirate"));
  EXPECT_EQ(rum["duration"], Value(3));
  EXPECT_EQ(rum["stack_max"], Value(1));
  EXPECT_EQ(rum["stats"]["evasion"], Value(0.2));
  EXPECT_EQ(rum["stats"]["crit_chance"], Value(0));
  // Each pirate's set-up builds a new definition.
  pirate(0, 300);
  EXPECT_FALSE(RUM_BUFF_STRUCT == rum);
}

TEST_F(Pirate, DrinksOnTheFirstFrameThenEveryFiveSecondsBuffedThreeOfThem) {
  o_combatant& p = pirate(0, 0);
  const double evasion_before = p.evasion_realtime;
  std::vector<int> drinks;
  int buffed = 0;
  double most = 0;
  for (int f = 0; f < 1500; ++f) {
    const double before = var(p, "rum_cooldown");
    frame(p);
    if (var(p, "rum_cooldown") > before) drinks.push_back(f);
    if (f == 0) {
      entity_refresh_buff_values(p.combatant_id);
      EXPECT_GT(p.evasion_realtime, evasion_before + 0.1);
    }
    if (rum_stacks(p) > 0) ++buffed;
    most = std::max(most, rum_stacks(p));
  }
  // The first frame's seconds already count toward the next: 299 frames to the second drink.
  EXPECT_EQ(drinks, (std::vector<int>{0, 299, 599, 899, 1199, 1499}));
  EXPECT_NEAR(buffed, 5 * 180 + 1, 6);
  EXPECT_EQ(most, 1);
}

TEST_F(Pirate, TwoPiratesDrinkOnTheirOwnTimers) {
  o_combatant& first = pirate(0, 0);
  o_combatant& second = pirate(0, 300);
  variable_instance_set(second.id.value(), "rum_cooldown", 2);
  for (int f = 0; f < 60; ++f) {
    frame(first);
    SLOMO_SECONDS = 1.0 / 60;
    second.on_step();
  }
  EXPECT_EQ(rum_stacks(first), 1);
  EXPECT_EQ(rum_stacks(second), 0);
  EXPECT_NEAR(var(first, "rum_cooldown"), 4, 1e-6);
  EXPECT_NEAR(var(second, "rum_cooldown"), 1, 1e-6);
}

TEST_F(Pirate, TheOvershootCarriesIntoTheNextWait) {
  o_combatant& p = pirate(0, 0);
  variable_instance_set(p.id.value(), "rum_cooldown", 0.02);
  frame(p, 0.05);
  EXPECT_NEAR(var(p, "rum_cooldown"), 4.97, 1e-9);
  EXPECT_EQ(rum_stacks(p), 1);
  // Above 0 after the frame: no drink yet.
  variable_instance_set(p.id.value(), "rum_cooldown", 0.02);
  frame(p, 0.01);
  EXPECT_NEAR(var(p, "rum_cooldown"), 0.01, 1e-9);
}

TEST_F(Pirate, ADrinkWhileTheBuffLastsRestartsItWithoutAStack) {
  o_combatant& p = pirate(0, 0);
  drink(p);
  for (int i = 0; i < 60; ++i) buffs_process();
  EXPECT_NEAR(buff_timer(p, "b_rum"), 1, 1e-6);
  drink(p);
  EXPECT_EQ(buff_timer(p, "b_rum"), 0);
  EXPECT_EQ(rum_stacks(p), 1);
}

TEST_F(Pirate, TheCutlassCountsWhenOwnedAtSetUp) {
  pirate(0, 0);
  own("r_cutlass");
  EXPECT_EQ(RUM_BUFF_STRUCT["stats"]["crit_chance"], Value(0));  // gained after the set-up
  o_combatant& second = pirate(0, 300);
  EXPECT_EQ(RUM_BUFF_STRUCT["stats"]["crit_chance"], Value(0.1));
  EXPECT_EQ(RUM_BUFF_STRUCT["stats"]["evasion"], Value(0.2));
  const double crit_before = second.crit_chance_realtime;
  drink(second);
  entity_refresh_buff_values(second.combatant_id);
  EXPECT_GT(second.crit_chance_realtime, crit_before + 0.05);
}

TEST_F(Pirate, HairOfTheDogEverySecondDrinkOfAPirateOnly) {
  own("r_hair_of_the_dog");
  o_combatant& p = pirate(0, 0);
  o_combatant& regular = caster(0, 600);
  // The Hair of the Dog buff's timer just after each drink, half a second apart: -1 for none, 0
  // when that drink gave it.
  std::vector<double> pirate_seen, regular_seen;
  for (int d = 0; d < 6; ++d) {
    drink(p);
    drink(regular);
    pirate_seen.push_back(buff_timer(p, "r_hair_of_the_dog"));
    regular_seen.push_back(buff_timer(regular, "r_hair_of_the_dog"));
    for (int i = 0; i < 30; ++i) buffs_process();
  }
  ASSERT_EQ(pirate_seen.size(), 6u);
  const std::vector<double> expected = {-1, 0, 0.5, 0, 0.5, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pirate_seen[i], expected[i], 1e-6) << i;
  EXPECT_EQ(var(p, "num_rum_drinks"), 0);
  for (double t : regular_seen) EXPECT_EQ(t, -1);
  EXPECT_EQ(rum_stacks(regular), 1);  // the Rum buff itself reaches anybody who drinks
  EXPECT_TRUE(variable_instance_get(regular.id.value(), "num_rum_drinks").is_undefined());
}

TEST_F(Pirate, TauntsTheFourNearestUnlockedEnemiesWithin800AtCombatStart) {
  o_combatant& p = pirate(0, 0);
  p.radius = 100;
  o_combatant& other = caster(-2000, 0);
  // Edge gaps to the pirate: x - 150.
  std::vector<o_combatant*> foes;
  for (double x : {200.0, 300.0, 500.0, 700.0, 900.0, 950.0, 1100.0}) {
    o_combatant& f = foe(x, 0, 50);
    f.taunt_resistance_realtime = 0;
    foes.push_back(&f);
  }
  foes[2]->fixed_target = other.id.value();  // locked onto a live taunter: left out
  foes[2]->fixed_target_timer = 5;
  p.on_combat_start();
  const Value me = p.id.value();
  const std::vector<bool> taunted = {true, true, false, true, true, false, false};
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_EQ(foes[i]->fixed_target == me, taunted[i]) << i;
    if (taunted[i]) {
      EXPECT_EQ(foes[i]->fixed_target_timer, 3) << i;
    }
  }
  // A second pirate starting at the same moment takes the one the first left, at the edge.
  o_combatant& second = pirate(0, 0);
  second.radius = 100;
  second.on_combat_start();
  EXPECT_EQ(foes[5]->fixed_target, second.id.value());
  EXPECT_EQ(foes[6]->fixed_target, Value(noone));
  EXPECT_EQ(foes[0]->fixed_target, me);
}

TEST_F(Pirate, AResistedTauntLocksNothing) {
  o_combatant& p = pirate(0, 0);
  o_combatant& f = foe(400, 0, 50);
  f.taunt_resistance_realtime = 1;
  p.on_combat_start();
  EXPECT_EQ(f.fixed_target, Value(noone));
}

}  // namespace

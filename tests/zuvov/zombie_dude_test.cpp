// The zombie dude: his type (one knock-out round, Undead Hunger's text), his set-up, the roll on
// every heal he receives, and the taunt of the farthest free enemies within 800, edge to edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/healing.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zombie_dude.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Zombie : public skirmada::testing::UndeadTest {
 protected:
  o_combatant& zombie() {
    o_combatant& z = fighter("zombie");
    z.radius = 50;
    return z;
  }
  static bool taunted_by(const o_combatant& enemy, const o_combatant& z) {
    return enemy.fixed_target == z.id.value();
  }
  static void taunt(const o_combatant& z) {
    with(z.id.value(), [] { zombie_taunt(); });
  }
};

TEST_F(Zombie, TheTypeSitsOutOneRoundAndDescribesItsHunger) {
  const Value type = dude_type_get("zombie");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["tags"].at(0), Value("undead"));
  EXPECT_EQ(type["roles"].at(0), Value("aoe"));
  EXPECT_EQ(type["color"], Value(5356990));
  EXPECT_EQ(dude_synergy_get_name("zombie"), "Undead Hunger");
  // Shown: the keywords in the glossary colour, the values and the class in the value colour.
  EXPECT_EQ(dude_synergy_get_description("zombie"),
            "When he receives [c:75AEA5]Healing[/c], he has a [c:fbd285]15%[/c] chance to "
            "[c:75AEA5]Taunt[/c] [c:fbd285]3[/c] nearby enemies for [c:fbd285]3[/c] seconds. "
            "[c:fbd285]Zombie Zarav[/c] recover from being [c:75AEA5]Unconscious[/c] after only "
            "[c:fbd285]1[/c] round.");
  // A knock-out counter of the stat plus one: 2 for a zombie, 4 for a regular dude.
  o_combatant& z = zombie();
  o_combatant& regular = fighter("basic", 500);
  dude_knock_out(z.combatant_id);
  dude_knock_out(regular.combatant_id);
  EXPECT_EQ(z.record()->knockout_rounds, Value(2));
  EXPECT_EQ(regular.record()->knockout_rounds, Value(4));
}

TEST_F(Zombie, SetUpReadsTheAbilityAndEveryHealRollsItsChance) {
  o_combatant& z = zombie();
  EXPECT_DOUBLE_EQ(var(z, "taunt_chance"), 0.15);
  EXPECT_DOUBLE_EQ(var(z, "taunt_duration"), 3);
  EXPECT_DOUBLE_EQ(var(z, "taunt_num_enemies"), 3);
  o_combatant& enemy = foe(400, 0);
  set_hp(z, 100);
  variable_instance_set(z.id.value(), "taunt_chance", 0);
  for (int i = 0; i < 20; ++i) heal(z.id.value(), undefined, 1);
  EXPECT_FALSE(taunted_by(enemy, z));
  variable_instance_set(z.id.value(), "taunt_chance", 1);
  heal(z.id.value(), undefined, 1);
  EXPECT_TRUE(taunted_by(enemy, z));
  EXPECT_NEAR(enemy.fixed_target_timer, 3, 1e-9);
}

TEST_F(Zombie, TheThreeFarthestFreeEnemiesWithinReachAreTaunted) {
  struct Case {
    std::string name;
    std::vector<double> xs;  // enemies on a line, radius 50 (edge = x - 100)
    int locked;              // index of an enemy locked onto a living dude, or -1
    std::vector<bool> taunted;
  };
  const std::vector<Case> cases = {
      {"five in range", {200, 400, 600, 800, 880}, -1, {false, false, true, true, true}},
      {"the farthest locked", {200, 400, 600, 800, 880}, 4, {false, true, true, true, false}},
      {"one beyond the edge", {300, 500, 901, 899}, -1, {true, true, false, true}},
      {"the only one locked", {300}, 0, {false}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    const double row = n * 3000.0;
    o_combatant& z = zombie();
    z.y = row;
    o_combatant& ally = fighter("basic", -500, row);
    std::vector<o_combatant*> enemies;
    for (double x : c.xs) enemies.push_back(&foe(x, row, 50));
    if (c.locked >= 0) {
      enemies[c.locked]->fixed_target = ally.id.value();
      enemies[c.locked]->fixed_target_timer = 10;
    }
    taunt(z);
    for (size_t i = 0; i < enemies.size(); ++i) {
      EXPECT_EQ(taunted_by(*enemies[i], z), c.taunted[i]) << c.name << " enemy " << i;
    }
  }
}

TEST_F(Zombie, ABigEnemyWhoseCentreIsBeyond800IsStillInReach) {
  o_combatant& z = zombie();
  o_combatant& big = foe(1000, 0, 200);  // centre 1000 away, edges 750 apart
  o_combatant& small = foe(-1000, 0, 50);
  taunt(z);
  EXPECT_TRUE(taunted_by(big, z));
  EXPECT_FALSE(taunted_by(small, z));
}

TEST_F(Zombie, ASecondTauntInTheSameFrameTakesTheNextFarthest) {
  o_combatant& z = zombie();
  std::vector<o_combatant*> enemies;
  for (double x : {200, 300, 400, 500, 600, 700}) enemies.push_back(&foe(x, 0, 50));
  taunt(z);
  taunt(z);
  for (o_combatant* e : enemies) EXPECT_TRUE(taunted_by(*e, z)) << e->x;
}

}  // namespace

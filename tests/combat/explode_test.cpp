// The burst of a fighter that dies for good.

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Explode : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    // The reference enemy, at a round size for the table below.
    struct_set(animal_type_get("gorilla_silverback"), "radius", 200);
    enemy_type("beast");
    spawn_dude("brawler", -500, 0);
    NUM_GIBLETS = 0;
  }
  // Explodes an enemy of the given radius while another enemy still fights; the giblets thrown.
  double giblets_of(double radius) {
    spawn_enemy("beast", 600, 0);
    o_combatant& e = spawn_enemy("beast", 300, 0);
    e.radius = radius;
    NUM_ENEMIES_ACTIVE -= 1;
    const double before = NUM_GIBLETS.number();
    e.explode();
    return NUM_GIBLETS.number() - before;
  }
};

TEST_F(Explode, GibletsFollowTheSizeAgainstTheReferenceEnemy) {
  const struct {
    double radius, giblets;
  } cases[] = {{200, 6}, {100, 3}, {10, 0}, {20, 0}, {21, 1}, {300, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(giblets_of(c.radius), c.giblets) << c.radius;
  }
}

TEST_F(Explode, GibletCapsAndTheFinalBlow) {
  NUM_GIBLETS = 50;
  EXPECT_EQ(giblets_of(200), 0);
  KILL_SHOT = true;
  EXPECT_EQ(giblets_of(200), 6);
  NUM_COMBATANTS = 1000;
  EXPECT_EQ(giblets_of(200), 0);  // even on the final blow
}

TEST_F(Explode, TheFighterGoesAndOnlyTheLastEnemyEndsTheCombat) {
  o_combatant& first = spawn_enemy("beast", 300, 0);
  o_combatant& last = spawn_enemy("beast", 400, 0);
  const Value first_id = first.id.value(), record = first.combatant_struct;
  NUM_ENEMIES_ACTIVE -= 1;
  first.explode();
  EXPECT_FALSE(instance_exists(first_id));
  EXPECT_EQ(record["instance"], Value(-4));
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  listen("on_victory_start");
  NUM_ENEMIES_ACTIVE -= 1;
  last.explode();
  EXPECT_EQ(GAMEPLAY_STATE, Value(2));  // the victory pause
  EXPECT_EQ(events, std::vector<std::string>{"on_victory_start"});
}

}  // namespace

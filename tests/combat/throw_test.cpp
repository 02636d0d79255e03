// Being thrown: the throw chance, knock speed and direction, and the throw itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Throw : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    enemy_type("beast", struct_create({{"radius", 10}}));
  }
};

// The speed is worked out from the current hit points at each call: 1500 while standing and 1500 *
// 1.5 = 2250 at 0 or below.
TEST_F(Throw, AFighterAtZeroHitPointsSlidesHalfAsFastAgain) {
  o_combatant& f = spawn_dude("brawler", -100, 0);
  EXPECT_EQ(f.get_knock_speed(), 1500);
  f.combatant_struct.set("hp", 0);
  EXPECT_EQ(f.get_knock_speed(), 2250);
  f.combatant_struct.set("hp", -3);
  EXPECT_EQ(f.get_knock_speed(), 2250);
}

TEST_F(Throw, ADefaultThrowLaunchesStunsAndStartsTheCooldown) {
  listen("on_thrown_brawler");
  listen("on_thrown_dude");
  o_combatant& f = spawn_dude("brawler", -100, 0);
  f.get_thrown(45);
  EXPECT_EQ(f.knock_speed, 1500);
  EXPECT_EQ(f.knock_direction, 45);
  // The upward speed is random within 15 percent of 15000 * 0.25 = 3750, so it is checked against
  // a range, 3187.5 to 4312.5.
  EXPECT_GE(f.z_speed, 15000 * 0.25 * 0.85);
  EXPECT_LE(f.z_speed, 15000 * 0.25 * 1.15);
  EXPECT_EQ(f.knock_cooldown, f.knock_maxcool);
  EXPECT_EQ(f.knock_cooldown, 5);
  EXPECT_GE(f.stun_timer, 0.5);
  EXPECT_EQ(f.stunned_counter, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"on_thrown_brawler", "on_thrown_dude"}));
  // Speeds that are passed in are used exactly, without the random spread of the default.
  f.get_thrown(0, 800, 2000, true);
  EXPECT_EQ(f.knock_speed, 800);
  EXPECT_EQ(f.z_speed, 2000);
  f.stun_immune = true;
  // The earlier throws left a stun running, so it is cleared to show that an immune fighter gets
  // no new one.
  f.stun_timer = 0;
  f.get_thrown(0);
  EXPECT_EQ(f.stun_timer, 0);
}

TEST_F(Throw, InvulnerableAndStandingThrowImmuneFightersStayPut) {
  listen("on_thrown_beast");
  o_combatant& e = spawn_enemy("beast", 100, 0);
  e.invulnerable = true;
  e.get_thrown(0);
  EXPECT_EQ(e.knock_speed, 0);
  e.invulnerable = false;
  e.throw_immune = true;
  e.get_thrown(0);
  EXPECT_EQ(e.knock_speed, 0);
  EXPECT_TRUE(events.empty());
  // Throw immunity holds only while the fighter stands. Once down it is thrown at the faster 2250.
  e.combatant_struct.set("hp", 0);  // knocked out: thrown after all
  e.get_thrown(0);
  EXPECT_EQ(e.knock_speed, 2250);
  EXPECT_EQ(events, std::vector<std::string>{"on_thrown_beast"});  // no dude event for an enemy
}

TEST_F(Throw, TheThrowChanceIsNoneInTheCooldownAndHigherInTheFirstRound) {
  o_combatant& a = spawn_dude("brawler", -100, 0);
  o_combatant& t = spawn_enemy("beast", 100, 0);
  a.throw_chance = 0.1;
  a.stat_modifiers.set("throw_chance", 0.05);
  // The fighter's own chance and its modifier add up: 0.1 + 0.05 = 0.15. In week 1 that becomes
  // 0.15 * 1.75 = 0.2625, unless a custom matchup is on.
  EXPECT_DOUBLE_EQ(a.get_throw_chance(t.id.value()), 0.15);
  WEEK = 1;
  EXPECT_DOUBLE_EQ(a.get_throw_chance(t.id.value()), 0.15 * 1.75);
  CUSTOM_MATCHUP_MODE = true;
  EXPECT_DOUBLE_EQ(a.get_throw_chance(t.id.value()), 0.15);
  // The cooldown that rules out a throw is the target's, not the attacker's. A target that does
  // not exist also gives 0.
  t.knock_cooldown = 0.5;
  EXPECT_EQ(a.get_throw_chance(t.id.value()), 0);
  EXPECT_EQ(a.get_throw_chance(Value::ref(RefType::Instance, 999999)), 0);
}

TEST_F(Throw, InsideTheArenaAFighterFliesAwayFromItsThrower) {
  o_combatant& thrower = spawn_dude("brawler", -100, 0);
  o_combatant& f = spawn_enemy("beast", 100, 0);
  for (int i = 0; i < 200; ++i) {
    const double d = f.get_direction_to_be_thrown(thrower.id.value());
    // Straight away from the thrower is 0 degrees here. The signed difference makes 355 count as 5
    // off, not 355.
    EXPECT_LE(std::abs(angle_difference(d, 0)), 10);
  }
  // Far outside the arena's ellipse about half of the throws head back to the centre.
  f.x = 100000;
  int back = 0;
  for (int i = 0; i < 2000; ++i) {
    const double d = f.get_direction_to_be_thrown(thrower.id.value());
    // The centre now lies at 180 degrees, and 45 to either side leaves room for the spread without
    // counting throws that go outward.
    if (std::abs(angle_difference(d, 180)) <= 45) ++back;
  }
  // With 2000 draws the standard error is about 0.011, so the margin of 0.05 is more than four
  // times that.
  EXPECT_NEAR(back / 2000.0, 0.5, 0.05);
}

}  // namespace

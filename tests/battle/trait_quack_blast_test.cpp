// Quack Blast on the fighter tests' battlefield, with the game's horse-sized duck.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/projectiles/shockwave.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Tells whether the duck has fired by counting the travelling shockwaves in the world. SetUp
// registers the trait before any duck exists, and duck_ready clears the waits that would delay a
// blast, so a single frame decides the outcome. The tests then vary what that frame finds: how
// many dudes can be targeted and whether the duck is stunned.
class QuackBlast : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    enemies_register_trait_callbacks(array_of({"horse_sized_duck"}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  static double waves() { return instance_number(o_traveling_shockwave_object()); }
  o_combatant& duck_ready() {
    o_combatant& duck = spawn_enemy("horse_sized_duck", 0, 0);
    // Set-up gives each duck a random first wait of at least half a second, which would outlast
    // the single frame the tests run.
    variable_instance_set(duck.id.value(), "quack_blast_cooldown", 0);
    // Starting from 0 also means that an attack_timer equal to attack_maxtime later on was set
    // during the test's own frame.
    duck.attack_timer = 0;
    return duck;
  }
};

TEST_F(QuackBlast, TheWaitGrowsWithEveryCreatureOfTheType) {
  o_combatant* ducks[4];
  for (int i = 0; i < 4; ++i) ducks[i] = &spawn_enemy("horse_sized_duck", 300.0 * i, 0);
  // Each set-up counts the ducks of the battle so far.
  EXPECT_NEAR(real(var(*ducks[0], "quack_blast_cooldown_duration")), 5.1, 1e-9);
  // The fourth duck gets 5 + 0.1 * 4 = 5.4 seconds. The first still has its 5.1 although three
  // more have joined since, so the duration is fixed at set-up.
  EXPECT_NEAR(real(var(*ducks[3], "quack_blast_cooldown_duration")), 5.4, 1e-9);
  const double first = real(var(*ducks[3], "quack_blast_cooldown"));
  EXPECT_GE(first, 0.5);
  // The upper bound is the duration of 5.4 plus 0.5.
  EXPECT_LT(first, 5.9);
}

TEST_F(QuackBlast, ThreeTargetableDudesDrawAWaveAndASwing) {
  o_combatant& duck = duck_ready();
  for (int i = 0; i < 3; ++i) spawn_dude("sturdy", 2500, -600.0 + 600 * i);
  game_frames(1);
  EXPECT_EQ(waves(), 1);
  EXPECT_EQ(duck.attack_timer, duck.attack_maxtime);
  EXPECT_GT(duck.swing_timer, 0);
  // The cooldown restarts at its full duration, with no part of the frame taken off.
  EXPECT_NEAR(real(var(duck, "quack_blast_cooldown")),
              real(var(duck, "quack_blast_cooldown_duration")), 1e-9);
}

TEST_F(QuackBlast, TwoTargetableDudesOnlyRestartTheCooldown) {
  o_combatant& duck = duck_ready();
  spawn_dude("sturdy", 2500, -600);
  spawn_dude("sturdy", 2500, 0);
  o_combatant& hidden = spawn_dude("sturdy", 2500, 600);
  // Being invisible takes the third dude out of the count, leaving one too few for a blast.
  hidden.invisible = true;
  game_frames(1);
  EXPECT_EQ(waves(), 0);
  EXPECT_EQ(duck.swing_timer, 0);
  // The wait is spent even though nothing was fired, so a third dude appearing now would not draw
  // a wave at once.
  EXPECT_NEAR(real(var(duck, "quack_blast_cooldown")),
              real(var(duck, "quack_blast_cooldown_duration")), 1e-9);
}

TEST_F(QuackBlast, AStunnedDuckQuacksOnItsFirstFreeFrame) {
  o_combatant& duck = duck_ready();
  for (int i = 0; i < 3; ++i) spawn_dude("sturdy", 2500, -600.0 + 600 * i);
  // 0.1 seconds are about 6 frames, so the duck is still stunned after the two run below.
  duck.stun_timer = 0.1;
  game_frames(2);
  EXPECT_EQ(waves(), 0);
  // Half a second is far less than a full cooldown of 5.1, so this passes only if the stun left
  // the expired cooldown as it was.
  ASSERT_TRUE(game_run_until([&] { return waves() > 0; }, 30));
  EXPECT_TRUE(real_le(duck.stun_timer, 0));
}

}  // namespace

// Hangry on the fighter tests' battlefield, with the game's hippo: the rampage's set-up, its
// steering towards the arena centre, the clock that waits through attacks, the one hit per dude
// and the end of the rampage.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/damage_collision.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Hangry : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 1000}}));
    dude_type("rooted", struct_create({{"hpmax", 1000}, {"throw_resistance", 1}}));
    skirmada::testing::attack_sources_make();
    ARENA_CENTER_X = 0;
    ARENA_CENTER_Y = 0;
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  static DamageCollision& collision(const o_combatant& f) {
    return *struct_cast<DamageCollision>(var(f, "hangry_collision"));
  }
  // The hippo's own step hook for one frame, as the battle calls it.
  static void step(o_combatant& hippo) {
    gameplay_callback_emit("on_step_hippo", hippo.id.value());
  }
};

TEST_F(Hangry, TheSetUpAimsRoughlyAtTheCentreAndArmsTheCollision) {
  enemies_register_trait_callbacks(array_of({"hippo"}));
  for (int i = 0; i < 20; ++i) {
    o_combatant& hippo = spawn_enemy("hippo", 2000, 1000 + 50 * i);
    EXPECT_EQ(var(hippo, "hangry_dps"), Value(0.5));
    EXPECT_EQ(var(hippo, "hangry_timer"), Value(4));
    const double turn = real(var(hippo, "hangry_turn_speed"));
    EXPECT_GE(turn, 70);
    EXPECT_LE(turn, 100);
    const double centre = point_direction(hippo.x, hippo.y, 0, 0);
    EXPECT_LE(std::fabs(real(var(hippo, "hangry_direction")) - centre), 90.0 + 1e-9);
    DamageCollision& c = collision(hippo);
    EXPECT_EQ(c.active, Value(true));
    EXPECT_EQ(c.timer, Value(0));
    EXPECT_EQ(c.instance, hippo.id.value());
    EXPECT_NEAR(real(c.damage), hippo.dps_realtime * 0.5, 1e-9);
    EXPECT_EQ(c.scoreboard_source, trait_get("t_hangry")["scoreboard_source"]);
  }
}

TEST_F(Hangry, TheRampageSteersTowardsTheCentreAndWaitsThroughAttacks) {
  enemies_register_trait_callbacks(array_of({"hippo"}));
  SLOMO_SECONDS = 1.0 / 60;
  o_combatant& hippo = spawn_enemy("hippo", 3000, 0);
  // Heading straight up (90): the centre lies at 180, so each frame turns it by at most the
  // turn speed's share of the frame, towards 180.
  variable_instance_set(hippo.id.value(), "hangry_direction", 90);
  const double turn = real(var(hippo, "hangry_turn_speed")) / 60;
  const double x0 = hippo.x;
  step(hippo);
  EXPECT_NEAR(real(var(hippo, "hangry_direction")), 90 + turn, 1e-9);
  EXPECT_TRUE(hippo.trait_behavior_override);
  EXPECT_NEAR(real(var(hippo, "hangry_timer")), 4 - 1.0 / 60, 1e-12);
  EXPECT_NEAR(hippo.x_target - x0, lengthdir_x(1000, 90 + turn), 1e-6);
  EXPECT_EQ(hippo.xscale, -1);  // between 90 and 270: facing left
  EXPECT_EQ(collision(hippo).throw_direction, var(hippo, "hangry_direction"));
  // In an attack the clock stands and the creature is left to itself.
  hippo.trait_behavior_override = false;
  hippo.attack_timer = 0.5;
  const Value held = var(hippo, "hangry_timer");
  step(hippo);
  EXPECT_EQ(var(hippo, "hangry_timer"), held);
  EXPECT_FALSE(hippo.trait_behavior_override);
  hippo.attack_timer = 0;
  // The heading stays within 0 to 360 whichever way it wraps.
  for (const double start : {359.9, 0.05, 360.0, 0.0}) {
    variable_instance_set(hippo.id.value(), "hangry_direction", start);
    step(hippo);
    const double h = real(var(hippo, "hangry_direction"));
    EXPECT_GE(h, 0) << start;
    EXPECT_LE(h, 360) << start;
  }
  // Once the four seconds are spent the hook does nothing more.
  variable_instance_set(hippo.id.value(), "hangry_timer", 0);
  hippo.trait_behavior_override = false;
  const Value heading = var(hippo, "hangry_direction");
  step(hippo);
  EXPECT_FALSE(hippo.trait_behavior_override);
  EXPECT_EQ(var(hippo, "hangry_direction"), heading);
}

// The rampage's four seconds are 240 frames at 60 a second, the clock run down to 0 within the
// tolerance; an attack's wait run down to within the tolerance of 0 is over.
TEST_F(Hangry, TheRampageLastsTwoHundredAndFortyFramesAtSixty) {
  enemies_register_trait_callbacks(array_of({"hippo"}));
  SLOMO_SECONDS = 1.0 / 60;
  o_combatant& hippo = spawn_enemy("hippo", 3000, 0);
  hippo.attack_timer = 0.000005;
  int frames = 0;
  for (int k = 0; k < 300; ++k) {
    hippo.trait_behavior_override = false;
    step(hippo);
    if (!hippo.trait_behavior_override) break;
    ++frames;
  }
  EXPECT_EQ(frames, 240);
}

TEST_F(Hangry, TheFightersOwnStepRunsTheRampage) {
  enemies_register_trait_callbacks(array_of({"hippo"}));
  o_combatant& hippo = spawn_enemy("hippo", 2000, 0);
  spawn_dude("sturdy", -2000, 0);
  hippo.attack_timer = 0;
  game_frames(30);
  EXPECT_LT(real(var(hippo, "hangry_timer")), 4);
  EXPECT_LT(hippo.x, 2000);  // on its way towards the centre
}

TEST_F(Hangry, EachDudeInThePathIsHitOnceAndARootedOneNever) {
  enemies_register_trait_callbacks(array_of({"hippo"}));
  SLOMO_SECONDS = 1.0 / 60;
  o_combatant& hippo = spawn_enemy("hippo", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 0, 0);
  o_combatant& rooted = spawn_dude("rooted", 0, 0);
  hippo.attack_timer = 0;
  const double hp = dude.record_hp(), rooted_hp = rooted.record_hp();
  step(hippo);
  EXPECT_LT(dude.record_hp(), hp);
  EXPECT_GT(dude.knock_speed, 0);
  EXPECT_DOUBLE_EQ(rooted.record_hp(), rooted_hp);
  const double after = dude.record_hp();
  // Standing in the hippo's way for the rest of the rampage: no second hit.
  for (int i = 0; i < 60; ++i) {
    dude.x = hippo.x;
    dude.y = hippo.y;
    dude.knock_speed = 0;
    dude.stun_timer = 0;
    step(hippo);
  }
  EXPECT_DOUBLE_EQ(dude.record_hp(), after);
  EXPECT_DOUBLE_EQ(rooted.record_hp(), rooted_hp);
}

}  // namespace

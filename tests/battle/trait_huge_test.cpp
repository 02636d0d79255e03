// Huge and Trample on the fighter tests' battlefield, with the game's elephant (Trample and
// Huge) and mammoth.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Proves Trample by forging a distance instead of letting the elephant walk. elephant_at registers
// the traits, hooks a hit counter to the damage callback and spawns the creature;
// check_after_moving then plants a false previous position and runs one game frame, in which the
// trait does its check. The tests compare trample_hits and the dudes' stun timers afterwards. A
// test that reads the counter has to get its elephant from elephant_at, since the counter is
// hooked up there.
class Trample : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    // Takes three stunning hits to go down, where the sturdy dude is stunned by the first.
    dude_type("steady", struct_create({{"hpmax", 100}, {"stun_resistance", 3}}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  // An elephant with its traits bound; `trample_hits` counts the hits booked under Trample.
  o_combatant& elephant_at(double x, double y) {
    // Registration precedes the spawn, so the creature's set-up has already filled in the trample_
    // variables when the tests read them.
    enemies_register_trait_callbacks(array_of({"elephant"}));
    // Filtering on the source id keeps damage the elephant deals by other means out of the count.
    subscribe("on_deal_damage_elephant", function_value([this](const Value&, Args a) {
                if (a[0]["scoreboard_source_info"]["id"] == Value("t_trample")) ++trample_hits;
                return Value();
              }));
    return spawn_enemy("elephant", x, y);
  }
  // The elephant runs one check on the next frame as though it had just covered `moved`.
  static void check_after_moving(o_combatant& e, double moved) {
    // A timer of 0 makes the check due in the coming frame; otherwise up to 0.3 seconds, or 18
    // frames, could pass first.
    variable_instance_set(e.id.value(), "trample_check_timer", 0);
    // Only x is shifted and y is left equal, so the distance covered is exactly `moved`.
    variable_instance_set(e.id.value(), "trample_x_previous", e.x - moved);
    variable_instance_set(e.id.value(), "trample_y_previous", e.y);
    // With its target on its own spot the elephant has nowhere to walk, which would otherwise
    // change the planted distance.
    e.x_target = e.x;
    e.y_target = e.y;
    game_frames(1);
  }
  int trample_hits = 0;
};

TEST_F(Trample, HugeCreaturesIgnoreThrowsAndStunsWhileUp) {
  enemies_register_trait_callbacks(array_of({"mammoth", "hyena"}));
  o_combatant& mammoth = spawn_enemy("mammoth", 0, 0);
  o_combatant& hyena = spawn_enemy("hyena", 0, 3000);
  EXPECT_TRUE(mammoth.throw_immune);
  EXPECT_TRUE(mammoth.stun_immune);
  EXPECT_FALSE(hyena.throw_immune);
  // Repeated stuns rule out a creature that merely resists: stun points that add up would have
  // shown by the twentieth.
  for (int i = 0; i < 20; ++i) stun_target(mammoth.id.value(), 1, 2);
  mammoth.get_thrown(90, 3000);
  EXPECT_EQ(mammoth.stun_timer, 0);
  EXPECT_EQ(mammoth.knock_speed, 0);
}

TEST_F(Trample, SetUpSpreadsTheFirstCheckAndFixesTheDistanceFromTheSetUpSpeed) {
  o_combatant& e = elephant_at(0, 0);
  EXPECT_EQ(var(e, "trample_damage_percent"), Value(0.2));
  EXPECT_EQ(var(e, "trample_check_interval"), Value(0.2));
  const double first = real(var(e, "trample_check_timer"));
  // The bounds are half and one and a half times the 0.2-second interval.
  EXPECT_GE(first, 0.1);
  EXPECT_LE(first, 0.3);
  // The factor 0.1 is half the run speed times the 0.2-second interval: at a run speed of 300 the
  // threshold would be 30.
  EXPECT_NEAR(real(var(e, "trample_distance_per_damage")), e.run_speed_realtime * 0.1, 1e-9);
  EXPECT_EQ(var(e, "trample_x_previous"), Value(e.x));
  // The surplus of a check carries into the next interval.
  variable_instance_set(e.id.value(), "trample_check_timer", 0.001);
  game_frames(1);
  // 0.001 less a frame of 0.016667 is -0.015667, and adding 0.2 gives 0.184333. A plain reset to
  // 0.2 would fail here.
  EXPECT_NEAR(real(var(e, "trample_check_timer")), 0.001 - 1.0 / 60 + 0.2, 1e-9);
}

TEST_F(Trample, AMovingCreatureDamagesAndStunsTheDudesUnderItsBodyOnly) {
  o_combatant& e = elephant_at(0, 0);
  o_combatant& under = spawn_dude("sturdy", 10, 0);
  o_combatant& beside = spawn_dude("sturdy", e.radius + 60, 0);
  const double step = real(var(e, "trample_distance_per_damage"));
  const double hp = under.record_hp();
  // Slower than half the run speed: no trample.
  check_after_moving(e, step * 0.9);
  EXPECT_EQ(trample_hits, 0);
  // Exactly the threshold already counts, while nine tenths of it did not.
  check_after_moving(e, step);
  EXPECT_EQ(trample_hits, 1);
  EXPECT_LT(under.record_hp(), hp);
  // The one-second stun may already have lost a frame by the time it is read, hence the allowance
  // of 1/60.
  EXPECT_GE(under.stun_timer, 1 - 1.0 / 60 - 1e-9);
  EXPECT_EQ(beside.stun_timer, 0);
  // A stunned dude is skipped until its stun is over.
  check_after_moving(e, step);
  EXPECT_EQ(trample_hits, 1);
}

TEST_F(Trample, StunPointsAddUpToTheDudesResistance) {
  o_combatant& e = elephant_at(0, 0);
  o_combatant& dude = spawn_dude("steady", 10, 0);
  const double step = real(var(e, "trample_distance_per_damage"));
  for (int hit = 1; hit <= 3; ++hit) {
    // The checks can follow each other directly because a dude that is not yet stunned is not
    // skipped.
    check_after_moving(e, step);
    EXPECT_EQ(trample_hits, hit);
    EXPECT_EQ(real_gt(dude.stun_timer, 0), hit == 3) << hit;
  }
}

TEST_F(Trample, KnockedBackDashingAndDownedDudesAreNotTrampled) {
  o_combatant& e = elephant_at(0, 0);
  o_combatant& flying = spawn_dude("sturdy", 10, 0);
  o_combatant& dashing = spawn_dude("sturdy", -10, 0);
  o_combatant& down = spawn_dude("sturdy", 0, 10);
  flying.knock_speed = 500;
  dashing.dashing = true;
  combatant_hp_set(down.combatant_struct, 0);
  // Twice the threshold, with all three dudes within 10 of the elephant's centre, leaves their own
  // state as the reason for no hit.
  check_after_moving(e, real(var(e, "trample_distance_per_damage")) * 2);
  EXPECT_EQ(trample_hits, 0);
}

}  // namespace

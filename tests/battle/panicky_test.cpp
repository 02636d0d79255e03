// The panicky horse: the one panic of a battle at 30 % hit points, its trample passes and its
// circling run, through the hooks the battle binds on the bus, on the fighter tests' battlefield.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs the horse's panic by hand: each test writes a hit point fraction, calls the trait's owner
// step hook with a time step of its choice, and reads the panic variables back from the instance.
// SetUp starts a fresh callback bus and binds the horse's hooks before a test spawns one. A
// listener on the horse's damage event gathers the source ids of its hits, so that a test can tell
// trample hits by name and number.
class Panicky : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    dude_type("rooted", struct_create({{"hpmax", 100}, {"throw_resistance", 1}}));
    GAMEPLAY_CALLBACKS = struct_create();
    // Bound before the horse is set up, as the battle does.
    enemies_register_trait_callbacks(array_of({"horse"}));
    gameplay_callback_emit("on_round_start");
    // Holds `this`, so the bus must not emit this event once the fixture is gone.
    subscribe("on_deal_damage_horse", function_value([this](const Value&, Args a) {
                sources.push_back(string(a[0]["scoreboard_source_info"]["id"]));
                return Value();
              }));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  // Clears the override first, so a true value afterwards was set by this very step and is not
  // left from an earlier one.
  static void step(o_combatant& f, double dt = 1.0 / 60) {
    SLOMO_SECONDS = dt;
    f.trait_behavior_override = false;
    trait_get("t_panicky")["effects"]["on_step_owner"](f.id.value());
  }
  // Writes the fraction alone; the record's hit points stay as they were.
  static void hurt_to(o_combatant& f, double fraction) {
    struct_set(f.combatant_struct, "hp_percent", fraction);
  }
  std::vector<std::string> sources;
};

TEST_F(Panicky, SetUpStartsCalmWithAClockwiseTurn) {
  // Turn speed and heading are checked as ranges, so several horses are sampled. The turn range is
  // -200 give or take 20 %.
  for (int i = 0; i < 6; ++i) {
    o_combatant& horse = spawn_enemy("horse", i * 100, 0);
    EXPECT_EQ(var(horse, "panic_state"), Value(0));
    EXPECT_EQ(var(horse, "panic_threshold"), Value(0.3));
    EXPECT_EQ(var(horse, "panic_duration"), Value(4));
    EXPECT_EQ(var(horse, "panic_damage_proportion"), Value(0.2));
    const double turn = real(var(horse, "panic_turn_speed"));
    EXPECT_GE(turn, -240);
    EXPECT_LE(turn, -160);
    const double heading = real(var(horse, "panic_direction"));
    EXPECT_GE(heading, 0);
    EXPECT_LT(heading, 360);
  }
  const Value buff = trait_get("t_panicky")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(buff["id"], Value("t_panicky"));
  EXPECT_EQ(buff["color"], Value(13158655));
  EXPECT_EQ(buff["stats"]["speed"], Value(0.4));
  EXPECT_FALSE(struct_exists(buff, "stack_max"));
}

TEST_F(Panicky, PanicsAtTheThresholdNotAboveAndNotWhileStunned) {
  // The threshold itself counts as under it: 0.3 panics and 0.301 does not.
  struct Case {
    const char* name;
    double hp;
    double stun;
    bool panics;
  } cases[] = {
      {"exactly 30 %", 0.3, 0, true},
      {"30.1 %", 0.301, 0, false},
      {"under it but stunned", 0.1, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_combatant& horse = spawn_enemy("horse", 0, 0);
    hurt_to(horse, c.hp);
    horse.stun_timer = c.stun;
    step(horse);
    EXPECT_EQ(var(horse, "panic_state"), Value(c.panics ? 1 : 0));
    EXPECT_EQ(entity_has_buff(horse.combatant_id, "t_panicky"), c.panics);
    EXPECT_EQ(horse.trait_behavior_override, c.panics);
    // Once free of the stun, still under the threshold: the panic starts.
    horse.stun_timer = 0;
    // A horse that panicked in the first step stays in state 1, as two steps of 1/60 s are far
    // from the 4 s duration.
    step(horse);
    EXPECT_EQ(var(horse, "panic_state"), Value(c.hp <= 0.3 ? 1 : 0));
    // Each case spawns at the same spot, so the horse must go before the next one.
    instance_destroy(horse.id.value());
  }
}

TEST_F(Panicky, TheFirstPanickingStepTramplesAndSteers) {
  o_combatant& horse = spawn_enemy("horse", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 0, 0);  // under the horse
  o_combatant& rooted = spawn_dude("rooted", 1, 0);
  o_combatant& apart = spawn_dude("sturdy", horse.radius + 5000, 0);
  const double hp = dude.record_hp(), rooted_hp = rooted.record_hp();
  const double heading = real(var(horse, "panic_direction"));
  const double turn = real(var(horse, "panic_turn_speed"));
  hurt_to(horse, 0.2);
  step(horse, 0.1);
  // The step that starts the panic already counts towards its time.
  EXPECT_DOUBLE_EQ(real(var(horse, "panic_timer")), 0.1);
  EXPECT_LT(dude.record_hp(), hp);
  EXPECT_GT(dude.knock_speed, 0);
  // One entry for the whole step: the rooted dude within reach adds no hit.
  EXPECT_EQ(sources, std::vector<std::string>{"panic"});
  EXPECT_DOUBLE_EQ(rooted.record_hp(), rooted_hp);  // never hurt nor thrown
  EXPECT_DOUBLE_EQ(rooted.knock_speed, 0);
  EXPECT_DOUBLE_EQ(apart.knock_speed, 0);
  // The turn is negative, so only a drop below zero needs wrapping: heading 10 at -200 degrees a
  // second gives -10 after 0.1 s, hence 350.
  double expected = heading + turn * 0.1;
  if (expected < 0) expected += 360;
  EXPECT_NEAR(real(var(horse, "panic_direction")), expected, 1e-9);
  // Headings strictly between 90 and 270 point left and mirror the horse; 350 keeps it at 1.
  EXPECT_EQ(horse.xscale, (expected > 90 && expected < 270) ? -1 : 1);
  EXPECT_DOUBLE_EQ(real(var(horse, "panic_trample_timer")), 0.05);
}

// The steps add up as 1 + 2 + 0.5 = 3.5 s, still panicking, then 4 s, where the state becomes 2.
// These steps are exact in binary, so the sum meets the limit without rounding.
TEST_F(Panicky, PanicsOnceForFourSecondsStunnedTimeIncluded) {
  o_combatant& horse = spawn_enemy("horse", 0, 0);
  hurt_to(horse, 0.25);
  step(horse, 1);
  horse.stun_timer = 5;  // stunned: the clock runs, no steering
  const double heading = real(var(horse, "panic_direction"));
  step(horse, 2);
  EXPECT_DOUBLE_EQ(real(var(horse, "panic_direction")), heading);
  EXPECT_FALSE(horse.trait_behavior_override);
  horse.stun_timer = 0;
  step(horse, 0.5);
  EXPECT_EQ(var(horse, "panic_state"), Value(1));
  step(horse, 0.5);  // 4 s
  EXPECT_EQ(var(horse, "panic_state"), Value(2));
  EXPECT_FALSE(horse.trait_behavior_override);
  // Healed and hurt again: no second panic.
  hurt_to(horse, 1);
  // Steps once at full health, so that the next drop is a new crossing of the threshold; state 2
  // must outlast both.
  step(horse);
  hurt_to(horse, 0.1);
  step(horse);
  EXPECT_EQ(var(horse, "panic_state"), Value(2));
  EXPECT_FALSE(horse.trait_behavior_override);
}

}  // namespace

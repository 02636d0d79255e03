// One attack of a fighter: the main hit, the extra targets of a cleave or a throw, and the rolls
// a fighter being hit makes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives single attacks through attack_target and reads who was hit from hit_x, which the beast
// type's on_take_damage hook fills in hit order. The attacker is a dude at the origin and the main
// target a beast straight below it, with further beasts placed as candidates for extra hits. Tests
// that attack several times clear hit_x and destroy all fighters between cases. The remaining
// tests cover event order, crit rolls, dash starts and step callbacks.
class Attack : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // With no random throws, a throw in these tests can only come from a killing blow.
    dude_type("brawler", struct_create({{"throw_chance", 0}}));
    // Every hit on a beast records the beast's position.
    const Value on_hit = function_value([this](const Value& self, Args) {
      // Beasts are told apart by their x alone, so each test gives its beasts different x values.
      hit_x.push_back(combatant_instance(self)->x);
      return Value();
    });
    enemy_type("beast", struct_create({{"radius", 10}, {"on_take_damage", on_hit}}));
  }
  // The attacker at (0, 0) (radius 60) and its main target at (0, 150) (radius 10).
  o_combatant& attacker() {
    // Three cleaves cover the three extra foes of each reach case, so a foe left out there was out
    // of reach and not over the cap.
    o_combatant& a = spawn_dude("brawler", 0, 0);
    a.cleave_realtime = 3;
    return a;
  }
  o_combatant& beast(double x, double y) { return spawn_enemy("beast", x, y); }
  std::vector<double> hit_x;
};

struct ReachCase {
  const char* what;
  std::vector<std::pair<double, double>> foes;
  std::vector<double> hit;  // the x of every beast hit, in order, the main target (x 0) first
};

TEST_F(Attack, ExtraTargetsLieStrictlyWithinReachOfTheAttackerAndTheMainTarget) {
  // Gaps run from body edge to body edge: x 209 lies 209 - 60 - 10 = 139 from the attacker. Extra
  // targets are hit nearest to the attacker first, whatever the spawn order. In the second case
  // the foe at y -119 is 49 from the attacker and comes before the one at 139, although it is the
  // farther of the two from the main target.
  const ReachCase cases[] = {
      // Edge gaps to the attacker 100, 139 and 141; all near the main target.
      {"reach from the attacker", {{211, 0}, {209, 0}, {170, 0}}, {0, 170, 209}},
      // Edge gaps to the main target 249 and 251 (both near the attacker), and 139 from the
      // attacker.
      {"reach from the main target", {{-0.0001, -121}, {0.0001, -119}, {209, 0}}, {0, 0.0001, 209}},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.what);
    o_combatant& a = attacker();
    o_combatant& target = beast(0, 150);
    for (const auto& [x, y] : c.foes) beast(x, y);
    hit_x.clear();
    a.attack_target(target.id.value());
    // An ASSERT, because the loop below indexes both lists by the same position.
    ASSERT_EQ(hit_x.size(), c.hit.size());
    for (size_t i = 0; i < c.hit.size(); ++i) EXPECT_NEAR(hit_x[i], c.hit[i], 1e-3) << i;
    // Clears the field, or the foes of this case would be candidates in the next.
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(Attack, TheCleaveCountCapsTheExtraTargets) {
  const struct {
    double cleave;
    // The main target plus the smaller of cleave and the three foes in reach: cleave 2 gives 3
    // hits, cleave 5 gives 1 + 3 = 4.
    size_t hits;
  } cases[] = {{0, 1}, {2, 3}, {5, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleave);
    o_combatant& a = attacker();
    o_combatant& target = beast(0, 150);
    beast(100, 0);
    beast(120, 0);
    beast(-100, 0);
    a.cleave_realtime = c.cleave;
    hit_x.clear();
    a.attack_target(target.id.value());
    EXPECT_EQ(hit_x.size(), c.hits);
    EXPECT_EQ(a.get_cleave_targets(), c.cleave);  // whole cleaves draw nothing
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(Attack, FoesThatCannotBeExtraTargetsAreSkipped) {
  o_combatant& a = attacker();
  o_combatant& target = beast(0, 150);
  for (int how = 0; how < 6; ++how) {
    // Six beasts well within reach, each ruled out by one property alone. The cleave of 10 below
    // exceeds their number, so the cap cannot be what spares them.
    o_combatant& b = beast(100 + how, 0);
    if (how == 0) b.invisible = true;
    if (how == 1) b.cleavable = false;
    if (how == 2) b.invulnerable = true;
    if (how == 3) b.ethereal = true;
    if (how == 4) b.combatant_struct.set("hp", 0);
    if (how == 5) b.alive = false;
  }
  a.cleave_realtime = 10;
  hit_x.clear();
  a.attack_target(target.id.value());
  EXPECT_EQ(hit_x, std::vector<double>{0});
}

TEST_F(Attack, AKillingBlowThrowsAndADudesThrownExtraTargetsTakeFullDamage) {
  o_combatant& a = attacker();
  a.damage_realtime = 4;
  a.cleave_damage_multiplier_realtime = 0.25;
  o_combatant& target = beast(0, 150);
  // One percent of its hp is left, so the first hit kills it and sets off the throw.
  target.combatant_struct.set("hp_percent", 0.01);
  o_combatant& near = beast(100, 0);
  o_combatant& recovering = beast(120, 0);
  recovering.knock_cooldown = 1;  // skipped by a throwing attack
  // Leaves room for both neighbours, so the recovering one is passed over for its cooldown and not
  // for lack of cleaves.
  a.cleave_realtime = 2;
  a.attack_target(target.id.value());
  EXPECT_GT(target.knock_speed, 0);  // thrown by the killing blow, at the knocked-out speed
  EXPECT_EQ(target.knock_speed, 2250);
  const double taken = 100 - near.combatant_struct["hp"].number();
  // The damage roll goes down to 4 * 0.9 = 3.6, while a cleave hit reaches at most 4 * 0.25 * 1.1
  // = 1.1, so the two cannot be confused.
  EXPECT_GE(taken, 4 * 0.9);  // full attack damage, not the cleave quarter
  EXPECT_GT(near.knock_speed, 0);
  EXPECT_EQ(near.knock_cooldown, near.knock_maxcool);
  EXPECT_EQ(recovering.combatant_struct["hp"], Value(100));
  EXPECT_EQ(recovering.knock_speed, 0);
}

TEST_F(Attack, WithoutAThrowFoesInTheirKnockCooldownAreCleavedAtTheCleaveDamage) {
  o_combatant& a = attacker();
  a.damage_realtime = 4;
  a.cleave_damage_multiplier_realtime = 0.25;
  o_combatant& target = beast(0, 150);
  o_combatant& recovering = beast(120, 0);
  // The same cooldown that excludes a foe from a throwing attack does not matter here, as the main
  // target survives and nothing is thrown.
  recovering.knock_cooldown = 1;
  a.cleave_realtime = 1;
  a.attack_target(target.id.value());
  const double taken = 100 - recovering.combatant_struct["hp"].number();
  EXPECT_GT(taken, 0);
  EXPECT_LE(taken, 4 * 0.25 * 1.1);
  EXPECT_EQ(recovering.knock_speed, 0);
}

TEST_F(Attack, TheAttackRestartsItsTimersAndAnnouncesItselfInOrder) {
  Value hook_target, hook_result;
  const Value on_attack = function_value([&](const Value&, Args args) {
    events.push_back("on_attack");
    hook_target = arg(args, 0);
    hook_result = arg(args, 1);
    return Value();
  });
  dude_type("fencer", struct_create({{"on_attack", on_attack}}));
  listen("on_attack_dude");
  listen("on_attack_fencer");
  o_combatant& a = spawn_dude("fencer", 0, 0);
  o_combatant& target = beast(0, 150);
  a.attack_target(target.id.value());
  // From general to specific: the event for all dudes, the one for the type, then the type's own
  // on_attack hook.
  EXPECT_EQ(events, (std::vector<std::string>{"on_attack_dude", "on_attack_fencer", "on_attack"}));
  EXPECT_EQ(hook_target, target.id.value());
  EXPECT_EQ(hook_result, Value(0));
  // The attack timer restarts with a spread of ten percent either way, the swing timer exactly at
  // its maximum.
  EXPECT_GE(a.attack_timer, a.attack_maxtime * 0.9);
  EXPECT_LE(a.attack_timer, a.attack_maxtime * 1.1);
  EXPECT_EQ(a.swing_timer, a.swing_maxtime);
  EXPECT_NEAR(a.swing_direction, 270, 1e-3);  // straight down the screen
}

TEST_F(Attack, CriticalRollsAreCutByResistance) {
  o_combatant& f = beast(0, 0);
  f.crit_resistance_realtime = 1;
  // Full resistance beats even a certain crit chance.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(f.roll_being_crit(1));
  f.crit_resistance_realtime = 0;
  // The target's own value adds to the attacker's chance: 0 + 0.5 gives about half of the 4000
  // rolls. The tolerance of 0.05 is some six standard deviations, so chance failures are very
  // rare.
  f.crittable_realtime = 0.5;
  int crits = 0;
  for (int i = 0; i < 4000; ++i) crits += f.roll_being_crit(0) ? 1 : 0;
  EXPECT_NEAR(crits / 4000.0, 0.5, 0.05);
  EXPECT_TRUE(f.roll_being_crit(1));
}

TEST_F(Attack, ADashStartsOnceForANewLiveTarget) {
  listen("on_dash_start_brawler");
  o_combatant& a = attacker();
  o_combatant& target = beast(0, 150);
  a.dash_start(target.id.value());
  a.dash_start(target.id.value());
  a.dash_start(Value::ref(RefType::Instance, 999999));
  // Three calls, one event: repeating the current target and naming an instance that does not
  // exist are both ignored, and the latter leaves dash_target as it was.
  EXPECT_EQ(events.size(), 1);
  EXPECT_EQ(a.dash_target, target.id.value());
  EXPECT_FALSE(a.dashing);  // the step starts the dash
}

TEST_F(Attack, StepCallbacksRunWithTheFighterInOrder) {
  o_combatant& a = attacker();
  a.run_step_callbacks();  // none: nothing to call
  std::vector<Value> seen;
  const Value cb = function_value([&](const Value&, Args args) {
    seen.push_back(arg(args, 0));
    return Value();
  });
  array_push(a.step_functions, cb);
  // The same function is added twice on purpose; it runs once per entry.
  array_push(a.step_functions, cb);
  a.run_step_callbacks();
  // The counter, not the array length, sets how many entries run, so code that adds a callback has
  // to raise num_step_functions too.
  EXPECT_TRUE(seen.empty());  // num_step_functions still 0
  a.num_step_functions = 2;
  a.run_step_callbacks();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], a.id.value());
}

}  // namespace

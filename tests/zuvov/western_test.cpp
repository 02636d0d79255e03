// The cowboy dude: his set-up, the charges and casts of his step (alone: attempts a second
// apart and charges piling up; held while his attack is due; one cast a step), and the cast's
// choices: the farthest free roster dude by body gap (ties to the later, never an overlap, each
// skip rule), two cowboys, the Cowbell chain, the Saddle Horn's enemy and a vanished target.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/zuvov/western.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Cowboy : public skirmada::testing::ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  static o_combatant& cowboy(double x, double y) {
    o_combatant& c = still(spawn_dude("western", x, y), x, y);
    c.radius = 100;
    c.attack_timer = 1e9;  // his next attack is always being readied
    return c;
  }
  static o_combatant& dude(double x, double y) {
    o_combatant& d = caster(x, y);
    d.radius = 100;
    return d;
  }
  static void set(const o_combatant& f, const char* name, double v) {
    variable_instance_set(f.id.value(), name, v);
  }
  static void step(o_combatant& c, double seconds = 1.0 / 60) {
    SLOMO_SECONDS = seconds;
    c.on_step();
  }
  static bool cast(const o_combatant& c, const Value& target = undefined) {
    bool out = false;
    with(c.id.value(), [&] { out = western_dude_cast_lasso(target); });
    return out;
  }
  // The targets of the live lassos in launch order.
  static std::vector<Value> lassoed() {
    std::vector<Value> out;
    with<o_lasso>(o_lasso_object(), [&](o_lasso& l) { out.push_back(l.target_instance); });
    return out;
  }
  static std::vector<Value> ids(std::initializer_list<const o_combatant*> fighters) {
    std::vector<Value> out;
    for (const o_combatant* f : fighters) out.push_back(f->id.value());
    return out;
  }
};

TEST_F(Cowboy, SetUpGivesTheFirstChargeBetweenAFiftiethAndThreeSeconds) {
  double low = 10, high = -10;
  for (int i = 0; i < 200; ++i) {
    const o_combatant& c = cowboy(0, 10.0 * i);
    EXPECT_EQ(var(c, "lasso_cooldown"), 3);
    EXPECT_EQ(var(c, "lasso_charges"), 0);
    EXPECT_EQ(var(c, "lasso_failed_cooldown"), 0);
    low = std::min(low, var(c, "lasso_cooldown_timer"));
    high = std::max(high, var(c, "lasso_cooldown_timer"));
  }
  EXPECT_GE(low, 0.05);
  EXPECT_LT(low, 0.2);
  EXPECT_LT(high, 3.05);
  EXPECT_GT(high, 2.9);
}

TEST_F(Cowboy, AloneHeTriesASecondApartAndHisChargesPileUp) {
  o_combatant& c = cowboy(0, 0);
  set(c, "lasso_cooldown_timer", 0.5);
  std::vector<int> attempts;
  for (int f = 0; f < 60 * 10; ++f) {
    const double pause = var(c, "lasso_failed_cooldown");
    step(c);
    if (var(c, "lasso_failed_cooldown") > pause) attempts.push_back(f);
  }
  // The first charge after half a second (frame 29), then an attempt each second: the step that
  // runs the pause out tries again.
  ASSERT_GE(attempts.size(), 9u);
  EXPECT_EQ(attempts[0], 29);
  for (size_t i = 1; i < attempts.size(); ++i) EXPECT_EQ(attempts[i] - attempts[i - 1], 60) << i;
  EXPECT_EQ(var(c, "lasso_charges"), 4);  // at 0.5, 3.5, 6.5 and 9.5 seconds
  EXPECT_EQ(instance_number(o_lasso_object()), 0);
  // A dude arrives: the next steps spend one charge each, farthest first, until nobody is left.
  const o_combatant& near = dude(400, 0);
  const o_combatant& far = dude(-900, 0);
  set(c, "lasso_failed_cooldown", 0);
  step(c);
  step(c);
  EXPECT_EQ(lassoed(), ids({&far, &near}));
  EXPECT_EQ(var(c, "lasso_charges"), 2);
  step(c);  // nobody free: the pause starts again, the charges stay
  EXPECT_EQ(var(c, "lasso_charges"), 2);
  EXPECT_EQ(var(c, "lasso_failed_cooldown"), 1);
}

TEST_F(Cowboy, HoldsHisChargesWhileHisAttackIsDue) {
  o_combatant& c = cowboy(0, 0);
  dude(600, 0);
  c.attack_timer = 0;
  set(c, "lasso_cooldown_timer", 0.01);
  for (int f = 0; f < 60 * 4; ++f) {
    c.attack_timer = 0;
    step(c);
  }
  EXPECT_EQ(var(c, "lasso_charges"), 2);
  EXPECT_EQ(instance_number(o_lasso_object()), 0);
  c.attack_timer = 0.5;
  step(c);
  EXPECT_EQ(instance_number(o_lasso_object()), 1);
  EXPECT_EQ(var(c, "lasso_charges"), 1);
}

TEST_F(Cowboy, OneCastAStepWhateverTheCowbellAdds) {
  own("r_cowbell");
  struct_set(relic_get_variables("r_cowbell"), "chance", 1);
  o_combatant& c = cowboy(0, 0);
  for (int i = 0; i < 4; ++i) dude(300.0 * (i + 2), 0);
  set(c, "lasso_charges", 2);
  set(c, "lasso_cooldown_timer", 2);
  step(c);
  EXPECT_EQ(instance_number(o_lasso_object()), 4);  // every free dude in one step
  EXPECT_EQ(var(c, "lasso_charges"), 1);
  // Flashed once per successful roll: four, the last one's cast finding nobody.
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 4);
}

TEST_F(Cowboy, TheSearchTakesTheFarthestGapTheLaterOnATieAndNeverAnOverlap) {
  const o_combatant& c = cowboy(0, 0);
  // A big dude whose centre is farther but whose body is nearer: gap 1000 - 100 - 400 = 500.
  o_combatant& big = dude(1000, 0);
  big.radius = 400;
  const o_combatant& first = dude(0, 800);    // gap 600
  const o_combatant& second = dude(0, -800);  // gap 600, visited later
  ASSERT_TRUE(cast(c));
  EXPECT_EQ(lassoed(), ids({&second}));
  ASSERT_TRUE(cast(c));
  ASSERT_TRUE(cast(c));
  EXPECT_EQ(lassoed(), ids({&second, &first, &big}));
  // Touching (gap 0) can be taken; overlapping (below 0) never.
  const o_combatant& touching = dude(200, 0);
  const o_combatant& inside = dude(150, 0);
  ASSERT_TRUE(cast(c));
  EXPECT_EQ(lassoed().back(), touching.id.value());
  EXPECT_FALSE(cast(c));
  for (const Value& t : lassoed()) EXPECT_FALSE(t == inside.id.value());
}

TEST_F(Cowboy, TheSearchSkipsEachIneligibleDude) {
  const o_combatant& c = cowboy(0, 0);
  o_combatant& eligible = dude(500, 0);
  o_combatant& down = dude(5000, 0);
  combatant_hp_set(down.combatant_struct, 0);
  o_combatant& dashing = dude(-5000, 0);
  dashing.dash_target = eligible.id.value();
  o_combatant& stuck = dude(0, 5000);
  stuck.incapacitated = true;
  // Both ends of a live lasso: a target held by one and another cowboy throwing one.
  o_combatant& held = dude(0, -5000);
  o_combatant& other_cowboy = cowboy(4000, 4000);
  ASSERT_TRUE(cast(other_cowboy));
  ASSERT_EQ(lassoed(), ids({&held}));  // the farthest from him
  ASSERT_TRUE(cast(c));
  EXPECT_EQ(lassoed().back(), eligible.id.value());
  EXPECT_FALSE(cast(c));
  EXPECT_EQ(instance_number(o_lasso_object()), 2);
}

TEST_F(Cowboy, TwoCowboysInOneStepNeverPickTheSameDudeNorEachOther) {
  o_combatant& a = cowboy(0, 0);
  o_combatant& b = cowboy(3000, 0);
  const o_combatant& x = dude(-3000, 0);
  const o_combatant& y = dude(6000, 0);
  for (o_combatant* c : {&a, &b}) {
    set(*c, "lasso_charges", 1);
    set(*c, "lasso_cooldown_timer", 2);
  }
  step(a);
  step(b);
  // a takes the farthest from him (y); b cannot take a (a throws a live lasso) and takes x.
  EXPECT_EQ(lassoed(), ids({&y, &x}));
}

TEST_F(Cowboy, TheSaddleHornPullsTheFarthestThrowableEnemyByCentreTheFirstOnATie) {
  own("r_saddle_horn");
  struct_set(relic_get_variables("r_saddle_horn"), "chance", 1);
  const o_combatant& c = cowboy(0, 0);
  dude(500, 0);
  o_combatant& resists = foe(0, 5000);
  resists.throw_resistance_realtime = 1;
  o_combatant& immune = foe(0, -5000);
  immune.throw_immune = true;
  o_combatant& down = foe(-5000, 0);
  combatant_hp_set(down.combatant_struct, 0);
  const o_combatant& first = foe(3000, 0, 50);
  const o_combatant& second = foe(0, 3000, 900);  // same centre distance, a bigger body
  const o_combatant& near = foe(1000, 0);
  ASSERT_TRUE(cast(c));
  std::vector<bool> pulling;
  with<o_lasso>(o_lasso_object(), [&](o_lasso& l) { pulling.push_back(l.pulling_enemy); });
  EXPECT_EQ(pulling, (std::vector<bool>{false, true}));
  EXPECT_EQ(lassoed().back(), first.id.value());
  // With no dude to lasso there is no roll and no second lasso.
  RELICS_OWNED = struct_create();
  own("r_saddle_horn");
  EXPECT_FALSE(cast(c));
  EXPECT_EQ(instance_number(o_lasso_object()), 2);
  (void)second;
  (void)near;
}

TEST_F(Cowboy, AGivenTargetIsLassoedAsItIsAndAVanishedOneGivesFalse) {
  const o_combatant& c = cowboy(0, 0);
  o_combatant& dashing = dude(300, 0);
  dashing.dash_target = c.id.value();
  EXPECT_TRUE(cast(c, dashing.id.value()));
  EXPECT_EQ(lassoed(), ids({&dashing}));
  // A null pointer is no target: the search runs, and finds nobody free.
  EXPECT_FALSE(cast(c, pointer_null));
  // A given target that is gone: false, and no search in its place.
  const o_combatant& free = dude(-700, 0);
  o_combatant& gone = dude(900, 0);
  const Value id = gone.id.value();
  instance_destroy(id);
  EXPECT_FALSE(cast(c, id));
  EXPECT_EQ(instance_number(o_lasso_object()), 1);
  EXPECT_TRUE(cast(c, noone));
  EXPECT_EQ(lassoed().back(), free.id.value());
}

}  // namespace

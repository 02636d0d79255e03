// Dashing: the distance a dash covers per frame (the speed stat, the floor of a lasso or beam
// pull, the stop at a tenth of the attack range inside the target), arrival with its events, a
// lost target dropped with its hook, a dash at an ally, and a stunned fighter holding its dash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combatant_hp.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Steps a dude's dash by hand against a target that cannot move, and compares gaps, flags and
// events with worked numbers. The pair helper places two fighters a known gap apart and starts the
// dash; the tests then call fighter_step until dash_target becomes noone, or look at the state
// between steps. Gaps run from edge to edge, so a negative one means the bodies overlap.
class Dashing : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    enemy_type("beast");
  }
  // A dude dashing at an enemy whose bodies are `gap` apart along x.
  std::pair<o_combatant*, o_combatant*> pair(double gap, double speed = 1) {
    // Both radii are 50, so centres 100 + gap apart leave exactly that gap between the edges: a
    // gap of 500 puts the enemy at x = 600.
    o_combatant& d = spawn_dude("brawler", 0, 0);
    o_combatant& e = spawn_enemy("beast", 0, 0);
    d.radius = 50;
    e.radius = 50;
    e.x = 100 + gap;
    e.stun_timer = 1e9;  // stands
    d.stats = struct_create({{"speed", speed}});
    d.stat_modifiers = struct_create();
    d.attack_range = 80;
    d.dash_start(e.id);
    return {&d, &e};
  }
  static double gap(const o_combatant& a, const o_combatant& b) {
    return point_distance(a.x, a.y, b.x, b.y) - a.radius - b.radius;
  }
};

TEST_F(Dashing, CoversItsStepEachFrameAndStopsInsideTheTarget) {
  const struct {
    const char* name;
    double gap, speed;
    bool lassoed;
    // Speed 1 gives 250 / 3, about 83.3, a frame, so six steps use up the 500 and the dash ends at
    // 0 without going on to -8. In the lasso row speed 0.5 alone would give 41.7; the floor of 150
    // takes 400 to 250 and 100, and the last step is cut to 108.
    std::vector<double> gaps;  // after each dashing frame, to arrival
  } cases[] = {
      {"from 500 at speed 1",
       500,
       1,
       false,
       {500 - 250.0 / 3, 500 - 500.0 / 3, 250, 500 - 1000.0 / 3, 500 - 1250.0 / 3, 0}},
      {"from 50: only to the bound 50 + 8", 50, 1, false, {-8}},
      {"a lasso pull at speed 0.5 keeps 150 a frame", 400, 0.5, true, {250, 100, -8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [d, e] = pair(c.gap, c.speed);
    d->lassoed = c.lassoed;
    std::vector<double> gaps;
    // The limit of 20 frames turns a dash that does not end into a size mismatch instead of an
    // endless loop.
    for (int f = 0; f < 20 && d->dash_target != Value(noone); ++f) {
      d->fighter_step();
      gaps.push_back(gap(*d, *e));
    }
    ASSERT_EQ(gaps.size(), c.gaps.size());
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], c.gaps[i], 1e-3) << i;
    EXPECT_FALSE(d->dashing);
    EXPECT_FALSE(d->lassoed);
    EXPECT_EQ(d->current_target, e->id.value());
    EXPECT_DOUBLE_EQ(d->target_find_cooldown, 0.05);
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(Dashing, ArrivalEmitsTheDudeEventFirstAndHoldsTheTimersAtZero) {
  listen("on_dude_dash_end");
  listen("on_dash_end_brawler");
  auto [d, e] = pair(200);
  d->attack_timer = 0.7;
  d->swing_timer = 0.2;
  // One step of 83.3 leaves 116.7 of the 200 open, so the timers are read in mid-dash.
  d->fighter_step();
  EXPECT_TRUE(d->dashing);
  EXPECT_DOUBLE_EQ(d->attack_timer, 0);
  EXPECT_DOUBLE_EQ(d->swing_timer, 0);
  while (d->dash_target != Value(noone)) d->fighter_step();
  EXPECT_EQ(events, (std::vector<std::string>{"on_dude_dash_end", "on_dash_end_brawler"}));
  (void)e;
}

TEST_F(Dashing, ALostTargetIsDroppedWithTheHookOnce) {
  for (const char* how : {"gone", "down", "invisible", "invulnerable"}) {
    SCOPED_TRACE(how);
    auto [d, e] = pair(1000);
    int lost = 0;
    d->on_dash_target_lost = function_value([&lost](const Value&, Args) {
      ++lost;
      return Value();
    });
    d->lassoed = true;
    d->fighter_step();
    const std::string h = how;
    if (h == "gone") instance_destroy(e->id.value());
    if (h == "down") combatant_hp_set(e->combatant_struct, 0);
    if (h == "invisible") e->invisible = true;
    if (h == "invulnerable") e->invulnerable = true;
    const double x = d->x;
    d->fighter_step();
    // A second step after the loss shows that the hook does not fire again.
    d->fighter_step();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(d->dash_target, Value(noone));
    EXPECT_FALSE(d->lassoed);
    EXPECT_FALSE(d->dashing);
    // The tolerance of 33.3 for both frames is far below the 150 that one lassoed step would
    // cover.
    EXPECT_NEAR(d->x, x, 1000 / 60.0 * 2);  // no further dash step
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(Dashing, ADashAtAnAllyLeavesNoCurrentTargetAndAStunHoldsTheDash) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  o_combatant& ally = spawn_dude("brawler", 1000, 0);
  ally.stun_timer = 1e9;
  d.dash_start(ally.id);
  d.stun_timer = 0.5;
  const double x = d.x;
  d.fighter_step();
  EXPECT_FALSE(d.dashing);
  EXPECT_DOUBLE_EQ(d.x, x);
  EXPECT_EQ(d.dash_target, ally.id.value());
  // The stun held the dash without dropping its target, so the next step resumes it with no new
  // dash_start.
  d.stun_timer = 0;
  d.fighter_step();
  EXPECT_TRUE(d.dashing);
  EXPECT_GT(d.x, x);
  EXPECT_EQ(d.current_target, Value(noone));
}

}  // namespace

// The travelling shockwave and its spawner: the fields and the list of fighters to hit, hits at
// a gap of exactly 0 and once per fighter, throw resistance falling mid-overlap, a refused throw
// still damaging, a missing caster, the throw direction, negative acceleration, a halted clock,
// a lifetime of 0 and the shrinking drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "src/assets/sprites.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/traveling_shockwave_spawn.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/projectiles/shockwave.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives the wave through its spawner and then mostly by direct on_step calls, so that only the
// wave advances and each step can be checked alone. Results are read from three places: the thrown
// log filled here, the hits log of ThrownTest, and the wave's own instances_to_check list. Since
// that list is filled at the spawn, a test must place its fighters before it creates the wave.
class Shockwave : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    // Logs the fighter of each throw that goes through; a refused throw leaves no entry, which is
    // how the tests tell a throw from mere damage.
    subscribe("on_thrown_beast", function_value([this](const Value&, Args args) {
                thrown.push_back(arg(args, 0));
                return Value();
              }));
    // A direct on_step call runs no frame, so the step length has to be set here for distances to
    // be predictable.
    SLOMO_SECONDS = 1.0 / 60;
  }
  // A wave of team 0 (it hits enemies) at (x, y), heading 0, with no speed of its own.
  static o_traveling_shockwave* wave(double x, double y, double radius, double lifetime = 10,
                                     const Value& caster = undefined, double damage = 0) {
    spawn_traveling_shockwave(x, y, 0, radius, 0, 0, lifetime, 0, caster, damage);
    // Counted after the spawn, so index n - 1 is the newest wave even while earlier ones still
    // exist.
    const double n = instance_number(o_traveling_shockwave_object());
    return instance_get<o_traveling_shockwave>(
        instance_find(o_traveling_shockwave_object(), n - 1));
  }
  static std::vector<Value> list(const o_traveling_shockwave& w) {
    std::vector<Value> out;
    for (double i = 0; i < ds_list_size(w.instances_to_check); ++i) {
      out.push_back(ds_list_find_value(w.instances_to_check, i));
    }
    return out;
  }
  std::vector<Value> thrown;
};

TEST_F(Shockwave, TheSpawnerSetsTheFieldsAndTakesTheHostilesAliveNow) {
  o_combatant& dude = caster(0, 0);
  o_combatant& a = foe(500, 0);
  o_combatant& down = foe(600, 0);
  // Must come before the spawn: the instance still exists, yet a fighter that is not alive is left
  // off the list.
  down.alive = false;
  o_combatant& b = foe(700, 0);
  const Value source = Value(struct_new<ScoreboardSourceInfo>(Value("quack"), Value(""), Value()));
  spawn_traveling_shockwave(10, 20, 0, 150, 3000, 45, 0.8, -500, dude.id, 25, source,
                            assets_sprite_find("sp_shockwave_boss"));
  auto* w = instance_get<o_traveling_shockwave>(instance_find(o_traveling_shockwave_object(), 0));
  ASSERT_NE(w, nullptr);
  EXPECT_DOUBLE_EQ(w->x, 10);
  EXPECT_DOUBLE_EQ(w->y, 20);
  EXPECT_DOUBLE_EQ(w->radius, 150);
  EXPECT_DOUBLE_EQ(w->movespeed, 3000);
  EXPECT_DOUBLE_EQ(w->direction, 45);
  EXPECT_DOUBLE_EQ(w->image_angle, 45);
  EXPECT_DOUBLE_EQ(w->lifetime, 0.8);
  EXPECT_DOUBLE_EQ(w->acceleration, -500);
  EXPECT_DOUBLE_EQ(w->damage, 25);
  EXPECT_EQ(w->caster, dude.id.value());
  EXPECT_EQ(w->damage_scoreboard_source, source);
  EXPECT_EQ(w->sprite, assets_sprite_find("sp_shockwave_boss"));
  EXPECT_EQ(w->hostile_object, o_enemy_object());
  EXPECT_EQ(list(*w), (std::vector<Value>{a.id.value(), b.id.value()}));
  // Fighters that come later are never added; a wave of the other side hits the dudes.
  foe(800, 0);
  EXPECT_EQ(list(*w).size(), 2u);
  // Stops after the lifetime, so the checks below also pin the defaults: no acceleration given,
  // caster noone, damage 0 and the plain sprite.
  spawn_traveling_shockwave(0, 0, 1, 100, 0, 0, 1);
  auto* other =
      instance_get<o_traveling_shockwave>(instance_find(o_traveling_shockwave_object(), 1));
  EXPECT_EQ(other->hostile_object, o_all_zuvov_object());
  EXPECT_EQ(list(*other), (std::vector<Value>{dude.id.value()}));
  EXPECT_EQ(other->caster, Value(noone));
  EXPECT_DOUBLE_EQ(other->damage, 0);
  EXPECT_EQ(other->sprite, assets_sprite_find("sp_shockwave"));
  // Any team but 0, undefined too, is against the dudes.
  spawn_traveling_shockwave(0, 0, undefined, 100, 0, 0, 1);
  auto* unset =
      instance_get<o_traveling_shockwave>(instance_find(o_traveling_shockwave_object(), 2));
  EXPECT_EQ(unset->hostile_object, o_all_zuvov_object());
}

TEST_F(Shockwave, HitsAtAGapOfZeroAndOncePerFighter) {
  o_combatant& touching = foe(150, 0, 50);  // 150 - (100 + 50) = 0
  o_combatant& apart = foe(0, 150.01, 50);  // just apart
  o_traveling_shockwave* w = wave(0, 0, 100);
  // The wave has no speed, so the first fighter overlaps it on all five steps; only its removal
  // from the list at the first hit keeps the log at one entry.
  for (int i = 0; i < 5; ++i) w->on_step();
  EXPECT_EQ(thrown, (std::vector<Value>{touching.id.value()}));
  EXPECT_EQ(list(*w), (std::vector<Value>{apart.id.value()}));
}

TEST_F(Shockwave, AResistantFighterStaysACandidateUntilItsResistanceFalls) {
  o_combatant& f = foe(100, 0, 50);
  o_traveling_shockwave* w = wave(0, 0, 100);
  // Full resistance refuses the throw but keeps the fighter on the list, unlike throw_immune,
  // which uses the fighter up.
  f.throw_resistance_realtime = 1;
  w->on_step();
  w->on_step();
  EXPECT_TRUE(thrown.empty());
  EXPECT_EQ(list(*w).size(), 1u);
  f.throw_resistance_realtime = 0.5;
  w->on_step();
  EXPECT_EQ(thrown.size(), 1u);
  EXPECT_TRUE(list(*w).empty());
}

TEST_F(Shockwave, DamageNeedsAPositiveAmountAndACasterAndSurvivesARefusedThrow) {
  const struct {
    const char* name;
    double damage;
    bool caster_gone;
    bool immune;
    size_t throws, damaged;
  } cases[] = {
      {"throws and damages", 30, false, false, 1, 1},
      {"no damage", 0, false, false, 1, 0},
      {"caster gone", 30, true, false, 1, 0},
      {"throw refused, damage dealt", 30, false, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    thrown.clear();
    hits.clear();
    o_combatant& dude = caster(-3000, 0);
    o_combatant& f = foe(100, 0, 50);
    f.throw_immune = c.immune;
    o_traveling_shockwave* w = wave(0, 0, 100, 10, dude.id, c.damage);
    // Destroyed after the spawn, so the wave still holds the id of a caster that no longer exists:
    // the throw goes ahead and the damage is skipped.
    if (c.caster_gone) instance_destroy(dude.id.value());
    w->on_step();
    EXPECT_EQ(thrown.size(), c.throws);
    EXPECT_EQ(hits_on(f).size(), c.damaged);
    if (c.damaged) {
      EXPECT_DOUBLE_EQ(hits_on(f)[0].damage, 30);
    }
    // Empty in the refused case as well: an immune fighter gets the damage once and is not tried
    // again.
    EXPECT_TRUE(list(*w).empty());
    instance_destroy(w->id);
    // A fighter left here would be on the next wave's list at the same spot and add to that row's
    // counts.
    instance_destroy(f.id.value());
  }
}

// Angles are in degrees with y growing downwards, so (0, -100) lies at 90 and a heading of 0 gives
// 45. In the last row the way out is 180 and the heading 90, which gives 135.
TEST_F(Shockwave, ThrowsHalfwayBetweenItsHeadingAndTheWayOut) {
  const struct {
    double fx, fy, heading, expected;
  } cases[] = {
      {200, 0, 0, 0},    // straight ahead: along the heading
      {0, -100, 0, 45},  // beside the path: halfway to straight out
      {0, 0, 90, 45},    // at the centre: the zero vector's direction, 0
      {-100, 0, 90, 135},
  };
  for (const auto& c : cases) {
    // The radii add up to 250, so even the fighter 200 away is hit on the first step of a wave
    // that stands still.
    o_combatant& f = foe(c.fx, c.fy, 150);
    spawn_traveling_shockwave(0, 0, 0, 100, 0, c.heading, 10);
    auto* w = instance_get<o_traveling_shockwave>(instance_find(
        o_traveling_shockwave_object(), instance_number(o_traveling_shockwave_object()) - 1));
    w->on_step();
    EXPECT_NEAR(f.knock_direction, c.expected, 1e-9) << c.fx << "," << c.fy << " " << c.heading;
    instance_destroy(w->id);
    instance_destroy(f.id.value());
  }
}

TEST_F(Shockwave, SlowsDownStopsAndTravelsBackwards) {
  spawn_traveling_shockwave(0, 0, 0, 100, 600, 0, 10, -1200);
  auto* w = instance_get<o_traveling_shockwave>(instance_find(o_traveling_shockwave_object(), 0));
  double expected_x = 0, speed = 600;
  for (int i = 0; i < 120; ++i) {
    w->on_step();
    // Speed changes before the position does, and the order shows: 120 steps end at x = -1220,
    // while moving first would end at -1180. The speed falls by 20 a step, reaching 0 at step 30
    // and -1800 at the end.
    speed += -1200.0 / 60;
    expected_x += speed / 60;
  }
  EXPECT_NEAR(w->movespeed, -1800, 1e-6);
  EXPECT_NEAR(w->x, expected_x, 1e-6);
  EXPECT_LT(w->x, 0);  // it went back past where it started
  EXPECT_DOUBLE_EQ(w->depth, -w->y - 1000);
}

TEST_F(Shockwave, AHaltedClockStillHitsAndALifetimeOfZeroRunsOneStep) {
  o_combatant& f = foe(100, 0, 50);
  o_traveling_shockwave* w = wave(0, 0, 100);
  // With a step of 0 seconds neither the position nor the lifetime changes, but the overlap check
  // still runs.
  SLOMO_SECONDS = 0;
  w->movespeed = 1000;
  w->on_step();
  EXPECT_DOUBLE_EQ(w->x, 0);
  EXPECT_DOUBLE_EQ(w->lifetime, 10);
  EXPECT_EQ(thrown.size(), 1u);
  instance_destroy(w->id);
  // Lifetime 0: one step, moving and hitting, then gone.
  SLOMO_SECONDS = 1.0 / 60;
  thrown.clear();
  // Has to go before the next spawn, or the new wave would list and throw it too.
  instance_destroy(f.id.value());
  o_combatant& g = foe(300, 0, 50);
  // One step covers 9000 / 60 = 150 pixels, closing the gap from 300 - 150 = 150 to exactly 0. The
  // hit therefore needs the move to come before the overlap check, and both before the wave is
  // removed.
  spawn_traveling_shockwave(0, 0, 0, 100, 9000, 0, 0);
  // Taken before the frame, because afterwards there is no instance left to find.
  const Value id = instance_find(o_traveling_shockwave_object(), 0);
  frames(1);
  EXPECT_FALSE(instance_exists(id));
  EXPECT_EQ(thrown, (std::vector<Value>{g.id.value()}));  // reached by its 150-pixel step
}

TEST_F(Shockwave, ShrinksOverItsLastTenthOfASecond) {
  o_traveling_shockwave* w = wave(0, 0, 100);
  // The scale stays at 1 down to 0.1 seconds and then falls slowly at first: half of that time
  // left gives 1 - 0.5 cubed = 0.875, not 0.5.
  const struct { double lifetime, scale; } cases[] = {{1, 1}, {0.1, 1}, {0.05, 1 - 0.125}, {0, 0}};
  for (const auto& c : cases) {
    w->lifetime = c.lifetime;
    EXPECT_NEAR(w->drawn_scale(), c.scale, 1e-12) << c.lifetime;
  }
  w->on_draw();  // draws into nothing headless; must not fail
}

}  // namespace

// Forced targets, nearby friends, separation and the run to the target point.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "src/combat/battlefield_grid.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Movement : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    enemy_type("beast");
    SLOMO_SECONDS = 0.05;
  }
  // A dude whose target point is its own position, with a friendly radius of 10.
  o_combatant& dude_at(double x, double y, double friendly_radius = 10) {
    o_combatant& f = spawn_dude("brawler", x, y);
    f.friendly_radius = friendly_radius;
    f.x_target = x;
    f.y_target = y;
    return f;
  }
};

TEST_F(Movement, AFixedTargetHoldsUntilItsTimeRunsOut) {
  o_combatant& f = dude_at(-100, 0);
  o_combatant& foe = spawn_enemy("beast", 100, 0);
  f.fixed_target_set(foe.id.value(), 0.2);
  for (double left : {0.15, 0.1, 0.05}) {
    f.fixed_target_update();
    EXPECT_EQ(f.fixed_target, foe.id.value());
    EXPECT_NEAR(f.fixed_target_timer, left, 1e-9);
  }
  f.fixed_target_update();  // 0 within the tolerance
  EXPECT_EQ(f.fixed_target, Value(-4));
  EXPECT_EQ(f.fixed_target_timer, 0);
  // A duration of 0: the next update drops the target and leaves the timer.
  f.fixed_target_set(foe.id.value(), 0);
  f.fixed_target_update();
  EXPECT_EQ(f.fixed_target, Value(-4));
  EXPECT_EQ(f.fixed_target_timer, 0);
}

TEST_F(Movement, AFixedTargetThatFallsOrHidesIsDropped) {
  o_combatant& f = dude_at(-100, 0);
  for (int how = 0; how < 4; ++how) {
    SCOPED_TRACE(how);
    o_combatant& foe = spawn_enemy("beast", 100, 0);
    f.fixed_target_set(foe.id.value(), 10);
    if (how == 0) foe.combatant_struct.set("hp", 0);
    if (how == 1) foe.invisible = true;
    if (how == 2) foe.invulnerable = true;
    if (how == 3) instance_destroy(foe.id.value());
    f.fixed_target_update();
    EXPECT_EQ(f.fixed_target, Value(-4));
    EXPECT_EQ(f.fixed_target_timer, 0);
  }
}

TEST_F(Movement, OverlappingFriendsPushTheTargetPointByTheirOverlap) {
  // Friends overlapping by 2, 3 and 5 pixels straight left, above and right; one being knocked
  // back, overlapping by 2, from below.
  o_combatant& f = dude_at(0, 0);
  o_combatant& left = dude_at(-18, 0);
  o_combatant& up = dude_at(0, -17);
  o_combatant& right = dude_at(15, 0);
  o_combatant& down = dude_at(0, 18);
  down.knock_speed = 100;
  f.nearby_friendly_check_timer = 0;
  f.separate_from_friendlies();
  ASSERT_EQ(ds_list_size(f.nearby_friendly_combatants), 4);
  // left pushes +8 in x, right -20 in x; up pushes +12 in y, the knocked friend -40.
  EXPECT_NEAR(f.x_target, 8 - 20, 1e-3);
  EXPECT_NEAR(f.y_target, 12 - 40, 1e-3);
  (void)left, (void)up, (void)right;
}

TEST_F(Movement, TouchingFriendsDoNotPushAndCrowdsOrEndedBattlesDoNotSeparate) {
  o_combatant& f = dude_at(0, 0);
  dude_at(20, 0);          // gap exactly 0
  dude_at(0, -20.000005);  // within the tolerance of 0
  f.nearby_friendly_check_timer = 0;
  f.separate_from_friendlies();
  EXPECT_EQ(f.x_target, 0);
  EXPECT_EQ(f.y_target, 0);
  o_combatant& g = dude_at(300, 0);
  dude_at(315, 0);  // overlaps by 5
  NUM_COMBATANTS = 1001;
  g.nearby_friendly_check_timer = 0;
  g.separate_from_friendlies();
  EXPECT_EQ(g.x_target, 300);
  EXPECT_EQ(g.nearby_friendly_check_timer, 0);  // returned before the timer
  NUM_COMBATANTS = 1000;
  for (int state : {2, 3, 4, 5}) {
    GAMEPLAY_STATE = Value::int64(state);
    g.separate_from_friendlies();
    EXPECT_EQ(g.x_target, 300);
    EXPECT_EQ(g.nearby_friendly_check_timer, 0);
  }
  GAMEPLAY_STATE = Value::int64(0);  // the intro separates
  g.separate_from_friendlies();
  EXPECT_LT(g.x_target, 300);
  EXPECT_GT(g.nearby_friendly_check_timer, 0.1);  // refreshed: 0.1 + 0.001 x N^1.1 added
}

TEST_F(Movement, TheNearbyListHoldsFiveFriendsUnlessTheKillShotIsBeingDealt) {
  o_combatant& f = dude_at(0, 0);
  for (int i = 0; i < 6; ++i) dude_at(30 + 2 * i, 0);  // gaps 10 to 20: all within 80
  f.refresh_nearby_friendlies_list();
  EXPECT_EQ(ds_list_size(f.nearby_friendly_combatants), 5);
  KILL_SHOT = true;
  f.refresh_nearby_friendlies_list();
  EXPECT_EQ(ds_list_size(f.nearby_friendly_combatants), 6);
  KILL_SHOT = false;
  o_combatant& g = dude_at(1000, 1000);
  dude_at(1099.9, 1000);  // edge gap 79.9
  dude_at(1000, 1100);    // edge gap 80
  g.refresh_nearby_friendlies_list();
  EXPECT_EQ(ds_list_size(g.nearby_friendly_combatants), 1);
}

TEST_F(Movement, TheNearbyListFindsACellFilledSinceTheLastRefreshAndTheCellsOfANewGrid) {
  o_combatant& f = dude_at(100, 0);  // cell (0, 0)
  f.refresh_nearby_friendlies_list();
  EXPECT_EQ(ds_list_size(f.nearby_friendly_combatants), 0);
  // The first fighter of cell (1, 0), a neighbour that had no list at the refresh before.
  o_combatant& g = dude_at(130, 0);
  f.refresh_nearby_friendlies_list();
  ASSERT_EQ(ds_list_size(f.nearby_friendly_combatants), 1);
  EXPECT_EQ(ds_list_find_value(f.nearby_friendly_combatants, 0), g.id.value());
  // A new grid: the lists found before are gone, the fighters' new ones are read.
  grid_clear();
  f.add_to_grid();
  f.refresh_nearby_friendlies_list();
  EXPECT_EQ(ds_list_size(f.nearby_friendly_combatants), 0);
  g.add_to_grid();
  f.refresh_nearby_friendlies_list();
  ASSERT_EQ(ds_list_size(f.nearby_friendly_combatants), 1);
  EXPECT_EQ(ds_list_find_value(f.nearby_friendly_combatants, 0), g.id.value());
}

struct RunCase {
  double distance, run_speed, moved;
};

TEST_F(Movement, AFighterClosesAtTwiceTheDistanceCappedByItsRunSpeed) {
  const RunCase cases[] = {{100, 150, 150}, {50, 150, 100}, {100, 0, 0}, {0, 150, 0}};
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.distance);
    o_combatant& f = dude_at(0, 500);
    f.run_speed_realtime = c.run_speed;
    f.x_target = c.distance;
    f.move_towards_target();
    EXPECT_NEAR(f.x, c.moved * 0.05, 1e-6);
    EXPECT_NEAR(f.y, 500, 1e-6);
  }
}

TEST_F(Movement, FastStridesHopAndSwapLegsOnFootOnly) {
  for (int how = 0; how < 4; ++how) {
    SCOPED_TRACE(how);
    o_combatant& f = dude_at(0, 0);
    f.run_speed_realtime = 1000;
    f.x_target = 1000;  // full speed: above 0.6 of the run speed
    f.z = 0;
    f.z_speed = 0;
    if (how == 1) f.flying = true;
    if (how == 2) f.z = 5;
    if (how == 3) f.swing_timer = 0.1;
    const double leg = f.leg_forward;
    f.move_towards_target();
    EXPECT_GT(f.x, 0);
    if (how == 0) {
      EXPECT_EQ(f.leg_forward, 1 - leg);
      const double hop = 15000 * 0.1 * (1 + 0.05 * f.scale * f.visual_scale_modifier);
      EXPECT_GE(f.z_speed, hop * 0.9);
      EXPECT_LE(f.z_speed, hop * 1.1);
    } else {
      EXPECT_EQ(f.leg_forward, leg);
      EXPECT_EQ(f.z_speed, 0);
    }
  }
  o_combatant& slow = dude_at(0, 0);
  slow.run_speed_realtime = 1000;
  slow.x_target = 200;  // 2 x 200 = 400 a second, below 600
  slow.move_towards_target();
  EXPECT_EQ(slow.z_speed, 0);
}

}  // namespace

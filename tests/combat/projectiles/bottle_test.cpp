// The lobbed bottles: the thrower's set-up, the landing frame at full speed and in slow motion,
// a walking target followed, a vanished target or thrower, the landing's pooling, reuse, the
// three objects' tags, and what the milkshake gives when it lands.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/projectiles/bottle.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Bottle : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    thrower = &caster(0, 0);
  }
  // A throw whose flight time is made exactly `seconds`, as the thrower's last three settings
  // would make it.
  o_thrown_bottle* lob(const Value& object, const o_combatant& target, double seconds = 0.5) {
    auto* b = instance_get<o_thrown_bottle>(bottle_throw(object, thrower->id, target.id));
    b->flight_time = seconds;
    b->z_speed = get_zspeed_for_time(seconds, b->z, 0, GRAVITY);
    b->move_speed = get_movespd_dist_zspd_ht(point_distance(b->x, b->y, b->x_target, b->y_target),
                                             b->z, 0, b->z_speed);
    b->percent_per_second = 1 / seconds;
    return b;
  }
  // Frames until the bottle is pooled; how many.
  static int land(const o_thrown_bottle* b, int n = 600) {
    int f = 0;
    while (f < n && b->active()) {
      frames(1);
      ++f;
    }
    return f;
  }
  o_combatant* thrower = nullptr;
};

TEST_F(Bottle, TheThrowSetsTheArcInOrder) {
  o_combatant& t = foe(600, 0);
  auto* b = instance_get<o_thrown_bottle>(bottle_throw(o_frog_bottle_object(), thrower->id, t.id));
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(b->caster, thrower->id.value());
  EXPECT_EQ(b->instance_target, t.id.value());
  EXPECT_DOUBLE_EQ(b->z, 50);
  EXPECT_DOUBLE_EQ(b->xstart, 0);
  EXPECT_LE(std::abs(b->x_target - 600), 20);
  EXPECT_LE(std::abs(b->y_target), 20);
  EXPECT_GE(b->flight_time, 0.5);
  EXPECT_LE(b->flight_time, 0.6);
  const double t2 = b->flight_time * b->flight_time;
  EXPECT_NEAR(b->z_speed, (-50 + 15000 * t2 / 2) / b->flight_time, 1e-9);
  EXPECT_NEAR(b->move_speed, point_distance(0, 0, b->x_target, b->y_target) / b->flight_time, 1e-6);
  EXPECT_NEAR(b->percent_per_second, 1 / b->flight_time, 1e-12);
  EXPECT_LT(b->spin_speed, -1199);
  EXPECT_GT(b->spin_speed, -1601);
  // A half-second throw leaves at 3650 and peaks 494 up.
  auto* half = lob(o_milkshake_object(), t);
  EXPECT_DOUBLE_EQ(half->z_speed, 3650);
  EXPECT_NEAR(50 + 3650.0 * 3650 / (2 * 15000), 494, 0.5);
}

TEST_F(Bottle, LandsOnTheLastStepOfItsFlightOneFrameShortOfThePath) {
  const struct {
    const char* name;
    double spd;
    int steps;
  } cases[] = {{"full speed", 1, 30}, {"half speed", 0.5, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SPD = c.spd;
    o_combatant& t = foe(600, 300);
    o_thrown_bottle* b = lob(o_rum_cask_object(), t);
    double x = 0, y = 0, z = 0;
    int landed = 0;
    for (int f = 1; f <= 200 && b->active(); ++f) {
      x = b->x;
      y = b->y;
      z = b->z;
      frames(1);
      if (!b->active()) landed = f;
    }
    EXPECT_EQ(landed, c.steps);
    EXPECT_GT(z, 0);
    // Where the landing left it: (steps - 1) / steps of the way to the target (the engine's
    // directions carry a little rounding).
    const double share = (c.steps - 1.0) / c.steps;
    EXPECT_NEAR(b->x, 600 * share, 1e-3);
    EXPECT_NEAR(b->y, 300 * share, 1e-3);
    EXPECT_DOUBLE_EQ(b->x, x);
    EXPECT_DOUBLE_EQ(b->y, y);
    EXPECT_DOUBLE_EQ(b->z, 0);
    EXPECT_TRUE(b->finished);
    instance_destroy(t.id.value());
    frames(1);
  }
}

TEST_F(Bottle, AWalkingTargetDragsTheLineAlong) {
  o_combatant& t = foe(600, 0);
  o_thrown_bottle* b = lob(o_frog_bottle_object(), t);
  frames(10);
  t.y = 400;
  frames(1);
  // On the line from the launch point to where the target stands now, 11/30 of the way.
  EXPECT_NEAR(b->x, 600 * 11.0 / 30, 1e-3);
  EXPECT_NEAR(b->y, 400 * 11.0 / 30, 1e-3);
  EXPECT_DOUBLE_EQ(b->depth, -b->y);
}

TEST_F(Bottle, AVanishedTargetLeavesTheBottleFlyingStraightToTheAimPoint) {
  o_combatant& t = foe(600, 0);
  o_thrown_bottle* b = lob(o_milkshake_object(), t);
  frames(10);
  instance_destroy(t.id.value());
  EXPECT_EQ(land(b), 20);  // it still lands, at the end of its arc
  EXPECT_TRUE(b->finished);
  EXPECT_DOUBLE_EQ(b->z, 0);
  EXPECT_LE(std::abs(b->x - 600), 20 + 600.0 / 30);
  EXPECT_LE(std::abs(b->y), 20 + 20.0);
}

TEST_F(Bottle, AVanishedThrowerEndsTheFlightWithoutLanding) {
  o_combatant& t = foe(600, 0);
  o_thrown_bottle* b = lob(o_frog_bottle_object(), t);
  frames(5);
  const double z = b->z;
  instance_destroy(thrower->id.value());
  frames(1);
  EXPECT_FALSE(b->active());
  EXPECT_DOUBLE_EQ(b->z, z);  // no fall, no landing
}

TEST_F(Bottle, EachObjectReturnsToItsOwnPoolAndKeepsItsSpinWhenReused) {
  o_combatant& t = foe(300, 0);
  const struct {
    Value object;
    const char* tag;
  } objects[] = {{o_frog_bottle_object(), "i_frogbot"},
                 {o_milkshake_object(), "i_milkshake"},
                 {o_rum_cask_object(), "i_rum_cask"}};
  for (const auto& o : objects) {
    SCOPED_TRACE(o.tag);
    o_thrown_bottle* b = lob(o.object, t);
    land(b);
    frames(1);  // the pool hands it out from the next frame on
    const double spin = b->spin_speed, rotation = b->rotation;
    EXPECT_EQ(instance_get_from_pool(o.tag), b->id.value());
    instance_add_to_pool(b->id, o.tag, true);
    frames(1);
    o_thrown_bottle* again = lob(o.object, t);
    EXPECT_EQ(again, b);
    EXPECT_DOUBLE_EQ(again->spin_speed, spin);
    EXPECT_DOUBLE_EQ(again->rotation, rotation);
    EXPECT_DOUBLE_EQ(again->z, 50);
    land(again);
  }
}

// The temporary health the fighter holds.
double temp_health(const o_combatant& f) {
  const Value buffs = entity_get_buffs(f.combatant_id);
  const EntityBuffs* r = entity_buffs_of(buffs);
  return r ? r->hp_temporary.number() : 0;
}

TEST_F(Bottle, TheMilkshakeServesItsDudeAndTheMostInjuredNeighbourFromTheChefsDamageAtLanding) {
  own("r_milkshake", struct_create({{"chance", 0.3}, {"temp_health", 1.5}, {"duration", 4}}));
  thrower->damage_realtime = 10;
  o_combatant& served = still(spawn_dude("thrower", 600, 0), 600, 0);
  // Neighbours of the landing point (600, 0): the most injured one whose body reaches within
  // 450 gets the second share; a more injured one farther out and a knocked-out one do not.
  o_combatant& reaching = still(spawn_dude("thrower", 1070, 0), 1070, 0);  // 470 - 30 < 450
  reaching.radius = 30;
  o_combatant& beyond = still(spawn_dude("thrower", 600, 470), 600, 470);  // 470 - 10
  beyond.radius = 10;
  o_combatant& down = still(spawn_dude("thrower", 650, 0), 650, 0);
  combatant_hp_set_percent(served.combatant_struct, 0.1);
  combatant_hp_set_percent(reaching.combatant_struct, 0.6);
  combatant_hp_set_percent(beyond.combatant_struct, 0.2);
  combatant_hp_set_percent(down.combatant_struct, 0);
  auto* b =
      instance_get<o_thrown_bottle>(bottle_throw(o_milkshake_object(), thrower->id, served.id));
  thrower->damage_realtime = 40;  // what counts is the chef's damage when the cup lands
  b->x = 600;
  b->y = 0;
  b->z = 0;
  b->call_hit();
  EXPECT_TRUE(b->finished);
  EXPECT_DOUBLE_EQ(temp_health(served), 60);
  EXPECT_DOUBLE_EQ(temp_health(reaching), 60);
  EXPECT_DOUBLE_EQ(temp_health(beyond), 0);
  EXPECT_DOUBLE_EQ(temp_health(down), 0);
  b->call_hit();  // a landed cup gives nothing more
  EXPECT_DOUBLE_EQ(temp_health(served), 60);
}

TEST_F(Bottle, TheMilkshakesShareGoesToAFullHealthNeighbourAndToNobodyWithoutItsDude) {
  own("r_milkshake", struct_create({{"chance", 0.3}, {"temp_health", 1.5}, {"duration", 4}}));
  thrower->x = 5000;  // the chef far from the landing
  o_combatant& served = still(spawn_dude("thrower", 600, 0), 600, 0);
  o_combatant& near = still(spawn_dude("thrower", 700, 0), 700, 0);
  // Thrown in flight: it lands on its own, the neighbour at full health still served.
  o_thrown_bottle* b = lob(o_milkshake_object(), served);
  land(b);
  EXPECT_DOUBLE_EQ(temp_health(served), 15);
  EXPECT_DOUBLE_EQ(temp_health(near), 15);
  // A dude gone before the landing: nobody gets anything, the neighbour neither.
  frames(1);
  o_combatant& gone = still(spawn_dude("thrower", 300, 0), 300, 0);
  b = lob(o_milkshake_object(), gone);
  frames(5);
  instance_destroy(gone.id.value());
  land(b);
  EXPECT_TRUE(b->finished);
  EXPECT_DOUBLE_EQ(temp_health(served), 15);
  EXPECT_DOUBLE_EQ(temp_health(near), 15);
}

}  // namespace

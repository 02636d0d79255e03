// The laser grenade of Blaze of Glory: its four arcs and the dead stop at the fourth landing, the
// timed states after it with their looks and jolts, the relic's lasers fired once from it by its
// caster, the pool at the end, and the slowed clock.

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/projectiles/o_laser_grenade.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const Value kRelic("r_blaze_of_glory");

class LaserGrenade : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    GRAVITY = 15000;
    SPD = 1;
  }
  void TearDown() override {
    GRAVITY = 1400;
    SPD = 1;
    ProjectileTest::TearDown();
  }
  // A grenade thrown from (x, y) as the orbital strike throws it, straight to the right.
  static o_laser_grenade& thrown(const o_combatant& caster, double x, double y) {
    auto* g = instance_get<o_laser_grenade>(
        instance_create_pooled(x, y, o_laser_grenade_object(), "laser_grenade"));
    g->visual_scale_modifier = 0;
    g->bounces = 0;
    g->subimage = 0;
    g->shake = 0;
    g->height = g->height_closed;
    machine(*g).state = 0;
    machine(*g).timer = 0;
    g->caster = caster.id.value();
    g->z_speed = 15000 * 0.2;
    g->move_direction = 0;
    g->move_speed = 1100;
    return *g;
  }
  static StateManager& machine(const o_laser_grenade& g) {
    return *struct_cast<StateManager>(g.states);
  }
  std::vector<skirmada::testing::HitSeen> laser_hits() const {
    std::vector<skirmada::testing::HitSeen> out;
    for (const auto& h : hits) {
      if (h.relic_id == kRelic) out.push_back(h);
    }
    return out;
  }
};

TEST_F(LaserGrenade, ItBouncesThreeTimesStopsDeadAndRunsItsStatesToThePool) {
  o_combatant& trooper = caster_at(0, 2000);
  foe_at(3000, 3000);
  o_laser_grenade& g = thrown(trooper, 1000, 1000);
  const Value id = g.id.value();
  std::vector<double> speeds_after_landing;
  double last_bounces = 0;
  int frame = 0, rest_frame = -1;
  while (real(machine(g).state) == 0 && frame < 600) {
    game_frames(1);
    ++frame;
    ASSERT_GE(g.z, 0);
    if (frame == 1) {
      EXPECT_GE(g.visual_scale_modifier, 0.2);
      EXPECT_NEAR(g.visual_scale_modifier, ease_out_cubic_sf(0.2, 1, real(machine(g).timer) / 0.15),
                  1e-9);
    }
    if (g.bounces > last_bounces) {
      speeds_after_landing.push_back(g.move_speed);
      last_bounces = g.bounces;
    }
  }
  rest_frame = frame;
  ASSERT_EQ(speeds_after_landing.size(), 3u);
  EXPECT_NEAR(speeds_after_landing[0], 660, 1e-9);
  EXPECT_NEAR(speeds_after_landing[2], 1100 * 0.216, 1e-9);
  // The fourth landing: both speeds and the count back to 0, in the resting state.
  EXPECT_EQ(real(machine(g).state), 1);
  EXPECT_EQ(g.bounces, 0);
  EXPECT_EQ(g.move_speed, 0);
  EXPECT_EQ(g.z_speed, 0);
  EXPECT_NEAR(g.visual_scale_modifier, 1, 0.01);
  const double rest_x = g.x;

  struct Look {
    double state, subimage, height, scale, shake;
  };
  // On the frame each state is entered; that frame's draw has already eased the jolt of 8.
  const double jolt = 8 - 50.0 / 60;
  const Look looks[] = {
      {2, 1, 148, 1, jolt}, {3, 1, 148, 1, -1}, {4, 0, 116, 1, jolt}, {5, 0, 116, -1, -1}};
  for (const Look& want : looks) {
    SCOPED_TRACE(want.state);
    while (real(machine(g).state) < want.state && frame < 1000) {
      game_frames(1);
      ++frame;
    }
    ASSERT_EQ(real(machine(g).state), want.state);
    EXPECT_EQ(g.subimage, want.subimage);
    EXPECT_EQ(g.height, want.height);
    if (want.scale >= 0) {
      EXPECT_EQ(g.visual_scale_modifier, want.scale);
    }
    if (want.shake >= 0) {
      EXPECT_NEAR(g.shake, want.shake, 1e-9);
    }
  }
  // Shrinking: a straight fall from 1.
  game_frames(2);
  frame += 2;
  EXPECT_NEAR(g.visual_scale_modifier, 1 - real(machine(g).progress), 1e-12);
  EXPECT_LT(g.visual_scale_modifier, 1);
  while (instance_exists(id) && frame < 1000) {
    game_frames(1);
    ++frame;
  }
  // 1.0 s of timed states after the landing, then pooled in the End Step.
  EXPECT_NEAR(frame - rest_frame, 60, 1);
  EXPECT_EQ(g.x, rest_x);
  EXPECT_EQ(real(machine(g).state), 0);
  EXPECT_EQ(instance_get_from_pool("laser_grenade"), noone);  // not again in the same frame
  game_frames(1);
  EXPECT_EQ(instance_get_from_pool("laser_grenade"), id);
}

TEST_F(LaserGrenade, ItsCasterFiresTheRelicsWholeLasersOnceAndNotWhenGone) {
  own("r_blaze_of_glory");
  const struct {
    double num_lasers;
    bool caster_gone;
    size_t shots;
  } table[] = {{3, false, 3}, {2.7, false, 2}, {0.5, false, 0}, {3, true, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.num_lasers);
    o_combatant& trooper = caster_at(0, 2000);
    trooper.damage_realtime = 40;
    foe_at(3000, 3000);
    foe_at(3100, 3000);
    variables("r_blaze_of_glory").set("num_lasers", row.num_lasers);
    o_laser_grenade& g = thrown(trooper, 1000, 1000);
    const Value id = g.id.value();
    hits.clear();
    if (row.caster_gone) instance_destroy(trooper.id.value());
    int frames = 0;
    while (instance_exists(id) && frames < 600) {
      game_frames(1);
      ++frames;
    }
    EXPECT_FALSE(instance_exists(id));  // pooled whatever happened
    const auto shots = laser_hits();
    EXPECT_EQ(shots.size(), row.shots);
    for (const auto& h : shots) {
      EXPECT_EQ(h.source, trooper.id.value());
      EXPECT_NEAR(h.amount, 0.5 * 40, 1e-9);
    }
    game_frames(1);
  }
}

TEST_F(LaserGrenade, AStoppedBattleClockHoldsItsFlightStatesAndJolt) {
  o_combatant& trooper = caster_at(0, 2000);
  o_laser_grenade& g = thrown(trooper, 1000, 1000);
  game_frames(3);
  SPD = 0;
  game_frames(1);
  const double x = g.x, z = g.z, timer = real(machine(g).timer);
  g.shake = 8;
  game_frames(30);  // each frame draws too
  EXPECT_EQ(g.x, x);
  EXPECT_EQ(g.z, z);
  EXPECT_EQ(real(machine(g).timer), timer);
  EXPECT_EQ(g.shake, 8);
  SPD = 1;
  game_frames(1);
  EXPECT_NEAR(g.shake, 8 - 50.0 / 60, 1e-9);
}

}  // namespace

// The drawing variables of a fighter.

#include <gtest/gtest.h>

#include <cmath>

#include "src/combat/effects/eff_dash_ghost.h"
#include "src/core/patterns/instance_pool.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Sets a fighter's state by hand, calls refresh_draw_variables and checks the pose, rotation,
// position and scale that it derives, along with the afterimages that it spawns. No step runs
// between the calls, so timers and flags set in one part of a test carry over into the next unless
// they are changed there. The dude helper clears the swing left from spawning, which would
// otherwise decide the pose.
class DrawVariables : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    enemy_type("beast");
  }
  o_combatant& dude() {
    o_combatant& f = spawn_dude("brawler", -100, 0);
    f.swing_timer = 0;
    f.rotation = 0;
    return f;
  }
};

// The states are added from the weakest to the strongest, and flying stays on throughout, so each
// later pose has to win over hovering.
TEST_F(DrawVariables, ThePoseFollowsDashSwingDownAndHoverInThatOrder) {
  o_combatant& f = dude();
  f.flying = true;
  f.flight_timer = 0.1;
  f.refresh_draw_variables();
  // The sway's angle is five times the flight timer, 0.1 * 5 = 0.5, which gives about 4.8 degrees.
  EXPECT_NEAR(f.rotation, 10 * std::sin(0.5), 1e-9);  // hovering sways
  EXPECT_EQ(f.subimage, 0);
  f.stun_timer = 1;
  f.z = 20;
  f.z_speed = 100;
  f.rotation = 0;
  f.refresh_draw_variables();  // stunned and in the air: spins instead of swaying
  EXPECT_NEAR(f.rotation, f.spin_speed / 60, 1e-9);
  f.z = 0;
  f.z_speed = 0;
  f.refresh_draw_variables();  // stunned on the ground: down
  EXPECT_EQ(f.subimage, 1);
  EXPECT_EQ(f.rotation, 0);
  f.swing_timer = f.swing_maxtime;
  f.stun_timer = 0;
  f.refresh_draw_variables();  // swinging: the full lunge towards the swing
  EXPECT_EQ(f.subimage, 2);
  // Direction 0 points along x, so the whole lunge of 50 shows up in xdraw.
  f.swing_direction = 0;
  f.refresh_draw_variables();
  EXPECT_NEAR(f.xdraw, f.x + 50, 1e-6);
  f.dashing = true;
  f.swing_timer = 0.1;
  f.refresh_draw_variables();  // dashing wins, without a lunge
  EXPECT_EQ(f.subimage, 2);
  EXPECT_EQ(f.xdraw, f.x);
}

TEST_F(DrawVariables, ADeadFighterCutsItsSwingAndContentCanHoldThePose) {
  o_combatant& f = dude();
  f.swing_timer = 0.1;
  f.combatant_struct.set("hp", 0);
  f.refresh_draw_variables();
  EXPECT_EQ(f.swing_timer, 0);
  EXPECT_EQ(f.subimage, 1);
  f.visuals_override = true;
  f.subimage = 7;
  f.rotation = 33;
  f.z = 10;
  // The override keeps the frame and the rotation, but the positions are still worked out: the
  // foot stays on the ground while the body is raised by z.
  f.refresh_draw_variables();
  EXPECT_EQ(f.subimage, 7);
  EXPECT_EQ(f.rotation, 33);
  EXPECT_EQ(f.foot_y, f.y);
  EXPECT_NEAR(f.ydraw, f.y - 10 - f.y_offset * f.visual_scale_modifier, 1e-9);
}

TEST_F(DrawVariables, OnFootTheRotationEasesAndSnaps) {
  o_combatant& f = dude();
  f.rotation = 0.4;
  f.refresh_draw_variables();
  // Close to its goal the rotation jumps there in one call; from 10, further down, a single frame
  // covers only part of the way.
  EXPECT_EQ(f.rotation, 0);
  TRELLANEFRAMES->seconds_delta = 1.0 / 60;
  f.rotation = 10;
  f.refresh_draw_variables();
  EXPECT_LT(f.rotation, 10);
  EXPECT_GT(f.rotation, 0);
  // A hop of its own tilts by the forward leg.
  f.z = 5;
  f.leg_forward = 1;
  for (int i = 0; i < 200; ++i) f.refresh_draw_variables();
  // Exact equality holds because the easing snaps to its goal here too.
  EXPECT_EQ(f.rotation, -25);
}

TEST_F(DrawVariables, PositionScalesAndShake) {
  o_combatant& f = dude();
  f.y_offset = 40;
  f.visual_scale_modifier = 1.5;
  f.xscale = -1;
  f.refresh_draw_variables();
  EXPECT_NEAR(f.ydraw, f.foot_y - 60, 1e-9);
  EXPECT_EQ(f.yscale_draw, f.scale * 1.5);
  EXPECT_EQ(f.xscale_draw, -f.yscale_draw);
  f.shake = 5;
  SPD = 0;
  f.refresh_draw_variables();
  EXPECT_EQ(f.foot_x, f.x);
  SPD = 1;
  bool moved = false;
  // A single random offset could be zero, so ten are drawn: at least one must move the foot, and
  // none by more than the shake of 5.
  for (int i = 0; i < 10; ++i) {
    f.refresh_draw_variables();
    moved = moved || f.foot_x != f.x;
    EXPECT_LE(std::abs(f.foot_x - f.x), 5);
  }
  EXPECT_TRUE(moved);
}

TEST_F(DrawVariables, ADashingDudeLeavesAnAfterimageEveryThirdFrame) {
  o_combatant& f = dude();
  f.dashing = true;
  int ghosts = 0;
  // Nine frames give ghosts on frames 0, 3 and 6.
  for (int frame = 0; frame < 9; ++frame) {
    const double before = instance_number(eff_dash_ghost_object());
    f.refresh_draw_variables();
    if (instance_number(eff_dash_ghost_object()) > before) ++ghosts;
    if (frame == 0) {
      EXPECT_EQ(ghosts, 1);  // at once: the cooldown had run out
    }
  }
  EXPECT_EQ(ghosts, 3);
  const auto* g = instance_get<eff_dash_ghost>(instance_find(eff_dash_ghost_object(), 0));
  EXPECT_EQ(g->lifetime, 0.15);
  EXPECT_EQ(g->depth, f.depth + 1);
  o_combatant& e = spawn_enemy("beast", 100, 0);
  e.dashing = true;
  const double before = instance_number(eff_dash_ghost_object());
  for (int i = 0; i < 10; ++i) e.refresh_draw_variables();
  EXPECT_EQ(instance_number(eff_dash_ghost_object()), before);
}

}  // namespace

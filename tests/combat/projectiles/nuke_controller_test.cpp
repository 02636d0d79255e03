// The nuke: its place and timeline on the real clock, the blast's reach on the squashed ground,
// one throw and one hit per enemy alive at the drop, the pause, and the rings, cloud and puffs
// it leaves for the drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/combat/combat_ui.h"
#include "src/combat/projectiles/o_nuke_controller.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/combat/hit_point_residue.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kCx = 2000, kCy = 2000;

class NukeController : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    VIEW_CENTER_X = kCx;
    VIEW_CENTER_Y = kCy;
    ARENA_RATIO = 0.5;
    PAUSED = false;
  }
  void TearDown() override {
    ARENA_RATIO = 1;
    PAUSED = false;
    ProjectileTest::TearDown();
  }
  o_nuke_controller& drop(const o_combatant* dude = nullptr) {
    auto* n = instance_get<o_nuke_controller>(instance_create(o_nuke_controller_object()));
    if (dude) n->dude_instance = dude->id.value();
    return *n;
  }
  static StateManager& states(const o_nuke_controller& n) {
    return *struct_cast<StateManager>(n.states);
  }
  // A frame, with the UI clock moving as the drawn game's does.
  static void frame() {
    if (TRELLANEFRAMES) TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    game_frames(1);
  }
};

TEST_F(NukeController, ItStandsOnTheViewCentreWithItsTimelineListAndPuffs) {
  o_combatant& a = foe_at(100, 100);
  o_combatant& b = foe_at(300, 100);
  o_nuke_controller& n = drop();
  EXPECT_EQ(n.x, kCx);
  EXPECT_EQ(n.y, kCy);
  EXPECT_EQ(n.depth, -kCy);
  EXPECT_EQ(n.dude_instance, noone);
  const Value maxtimes = states(n).maxtimes;
  ASSERT_EQ(array_length(maxtimes), 5);
  const double want[] = {0.5, 1.5, 2.5, 1.0, -1};
  for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(maxtimes.at(i), Value(want[i]));
  EXPECT_DOUBLE_EQ(n.cloud_maxtime, 3.5);
  EXPECT_EQ(n.hit_radius, 500);
  ASSERT_EQ(ds_list_size(n.enemies_to_hit), 2);
  EXPECT_EQ(ds_list_find_value(n.enemies_to_hit, 0), a.id.value());
  EXPECT_EQ(ds_list_find_value(n.enemies_to_hit, 1), b.id.value());
  EXPECT_TRUE(part_system_exists(n.cloud_ps_back));
  EXPECT_TRUE(part_system_exists(n.cloud_ps_front));
  // The puff ring: 2 degrees apart on average, starting at 0.
  n.create_nuke_cloud_particles();
  const double puffs =
      part_particles_count(n.cloud_ps_back) + part_particles_count(n.cloud_ps_front);
  EXPECT_GE(puffs, 164);
  EXPECT_LE(puffs, 200);
  EXPECT_GE(part_particles_count(n.cloud_ps_back), part_particles_count(n.cloud_ps_front));
}

TEST_F(NukeController, TheBlastReachesWhatItsEllipseCoversBodyAndAll) {
  o_combatant& dude = caster_at(kCx, kCy);
  o_nuke_controller& n = drop(&dude);
  // Radius 500 less the body's 40: 460 across, 230 up or down at ratio 0.5.
  const struct {
    double dx, dy;
    bool reached;
  } table[] = {{460, 0, true},  {461, 0, false},   {0, -230, true},
               {0, 231, false}, {-325, 162, true}, {-330, 170, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(::testing::Message() << row.dx << ", " << row.dy);
    o_combatant& f = foe_at(kCx + row.dx, kCy + row.dy);
    hits.clear();
    EXPECT_EQ(n.nuke_hit_enemy(f.id.value()), Value(row.reached));
    if (!row.reached) {
      EXPECT_TRUE(hits.empty());
      continue;
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, 20000);
    EXPECT_EQ(hits[0].source, dude.id.value());
    EXPECT_EQ(hits[0].relic_id, Value("r_nuclear_codes"));
    EXPECT_EQ(f.flash, 10);
    EXPECT_GT(f.knock_speed, 0);  // thrown away from the blast
    EXPECT_NEAR(f.knock_direction, point_direction(kCx, kCy, f.x, f.y), 1e-9);
  }
  // A dead enemy is done with, unhit; one that is gone is not.
  o_combatant& dead = foe_at(kCx, kCy);
  dead.record()->hp = 0;
  hits.clear();
  EXPECT_EQ(n.nuke_hit_enemy(dead.id.value()), Value(true));
  EXPECT_TRUE(hits.empty());
  const Value gone = foe_at(kCx, kCy).id.value();
  instance_destroy(gone);
  EXPECT_EQ(n.nuke_hit_enemy(gone), Value(false));
}

// An enemy that a hit of exactly its hit points left within the tolerance of 0 is dead to the
// blast, as the pipeline that booked its kill: it does not widen the blast, and under the blast
// it is done with, neither thrown again nor hit nor flashed.
TEST_F(NukeController, AnEnemyLeftWithinTheToleranceOfNoHitPointsIsDeadToTheBlast) {
  o_combatant& dude = caster_at(kCx, kCy);
  o_nuke_controller& n = drop(&dude);
  o_combatant& fallen = foe_at(kCx + 5000, kCy);
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::hit_leaving_a_residue(fallen, dude.id.value()));
  n.grow_radius(0, 1);
  EXPECT_EQ(n.hit_radius, 4000);
  fallen.x = kCx;
  fallen.y = kCy;
  fallen.knock_speed = 0;
  fallen.flash = 0;
  hits.clear();
  EXPECT_TRUE(n.hit_enemy(fallen.id.value()));
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(fallen.knock_speed, 0);
  EXPECT_EQ(fallen.flash, 0);
}

TEST_F(NukeController, EachEnemyAliveAtTheDropIsHitOnceAsTheBlastPassesIt) {
  o_combatant& dude = caster_at(kCx, kCy + 50);
  o_combatant& near = foe_at(kCx + 300, kCy);
  o_combatant& far = foe_at(kCx + 3500, kCy);
  o_nuke_controller& n = drop(&dude);
  const Value nuke = n.id.value();
  o_combatant& late = foe_at(kCx - 5000, kCy);  // joins after the drop
  int frames = 0, blast_start = -1, near_hit = -1, far_hit = -1;
  double records_max = 0, final_radius = 0;
  while (instance_exists(nuke) && frames < 1000) {
    frame();
    ++frames;
    if (!instance_exists(nuke)) break;
    const double state = real(states(n).state);
    if (state == NUKE_STATE_BLAST && blast_start < 0) blast_start = frames;
    if (near_hit < 0 && !hits_on(near).empty()) near_hit = frames;
    if (far_hit < 0 && !hits_on(far).empty()) far_hit = frames;
    records_max = std::max(records_max, array_length(n.lingering_shockwaves));
    if (state == NUKE_STATE_AFTERMATH) final_radius = n.hit_radius;
  }
  // 0.5 + 1.5 + 2.5 + 1 seconds of 60 frames: the frame that ends the aftermath destroys it.
  EXPECT_EQ(frames, 330);
  EXPECT_EQ(blast_start, 120);
  EXPECT_EQ(near_hit, blast_start);
  EXPECT_GT(far_hit, blast_start);
  EXPECT_LT(far_hit, blast_start + 150);
  EXPECT_EQ(hits_on(near).size(), 1u);
  EXPECT_EQ(hits_on(far).size(), 1u);
  EXPECT_TRUE(hits_on(late).empty());
  EXPECT_TRUE(hits_on(dude).empty());
  EXPECT_GT(records_max, 0);
  // The late enemy, 5000 away, still widens the blast to 500 past it.
  EXPECT_GT(final_radius, 5400);
  EXPECT_LE(final_radius, 5500 + 1e-9);
}

TEST_F(NukeController, APauseHoldsTheTimelineTheBlastAndTheRings) {
  o_combatant& dude = caster_at(kCx, kCy);
  o_combatant& far = foe_at(kCx + 3000, kCy);
  o_nuke_controller& n = drop(&dude);
  while (real(states(n).state) != NUKE_STATE_BLAST) frame();
  for (int i = 0; i < 20; ++i) frame();
  PAUSED = true;
  const double timer = real(states(n).timer), radius = n.hit_radius;
  const double records = array_length(n.lingering_shockwaves);
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(real(states(n).state), NUKE_STATE_BLAST);
  EXPECT_EQ(real(states(n).timer), timer);
  EXPECT_EQ(n.hit_radius, radius);
  EXPECT_EQ(array_length(n.lingering_shockwaves), records);
  EXPECT_TRUE(hits_on(far).empty());
  PAUSED = false;
  // The controller destroys itself at its end: wait on its id, not on the object.
  const Value id = n.id.value();
  while (instance_exists(id)) frame();
  EXPECT_EQ(hits_on(far).size(), 1u);
}

TEST_F(NukeController, TheDrawingAgesTheRingsAndTheCloudOnTheUiClock) {
  o_nuke_controller& n = drop();
  states(n).state = NUKE_STATE_BLAST;
  array_insert(n.lingering_shockwaves, 0, struct_create({{"radius", 900}, {"timer", 0.7}}));
  array_insert(n.lingering_shockwaves, 0, struct_create({{"radius", 950}, {"timer", 0}}));
  if (!TRELLANEFRAMES) GTEST_SKIP() << "no UI clock";
  TRELLANEFRAMES->seconds_delta = 0.1;
  n.on_draw();
  // The older ring reached 0.75 s, was drawn once more and went.
  ASSERT_EQ(array_length(n.lingering_shockwaves), 1);
  EXPECT_NEAR(real(n.lingering_shockwaves.at(0)["timer"]), 0.1, 1e-12);
  EXPECT_NEAR(n.cloud_timer, 0.1, 1e-12);
  PAUSED = true;
  n.on_draw();
  EXPECT_NEAR(real(n.lingering_shockwaves.at(0)["timer"]), 0.1, 1e-12);
  EXPECT_NEAR(n.cloud_timer, 0.1, 1e-12);
  PAUSED = false;
  for (int i = 0; i < 60; ++i) n.on_draw();
  EXPECT_EQ(array_length(n.lingering_shockwaves), 0);
  EXPECT_DOUBLE_EQ(n.cloud_timer, 3.5);  // capped at the cloud's length
}

}  // namespace

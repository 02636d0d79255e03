// The fireball: its cast, its arc and landing on the slowed clock, the blast and its cap, the
// three relics of the landing, a caster gone, and what a pooled fireball keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <span>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/core/patterns/instance_pool.h"
#include "src/graphics/arc_flight.h"
#include "src/items/gameplay_frames.h"
#include "src/zuvov/wizard.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Fireball : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    wizard = &caster_at(-1500, 0);
    variable_instance_set(wizard->id, "fireball_dps_multiplier", 0.5);
    wizard->dps_realtime = 40;
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  // Casts as the wizard; the fireball launched, or nullptr.
  o_fireball* cast() {
    const double before = instance_number(o_fireball_object());
    with(wizard->id.value(), [] { wizard_cast_fireball(); });
    if (instance_number(o_fireball_object()) == before) return nullptr;
    o_fireball* last = nullptr;
    with<o_fireball>(o_fireball_object(), [&](o_fireball& f) { last = &f; });
    return last;
  }
  // A fireball of the wizard standing at (x, y) at height 0, about to land.
  o_fireball& landing_at(double x, double y, double radius = 300, double damage = 10) {
    auto* f = instance_get<o_fireball>(instance_create_pooled(x, y, o_fireball_object(), "fb"));
    f->finished = false;
    f->caster_instance = wizard->id.value();
    f->radius = radius;
    f->damage = damage;
    f->z = 0;
    f->z_speed = -1;
    return *f;
  }
  static void burst(o_fireball& f) {
    with(f.id.value(), [&] { f.fireball_burst(); });
  }
  // Frames until the fireball is parked; the frames run.
  static int fly(const o_fireball& f, int max = 600) {
    int n = 0;
    while (instance_exists(f.id) && n < max) {
      game_frames(1);
      ++n;
    }
    return n;
  }
  o_combatant* wizard = nullptr;
};

TEST_F(Fireball, TheCastSetsTheLaunchAndAnArcThatComesDownOnTheTargetsSpot) {
  wizard->fireball_radius = 275;
  wizard->attack_maxtime = 2;
  wizard->z = 10;
  wizard->height = 120;
  o_combatant& target = foe_at(600, 400);
  o_fireball* f = cast();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->finished);
  EXPECT_DOUBLE_EQ(f->damage, 20);
  EXPECT_DOUBLE_EQ(f->radius, 275);
  EXPECT_DOUBLE_EQ(f->z, 70);
  EXPECT_EQ(f->caster_instance, wizard->id.value());
  EXPECT_DOUBLE_EQ(wizard->swing_timer, 0.5);
  // The arc: an upward speed of 0.3 g varied by 0.2, a ground speed that covers the distance in
  // the flight's time.
  const double g = real(GRAVITY);
  EXPECT_GE(f->z_speed, 0.8 * 0.3 * g);
  EXPECT_LE(f->z_speed, 1.2 * 0.3 * g);
  const double t = get_time_in_flight(70, 0, f->z_speed, g);
  EXPECT_NEAR(f->move_speed * t, point_distance(-1500, 0, 600, 400), 1e-6);
  EXPECT_NEAR(f->move_direction, point_direction(-1500, 0, 600, 400), 1e-9);
  // The target walks off; the fireball still comes down where it stood.
  target.x = 0;
  const double step = f->move_speed / 60;
  const Value id = f->id.value();
  fly(*f);
  EXPECT_FALSE(instance_exists(id));
  bool exploded = false;
  with<eff_explosion>(eff_explosion_object(), [&](eff_explosion& e) {
    exploded = true;
    EXPECT_LT(point_distance(e.x, e.y, 600, 400), step + 1);
    EXPECT_EQ(e.z, Value(100));
    EXPECT_EQ(e.scale, Value(0.7));
    EXPECT_EQ(e.color, Value(4235519));
  });
  EXPECT_TRUE(exploded);
}

TEST_F(Fireball, NoLivingFoeMeansNoCast) {
  wizard->swing_timer = 0.2;
  EXPECT_EQ(cast(), nullptr);
  EXPECT_DOUBLE_EQ(wizard->swing_timer, 0.2);
}

TEST_F(Fireball, ElevenFoesInTheBlastMeanTenHitsInFull) {
  std::set<double> hit;
  for (int i = 0; i < 11; ++i) foe_at(std::cos(i) * 100, std::sin(i) * 100);
  o_fireball& f = landing_at(0, 0, 300, 25);
  burst(f);
  EXPECT_EQ(hits.size(), 10u);
  for (const auto& h : hits) {
    EXPECT_DOUBLE_EQ(h.amount, 25);
    EXPECT_EQ(h.source, wizard->id.value());
    EXPECT_EQ(h.scoreboard_source["id"], Value("w_fireball"));
    hit.insert(real(h.target));
  }
  EXPECT_EQ(hit.size(), 10u);
  EXPECT_TRUE(f.finished);
}

TEST_F(Fireball, TheBlastNeedsAFoeStrictlyInsideWhileTheMonocleCountsTheEdge) {
  own("r_arcane_monocle");
  o_combatant& edge_foe = foe_at(340, 0, 40);  // 340 - 40 = 300, not below 300
  o_combatant& inside_foe = foe_at(0, 339, 40);
  o_combatant& edge_dude = caster_at(-400, 0);
  edge_dude.radius = 100;  // exactly 300 + 100 away
  o_combatant& far_dude = caster_at(0, -401);
  far_dude.radius = 100;
  burst(landing_at(0, 0, 300));
  EXPECT_TRUE(hits_on(edge_foe).empty());
  EXPECT_EQ(hits_on(inside_foe).size(), 1u);
  EXPECT_DOUBLE_EQ(stacks(edge_dude.combatant_id, "r_arcane_monocle"), 1);
  EXPECT_DOUBLE_EQ(stacks(far_dude.combatant_id, "r_arcane_monocle"), 0);
  // The wizard stands 1500 away.
  EXPECT_DOUBLE_EQ(stacks(wizard->combatant_id, "r_arcane_monocle"), 0);
}

TEST_F(Fireball, PausedItHangsAtHeightZeroAndOnlyItsJitterMoves) {
  o_fireball& f = landing_at(100, 100);
  f.move_speed = 500;
  f.rotation = 33;
  SPD = 0;
  game_frames(1);  // the battle's clock takes the pause
  const double timer = f.timer, cooldown = f.yscale_flip_cooldown;
  game_frames(5);
  EXPECT_TRUE(instance_exists(f.id));
  EXPECT_FALSE(f.finished);
  EXPECT_DOUBLE_EQ(f.x, 100);
  EXPECT_DOUBLE_EQ(f.rotation, 33);
  EXPECT_DOUBLE_EQ(f.timer, timer);
  EXPECT_DOUBLE_EQ(f.yscale_flip_cooldown, cooldown);
  EXPECT_TRUE(hits.empty());
  SPD = 1;
  game_frames(1);
  EXPECT_FALSE(instance_exists(f.id));
}

TEST_F(Fireball, SlowMotionSlowsTheFlightAndKeepsItsLandingPoint) {
  foe_at(900, 0);
  double step = 0;
  const auto flight = [&](double spd, double& landed_x) {
    SPD = spd;
    game_frames(1);
    o_fireball* f = cast();
    // The same arc both times (the cast's sound may draw from the generator).
    random_set_seed(99);
    f->_fireball_fly_towards_target(900, 0);
    step = f->move_speed / 60;
    const int n = fly(*f);
    with<eff_explosion>(eff_explosion_object(), [&](eff_explosion& e) { landed_x = e.x; });
    game_frames(30);  // the explosion parks
    return n;
  };
  double full_x = 0, slow_x = 0;
  const int full = flight(1, full_x);
  const int slow = flight(0.5, slow_x);
  EXPECT_NEAR(slow, 2 * full, 2);
  // Both within a frame's ground step of the spot, the slow one's steps being half as long.
  EXPECT_NEAR(full_x, 900, step);
  EXPECT_NEAR(slow_x, 900, step / 2);
}

TEST_F(Fireball, TheLavaPendantBouncesOnWithTheWholeBurstEachLanding) {
  own("r_lava_pendant");
  own("r_ember_staff");
  variables("r_lava_pendant").set("bounce_chance", 1);
  o_combatant& a = foe_at(0, 0);
  o_fireball& f = landing_at(0, 0, 200, 10);
  burst(f);
  EXPECT_FALSE(f.finished);
  EXPECT_GT(f.z_speed, 0);
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 1);
  // The only foe stands at the landing point: the fireball rises and falls on the spot.
  EXPECT_NEAR(f.move_speed, 0, 1e-9);
  variables("r_lava_pendant").set("bounce_chance", 0);
  fly(f);
  EXPECT_EQ(hits_on(a).size(), 2u);
  EXPECT_DOUBLE_EQ(stacks(wizard->combatant_id, "r_ember_staff"), 2);
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 1);
}

TEST_F(Fireball, WithEveryFoeDownTheBounceFindsNoTarget) {
  own("r_lava_pendant");
  variables("r_lava_pendant").set("bounce_chance", 1);
  o_fireball& f = landing_at(0, 0);
  burst(f);
  EXPECT_TRUE(f.finished);
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 0);
}

TEST_F(Fireball, ACasterGoneDealsNothingButTheRestOfTheBurstHappens) {
  own("r_lava_pendant");
  own("r_ember_staff");
  own("r_arcane_monocle");
  variables("r_lava_pendant").set("bounce_chance", 1);
  o_combatant& near = foe_at(50, 0);
  o_combatant& dude = caster_at(-50, 0);
  o_fireball& f = landing_at(0, 0);
  instance_destroy(wizard->id);
  burst(f);
  EXPECT_TRUE(hits_on(near).empty());
  EXPECT_EQ(instance_number(eff_explosion_object()), 1);
  EXPECT_DOUBLE_EQ(stacks(dude.combatant_id, "r_arcane_monocle"), 1);
  EXPECT_FALSE(f.finished);  // bounced on to the foe
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 1);
}

// The landing shakes the camera by its own 0.7, and its explosion adds no shake of its own.
TEST_F(Fireball, ALandingShakesTheCameraByItsOwnAmountAlone) {
  const Value camera = instance_create_depth(0, 0, 0, object_get_index("o_gameplay_camera"));
  burst(landing_at(0, 0));
  EXPECT_EQ(variable_instance_get(camera, "shake"), Value(0.7));
}

TEST_F(Fireball, ItsWobbleAndFlipsRunOnTheSlowedClock) {
  o_fireball& f = landing_at(0, 0);
  f.z = 500;
  f.z_speed = 100000;  // stays aloft
  SPD = 0.5;
  game_frames(1);
  const double timer = f.timer, cooldown = f.yscale_flip_cooldown;
  game_frames(1);
  EXPECT_NEAR(f.timer - timer, 1.0 / 120, 1e-12);
  if (cooldown > 1.0 / 120) {
    EXPECT_NEAR(cooldown - f.yscale_flip_cooldown, 1.0 / 120, 1e-12);
  }
  // A flip every 0.03 to 0.05 seconds of the slowed clock.
  int flips = 0;
  double yscale = f.yscale;
  for (int i = 0; i < 120; ++i) {
    game_frames(1);
    if (f.yscale != yscale) ++flips;
    yscale = f.yscale;
  }
  // One second of the slowed clock (two at full speed would give 40 to 66).
  EXPECT_GE(flips, 20);
  EXPECT_LE(flips, 33);
}

TEST_F(Fireball, AFinishedFireballBurstsNoMore) {
  foe_at(0, 0);
  o_fireball& f = landing_at(0, 0);
  f.finished = true;
  burst(f);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(instance_number(eff_explosion_object()), 0);
}

TEST_F(Fireball, APooledFireballComesBackWithItsWobbleFlipAngleAndEmitter) {
  foe_at(400, 0);
  o_fireball* first = cast();
  const Value id = first->id.value();
  fly(*first);
  const double timer = first->timer, yscale = first->yscale, rotation = first->rotation;
  const Value emitter = first->emitter;
  game_frames(1);
  o_fireball* again = cast();
  ASSERT_EQ(again->id.value(), id);
  EXPECT_DOUBLE_EQ(again->timer, timer);
  EXPECT_DOUBLE_EQ(again->yscale, yscale);
  EXPECT_DOUBLE_EQ(again->rotation, rotation);
  EXPECT_EQ(again->emitter, emitter);
  EXPECT_FALSE(again->finished);
}

// Where each particle of a system stands, oldest first.
std::vector<ParticleDrawItem> particles_of(const Value& ps) {
  std::vector<ParticleDrawItem> seen;
  particles_set_draw_hook([&](std::span<const ParticleDrawItem> items) {
    seen.insert(seen.end(), items.begin(), items.end());
  });
  part_system_drawit(ps);
  particles_set_draw_hook({});
  return seen;
}

TEST_F(Fireball, ALandingAtThirtyFramesASecondThrowsFlecksUpAndLinesAllRoundAtTheirSpeeds) {
  game_set_speed(30, gamespeed_fps);
  o_fireball& f = landing_at(400, 300);
  const Value flecks = f.flecks_ps, up = f.lines_ps, down = f.lines_ps2;
  burst(f);
  EXPECT_EQ(part_particles_count(flecks), 30);
  const double lines = part_particles_count(up) + part_particles_count(down);
  EXPECT_GE(lines, 20);
  EXPECT_LE(lines, 45);
  EXPECT_GT(part_particles_count(down), 0);
  for (const Value& ps : {flecks, up, down}) part_system_update(ps);
  // One frame of flight is a thirtieth of the speeds a second, up a fan 45 degrees either side.
  for (const ParticleDrawItem& p : particles_of(flecks)) {
    const double dx = p.x - 400, dy = p.y - 300;
    const double d = std::hypot(dx, dy);
    EXPECT_GE(d, 2500.0 / 30 - 1e-6);
    EXPECT_LE(d, 3750.0 / 30 + 1e-6);
    EXPECT_LE(std::abs(dx), -dy + 1e-6);
  }
  // Lines start 20 above the ground point: those going up the screen in the front system, the
  // others behind; the first one runs to the right at its full ground speed.
  const std::vector<ParticleDrawItem> front = particles_of(up), back = particles_of(down);
  ASSERT_FALSE(front.empty());
  EXPECT_GE(front[0].x - 400, 3800.0 / 30 - 1e-6);
  EXPECT_LE(front[0].x - 400, 4000.0 / 30 + 1e-6);
  EXPECT_NEAR(front[0].y, 280, 1e-6);
  for (const ParticleDrawItem& p : front) EXPECT_LE(p.y, 280 + 1e-6);
  for (const ParticleDrawItem& p : back) EXPECT_GT(p.y, 280 - 1e-6);
  game_set_speed(60, gamespeed_fps);
}

TEST_F(Fireball, TheTrailPuffsOncePerFrameAtHighSpeedAndNotAtAllWhilePaused) {
  o_fireball& f = landing_at(100, 100);
  f.z = 400;
  f.z_speed = 600;
  f.move_speed = 300;
  const Value trail = f.smoke_trail_ps;
  SPD = 0;
  game_frames(4);
  EXPECT_EQ(part_particles_count(trail), 0);
  // 70 puffs a second times a speed of 3 is more than one a frame: every frame rolls true.
  SPD = 3;
  game_frames(3);
  EXPECT_EQ(part_particles_count(trail), 3);
  EXPECT_TRUE(instance_exists(f.id));
  // The systems are made once and kept by the next flight.
  const Value flecks = f.flecks_ps;
  f.finished = true;
  game_frames(1);
  instance_pools_resolve();
  auto* again =
      instance_get<o_fireball>(instance_create_pooled(200, 100, o_fireball_object(), "fireballs"));
  ASSERT_EQ(again, &f);
  EXPECT_EQ(again->flecks_ps, flecks);
  EXPECT_EQ(again->smoke_trail_ps, trail);
}

}  // namespace

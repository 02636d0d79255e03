// The bunga: the throw, the flight that follows its target, the strike and what it credits, the
// Thagomizer's split, a target or caster gone, the slowed clock, and the rock-chip burst.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/effects/eff_particle_bursts.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/cave.h"
#include "src/zuvov/dude_type_registry.h"
#include "tests/combat/projectiles/projectile_fixture.h"
#include "tests/graphics/tracked_particles.h"

using namespace engine;
using namespace skirmada;

namespace {

// The tests reach a strike in two ways: throw_from runs the real throw and game frames carry the
// rock down, while landing_at and strike skip the flight and call the hit directly. The caster is
// always the cave set up here, unless a test throws from another fighter; foes are placed by each
// test.
class Bunga : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    cave = &caster_at(-800, 0);
    cave->type = "cave";
    cave->damage_realtime = 10;
  }
  // Throws as the fighter; the bunga thrown, or nullptr.
  static o_bunga* throw_from(o_combatant& thrower, const Value& multiplier = undefined,
                             const Value& extra = undefined, const Value& relic = undefined) {
    // The throw gives back no instance, so success is read from the number of bungas before and
    // after. The pointer returned is the last one the loop visits, which is unambiguous only while
    // a single bunga is out.
    const double before = instance_number(o_bunga_object());
    with(thrower.id.value(), [&] { bunga_perform(multiplier, extra, relic); });
    if (instance_number(o_bunga_object()) == before) return nullptr;
    o_bunga* last = nullptr;
    with<o_bunga>(o_bunga_object(), [&](o_bunga& b) { last = &b; });
    return last;
  }
  // A rock of the caster about to strike at (x, y) on the target.
  o_bunga& landing_at(double x, double y, const Value& target, double damage = 30) {
    // Sets just the fields a strike test depends on. The arc and speed are left as they come, so
    // such a rock is meant for strike, not for flying through frames.
    auto* b = instance_get<o_bunga>(instance_create_pooled(x, y, o_bunga_object(), "rocks"));
    b->finished = false;
    b->caster = cave->id.value();
    b->instance_target = target;
    b->damage_amount = damage;
    b->z = 0;
    return *b;
  }
  static void strike(o_bunga& b) {
    // Runs inside with so that the rock is the current instance during its own hit.
    with(b.id.value(), [&] { b._bunga_hit_target(); });
  }
  static double particles() { return skirmada::testing::tracked_particle_count(); }
  o_combatant* cave = nullptr;
};

TEST_F(Bunga, TheThrowAimsAnArcAtOneOfTheThreeHealthiest) {
  std::vector<o_combatant*> foes;
  for (int i = 0; i < 5; ++i) {
    foes.push_back(&foe_at(400, -400 + 200 * i));
    // Health runs 100, 200, 300, 400, 500. The last foe is the healthiest but invulnerable, so the
    // top three left are 400, 300 and 200, and the foe with 100 must never be picked.
    combatant_hp_set(foes.back()->combatant_struct, 100 + 100 * i);
  }
  foes[4]->invulnerable = true;
  std::set<double> chosen;
  // The pick is random, so it is repeated until all three should have turned up: with an even
  // choice, missing one of them in 40 throws has a chance of about 3 * (2/3)^40, under one in a
  // million.
  for (int n = 0; n < 40; ++n) {
    o_bunga* b = throw_from(*cave);
    ASSERT_NE(b, nullptr);
    chosen.insert(real(b->instance_target));
    // Clears the rock before the next round, so the count in throw_from starts from zero again.
    instance_destroy(b->id);
  }
  // The three healthiest that can be hit: 3, 2 and 1.
  EXPECT_EQ(chosen, (std::set<double>{real(foes[1]->id), real(foes[2]->id), real(foes[3]->id)}));

  o_bunga* b = throw_from(*cave, 2);
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(b->caster, cave->id.value());
  EXPECT_TRUE(b->relic_id.is_undefined());
  EXPECT_DOUBLE_EQ(b->damage_amount, 2 * 10 * kBungaDamageUnregistered);
  EXPECT_DOUBLE_EQ(b->scale_modifier, 1.3);
  EXPECT_DOUBLE_EQ(b->z, 50);
  EXPECT_DOUBLE_EQ(b->percent_traveled, 0);
  EXPECT_GE(b->flight_time, 0.5);
  EXPECT_LE(b->flight_time, 0.6);
  EXPECT_DOUBLE_EQ(b->percent_per_second, 1 / b->flight_time);
  const Instance* t = instance_get(b->instance_target);
  // The aim point is scattered by up to 20 on each axis around the target, so speed and arc are
  // checked against x_target and y_target, not the foe's own position.
  EXPECT_LE(std::abs(b->x_target - t->x), 20);
  EXPECT_LE(std::abs(b->y_target - t->y), 20);
  // The arc from 50 comes back to the ground after the flight time.
  const double g = real(GRAVITY), ft = b->flight_time;
  // Height after the flight is 50 + v * t - g * t * t / 2. With a gravity of 15000 and half a
  // second, v is 3650: 50 + 1825 - 1875 = 0.
  EXPECT_NEAR(50 + b->z_speed * ft - g * ft * ft / 2, 0, 1e-6);
  EXPECT_NEAR(b->move_speed * ft, point_distance(-800, 0, b->x_target, b->y_target), 1e-6);
}

TEST_F(Bunga, TheCairnBoostsDamageAndSize) {
  foe_at(300, 0);
  own("r_cairn");
  variables("r_cairn").set("bunga_boost_current", 0.5);
  o_bunga* b = throw_from(*cave, 3);
  // A boost of 0.5 raises damage by half but size by only 2.5 percent, on top of the 1.6 that a
  // multiplier of 3 gives (2 gives 1.3).
  EXPECT_DOUBLE_EQ(b->damage_amount, 3 * 10 * kBungaDamageUnregistered * 1.5);
  EXPECT_DOUBLE_EQ(b->scale_modifier, 1.6 * 1.025);
}

TEST_F(Bunga, WithoutAFoeNothingIsThrown) { EXPECT_EQ(throw_from(*cave), nullptr); }

TEST_F(Bunga, ItFollowsAMovingTargetAndStrikesItWhereverItStands) {
  o_combatant& foe = foe_at(200, 0);
  o_bunga* b = throw_from(*cave);
  const Value id = b->id.value();
  int frames = 0;
  // A flight lasts at most 0.6 seconds, about 36 frames; the cap of 120 keeps a rock that never
  // lands from hanging the test.
  while (instance_exists(id) && frames < 120) {
    foe.y += 15;  // walks away down the screen
    game_frames(1);
    ++frames;
  }
  ASSERT_FALSE(instance_exists(id));
  const auto seen = hits_on(foe);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_DOUBLE_EQ(seen[0].amount, 30);
  EXPECT_EQ(seen[0].scoreboard_source, BUNGA_SCOREBOARD_SOURCE);
  EXPECT_TRUE(seen[0].relic_id.is_undefined());
  // It came down on the line from the throw to the foe's spot of its last flying frame, at the
  // share of the way it had covered.
  EXPECT_GT(b->percent_traveled, 0.9);
  // The rock is pooled by now, but its fields still hold the landing state. The foe steps before
  // each frame and the landing frame does not move the rock sideways, hence the 15 taken off.
  // Landing on frame 30 with 29/30 covered, the foe is at y 450 and the rock at 435 * 29 / 30 =
  // 420.5.
  EXPECT_NEAR(b->x, -800 + (foe.x + 800) * b->percent_traveled, 1e-3);
  EXPECT_NEAR(b->y, (foe.y - 15) * b->percent_traveled, 1e-3);
  EXPECT_DOUBLE_EQ(b->z, 0);
}

TEST_F(Bunga, ARelicThrowCreditsTheRelicAndNoSource) {
  o_combatant& foe = foe_at(0, 0);
  o_bunga& b = landing_at(0, 0, foe.id.value());
  b.relic_id = "r_pyre";
  strike(b);
  const auto seen = hits_on(foe);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].relic_id, Value("r_pyre"));
  // Credit goes to one or the other: a plain throw carries the scoreboard source and no relic, a
  // relic throw the reverse.
  EXPECT_TRUE(seen[0].scoreboard_source.is_undefined());
  EXPECT_TRUE(b.finished);
}

TEST_F(Bunga, TheThagomizerSplitsAmongAtMostFiveForACaveCaster) {
  own("r_thagomizer");
  const struct {
    int foes;
    bool cave;
    size_t hit;
    double each;
  } cases[] = {{3, true, 3, 10}, {7, true, 5, 6}, {3, false, 0, 0}};
  // The 30 damage is shared out, not repeated: three foes take 10 each, seven foes give five hits
  // of 6. With a caster of another type and no target, nothing is hit at all.
  for (const auto& c : cases) {
    cave->type = c.cave ? "cave" : "caster";
    std::vector<o_combatant*> foes;
    for (int i = 0; i < c.foes; ++i) foes.push_back(&foe_at(100 * i, 300));
    hits.clear();
    // No target: the area hit does not need one.
    strike(landing_at(0, 0, noone, 30));
    EXPECT_EQ(hits.size(), c.hit) << c.foes;
    for (const auto& h : hits) {
      EXPECT_DOUBLE_EQ(h.amount, c.each);
      EXPECT_EQ(h.relic_id, Value("r_thagomizer"));
    }
    for (o_combatant* f : foes) instance_destroy(f->id);
    // Empties the shared list as well as destroying the foes, so the next case starts with only
    // its own.
    ds_list_clear(LIVING_ENEMY_INSTANCES);
  }
}

TEST_F(Bunga, ATargetGoneLeavesItFlyingStraightOnToBurstAndSplit) {
  own("r_thagomizer");
  const Value target = foe_at(300, 0).id.value();
  o_bunga* b = throw_from(*cave);
  const Value id = b->id.value();
  game_frames(10);
  instance_destroy(target);
  // While the target lives, the heading is worked out anew as it moves; once it is gone, the last
  // direction and speed must carry on unchanged, 1/60 of the speed per frame.
  const double x = b->x, y = b->y, dir = b->move_direction, speed = b->move_speed;
  // Placed only after the throw, so the rock cannot have been aimed at it; the hit it takes can
  // only come from the split.
  o_combatant& bystander = foe_at(350, 0);
  game_frames(1);
  EXPECT_NEAR(b->x, x + lengthdir_x(speed / 60, dir), 1e-6);
  EXPECT_NEAR(b->y, y + lengthdir_y(speed / 60, dir), 1e-6);
  frames_until([&] { return !instance_exists(id); });
  EXPECT_TRUE(hits_on(target).empty());
  ASSERT_EQ(hits_on(bystander).size(), 1u);
  EXPECT_EQ(hits_on(bystander)[0].relic_id, Value("r_thagomizer"));
  EXPECT_GE(particles(), 5);
  EXPECT_LE(particles(), 7);
}

TEST_F(Bunga, ACasterGoneEndsItAtOnceWithoutEffects) {
  own("r_thagomizer");
  o_combatant& foe = foe_at(300, 0);
  o_bunga* b = throw_from(*cave);
  const Value id = b->id.value();
  game_frames(5);
  // Five frames in, the rock is still well up in its flight of at least 30. Its position must stay
  // as it is here: ending this way sets finished but skips the fall, the hit and the chips.
  const double x = b->x, z = b->z;
  instance_destroy(cave->id);
  game_frames(1);
  EXPECT_FALSE(instance_exists(id));
  EXPECT_TRUE(b->finished);
  EXPECT_DOUBLE_EQ(b->x, x);
  EXPECT_DOUBLE_EQ(b->z, z);
  EXPECT_TRUE(hits_on(foe).empty());
  EXPECT_DOUBLE_EQ(particles(), 0);
}

TEST_F(Bunga, PausedItNeitherFallsMovesNorSpinsAndAPooledOneKeepsItsSpin) {
  foe_at(300, 0);
  o_bunga* b = throw_from(*cave);
  game_frames(3);
  SPD = 0;
  // One paused frame passes before the values are noted, so the comparison covers only frames that
  // were paused from start to end.
  game_frames(1);
  const double x = b->x, z = b->z, zs = b->z_speed, rot = b->rotation;
  game_frames(5);
  EXPECT_DOUBLE_EQ(b->x, x);
  EXPECT_DOUBLE_EQ(b->z, z);
  EXPECT_DOUBLE_EQ(b->z_speed, zs);
  EXPECT_DOUBLE_EQ(b->rotation, rot);
  SPD = 1;
  const Value id = b->id.value();
  const double spin = b->spin_speed;
  EXPECT_LT(spin, -1200 + 1e-9);
  frames_until([&] { return !instance_exists(id); });
  // The pool hands an instance out again only from the frame after its return. Without this frame
  // the next throw could get a different rock and the id check would fail.
  game_frames(1);
  o_bunga* again = throw_from(*cave);
  EXPECT_EQ(again->id.value(), id);
  EXPECT_DOUBLE_EQ(again->spin_speed, spin);
  EXPECT_DOUBLE_EQ(again->radius, 80);
}

TEST_F(Bunga, TheSpareRockLetsNearbyDudesThrowOnceEach) {
  own("r_spare_rock");
  variables("r_spare_rock").set("chance", 1);
  foe_at(600, 0);
  o_combatant& near = caster_at(-800, 300);
  // Out of reach even from near: their centres are 810 apart, and taking off both radii of 130
  // leaves a gap of 550.
  o_combatant& far = caster_at(-800, 300 + 500 + 2 * 130 + 50);
  near.radius = 130;
  far.radius = 130;
  cave->radius = 130;
  near.damage_realtime = 4;
  throw_from(*cave, 1, undefined, "r_pyre");
  std::vector<Value> casters;
  with<o_bunga>(o_bunga_object(), [&](o_bunga& b) {
    casters.push_back(b.caster);
    EXPECT_EQ(b.relic_id, Value("r_pyre"));
    if (b.caster == near.id.value()) {
      // The extra throw is worked out from the second thrower's own damage of 4, not the cave's
      // 10, while the relic is passed on from the first throw.
      EXPECT_DOUBLE_EQ(b.damage_amount, 4 * kBungaDamageUnregistered);
    }
  });
  EXPECT_EQ(casters, (std::vector<Value>{cave->id.value(), near.id.value()}));
  // A throw of another type never sets it off.
  EXPECT_NE(throw_from(near), nullptr);
  // Two rocks are still in the air from the first throw, so three means this one added only
  // itself, even with the chance at 1.
  EXPECT_EQ(instance_number(o_bunga_object()), 3);
}

TEST_F(Bunga, TheChipBurstIsFiveToSevenParticlesAndNoneWhilePaused) {
  eff_bunga_particles_spawn(0, 0, 0.8);
  EXPECT_GE(particles(), 5);
  EXPECT_LE(particles(), 7);
  // The burst size is random, so the paused call is compared with the count actually made.
  const double made = particles();
  SPD = 0;
  eff_bunga_particles_spawn(0, 0);
  EXPECT_DOUBLE_EQ(particles(), made);
  SPD = 1;
}

}  // namespace

// The construction hammer: the toss, the homing flight that never overshoots, the strict
// arrival, the strike's hit, taunt and speed buff, and the relics that ride on it.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/world/game.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/taunting.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/construction.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Every test shares one builder, left of the origin at x = -600. His damage of 20 and the
// hammer_damage of 1.5 make the 30 the strike tests expect.
class Hammer : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    builder = &caster_at(-600, 0);
    builder->damage_realtime = 20;
    variable_instance_set(builder->id, "hammer_damage", 1.5);
    variable_instance_set(builder->id, "taunt_duration", 2);
    variable_instance_set(builder->id, "taunt_radius", 1300);
  }
  // A hammer of the builder at (x, y) flying at the target.
  o_construction_hammer& hammer_at(double x, double y, const o_combatant& target) {
    // The pool may hand back a hammer that has already struck, so finished has to be cleared and
    // the caster and target set anew. spin_speed is left alone on purpose: the last test reads
    // what the pool kept.
    auto* h = instance_get<o_construction_hammer>(
        instance_create_pooled(x, y, o_construction_hammer_object(), "hammers"));
    h->finished = false;
    h->caster = builder->id.value();
    h->instance_target = target.id.value();
    h->z = 50;
    return *h;
  }
  // Runs the hammer's step alone, without a game frame. A hammer that finishes here is not parked
  // yet, so its fields can still be read afterwards.
  static void step(o_construction_hammer& h) {
    with(h.id.value(), [&] { h.on_step(); });
  }
  o_combatant* builder = nullptr;
};

TEST_F(Hammer, TheTossThrowsEachHammerFromMidBodyAtALivingFoeInReach) {
  // This toss has to come before foe_at, while there is nobody to throw at.
  with(builder->id.value(), [] { construction_throw_hammer(); });
  EXPECT_EQ(instance_number(o_construction_hammer_object()), 0);  // no foe, no hammer
  o_combatant& foe = foe_at(600, 0);
  builder->z = 20;
  builder->height = 140;
  with(builder->id.value(), [] { construction_throw_hammer(3); });
  EXPECT_EQ(instance_number(o_construction_hammer_object()), 3);
  with<o_construction_hammer>(o_construction_hammer_object(), [&](o_construction_hammer& h) {
    EXPECT_FALSE(h.finished);
    EXPECT_EQ(h.caster, builder->id.value());
    EXPECT_EQ(h.instance_target, foe.id.value());
    EXPECT_DOUBLE_EQ(h.x, -600);
    // Half the builder's height above his own z: 20 + 140 / 2 = 90.
    EXPECT_DOUBLE_EQ(h.z, 90);
    EXPECT_LT(h.spin_speed, -1200 + 1e-9);
    EXPECT_GT(h.spin_speed, -1600 - 1e-9);
  });
  EXPECT_EQ(CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE["id"], Value("construction_hammer"));
}

TEST_F(Hammer, ItHomesAtItsSpeedAndStrikesOnlyCloserThanHalfTheRadius) {
  o_combatant& foe = foe_at(0, 0, 80);
  const double s = kHammerSpeed / 60;
  // One step short of the target's half radius: after the step it stands at exactly 40.
  o_construction_hammer& h = hammer_at(-(s + 40), 0, foe);
  // The foe's radius is 80, so the strike needs a distance below 40. This step covers s and leaves
  // exactly 40, which must not count.
  step(h);
  EXPECT_NEAR(h.x, -40, 1e-9);
  EXPECT_DOUBLE_EQ(h.depth, -h.y);
  EXPECT_FALSE(h.finished);
  EXPECT_TRUE(hits.empty());
  // Closer than a step: it arrives exactly and strikes in the same step.
  step(h);
  // A full step from -40 would overshoot to s - 40 on the far side, so the move has to be cut to
  // the distance left.
  EXPECT_NEAR(h.x, 0, 1e-9);
  EXPECT_TRUE(h.finished);
  EXPECT_EQ(hits_on(foe).size(), 1u);
}

TEST_F(Hammer, TheStrikeHitsTauntsAndSpeedsTheFoe) {
  o_combatant& foe = foe_at(0, 0);
  o_construction_hammer& h = hammer_at(0, 0, foe);
  step(h);
  const auto seen = hits_on(foe);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_DOUBLE_EQ(seen[0].amount, 30);
  EXPECT_EQ(seen[0].scoreboard_source, CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE);
  EXPECT_TRUE(seen[0].relic_id.is_undefined());
  // The taunt shows as the foe's fixed target being the builder.
  EXPECT_EQ(foe.fixed_target, builder->id.value());
  EXPECT_DOUBLE_EQ(stacks(foe.combatant_id, "taunt_speed"), 1);
  EXPECT_DOUBLE_EQ(foe.stunned_counter, 0);
  game_frames(1);
  EXPECT_FALSE(instance_exists(h.id));
}

TEST_F(Hammer, TheBootsAndTheSpeedBuffComeEvenWhenTheTauntIsResisted) {
  own("r_steel_toed_boots");
  o_combatant& foe = foe_at(0, 0);
  foe.taunt_resistance_realtime = 1;
  // No frame runs between the two strikes. The boots stack on the builder with each one, reaching
  // 2, while the foe's taunt_speed stays at 1.
  for (int i = 0; i < 2; ++i) step(hammer_at(0, 0, foe));
  EXPECT_NE(foe.fixed_target, builder->id.value());
  EXPECT_DOUBLE_EQ(stacks(builder->combatant_id, "r_steel_toed_boots"), 2);
  EXPECT_DOUBLE_EQ(stacks(foe.combatant_id, "taunt_speed"), 1);
}

TEST_F(Hammer, TheNailgunAddsASecondHitAndItsDebuff) {
  own("r_nailgun");
  o_combatant& foe = foe_at(0, 0);
  step(hammer_at(0, 0, foe));
  // The order matters: the hammer's own hit comes first, with no relic id, then the nailgun's,
  // which carries its relic id but no scoreboard source.
  const auto seen = hits_on(foe);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_DOUBLE_EQ(seen[0].amount, 30);
  EXPECT_TRUE(seen[0].relic_id.is_undefined());
  EXPECT_DOUBLE_EQ(seen[1].amount, 10);
  EXPECT_EQ(seen[1].relic_id, Value("r_nailgun"));
  EXPECT_TRUE(seen[1].scoreboard_source.is_undefined());
  EXPECT_DOUBLE_EQ(stacks(foe.combatant_id, "r_nailgun"), 1);
}

TEST_F(Hammer, TheBeltStunsByItsChanceOnlyWhenOwnedAndRestartsTheSwing) {
  o_combatant& foe = foe_at(0, 0);
  foe.stun_resistance_realtime = 3;  // one stun hit is absorbed
  const struct {
    bool owned;
    double chance;
    double counter;
    double swing;
  } cases[] = {{false, 1, 0, 0.7}, {true, 0, 0, 0.7}, {true, 1, 1, 0}};
  for (const auto& c : cases) {
    // Ownership and the foe carry over between cases, so the relics, the counter and the swing are
    // all reset before each strike.
    RELICS_OWNED = struct_create();
    if (c.owned) own("r_hammer_belt");
    variables("r_hammer_belt").set("stun_chance", c.chance);
    foe.stunned_counter = 0;
    foe.swing_timer = 0.7;
    step(hammer_at(0, 0, foe));
    EXPECT_DOUBLE_EQ(foe.stunned_counter, c.counter) << c.owned << c.chance;
    EXPECT_DOUBLE_EQ(foe.swing_timer, c.swing) << c.owned << c.chance;
  }
  // An unregistered belt is never read.
  struct_remove(RELIC_VARIABLES, "r_hammer_belt");
  RELICS_OWNED = struct_create();
  step(hammer_at(0, 0, foe));
  // Three strikes from the table and this one: the hammer still hits without the belt's variables.
  EXPECT_EQ(hits_on(foe).size(), 4u);
}

TEST_F(Hammer, AFoeGoneEndsItAndACasterGoneMakesTheArrivalHarmless) {
  o_combatant& gone = foe_at(400, 0);
  o_construction_hammer& first = hammer_at(-400, 0, gone);
  // Destroyed only after the hammer has stored its id, so the step finds a target that no longer
  // exists. The hammer ends where it is, at -400, instead of flying on.
  instance_destroy(gone.id);
  step(first);
  EXPECT_TRUE(first.finished);
  EXPECT_DOUBLE_EQ(first.x, -400);
  o_combatant& foe = foe_at(0, 0);
  o_construction_hammer& second = hammer_at(-50, 0, foe);
  // The hammer still flies to the foe and finishes, but with no caster it deals no hit and gives
  // no taunt_speed.
  instance_destroy(builder->id);
  step(second);
  EXPECT_TRUE(second.finished);
  EXPECT_TRUE(hits.empty());
  EXPECT_DOUBLE_EQ(stacks(foe.combatant_id, "taunt_speed"), 0);
}

TEST_F(Hammer, APooledHammerKeepsItsSpin) {
  o_combatant& foe = foe_at(0, 0);
  o_construction_hammer& h = hammer_at(0, 0, foe);
  const double spin = h.spin_speed;
  const Value id = h.id.value();
  // The hammer starts on its target, so these frames cover the strike, the parking and its return
  // to the pool.
  game_frames(2);
  EXPECT_FALSE(instance_exists(id));
  o_construction_hammer& again = hammer_at(0, 0, foe);
  // The same id proves the hammer was reused; without that, comparing the spins would say nothing
  // about the pool.
  EXPECT_EQ(again.id.value(), id);
  EXPECT_DOUBLE_EQ(again.spin_speed, spin);
}

}  // namespace

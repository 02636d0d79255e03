// A moving fighter's damage collision: its check beat, the overlap test, one hit per foe and
// activation, the states that skip a foe without recording it, and the throw.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/damage_collision.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Collision : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    dude_type("rooted", struct_create({{"hpmax", 100}, {"throw_resistance", 1}}));
    enemy_type("test_ram", struct_create({{"radius", 50}}));
    SLOMO_SECONDS = 1.0 / 60;
  }
  static Value source() {
    return Value(struct_new<ScoreboardSourceInfo>(Value("ram_run"), Value(""), Value(-1)));
  }
  static bool hit(const o_combatant& d, double hp) { return d.record_hp() < hp; }
  static double heading_gap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
};

TEST_F(Collision, ChecksAtOnceWhenArmedThenEveryThirdStepAtSixtyFrames) {
  o_combatant& ram = spawn_enemy("test_ram", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 1000, 0);
  auto c = make_ref<DamageCollision>(ram.id.value(), source(), 5);
  EXPECT_EQ(c->throw_speed_modifier, Value(1.5));
  c->update();  // not armed: the clock stands
  EXPECT_EQ(c->timer, Value(0));
  c->set_active();
  c->update();  // checks at once: nobody overlaps
  EXPECT_NEAR(real(c->timer), 0.05, 1e-12);
  dude.x = ram.x;  // now inside the ram
  const double hp = dude.record_hp();
  c->update();
  c->update();
  EXPECT_FALSE(hit(dude, hp));
  c->update();  // the third call after the check: 0.05 - 3/60 counts as run out
  EXPECT_TRUE(hit(dude, hp));
  EXPECT_TRUE(struct_exists(c->damaged_targets, string(dude.combatant_id)));
}

TEST_F(Collision, OverlapOnlyOncePerActivationAndNeverThroughResistance) {
  o_combatant& ram = spawn_enemy("test_ram", 0, 0);
  o_combatant& touching = spawn_dude("sturdy", 0, 0);
  touching.x = ram.radius + touching.radius;  // gap 0
  o_combatant& overlapping = spawn_dude("sturdy", 0, 0);
  overlapping.y = ram.radius + overlapping.radius - 1;
  o_combatant& rooted = spawn_dude("rooted", 0, 0);
  const double t_hp = touching.record_hp(), o_hp = overlapping.record_hp();
  const double r_hp = rooted.record_hp();
  auto c = make_ref<DamageCollision>(ram.id.value(), source(), 5);
  c->set_active();
  c->update();
  EXPECT_FALSE(hit(touching, t_hp));
  EXPECT_TRUE(hit(overlapping, o_hp));
  EXPECT_GT(overlapping.knock_speed, 0);
  EXPECT_FALSE(hit(rooted, r_hp));  // recorded, neither hurt nor thrown
  EXPECT_DOUBLE_EQ(rooted.knock_speed, 0);
  EXPECT_TRUE(struct_exists(c->damaged_targets, string(rooted.combatant_id)));
  // Standing inside for the rest of the run: no second hit; a new run hits it again.
  overlapping.knock_speed = 0;
  overlapping.stun_timer = 0;
  overlapping.y = 0;
  const double after = overlapping.record_hp();
  for (int i = 0; i < 12; ++i) c->update();
  EXPECT_DOUBLE_EQ(overlapping.record_hp(), after);
  c->set_active();
  c->update();
  EXPECT_LT(overlapping.record_hp(), after);
}

TEST_F(Collision, AStunnedFoeIsSkippedUnrecordedAndHitOnceItRecovers) {
  o_combatant& ram = spawn_enemy("test_ram", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 0, 0);
  dude.stun_timer = 1;
  const double hp = dude.record_hp();
  auto c = make_ref<DamageCollision>(ram.id.value(), source(), 5);
  c->set_active();
  c->update();
  EXPECT_FALSE(hit(dude, hp));
  EXPECT_FALSE(struct_exists(c->damaged_targets, string(dude.combatant_id)));
  dude.stun_timer = 0;
  SLOMO_SECONDS = 0.2;  // one check however long the step
  c->update();
  EXPECT_TRUE(hit(dude, hp));
  EXPECT_NEAR(real(c->timer), 0.05, 1e-12);
}

TEST_F(Collision, ThrowsAwayFromTheOwnerOrTheFixedWayAtTheModifiedSpeed) {
  o_combatant& ram = spawn_enemy("test_ram", 0, 0);
  o_combatant& east = spawn_dude("sturdy", 10, 0);
  o_combatant& plain = spawn_dude("sturdy", 5000, 5000);
  const double base = plain.get_knock_speed();
  auto away = make_ref<DamageCollision>(ram.id.value(), source(), 0.001);
  away->set_active();
  away->update();
  EXPECT_LE(heading_gap(east.knock_direction, 0), 15);
  EXPECT_NEAR(east.knock_speed, base * 1.5, base * 1e-6);
  // A fixed heading and a modifier of 1.
  o_combatant& north = spawn_dude("sturdy", 0, 0);
  north.y = 10;
  auto fixed = make_ref<DamageCollision>(ram.id.value(), source(), 0.001, 1);
  fixed->throw_direction = 90;
  fixed->set_active();
  fixed->update();
  EXPECT_LE(heading_gap(north.knock_direction, 90), 15);
  EXPECT_NEAR(north.knock_speed, base, base * 1e-6);
  // The owner gone: no check, still armed, the test repeats.
  instance_destroy(ram.id.value());
  for (int i = 0; i < 4; ++i) fixed->update();
  EXPECT_TRUE(static_cast<bool>(fixed->active));
  EXPECT_LT(real(fixed->timer), 0);  // run out, and not reset while the owner is missing
}

}  // namespace

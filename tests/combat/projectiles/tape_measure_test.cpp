// The tape measure: the relic's toss (its roll, a hit of the dude's own doing, the far dude
// preferred, no other dude), the flight that homes without overshooting and arrives only within
// half the dude's radius, the buff and the hit flash on arrival, a dude gone in flight, a halted
// battle, and pooling with the spin kept.

#include <gtest/gtest.h>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/construction.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TapeMeasure : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    init_construction_relics();
    const Value v = relic_get_variables("r_tape_measure");
    struct_set(v, "chance", 1);
    relic_get("r_tape_measure")["effects"]["on_round_start"]();
    struct_set(RELICS_OWNED, "r_tape_measure", true);
  }
  static void toss(const o_combatant& thrower, bool self_inflicted = false) {
    tape_measure_throw(
        struct_create({{"source", thrower.id.value()}, {"self_inflicted", self_inflicted}}));
  }
  static o_tape_measure* tape(int i = 0) {
    return instance_get<o_tape_measure>(instance_find(o_tape_measure_object(), i));
  }
  static int tapes() { return instance_number(o_tape_measure_object()); }
};

TEST_F(TapeMeasure, TheRoundStartBuildsTheBuffFromTheRelicsVariables) {
  const Value buff = relic_get_variables("r_tape_measure")["buff_struct"];
  EXPECT_EQ(buff["id"], Value("r_tape_measure"));
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["duration"], Value(4));
  EXPECT_EQ(buff["stats"]["damage"], Value(0.1));
  EXPECT_EQ(buff["stats"]["crit_chance"], Value(0.1));
}

TEST_F(TapeMeasure, TheTossGoesToAFarDudeWhenThereIsOneAndNeedsAnotherDude) {
  o_combatant& thrower = caster(0, 0);
  thrower.z = 10;
  thrower.height = 60;
  toss(thrower);  // alone on the field
  EXPECT_EQ(tapes(), 0);
  const o_combatant& near = caster(300, 0);
  toss(thrower, true);  // his own doing
  EXPECT_EQ(tapes(), 0);
  toss(thrower);
  ASSERT_EQ(tapes(), 1);
  EXPECT_EQ(tape()->instance_target, near.id.value());
  EXPECT_DOUBLE_EQ(tape()->z, 40);
  EXPECT_EQ(tape()->caster, thrower.id.value());
  const o_combatant& far = caster(900, 0);
  for (int i = 0; i < 8; ++i) toss(thrower);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(tape(i)->instance_target, far.id.value()) << i;
  // A failed roll tosses nothing.
  struct_set(relic_get_variables("r_tape_measure"), "chance", 0);
  toss(thrower);
  EXPECT_EQ(tapes(), 9);
}

TEST_F(TapeMeasure, ItLandsWithinHalfTheRadiusAndBuffsTheDudeWithAFlash) {
  o_combatant& thrower = caster(0, 0);
  o_combatant& ally = caster(2500, 0);
  ally.radius = 50;
  toss(thrower);
  o_tape_measure& t = *tape();
  const double spin = t.spin_speed;
  EXPECT_GE(std::abs(spin), 1200);
  EXPECT_LE(std::abs(spin), 1600);
  SLOMO_SECONDS = 0.5;  // 2000 pixels a step
  t.on_step();
  EXPECT_DOUBLE_EQ(t.x, 2000);
  EXPECT_FALSE(t.finished);
  // Halted: no move, no spin, but within reach it still lands.
  SLOMO_SECONDS = 0;
  const double rotation = t.rotation;
  t.on_draw();
  EXPECT_DOUBLE_EQ(t.rotation, rotation);
  ally.x = 2024;  // 24 away: inside half the radius
  t.on_step();
  EXPECT_DOUBLE_EQ(t.x, 2000);
  EXPECT_TRUE(t.finished);
  EXPECT_TRUE(entity_has_buff(ally.combatant_id, "r_tape_measure"));
  EXPECT_FALSE(entity_has_buff(thrower.combatant_id, "r_tape_measure"));
  ASSERT_EQ(instance_number(eff_tape_measure_hit_object()), 1);
  const auto* fx =
      instance_get<eff_tape_measure_hit>(instance_find(eff_tape_measure_hit_object(), 0));
  EXPECT_EQ(fx->instance_target, ally.id.value());
  EXPECT_DOUBLE_EQ(fx->depth, ally.depth - 1);
  // Pooled in its end step; taken again it keeps its spin.
  SLOMO_SECONDS = 1.0 / 60;
  frames(2);
  EXPECT_EQ(tapes(), 0);
  toss(thrower);
  ASSERT_EQ(tapes(), 1);
  EXPECT_DOUBLE_EQ(tape()->spin_speed, spin);
  EXPECT_FALSE(tape()->finished);
}

TEST_F(TapeMeasure, ADudeGoneInFlightEndsItWithoutBuffOrFlash) {
  o_combatant& thrower = caster(0, 0);
  o_combatant& ally = caster(3000, 0);
  toss(thrower);
  frames(2);
  instance_destroy(ally.id.value());
  frames(1);
  EXPECT_EQ(tapes(), 0);
  EXPECT_EQ(instance_number(eff_tape_measure_hit_object()), 0);
}

}  // namespace

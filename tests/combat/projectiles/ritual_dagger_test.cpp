// The ritual dagger: the relic's throw on a regeneration heal (roll, no enemy, set-up at the
// dude's mid-height), the homing flight that never overshoots, the hit read at the moment of
// striking, the strict half-radius reach, a vanished target or caster, the clockwise spin and
// pooling.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/projectiles/o_ritual_dagger.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class RitualDagger : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    init_undead_relics();
    // The relic's own variables, which its throw reads, tuned: every roll succeeds.
    const Value v = relic_get_variables("ritual_dagger");
    struct_set(v, "chance", 1);
    struct_set(v, "dps", 0.5);
    struct_set(RELICS_OWNED, "ritual_dagger", true);
    ds_list_clear(LIVING_ENEMY_INSTANCES);
  }
  void TearDown() override {
    ds_list_clear(LIVING_ENEMY_INSTANCES);
    ThrownTest::TearDown();
  }
  static o_combatant& living_foe(double x, double y, double radius = 50) {
    o_combatant& f = foe(x, y, radius);
    ds_list_add(LIVING_ENEMY_INSTANCES, f.id.value());
    return f;
  }
  // The relic's answer to a regeneration heal of the dude.
  static void regenerate(const o_combatant& dude) {
    relic_get("ritual_dagger")["effects"]["on_heal_received_dude_sb_regeneration"](
        struct_create({{"target", dude.id.value()}, {"source", dude.id.value()}, {"amount", 1}}));
  }
  static o_ritual_dagger* dagger(int i = 0) {
    return instance_get<o_ritual_dagger>(instance_find(o_ritual_dagger_object(), i));
  }
};

TEST_F(RitualDagger, AHealThrowsADaggerFromTheDudesMidHeightAtALivingEnemy) {
  o_combatant& dude = caster(100, 200);
  dude.z = 30;
  dude.height = 80;
  // No living enemy: no dagger, whatever the roll.
  regenerate(dude);
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 0);
  const o_combatant& enemy = living_foe(2000, 200);
  regenerate(dude);
  regenerate(dude);  // two rolls, two daggers
  ASSERT_EQ(instance_number(o_ritual_dagger_object()), 2);
  const o_ritual_dagger& d = *dagger();
  EXPECT_EQ(d.caster, dude.id.value());
  EXPECT_EQ(d.instance_target, enemy.id.value());
  EXPECT_DOUBLE_EQ(d.x, 100);
  EXPECT_DOUBLE_EQ(d.y, 200);
  EXPECT_DOUBLE_EQ(d.z, 70);
  EXPECT_LT(d.spin_speed, -1200 + 1e-9);
  EXPECT_GT(d.spin_speed, -1600 - 1e-9);
  // A failed roll throws nothing.
  struct_set(relic_get_variables("ritual_dagger"), "chance", 0);
  regenerate(dude);
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 2);
}

TEST_F(RitualDagger, TheDaggerHomesWithoutOvershootAndStrikesWithTheDamageOfTheMoment) {
  o_combatant& dude = caster(0, 0);
  dude.dps_realtime = 40;
  o_combatant& enemy = living_foe(6000, 0);
  regenerate(dude);
  o_ritual_dagger& d = *dagger();
  const double rotation = d.rotation;
  SLOMO_SECONDS = 0.5;  // 2000 pixels a frame
  d.on_step();
  EXPECT_DOUBLE_EQ(d.x, 2000);
  d.on_draw();
  EXPECT_DOUBLE_EQ(d.rotation, rotation + d.spin_speed * 0.5);  // clockwise
  d.on_step();
  dude.dps_realtime = 100;  // read at the hit, not at the throw
  enemy.x = 4100;           // nearer than a step: landed on, not passed
  d.on_step();
  EXPECT_DOUBLE_EQ(d.x, 4100);
  ASSERT_EQ(hits_on(enemy).size(), 1u);
  EXPECT_DOUBLE_EQ(hits_on(enemy)[0].damage, 50);
  EXPECT_EQ(hits_on(enemy)[0].relic_id, Value("ritual_dagger"));
  EXPECT_EQ(d.finished, Value(true));
  d._dagger_hit_target();  // a finished dagger strikes no more
  EXPECT_EQ(hits_on(enemy).size(), 1u);
  // The end step pools it.
  SLOMO_SECONDS = 1.0 / 60;
  frames(1);
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 0);
}

TEST_F(RitualDagger, ReachIsStrictlyUnderHalfTheRadiusAndALostTargetOrCasterDealsNothing) {
  o_combatant& dude = caster(0, 0);
  dude.dps_realtime = 40;
  // Radius 0: reached, never struck, until the target goes.
  o_combatant& small = living_foe(100, 0, 0);
  regenerate(dude);
  frames(5);
  ASSERT_EQ(instance_number(o_ritual_dagger_object()), 1);
  EXPECT_NEAR(dagger()->x, 100, 1e-4);
  EXPECT_TRUE(hits_on(small).empty());
  instance_destroy(small.id.value());
  frames(1);
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 0);
  // The caster gone during the flight: the dagger arrives and finishes without a hit.
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  o_combatant& enemy = living_foe(3000, 0);
  regenerate(dude);
  instance_destroy(dude.id.value());
  frames(60);
  EXPECT_EQ(instance_number(o_ritual_dagger_object()), 0);
  EXPECT_TRUE(hits_on(enemy).empty());
}

}  // namespace

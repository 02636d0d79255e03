// Whole fights on the arena, headless at the fixed frame time: they end with one side down, the
// same way for the same seed; and what the fight leaves behind each frame.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/ds.h"
#include "engine/world/object.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/dude_body.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class HeadlessFight : public skirmada::testing::CombatTest {
 protected:
  void register_objects() override {
    object_register<skirmada::testing::o_test_battle>("o_test_battle");
  }
  void SetUp() override {
    CombatTest::SetUp();
    UNCONSCIOUS_DUDE_SPRITES = struct_create();
    dude_type("brawler");
    enemy_type("beast");
    instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
    // The gameplay camera learns who struck the final blow.
    camera = instance_create_depth(0, 0, 0, object_get_index("o_gameplay_camera"));
  }
  Value camera;
  // n dudes against n enemies in two ranks; runs until the combat ends. The battle as text:
  // the frame it ended, the state, and every fighter's hit points and place.
  std::string fight(int n, double seed) {
    random_set_seed(seed);
    for (int i = 0; i < n; ++i) {
      spawn_dude("brawler", -900 - 150 * (i % 4), -600 + 300 * (i / 4));
      spawn_enemy("beast", 900 + 150 * (i % 4), -600 + 300 * (i / 4));
    }
    const int limit = 60 * 300;
    int frames = 0;
    while (GAMEPLAY_STATE == Value(1) && frames < limit) {
      game_frames(1);
      ++frames;
    }
    std::ostringstream out;
    out << frames << " " << engine::string(GAMEPLAY_STATE);
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      out << " | " << f.team << " " << f.record_hp() << " " << f.x << " " << f.y;
    });
    return out.str();
  }
  static int living(const Value& object) {
    int n = 0;
    with<o_combatant>(object, [&](o_combatant& f) {
      if (f.record_hp() > 0 && !f.knocked_out) ++n;
    });
    return n;
  }
};

TEST_F(HeadlessFight, EndsWithOneSideDownTheSameWayForTheSameSeed) {
  const std::string first = fight(6, 77);
  ASSERT_NE(GAMEPLAY_STATE, Value(1)) << first;
  // Knocked-out dudes leave their bodies; exploded enemies are gone.
  if (GAMEPLAY_STATE == Value(2)) {
    EXPECT_EQ(instance_number(o_enemy_object()), 0);
  } else {
    EXPECT_EQ(GAMEPLAY_STATE, Value(4));
    EXPECT_EQ(living(o_all_zuvov_object()), 0);
  }
  // The last one down was struck the final blow, once.
  EXPECT_TRUE(static_cast<bool>(KILL_SHOT));
  const Value fallen = variable_instance_get(camera, "death_blow_instance");
  const Value killer = variable_instance_get(camera, "killer_instance");
  EXPECT_TRUE(fallen.is_ref() && killer.is_ref());
  EXPECT_NE(fallen, killer);
  TearDown();
  SetUp();
  EXPECT_EQ(fight(6, 77), first);
  TearDown();
  SetUp();
  EXPECT_NE(fight(6, 78), first);
}

TEST_F(HeadlessFight, RecordsAndImpactsAreReturnedEveryFrame) {
  o_combatant& d = spawn_dude("brawler", -300, 0);
  o_combatant& e = spawn_enemy("beast", 300, 0);
  for (int i = 0; i < 40; ++i) {
    eff_spawn_hit(e.x, e.y, 30, 1, e.id.value());
    take_damage(e.id.value(), d.id.value(), 0.01);
  }
  EXPECT_DOUBLE_EQ(NUM_HIT_INSTANCES.number(), kMaxHitInstances);
  EXPECT_DOUBLE_EQ(instance_number(eff_impact_object()), kMaxHitInstances);
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_TO_POOL), 40);
  // The impacts run their 0.25 seconds and go back to their pool, each leaving the count once.
  game_frames(30);
  EXPECT_DOUBLE_EQ(NUM_HIT_INSTANCES.number(), 0);
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_TO_POOL), 0);
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_POOL), 40);
  // Warm pools: more of the same builds nothing new.
  for (int i = 0; i < 40; ++i) {
    eff_spawn_hit(e.x, e.y, 30, 1, e.id.value());
    take_damage(e.id.value(), d.id.value(), 0.01);
  }
  EXPECT_DOUBLE_EQ(NUM_HIT_INSTANCES.number(), kMaxHitInstances);
  EXPECT_DOUBLE_EQ(instance_number(eff_impact_object()), kMaxHitInstances);
  game_frames(30);
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_POOL), 40);
  // Left with the room before its end, an impact leaves the count in its clean-up.
  eff_spawn_hit(e.x, e.y, 30, 1, e.id.value());
  with(eff_impact_object(), [] { instance_destroy(); });
  EXPECT_DOUBLE_EQ(NUM_HIT_INSTANCES.number(), 0);
}

TEST_F(HeadlessFight, AnAttackHitShowsItsImpactBetweenTheTwoSizedByTheDamage) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  o_combatant& e = spawn_enemy("beast", 300, 0);
  d.crit_chance_realtime = 0;
  e.crittable_realtime = 0;
  e.evasion_realtime = 0;
  const struct {
    double damage, scale;
  } cases[] = {{10, 1.15 * 0.45}, {30, 1.15 * 0.65}, {100, 1.15 * 0.65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    NUM_HIT_INSTANCES = 0;
    d.damage_realtime = c.damage;
    const double before = e.record_hp();
    ASSERT_TRUE(damage_succeeded(deal_attack_damage(d, e.id.value())));
    const double dealt = before - e.record_hp();
    eff_impact* fx = nullptr;
    with<eff_impact>(eff_impact_object(), [&](eff_impact& i) { fx = &i; });
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->x, 198, 1e-9);
    EXPECT_NEAR(fx->scale, 1.15 * std::min(0.65, 0.35 + 0.01 * dealt), 1e-9);
    EXPECT_NEAR(fx->scale, c.scale, 0.07);
    with(eff_impact_object(), [] { instance_destroy(); });
    combatant_hp_set(e.combatant_struct, 100);
  }
}

TEST_F(HeadlessFight, ADirectHitNeedsBothFightersAndMultipliesACrit) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  o_combatant& e = spawn_enemy("beast", 300, 0);
  combatant_hp_set(e.combatant_struct, 100);
  d.crit_damage_multiplier_realtime = 2;
  e.crit_weakness_realtime = 0.5;
  e.vulnerability_realtime = 0;
  EXPECT_EQ(deal_damage(e.id.value(), Value(987654321), 10), Value(5));
  EXPECT_EQ(deal_damage(Value(987654321), d.id.value(), 10), Value(5));
  EXPECT_DOUBLE_EQ(e.record_hp(), 100);
  EXPECT_EQ(deal_damage(e.id.value(), d.id.value(), 10, -1, "", Value(), false, Value(), false,
                        Value(), true),
            Value(0));
  EXPECT_DOUBLE_EQ(e.record_hp(), 75);
  EXPECT_DOUBLE_EQ(instance_number(eff_impact_object()), 0);  // -1 shows no impact
  // A knock-out throws the target away from the dealer.
  EXPECT_EQ(deal_damage(e.id.value(), d.id.value(), 500), Value(1));
  EXPECT_GT(e.knock_speed, 0);
  EXPECT_NEAR(e.knock_direction, 0, 1e-9);
}

}  // namespace

// The micromanage marker: shared by the managers that chose one enemy, following it, leaving
// green when it falls (with the interns' completion flourish) or red when it turns invulnerable
// (its managers choosing again), its pop-in and leave sizes, and the pool.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/combat/effects/eff_intern.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/zuvov/manager_dude.h"
#include "tests/combat/hit_point_residue.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Micromanage : public skirmada::testing::ProjectileTest {
 protected:
  static o_combatant& manager_at(double x, double y) {
    o_combatant& m = spawn_dude("manager", x, y);
    m.set("micromanage_target", noone);
    m.set("micromanage_instance", noone);
    return m;
  }
  static void choose(o_combatant& manager) {
    with(manager.id.value(), [] { manager_choose_micromanage_target(); });
  }
  static o_micromanage& marker_of(const o_combatant& manager) {
    return *instance_get<o_micromanage>(manager.get("micromanage_instance"));
  }
  static double listed(const o_micromanage& m) { return ds_list_size(m.managers); }
};

TEST_F(Micromanage, ManagersOfOneEnemyShareOneMarkerThatFollowsIt) {
  o_combatant& enemy = foe_at(1500, 1200);
  enemy.z = 30;
  enemy.height = 200;
  o_combatant& first = manager_at(100, 100);
  o_combatant& second = manager_at(200, 100);
  choose(first);
  choose(second);
  choose(first);  // again: still listed once
  ASSERT_EQ(instance_number(o_micromanage_object()), 1);
  o_micromanage& m = marker_of(first);
  EXPECT_EQ(second.get("micromanage_instance"), m.id.value());
  EXPECT_EQ(m.target, enemy.id.value());
  ASSERT_EQ(listed(m), 2);
  EXPECT_EQ(ds_list_find_value(m.managers, 0), first.combatant_id);
  EXPECT_EQ(ds_list_find_value(m.managers, 1), second.combatant_id);
  EXPECT_EQ(m.x, 100);  // placed on the manager, then moved onto the enemy
  game_frames(1);
  EXPECT_EQ(m.x, 1500);
  EXPECT_EQ(m.y, enemy.y - enemy.z - enemy.height);  // the top of its body
  EXPECT_LT(m.y, enemy.y - 150);
  EXPECT_EQ(m.depth, enemy.depth - 1);
  EXPECT_FALSE(m.despawning);
}

TEST_F(Micromanage, AFallenEnemyTurnsItGreenOnceAndItLeavesAfterFourTenths) {
  o_combatant& enemy = foe_at(1500, 1200);
  o_combatant& boss = manager_at(100, 100);
  choose(boss);
  o_micromanage& m = marker_of(boss);
  const Value key = boss.combatant_id;
  const std::string k = engine::string(key);
  // Completion entries of four interns' displays: absent, 0.1, 0.2, 0.25.
  const Value entries[] = {Value(), 0.1, 0.2, 0.25};
  const double after[] = {0, 0.1, 0.2, 0};
  std::vector<Value> timers;
  for (const Value& e : entries) {
    auto* fx =
        instance_get<eff_intern>(instance_create_depth(0, 0, 0, object_get_index("eff_intern")));
    fx->instance_target = enemy.id.value();
    if (!e.is_undefined()) struct_set(fx->completion_timers, k, e);
    timers.push_back(fx->completion_timers);
  }
  game_frames(1);
  enemy.record()->hp = 0;
  m.on_end_step();
  EXPECT_TRUE(m.success);
  EXPECT_TRUE(m.despawning);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(struct_get(timers[i], k), Value(after[i])) << i;
  // Once per use: an old entry is not restarted by the next End Steps.
  struct_set(timers[1], k, 0.3);
  m.on_end_step();
  EXPECT_EQ(struct_get(timers[1], k), Value(0.3));

  const double saved = real(SLOMO_SECONDS);
  SLOMO_SECONDS = 0;
  const struct {
    double timer, scale;
  } sizes[] = {{0, 0.65}, {0.3, 0.65}, {0.4 * 5 / 6, 0.65}, {0.35, 0.65 * 0.75}, {0.4, 0}};
  for (const auto& row : sizes) {
    m.despawn_timer = row.timer;
    EXPECT_NEAR(m.drawn_scale(), row.scale, 1e-9) << row.timer;
  }
  // Exactly 0.4 stays; past it, the pool.
  m.despawn_timer = 0.4;
  m.on_end_step();
  EXPECT_TRUE(instance_exists(m.id.value()));
  SLOMO_SECONDS = 1e-6;
  m.on_end_step();
  EXPECT_FALSE(instance_exists(m.id.value()));
  EXPECT_EQ(listed(m), 0);
  SLOMO_SECONDS = saved;
  game_frames(1);
  EXPECT_EQ(instance_get_from_pool("i_microm"), m.id.value());
}

// A hit of exactly the enemy's hit points may leave it a residue within the tolerance of 0: the
// kill is booked, and the marker turns green at once, in the air as it is thrown.
TEST_F(Micromanage, AnEnemyLeftWithinTheToleranceOfNoHitPointsTurnsItGreen) {
  o_combatant& enemy = foe_at(1500, 1200);
  o_combatant& boss = manager_at(100, 100);
  choose(boss);
  o_micromanage& m = marker_of(boss);
  const std::string k = engine::string(boss.combatant_id);
  auto* fx =
      instance_get<eff_intern>(instance_create_depth(0, 0, 0, object_get_index("eff_intern")));
  fx->instance_target = enemy.id.value();
  game_frames(1);
  ASSERT_FALSE(m.success);
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::hit_leaving_a_residue(enemy, boss.id.value()));
  m.on_end_step();
  EXPECT_TRUE(m.success);
  EXPECT_TRUE(m.despawning);
  EXPECT_EQ(struct_get(fx->completion_timers, k), Value(0));
}

TEST_F(Micromanage, AnInvulnerableEnemySendsItsManagersElsewhereOnce) {
  o_combatant& shielded = foe_at(1500, 1200);
  o_combatant& open = foe_at(2500, 1200);
  o_combatant& first = manager_at(100, 100);
  o_combatant& second = manager_at(200, 100);
  for (o_combatant* m : {&first, &second}) {
    m->set("micromanage_target", shielded.id.value());
    micromanage_marker_attach(*m);
  }
  o_micromanage& old = marker_of(first);
  shielded.invulnerable = true;
  old.on_end_step();
  EXPECT_TRUE(old.despawning);
  EXPECT_FALSE(old.success);
  EXPECT_EQ(listed(old), 0);
  for (o_combatant* m : {&first, &second}) {
    EXPECT_EQ(m->get("micromanage_target"), open.id.value());
    EXPECT_NE(m->get("micromanage_instance"), old.id.value());
  }
  o_micromanage& now = marker_of(first);
  EXPECT_EQ(now.target, open.id.value());
  EXPECT_EQ(listed(now), 2);
  // Already leaving: no second round of choices, and a fall still turns it green.
  ds_list_add(old.managers, first.combatant_id);
  old.on_end_step();
  EXPECT_EQ(listed(old), 1);
  shielded.record()->hp = 0;
  old.on_end_step();
  EXPECT_TRUE(old.success);
}

TEST_F(Micromanage, ItLeavesWhereItStandsOrWithNoManagerAndPopsInAfresh) {
  o_combatant& enemy = foe_at(1500, 1200);
  o_combatant& boss = manager_at(100, 100);
  choose(boss);
  o_micromanage& m = marker_of(boss);
  game_frames(1);
  const double x = m.x, y = m.y;
  instance_destroy(enemy.id.value());
  game_frames(1);
  EXPECT_TRUE(m.despawning);
  EXPECT_EQ(m.x, x);
  EXPECT_EQ(m.y, y);
  while (instance_exists(m.id.value())) game_frames(1);
  game_frames(1);

  // A reused marker on a living enemy: red, frame 0, from half size.
  o_combatant& next = foe_at(2000, 1200);
  choose(boss);
  o_micromanage& again = marker_of(boss);
  EXPECT_EQ(again.id.value(), m.id.value());
  EXPECT_FALSE(again.success);
  EXPECT_FALSE(again.despawning);
  EXPECT_EQ(again.spawn_timer, 0);
  EXPECT_DOUBLE_EQ(again.drawn_scale(), 0.65 * 0.5);
  EXPECT_EQ(again.target, next.id.value());
  // An empty list: it leaves at once, at full size even in its pop-in.
  ds_list_clear(again.managers);
  again.on_end_step();
  EXPECT_TRUE(again.despawning);
  EXPECT_DOUBLE_EQ(again.drawn_scale(), 0.65);
}

}  // namespace

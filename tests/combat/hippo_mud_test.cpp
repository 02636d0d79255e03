// The hippo's mud ball on the fighter tests' battlefield: its arc to the target's ground point,
// and the Mudslinger buff its burst gives the dudes around the landing point.

#include <gtest/gtest.h>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/projectiles/hippo_mud.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class HippoMud : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    // The buff as the Mudslinger trait's round start defines it.
    struct_set(trait_get("trait_mudslinger")["effects"]["variables"], "buff_struct",
               struct_create({{"id", "trait_mudslinger"},
                              {"duration", 2},
                              {"stats", struct_create({{"miss_chance", 0.15}})}}));
    hippo = &spawn_enemy("hippo", 0, 0);
  }
  void TearDown() override {
    struct_set(trait_get("trait_mudslinger")["effects"]["variables"], "buff_struct",
               struct_create());
    CombatTest::TearDown();
  }
  static o_hippo_mud& mud(const Value& id) { return *instance_get<o_hippo_mud>(id); }
  // The Mudslinger's throw at an attack of the hippo, made sure to happen: the ball in flight,
  // or noone when none was thrown.
  Value throw_mud() {
    const Value effects = trait_get("trait_mudslinger")["effects"];
    const Value variables = effects["variables"];
    const Value chance = variables["chance"];
    struct_set(variables, "chance", 1);
    const Value owner[] = {hippo->id.value()};
    method_call_with(effects["on_attack_owner"], effects, owner);
    struct_set(variables, "chance", chance);
    return instance_number(o_hippo_mud_object()) > 0 ? instance_find(o_hippo_mud_object(), 0)
                                                     : noone;
  }
  static bool muddy(const o_combatant& d) {
    return entity_has_buff(d.combatant_id, "trait_mudslinger");
  }
  o_combatant* hippo = nullptr;
};

TEST_F(HippoMud, TheBallLandsWhereItsTargetStoodAndMudsTheDudesNearby) {
  o_combatant& target = spawn_dude("sturdy", 1500, 300);
  const Value ball = throw_mud();
  ASSERT_TRUE(instance_exists(ball));
  EXPECT_NEAR(mud(ball).z, hippo->z + 0.75 * hippo->height, 1e-9);
  EXPECT_GE(mud(ball).z_speed, real(GRAVITY) * 0.3 * 0.8 - 1e-9);
  // Dudes whose edges are 299 and 300 from the landing point, and one that cannot be hit.
  o_combatant& near = spawn_dude("sturdy", 1500, 300);
  o_combatant& edge = spawn_dude("sturdy", 1500, 300);
  o_combatant& shielded = spawn_dude("sturdy", 1500, 300);
  near.x += 260 + near.radius;
  edge.x -= 340 + edge.radius;
  shielded.invulnerable = true;
  // Stunned, the dudes stand where they were put.
  for (o_combatant* d : {&target, &near, &edge, &shielded}) d->stun_timer = 100;
  // The ball bursts and parks in its pool in the same frame.
  double lowest = 1e9, landed_x = 0, landed_y = 0;
  ASSERT_TRUE(game_run_until(
      [&] {
        if (!instance_exists(ball)) return true;
        lowest = std::min(lowest, mud(ball).z);
        landed_x = mud(ball).x;
        landed_y = mud(ball).y;
        return false;
      },
      300));
  EXPECT_GE(lowest, 0);
  EXPECT_NEAR(landed_x, 1500, 40);
  EXPECT_NEAR(landed_y, 300, 40);
  EXPECT_TRUE(muddy(target));
  EXPECT_TRUE(muddy(near));
  EXPECT_FALSE(muddy(edge));
  EXPECT_FALSE(muddy(shielded));
  EXPECT_FALSE(muddy(*hippo));
}

TEST_F(HippoMud, AThrowerGoneBeforeTheLandingMudsNobody) {
  o_combatant& target = spawn_dude("sturdy", 1500, 300);
  const Value ball = throw_mud();
  target.stun_timer = 100;
  instance_destroy(hippo->id.value());
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(ball); }, 300));
  EXPECT_FALSE(muddy(target));
}

TEST_F(HippoMud, NoConsciousDudeNoThrow) {
  o_combatant& dude = spawn_dude("sturdy", 1500, 300);
  combatant_hp_set(dude.combatant_struct, 0);
  EXPECT_FALSE(instance_exists(throw_mud()));
}

}  // namespace

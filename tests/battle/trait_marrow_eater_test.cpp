// Toxic Secretion, Tripod, Marrow Eater and Primal Rage on the fighter tests' battlefield, with
// the game's poison dart frog, kangaroo, hyena (Marrow Eater) and mammoth (Primal Rage).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/temporary_hp.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class GrowingTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
  // The fighter's hit points set to the fraction of its maximum.
  static void set_hp_fraction(o_combatant& f, double fraction) {
    combatant_hp_set_percent(f.combatant_struct, fraction);
  }
  static double hpmax(const o_combatant& f) { return real(f.combatant_struct["stats"]["hpmax"]); }
};

TEST_F(GrowingTraits, ToxicSecretionStacksOnEveryAttackerUpToTen) {
  enemies_register_trait_callbacks(array_of({"poison_dart_frog"}));
  o_combatant& frog = spawn_enemy("poison_dart_frog", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 2000, 0);
  o_combatant& other_frog = spawn_enemy("poison_dart_frog", 0, 2000);
  // Before the round start the debuff definition is empty: nothing to apply.
  deal_damage(frog.id.value(), dude.id.value(), 0.01);
  EXPECT_FALSE(entity_has_buff(dude.combatant_id, "t_toxic_secretion"));
  gameplay_callback_emit("on_round_start");
  const Value buff = trait_get("t_toxic_secretion")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(buff["duration"], Value(8));
  EXPECT_EQ(buff["stack_max"], Value(10));
  EXPECT_EQ(buff["name"], Value("Toxic Secretion"));
  for (int i = 0; i < 11; ++i) deal_damage(frog.id.value(), dude.id.value(), 0.01);
  EXPECT_EQ(entity_get_buff_stacks(dude.combatant_id, "t_toxic_secretion"), Value(10));
  // A fellow creature that hurts it is poisoned too; the frog's own hurt is not.
  deal_damage(frog.id.value(), other_frog.id.value(), 0.01);
  EXPECT_TRUE(entity_has_buff(other_frog.combatant_id, "t_toxic_secretion"));
  take_damage(frog.id.value(), frog.id.value(), 0.01);
  EXPECT_FALSE(entity_has_buff(frog.combatant_id, "t_toxic_secretion"));
}

TEST_F(GrowingTraits, TripodStandsFirmUntilItIsDown) {
  enemies_register_trait_callbacks(array_of({"kangaroo"}));
  o_combatant& roo = spawn_enemy("kangaroo", 0, 0);
  roo.get_thrown(0, 2000);
  stun_target(roo.id.value(), 0, 2);
  EXPECT_EQ(roo.knock_speed, 0);
  EXPECT_EQ(roo.stun_timer, 0);
  combatant_hp_set(roo.combatant_struct, 0);
  roo.get_thrown(0, 2000);
  EXPECT_GT(roo.knock_speed, 0);
}

TEST_F(GrowingTraits, MarrowEaterStacksForEveryDudeThatStaysDownUpToTen) {
  enemies_register_trait_callbacks(array_of({"hyena", "lowyena"}));
  o_combatant& hyena = spawn_enemy("hyena", 0, 0);
  spawn_enemy("lowyena", 0, 3000);
  spawn_dude("sturdy", -3000, -3000);  // the last dude keeps the battle going
  // The dudes by instance id: a fighter may be gone by the time the test looks again.
  std::vector<Value> dudes;
  for (int i = 0; i < 12; ++i)
    dudes.push_back(spawn_dude("sturdy", 300 + 100 * i, 1500).id.value());
  const auto down = [&dudes](int i) {
    const o_combatant* d = combatant_instance(dudes[static_cast<size_t>(i)]);
    return d == nullptr || d->knocked_out;
  };
  gameplay_callback_emit("on_round_start");
  const Value defs = trait_get("t_marrow_eater")["effects"]["variables"]["buff_structs"];
  ASSERT_EQ(array_length(defs), 2);
  EXPECT_EQ(defs[0]["stats"]["speed"], Value(0.1));
  // A dude whose hit points are back above 0 when the event reaches the trait gives nothing.
  subscribe("on_knockout", function_value([&](const Value&, Args a) {
              const o_combatant* d = combatant_instance(a[0]);
              if (d && d == combatant_instance(dudes[0]))
                combatant_hp_change(d->combatant_struct, 50);
              return Value();
            }));
  deal_damage(dudes[0], hyena.id.value(), 1e9);
  EXPECT_EQ(global_buff_get_stacks("hyena", "t_marrow_eater"), 0);
  ASSERT_TRUE(game_run_until([&] { return down(0); }, 300));
  for (int i = 1; i <= 11; ++i) {
    deal_damage(dudes[static_cast<size_t>(i)], hyena.id.value(), 1e9);
    ASSERT_TRUE(game_run_until([&] { return down(i); }, 300)) << i;
    const double expected = std::min(i, 10);
    EXPECT_EQ(global_buff_get_stacks("hyena", "t_marrow_eater"), expected) << i;
    EXPECT_EQ(global_buff_get_stacks("lowyena", "t_marrow_eater"), expected) << i;
  }
  // A second registration on the same bus does not bind the knock-out hook again.
  enemies_register_trait_callbacks(array_of({"hyena"}));
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_post_knockout")), 1);
}

TEST_F(GrowingTraits, PrimalRageRoarsOnceWhenTheThresholdIsCrossed) {
  enemies_register_trait_callbacks(array_of({"mammoth"}));
  o_combatant& mammoth = spawn_enemy("mammoth", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 2500, 0);
  EXPECT_EQ(var(mammoth, "primal_rage_used"), Value(false));
  gameplay_callback_emit("on_round_start");
  EXPECT_EQ(trait_get("t_primal_rage")["effects"]["variables"]["buff_struct"]["color"],
            Value(13158655));
  // 50% -> 31%: above the threshold, nothing.
  set_hp_fraction(mammoth, 0.5);
  deal_damage(mammoth.id.value(), dude.id.value(), hpmax(mammoth) * 0.19, undefined, undefined,
              undefined, undefined, undefined, false);
  EXPECT_FALSE(entity_has_buff(mammoth.combatant_id, "t_primal_rage"));
  // 31% -> 25%: rage, even with no dude near to roar at.
  deal_damage(mammoth.id.value(), dude.id.value(), hpmax(mammoth) * 0.06, undefined, undefined,
              undefined, undefined, undefined, false);
  EXPECT_TRUE(entity_has_buff(mammoth.combatant_id, "t_primal_rage"));
  EXPECT_EQ(var(mammoth, "primal_rage_used"), Value(true));
  // Healed and crossing again: no second rage (one stack, and the flag stays).
  set_hp_fraction(mammoth, 0.9);
  deal_damage(mammoth.id.value(), dude.id.value(), hpmax(mammoth) * 0.7, undefined, undefined,
              undefined, undefined, undefined, false);
  EXPECT_EQ(entity_get_buff_stacks(mammoth.combatant_id, "t_primal_rage"), Value(1));
}

TEST_F(GrowingTraits, PrimalRageStripsTemporaryHealthWithinFourHundredOfItsBody) {
  enemies_register_trait_callbacks(array_of({"mammoth"}));
  o_combatant& mammoth = spawn_enemy("mammoth", 0, 0);
  // Gaps between the bodies' edges: 399 and 400.
  o_combatant& near = spawn_dude("sturdy", 0, 0);
  o_combatant& far = spawn_dude("sturdy", 0, 0);
  near.x = mammoth.radius + near.radius + 399;
  far.x = -(mammoth.radius + far.radius + 400);
  for (o_combatant* d : {&near, &far}) buff_apply_temp_health(d->combatant_id, "shield", 30, 0);
  gameplay_callback_emit("on_round_start");
  // From full to exactly 30% counts as crossing.
  deal_damage(mammoth.id.value(), far.id.value(), hpmax(mammoth) * 0.7, undefined, undefined,
              undefined, undefined, undefined, false);
  EXPECT_TRUE(entity_has_buff(mammoth.combatant_id, "t_primal_rage"));
  EXPECT_EQ(combatant_get_temp_hp_value(near.combatant_id), 0);
  EXPECT_EQ(combatant_get_temp_hp_value(far.combatant_id), 30);
}

}  // namespace

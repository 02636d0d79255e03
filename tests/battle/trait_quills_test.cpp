// Quills, Snap and Venom on the fighter tests' battlefield, with the game's porcupine, snapping
// turtle, shotgun turtle and rattlesnake.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks traits that answer a hit, and that attack damage sets them off while ability damage does
// not. deal_attack_damage, which relies on the sources made in SetUp, stands for the first kind
// and a bare deal_damage for the second. Quills is followed through a damage callback, Snap and
// Venom through the buff stacks left on the dude. Traits are registered before their creatures
// spawn, and the stacking ones also need the round start to be emitted before they apply anything.
class HitTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    // Its tiny dps keeps its own attacks from wearing down the porcupine, which has to survive
    // several of them.
    dude_type("feeble", struct_create({{"hpmax", 100}, {"dps", 0.001}}));
    skirmada::testing::attack_sources_make();
  }
  static Value stacks(const o_combatant& f, const char* id) {
    return entity_get_buff_stacks(f.combatant_id, id);
  }
};

TEST_F(HitTraits, QuillsPrickTheAttackerOnAttackAndCleaveHitsOnly) {
  // The chance is made certain before registration, so each qualifying hit must prick and the
  // counts can be exact.
  struct_set(trait_get("trait_quills")["effects"]["variables"], "chance", 1);
  enemies_register_trait_callbacks(array_of({"porcupine"}));
  EXPECT_NEAR(real(animal_type_get("porcupine")["stats"]["piercing"]), 0.1, 1e-12);
  o_combatant& porcupine = spawn_enemy("porcupine", 0, 0);
  o_combatant& dude = spawn_dude("feeble", 300, 0);
  int pricks = 0;
  double pricked = 0;
  subscribe("on_deal_damage_porcupine", function_value([&](const Value&, Args a) {
              // The porcupine's direct hit further down is reported here too; the source id keeps
              // it from being counted as a prick.
              if (a[0]["scoreboard_source_info"]["id"] == Value("trait_quills")) {
                ++pricks;
                pricked = real(a[0]["amount"]);
              }
              return Value();
            }));
  deal_attack_damage(dude, porcupine.id.value());
  EXPECT_EQ(pricks, 1);
  EXPECT_GT(pricked, 0);
  deal_attack_damage(dude, porcupine.id.value(), true);  // a cleave is attack damage too
  EXPECT_EQ(pricks, 2);
  // The arguments run target first, then source: here the porcupine is hit for 1 by the dude
  // without an attack source.
  deal_damage(porcupine.id.value(), dude.id.value(), 1);  // an ability hit is not
  EXPECT_EQ(pricks, 2);
  // The definition is shared with other tests, so the usual chance is restored. The checks above
  // are EXPECTs, which carry on after a failure; an ASSERT would return early and skip this line.
  struct_set(trait_get("trait_quills")["effects"]["variables"], "chance", 0.15);
}

TEST_F(HitTraits, SnapAndVenomStackSeparatelyUpToTenOnAttackHits) {
  enemies_register_trait_callbacks(array_of({"snapping_turtle", "shotgun_turtle", "rattlesnake"}));
  // Registration alone does not build the buff; its definition appears with on_round_start, which
  // is why the first attack below leaves no stack.
  EXPECT_FALSE(struct_exists(trait_get("trait_snap")["effects"]["variables"], "buff_struct"));
  o_combatant& turtle = spawn_enemy("snapping_turtle", 0, 0);
  o_combatant& shotgun = spawn_enemy("shotgun_turtle", 0, 1000);
  o_combatant& snake = spawn_enemy("rattlesnake", 0, -1000);
  o_combatant& dude = spawn_dude("sturdy", 300, 0);
  // No battle started yet: nothing to apply.
  deal_attack_damage(turtle, dude.id.value());
  EXPECT_EQ(stacks(dude, "trait_snap"), Value(0));
  gameplay_callback_emit("on_round_start");
  EXPECT_EQ(trait_get("trait_snap")["effects"]["variables"]["buff_struct"]["stats"]["damage"],
            Value(-0.01));
  // Six hits here and five cleaves from the other turtle make 11, one over the cap. Both turtles
  // feed the same stack, since stacks are kept by trait and not by attacker.
  for (int i = 0; i < 6; ++i) deal_attack_damage(turtle, dude.id.value());
  for (int i = 0; i < 5; ++i) deal_attack_damage(shotgun, dude.id.value(), true);
  EXPECT_EQ(stacks(dude, "trait_snap"), Value(10));
  deal_attack_damage(snake, dude.id.value());
  EXPECT_EQ(stacks(dude, "trait_venom"), Value(1));
  // Venom went onto a dude already full of Snap and left those ten stacks untouched.
  EXPECT_EQ(stacks(dude, "trait_snap"), Value(10));
  // An ability hit and a killing blow stack nothing.
  o_combatant& other = spawn_dude("sturdy", -300, 0);
  deal_damage(other.id.value(), snake.id.value(), 1);
  EXPECT_EQ(stacks(other, "trait_venom"), Value(0));
  // 2e-5 of 100 hit points leaves 0.002, which makes the snake's next attack a killing blow.
  combatant_hp_set_percent(other.combatant_struct, 2e-5);
  deal_attack_damage(snake, other.id.value());
  EXPECT_EQ(stacks(other, "trait_venom"), Value(0));
}

}  // namespace

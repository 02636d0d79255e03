// Food Thief on the fighter tests' battlefield, with the game's seagull and a run in which a
// dude type has eaten food.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/items/food/food.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class FoodThief : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("glutton", struct_create({{"hpmax", 100}}));
    dude_type("fasting", struct_create({{"hpmax", 100}}));
    enemies_register_trait_callbacks(array_of({"seagull"}));
  }
  void TearDown() override {
    FOOD = struct_create();
    FOOD_IDS = array_create(0);
    CombatTest::TearDown();
  }
  // The glutton type ate one food in the run.
  static void glutton_ate() {
    FOOD = struct_create({{"pie", struct_create({{"dude_type", "glutton"}})}});
    FOOD_IDS = array_of({"pie"});
  }
};

TEST_F(FoodThief, TheGullFixesOnTheNearestDudeOfATypeThatAte) {
  EXPECT_EQ(animal_type_get("seagull")["stats"]["taunt_resistance"], Value(1));
  glutton_ate();
  gameplay_callback_emit("on_round_start");
  o_combatant& gull = spawn_enemy("seagull", 0, 0);
  spawn_dude("fasting", 300, 0);
  o_combatant& far = spawn_dude("glutton", 2500, 0);
  o_combatant& near = spawn_dude("glutton", -1500, 0);
  game_frames(1);
  EXPECT_TRUE(gull.fixed_target.same(near.id.value()));
  // Its target down: the next search, 0.2 seconds on, finds the other glutton.
  combatant_hp_set(near.combatant_struct, 0);
  game_frames(13);
  EXPECT_TRUE(gull.fixed_target.same(far.id.value()));
}

TEST_F(FoodThief, WithoutFoodEatenTheGullKeepsItsOwnTargeting) {
  gameplay_callback_emit("on_round_start");
  o_combatant& gull = spawn_enemy("seagull", 0, 0);
  spawn_dude("glutton", 2500, 0);
  game_frames(5);
  EXPECT_TRUE(gull.fixed_target.same(noone));
}

}  // namespace

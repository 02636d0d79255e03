// The gorillas: their three records, Apes Together Strong's count of living gorillas and
// Backhand's throws, on the fighter tests' battlefield with the game's gorillas.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the gorilla records and their two traits by spawning fighters on the shared combat
// fixture and sending the battle's events by hand. A test first registers the trait callbacks for
// the type ids it names, then spawns fighters, and then either emits round and combat start or
// deals damage directly. Results are read from the global buff's stacks, the fighters' knock speed
// and direction, and the fixed target. The derived fixture forces the throw roll, so its tests
// depend on the target and the kind of hit, not on luck.
class Gorillas : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    // Differs from the sturdy type only in its throw resistance of 1, so a missing throw can be
    // put down to that stat.
    dude_type("anchored", struct_create({{"hpmax", 100}, {"throw_resistance", 1}}));
    skirmada::testing::attack_sources_make();
  }
  // The stacks are looked up by type id and trait id, not by instance, so this is one number for
  // the whole type.
  static double apes_stacks() {
    return global_buff_get_stacks("gorilla_diamondback", "trait_apes_together");
  }
};

TEST_F(Gorillas, ThreeTypesWithTheFamilyLayout) {
  struct Row {
    const char* id;
    double hpmax, dps, cleave, throw_targets, visual_scale;
    const char* traits;
  };
  const Row rows[] = {
      {"gorilla", 35, 6, 2, 4, 0.85, "[]"},
      {"gorilla_silverback", 100, 9, 3, 5, 1.1, "[\"trait_backhand\"]"},
      {"gorilla_diamondback", 500, 15, 5, 5, 1.35, "[\"trait_apes_together\",\"trait_backhand\"]"},
  };
  for (const Row& r : rows) {
    const Value t = animal_type_get(r.id);
    ASSERT_TRUE(t.is_struct_value()) << r.id;
    // Comparing the serialised array checks the order of the traits as well as their names.
    EXPECT_EQ(json_stringify(t["traits"]), r.traits) << r.id;
    EXPECT_EQ(t["radius"], Value(247)) << r.id;
    EXPECT_EQ(t["height_modifier"], Value(0.9)) << r.id;
    EXPECT_EQ(t["stats"]["throw_chance"], Value(0.35)) << r.id;
    EXPECT_EQ(t["stats"]["throw_targets"], Value(r.throw_targets)) << r.id;
    EXPECT_EQ(t["visual_scale"], Value(r.visual_scale)) << r.id;
    EXPECT_EQ(t["stats"]["cleave"], Value(r.cleave)) << r.id;
    EXPECT_EQ(t["stats"]["attack_speed"], Value(0.7)) << r.id;
  }
  EXPECT_EQ(animal_type_get("gorilla_diamondback")["starting_week"], Value(100));
  EXPECT_EQ(animal_type_get("gorilla_silverback")["stats"]["stun_resistance"], Value(4));
  EXPECT_EQ(animal_type_get("gorilla")["smear_sprite"],
            animal_type_get("gorilla_diamondback")["smear_sprite"]);
}

TEST_F(Gorillas, TheDiamondbackGrowsWithEveryLivingGorilla) {
  // The silverback's type is not registered here, yet it is counted below: being a living gorilla
  // is enough, with no hook of its own.
  enemies_register_trait_callbacks(array_of({"gorilla_diamondback", "gorilla"}));
  o_combatant& diamond = spawn_enemy("gorilla_diamondback", 0, 0);
  o_combatant* gorillas[3];
  for (int i = 0; i < 3; ++i) gorillas[i] = &spawn_enemy("gorilla", 600.0 * (i + 1), 0);
  spawn_enemy("gorilla_silverback", 0, 1500);
  o_combatant& hyena = spawn_enemy("hyena", 0, -1500);
  o_combatant& dude = spawn_dude("sturdy", 3000, 3000);
  gameplay_callback_emit("on_round_start");
  EXPECT_EQ(apes_stacks(), 0);  // no stacks before the fighting starts
  gameplay_callback_emit("on_combat_start");
  // The diamondback itself, three gorillas and one silverback make 1 + 3 + 1 = 5; the hyena is
  // left out.
  EXPECT_EQ(apes_stacks(), 5);
  const double base = diamond.damage_realtime;
  game_frames(1);
  EXPECT_GT(diamond.damage_realtime, base - 1e-9);
  // Each gorilla's death counts at once; another type's death changes nothing.
  deal_damage(gorillas[0]->id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(apes_stacks(), 4);
  deal_damage(hyena.id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(apes_stacks(), 4);
}

TEST_F(Gorillas, ALoneDiamondbackCountsItselfAndTheBuffEndsWithTheLastGorilla) {
  enemies_register_trait_callbacks(array_of({"gorilla_diamondback"}));
  o_combatant& diamond = spawn_enemy("gorilla_diamondback", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 3000, 3000);
  gameplay_callback_emit("on_round_start");
  gameplay_callback_emit("on_combat_start");
  EXPECT_EQ(apes_stacks(), 1);
  // The dying fighter is the trait's own bearer, so the count has to drop from 1 to 0 even then.
  deal_damage(diamond.id.value(), dude.id.value(), 1e9);
  EXPECT_EQ(apes_stacks(), 0);
}

TEST_F(Gorillas, ABattleWithoutADiamondbackBindsNoApesHook) {
  enemies_register_trait_callbacks(array_of({"gorilla", "gorilla_silverback"}));
  EXPECT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_combat_start").is_undefined());
  // Hooks for dealing damage are keyed by event name plus type id. The silverback's one trait
  // gives one entry, while the plain gorilla has no traits and so no key at all.
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_gorilla_silverback")), 1);
  EXPECT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_gorilla").is_undefined());
}

// A Silverback whose every attack hit rolls a Backhand.
class Backhand : public Gorillas {
 protected:
  void SetUp() override {
    Gorillas::SetUp();
    // This writes into the trait's own record, not into the spawned fighter, which is why TearDown
    // has to put 0.25 back.
    struct_set(trait_get("trait_backhand")["effects"]["variables"], "chance", 1);
    enemies_register_trait_callbacks(array_of({"gorilla_silverback"}));
    silverback = &spawn_enemy("gorilla_silverback", 0, 0);
  }
  void TearDown() override {
    struct_set(trait_get("trait_backhand")["effects"]["variables"], "chance", 0.25);
    Gorillas::TearDown();
  }
  o_combatant* silverback = nullptr;
};

TEST_F(Backhand, AttackHitsThrowTheTargetAtTwiceItsKnockSpeed) {
  o_combatant& dude = spawn_dude("sturdy", 400, 0);
  // Fixing the target first makes its release visible: the throw must clear it.
  silverback->fixed_target_set(dude.id.value(), 3);
  deal_attack_damage(*silverback, dude.id.value());
  EXPECT_NEAR(dude.knock_speed, 3000, 1e-6);
  EXPECT_FALSE(silverback->fixed_target.same(dude.id.value()));
}

TEST_F(Backhand, OnlyAPlainAttackThatLeavesAThrowableTargetUpThrows) {
  o_combatant& cleaved = spawn_dude("sturdy", 400, 0);
  // The last argument marks the hit as a cleave, which must not throw even at a chance of 1.
  deal_attack_damage(*silverback, cleaved.id.value(), true);
  EXPECT_EQ(cleaved.knock_speed, 0);
  o_combatant& anchored = spawn_dude("anchored", -400, 0);
  silverback->fixed_target_set(anchored.id.value(), 3);
  deal_attack_damage(*silverback, anchored.id.value());
  EXPECT_EQ(anchored.knock_speed, 0);
  // No throw took place, so the fixed target stays, unlike after a successful Backhand.
  EXPECT_TRUE(silverback->fixed_target.same(anchored.id.value()));
  o_combatant& ability = spawn_dude("sturdy", 0, 400);
  // The silverback is still the source, but the damage does not go through deal_attack_damage, so
  // it does not count as an attack hit.
  deal_damage(ability.id.value(), silverback->id.value(), 1);
  EXPECT_EQ(ability.knock_speed, 0);
}

TEST_F(Backhand, AboutThreeThrowsInTenAimAtTheArenaCentre) {
  int towards_centre = 0;
  const int throws = 400;
  for (int i = 0; i < throws; ++i) {
    o_combatant& dude = spawn_dude("sturdy", 400, 0);
    deal_attack_damage(*silverback, dude.id.value());
    ASSERT_GT(dude.knock_speed, 0);
    // Straight away from the gorilla is 0 degrees; the centre lies the other way.
    if (real_gt(std::abs(angle_difference(dude.knock_direction, 0)), 1e-6)) ++towards_centre;
    // Removing the dude leaves the spot at (400, 0) free, so each throw starts from the same
    // layout.
    instance_destroy(dude.id.value());
  }
  // With 400 throws the count must lie strictly between 80 and 160. A three in ten chance gives
  // about 120 with a spread of about 9, so chance alone rarely leaves the band.
  EXPECT_GT(towards_centre, throws * 0.2);
  EXPECT_LT(towards_centre, throws * 0.4);
}

}  // namespace

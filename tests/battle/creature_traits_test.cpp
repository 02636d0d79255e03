// The first creature traits in battle: the trait record and its hook binding, Plagued's
// healing-reduction stacks, Stable's immunities and the Charger's charge timeline, on the
// fighter tests' battlefield with the game's own enemy types.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/text/loctext.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CreatureTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Ten thousand hit points: no test here ends a dude by accident.
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    dude_type("unthrowable", struct_create({{"hpmax", 100}, {"throw_resistance", 1}}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
};

TEST_F(CreatureTraits, TheTraitRecordHoldsKeysBoundHooksAndItsSource) {
  const Value plagued = trait_get("trait_plagued");
  ASSERT_TRUE(plagued.is_struct_value());
  EXPECT_EQ(plagued["name"], Value("combatant_trait_trait_plagued_name"));
  EXPECT_EQ(trait_get_name("trait_plagued"), "Plagued");
  EXPECT_EQ(trait_get_name("no_such_trait"), "Unknown Trait");
  EXPECT_EQ(json_stringify(plagued["callback_ids"]),
            "[\"on_round_start\",\"on_deal_damage_owner\"]");
  EXPECT_EQ(method_get_self(plagued["effects"]["on_round_start"]), plagued["effects"]);
  EXPECT_EQ(plagued["scoreboard_source"]["id"], Value("trait_plagued"));
  EXPECT_EQ(plagued["scoreboard_source"]["name"], plagued["name"]);
  const Value knife = trait_get("t_knife");
  EXPECT_EQ(array_length(knife["callback_ids"]), 0);
  EXPECT_NE(trait_get_description("t_knife").find("15%"), std::string::npos)
      << trait_get_description("t_knife");
  // The sprite named after the trait replaces the icon its definition names.
  EXPECT_EQ(trait_get_icon("trait_charger"), asset_get_index("sp_trait_charger"));
  EXPECT_NE(trait_get_icon("trait_charger"), asset_get_index("sp_trait_primal_rage"));
  EXPECT_EQ(trait_get_icon("t_knife"), asset_get_index("sp_trait_knife"));
  EXPECT_EQ(json_stringify(trait_get_glossary_terms("trait_stable")),
            "[\"gt_thrown\",\"gt_stun\"]");
}

TEST_F(CreatureTraits, OwnerHooksBindPerTypeAndOthersOncePerCall) {
  // Two carriers of Plagued: the round-start hook once, the damage hook once per type.
  struct_new<AnimalType>(Value("plague_bat"), Value("Plague Bat"),
                         struct_create({{"traits", array_of({"trait_plagued", "no_such_trait"})}}));
  enemies_register_trait_callbacks(array_of({"rat_king", "plague_bat", "no_such_beast"}));
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_round_start")), 1);
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_rat_king")), 1);
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_plague_bat")), 1);
  // A later call on the same bus, as for the types of later waves, adds none of them again.
  enemies_register_trait_callbacks(array_of({"plague_bat"}));
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_round_start")), 1);
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_plague_bat")), 1);
  // Without arguments: the types present in the battle.
  GAMEPLAY_CALLBACKS = struct_create();
  spawn_enemy("lowyena", 0, 0);
  enemies_register_trait_callbacks();
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_setup_lowyena")), 1);
  EXPECT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_rat_king").is_undefined());
}

// A type whose trait list has become something else than an array counts as having no traits;
// the types listed after it still bind theirs.
TEST_F(CreatureTraits, ATypeWhoseTraitsAreNoArrayBindsNothing) {
  const Value lists[] = {Value("trait_plagued"), struct_create({{"0", "trait_plagued"}}), Value(3)};
  int n = 0;
  for (const Value& traits : lists) {
    SCOPED_TRACE(n);
    const std::string id = "odd_beast_" + std::to_string(n++);
    const Value type = struct_new<AnimalType>(
        Value(id), Value("Odd Beast"), struct_create({{"traits", array_of({"trait_plagued"})}}));
    struct_set(type, "traits", traits);
    GAMEPLAY_CALLBACKS = struct_create();
    EXPECT_NO_THROW(enemies_register_trait_callbacks(array_of({Value(id), Value("rat_king")})));
    EXPECT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_" + id).is_undefined());
    EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_rat_king")), 1);
    EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_round_start")), 1);
  }
}

TEST_F(CreatureTraits, TheEnginesNullPointerForTheListBindsTheTypesInTheBattle) {
  GAMEPLAY_CALLBACKS = struct_create();
  spawn_enemy("lowyena", 0, 0);
  spawn_enemy("rat_king", 40, 0);
  EXPECT_NO_THROW(enemies_register_trait_callbacks(pointer_null));
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_setup_lowyena")), 1);
  EXPECT_EQ(array_length(struct_get(GAMEPLAY_CALLBACKS, "on_deal_damage_rat_king")), 1);
}

TEST_F(CreatureTraits, PlaguedStacksUpToTenAndNotOnAKillingBlow) {
  enemies_register_trait_callbacks(array_of({"rat_king"}));
  o_combatant& rat = spawn_enemy("rat_king", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 2000, 0);
  o_combatant& frail = spawn_dude("sturdy", -2000, 0);
  // Before any round start the definition is empty, and a hit applies nothing.
  deal_damage(dude.id.value(), rat.id.value(), 1);
  EXPECT_FALSE(entity_has_buff(dude.combatant_id, "trait_plagued"));
  gameplay_callback_emit("on_round_start");
  for (int i = 0; i < 11; ++i) deal_damage(dude.id.value(), rat.id.value(), 1);
  EXPECT_EQ(entity_get_buff_stacks(dude.combatant_id, "trait_plagued"), Value(10));
  const Value buff = trait_get("trait_plagued")["effects"]["variables"]["buff_struct"];
  EXPECT_EQ(buff["duration"], Value(5));
  EXPECT_EQ(buff["name"], Value("Plagued"));
  EXPECT_NEAR(real(buff["stats"]["healing_surge"]), -0.01, 1e-12);
  // A killing blow stacks nothing.
  EXPECT_EQ(deal_damage(frail.id.value(), rat.id.value(), 1e9), Value(1));
  EXPECT_FALSE(entity_has_buff(frail.combatant_id, "trait_plagued"));
}

TEST_F(CreatureTraits, StableCreaturesAreNeitherThrownNorStunned) {
  enemies_register_trait_callbacks(array_of({"lowyena", "hyena"}));
  o_combatant& stable = spawn_enemy("lowyena", 0, 0);
  o_combatant& loose = spawn_enemy("hyena", 0, 3000);
  EXPECT_TRUE(stable.throw_immune);
  EXPECT_TRUE(stable.stun_immune);
  EXPECT_FALSE(loose.throw_immune);
  for (o_combatant* f : {&stable, &loose}) {
    f->get_thrown(0, 1500);
    stun_target(f->id.value(), 0, 2);
  }
  EXPECT_EQ(stable.knock_speed, 0);
  EXPECT_EQ(stable.stun_timer, 0);
  EXPECT_EQ(loose.knock_speed, 1500);
  EXPECT_GE(loose.stun_timer, 2);
}

// A rhino set up with the Charger next to a dude that overlaps it; `charge_hits` counts the
// charge's hits, by their scoreboard source.
class Charger : public CreatureTraits {
 protected:
  o_combatant& rhino_beside(const std::string& dude_type_id) {
    enemies_register_trait_callbacks(array_of({"rhino"}));
    subscribe("on_deal_damage_rhino", function_value([this](const Value&, Args a) {
                if (a[0]["scoreboard_source_info"]["id"] == Value("trait_charger")) ++charge_hits;
                return Value();
              }));
    dude = &spawn_dude(dude_type_id, 300, 0);
    return spawn_enemy("rhino", 0, 0);
  }
  int charge_hits = 0;
  o_combatant* dude = nullptr;
};

TEST_F(Charger, SetUpGivesEachFighterItsOwnChargeState) {
  o_combatant& rhino = rhino_beside("sturdy");
  EXPECT_EQ(var(rhino, "charge_cooldown"), Value(8));
  EXPECT_GE(real(var(rhino, "charge_cooldown_timer")), 2);
  EXPECT_LT(real(var(rhino, "charge_cooldown_timer")), 10);
  EXPECT_EQ(var(rhino, "charge_duration"), Value(1.5));
  EXPECT_EQ(var(rhino, "charge_damage"), Value(0.4));
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  const Value buff = var(rhino, "charge_speed_buff");
  EXPECT_EQ(buff["stats"]["speed"], Value(1));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.1));
  EXPECT_EQ(buff["color"], Value(255 + 200 * 256 + 200 * 65536));
  o_combatant& other = spawn_enemy("rhino", 0, 2000);
  EXPECT_NE(var(other, "damaged_targets"), var(rhino, "damaged_targets"));
  // The shared effects record holds the tuning value only.
  EXPECT_EQ(struct_get_names_list(trait_get("trait_charger")["effects"]["variables"]).size(), 1u);
}

TEST_F(Charger, AChargeThrowsAndDamagesEachDudeOnceAndLastsOneAndAHalfSeconds) {
  o_combatant& rhino = rhino_beside("sturdy");
  variable_instance_set(rhino.id.value(), "charge_cooldown_timer", 0);
  const double hp = dude->record_hp();
  game_frames(1);
  EXPECT_EQ(var(rhino, "charging"), Value(true));
  EXPECT_TRUE(rhino.trait_behavior_override);
  EXPECT_TRUE(entity_has_buff(rhino.combatant_id, "trait_charger"));
  const double cooldown = real(var(rhino, "charge_cooldown_timer"));
  EXPECT_GE(cooldown, 8 * 0.85);
  EXPECT_LE(cooldown, 8 * 1.15);
  // The first hit test runs on the first charging frame: thrown at 2250, then damaged.
  EXPECT_EQ(charge_hits, 1);
  EXPECT_LT(dude->record_hp(), hp);
  EXPECT_NEAR(dude->knock_speed, 2250, 1e-9);
  EXPECT_TRUE(struct_exists(var(rhino, "damaged_targets"), engine::string(dude->combatant_id)));
  game_frames(88);
  EXPECT_EQ(var(rhino, "charging"), Value(true));
  game_frames(1);  // 1.5 seconds of charge
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  EXPECT_EQ(charge_hits, 1);
  // Idle again: the cooldown counts down from where the start drew it.
  game_frames(1);
  EXPECT_NEAR(real(var(rhino, "charge_cooldown_timer")), cooldown - 1.0 / 60, 1e-9);
}

TEST_F(Charger, ADudeThatResistsEveryThrowIsTouchedOncePerChargeAndNeverHit) {
  o_combatant& rhino = rhino_beside("unthrowable");
  ASSERT_GE(dude->throw_resistance_realtime, 1);
  for (int charge = 0; charge < 2; ++charge) {
    // Each charge starts beside the dude.
    rhino.x = 0;
    rhino.y = 0;
    variable_instance_set(rhino.id.value(), "charge_cooldown_timer", 0);
    game_frames(1);
    ASSERT_EQ(var(rhino, "charging"), Value(true));
    const Value touched = var(rhino, "damaged_targets");
    EXPECT_TRUE(struct_exists(touched, engine::string(dude->combatant_id))) << charge;
    game_frames(89);
    EXPECT_EQ(var(rhino, "charging"), Value(false));
    EXPECT_EQ(struct_get_names_list(touched).size(), 1u);
  }
  EXPECT_EQ(charge_hits, 0);
  EXPECT_EQ(dude->knock_speed, 0);
}

TEST_F(Charger, AStunEndsTheChargeAndAStunnedChargerWaits) {
  o_combatant& rhino = rhino_beside("sturdy");
  variable_instance_set(rhino.id.value(), "charge_cooldown_timer", 0);
  game_frames(1);
  ASSERT_EQ(var(rhino, "charging"), Value(true));
  rhino.stun_timer = 0.5;
  game_frames(1);
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  EXPECT_TRUE(entity_has_buff(rhino.combatant_id, "trait_charger"));
  // Ready again while stunned: no charge until the stun is over.
  variable_instance_set(rhino.id.value(), "charge_cooldown_timer", 0);
  rhino.stun_timer = 0.2;
  game_frames(5);
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  EXPECT_LT(real(var(rhino, "charge_cooldown_timer")), 0);
  // The stun ends (to the engine's tolerance) at the end of a frame; the charge starts on the
  // next one.
  ASSERT_TRUE(game_run_until(
      [&] { return real_le(rhino.stun_timer, 0) && real_le(rhino.knock_speed, 0); }, 120));
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  game_frames(1);
  EXPECT_EQ(var(rhino, "charging"), Value(true));
}

TEST_F(Charger, WithoutAConsciousDudeNoChargeStartsButTheCooldownIsRedrawn) {
  // No dude on the field (a knocked-out last dude would end the battle instead).
  enemies_register_trait_callbacks(array_of({"rhino"}));
  o_combatant& rhino = spawn_enemy("rhino", 0, 0);
  variable_instance_set(rhino.id.value(), "charge_cooldown_timer", 0);
  game_frames(1);
  EXPECT_EQ(var(rhino, "charging"), Value(false));
  EXPECT_GE(real(var(rhino, "charge_cooldown_timer")), 6.8 - 1.0 / 60);
}

}  // namespace

// Peck's miss-chance buff on the hit dude, Don't Care's taunt resistance, and the Swarmer's
// stacks by the same-type creatures near each one, through the hooks the battle binds on the
// bus, on the fighter tests' battlefield with the game's raven and feral hog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CrowdTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    // The attack's source, as the start-up makes it.
    ATTACK_DAMAGE_SCOREBOARD_SOURCE =
        Value(struct_new<ScoreboardSourceInfo>(Value("attack"), Value("sb_attack"), Value(-1)));
  }
  static Value peck_vars() { return trait_get("trait_peck")["effects"]["variables"]; }
  static Value swarm_vars() { return trait_get("t_swarmer")["effects"]["variables"]; }
  static void battle_starts(std::initializer_list<Value> types) {
    GAMEPLAY_CALLBACKS = struct_create();
    enemies_register_trait_callbacks(array_of(types));
    gameplay_callback_emit("on_round_start");
  }
  static double miss(const o_combatant& d) {
    entity_refresh_buff_values(d.combatant_id);
    return d.miss_chance_realtime;
  }
  static double stacks(const o_combatant& f) {
    return real(entity_get_buff_stacks(f.combatant_id, "t_swarmer"));
  }
  static void recount(double seconds) {
    SLOMO_SECONDS = seconds;
    gameplay_callback_emit("on_gameplay_step");
  }
};

TEST_F(CrowdTraits, PeckBuildsItsBuffAtRoundStartAndAppliesItOnAttackHits) {
  o_combatant& raven = spawn_enemy("raven", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 100, 0);
  battle_starts({"raven"});
  const Value buff = peck_vars()["buff_struct"];
  EXPECT_EQ(buff["id"], Value("trait_peck"));
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["duration"], Value(2));
  EXPECT_EQ(buff["name"], Value(trait_get_name("trait_peck")));
  EXPECT_EQ(buff["icon"], trait_get_icon("trait_peck"));
  EXPECT_EQ(buff["stats"]["miss_chance"], Value(0.1));
  struct_set(peck_vars(), "chance", 1);
  const double before = miss(dude);
  deal_attack_damage(raven, dude.id.value());
  ASSERT_TRUE(entity_has_buff(dude.combatant_id, "trait_peck"));
  EXPECT_NEAR(miss(dude) - before, 0.1, 1e-9);
  // A second peck while the buff holds keeps one stack and +10 %, and restarts the 2 seconds.
  SLOMO_SECONDS = 1.5;
  buffs_process();
  deal_attack_damage(raven, dude.id.value());
  EXPECT_EQ(entity_get_buff_stacks(dude.combatant_id, "trait_peck"), Value(1));
  EXPECT_NEAR(miss(dude) - before, 0.1, 1e-9);
  SLOMO_SECONDS = 1.5;
  buffs_process();
  EXPECT_TRUE(entity_has_buff(dude.combatant_id, "trait_peck"));  // 3 s after the first peck
  SLOMO_SECONDS = 0.6;
  buffs_process();
  EXPECT_FALSE(entity_has_buff(dude.combatant_id, "trait_peck"));
}

TEST_F(CrowdTraits, PeckSparesKillingBlowsAndOtherDamageButAlwaysDraws) {
  o_combatant& raven = spawn_enemy("raven", 0, 0);
  o_combatant& dude = spawn_dude("sturdy", 100, 0);
  battle_starts({"raven"});
  struct_set(peck_vars(), "chance", 1);
  // Damage under no source of the attack.
  deal_damage(dude.id.value(), raven.id.value(), 5);
  EXPECT_FALSE(entity_has_buff(dude.combatant_id, "trait_peck"));
  // The killing blow of an attack.
  dude_type("frail", struct_create({{"hpmax", 0.0001}}));
  o_combatant& frail = spawn_dude("frail", 0, 100);
  deal_attack_damage(raven, frail.id.value());
  EXPECT_FALSE(entity_has_buff(frail.combatant_id, "trait_peck"));
  // At a chance between 0 and 1 the draw is taken before the source is looked at.
  struct_set(peck_vars(), "chance", 0.1);
  const Value hook = trait_get("trait_peck")["effects"]["on_deal_damage_owner"];
  const Value info = struct_create({{"target", dude.id.value()}, {"killing_blow", false}});
  random_set_seed(77);
  hook(info);
  const double after_hook = random(1);
  random_set_seed(77);
  random(1);
  EXPECT_EQ(random(1), after_hook);
}

TEST_F(CrowdTraits, DontCareIsAStatAndBindsNothing) {
  const Value type =
      enemy_type("careless", struct_create({{"traits", array_of({"bloodthirsty"})}}));
  EXPECT_NEAR(real(struct_get(type["stats"], "taunt_resistance")), 0.8, 1e-9);
  GAMEPLAY_CALLBACKS = struct_create();
  enemies_register_trait_callbacks(array_of({"careless"}));
  EXPECT_EQ(struct_names_count(GAMEPLAY_CALLBACKS), 0);
}

struct SwarmCase {
  const char* name;
  int count;
  double spacing;  // between neighbours along a line
  double expected_first, expected_middle;
};

TEST_F(CrowdTraits, SwarmerStacksCountSameTypeNeighboursUpToTen) {
  const SwarmCase cases[] = {
      {"alone", 1, 0, 0, 0},
      {"twelve together", 12, 1, 10, 10},
      {"three in a row, neighbours in range only", 3, 0, 1, 2},
  };
  for (const SwarmCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<o_combatant*> hogs;
    for (int i = 0; i < c.count; ++i) hogs.push_back(&spawn_enemy("feral_hog", 0, 0));
    const double radius = hogs[0]->radius;
    // In range: gap minus twice the radius at most 500; the row's ends are out of range.
    const double step = c.spacing > 0 ? c.spacing : 2 * radius + 400;
    for (int i = 0; i < c.count; ++i) hogs[i]->x = i * step;
    battle_starts({"feral_hog"});
    EXPECT_EQ(array_length(swarm_vars()["type_ids"]), 1);
    recount(1.0 / 60);
    EXPECT_EQ(stacks(*hogs[0]), c.expected_first);
    EXPECT_EQ(stacks(*hogs[c.count / 2]), c.expected_middle);
    EXPECT_EQ(variable_instance_get(hogs[0]->id.value(), "swarmers_nearby"),
              Value(c.count == 12 ? 11 : c.expected_first));
  }
}

TEST_F(CrowdTraits, SwarmerRecountsOnABeatAndKeepsTypesApart) {
  enemy_type("wild_boar", struct_create({{"traits", array_of({"t_swarmer"})}, {"radius", 10}}));
  o_combatant& hog_a = spawn_enemy("feral_hog", 0, 0);
  o_combatant& hog_b = spawn_enemy("feral_hog", 50, 0);
  o_combatant& boar_a = spawn_enemy("wild_boar", 0, 30);
  o_combatant& boar_b = spawn_enemy("wild_boar", 40, 30);
  o_combatant& boar_c = spawn_enemy("wild_boar", 60, 30);
  battle_starts({"feral_hog", "wild_boar"});
  recount(1.0 / 60);  // the first combat step already counts
  EXPECT_EQ(stacks(hog_a), 1);
  EXPECT_EQ(stacks(boar_a), 2);
  entity_refresh_buff_values(boar_a.combatant_id);
  const double speed_two = boar_a.run_speed_realtime;
  // The buff counts once a stack: speed, attack speed and the drawn size.
  const Value buff = swarm_vars()["buff_struct"];
  EXPECT_EQ(buff["stack_max"], Value(10));
  EXPECT_EQ(buff["duration"], Value(0));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.03));
  // A fallen boar is not counted, but only at the next recount, 1.5 s on the beat.
  instance_destroy(boar_c.id.value());
  recount(1.4);
  EXPECT_EQ(stacks(boar_a), 2);
  recount(0.2);  // 1.6 s: the recount; the overshoot carries over
  EXPECT_EQ(stacks(boar_a), 1);
  entity_refresh_buff_values(boar_a.combatant_id);
  EXPECT_LT(boar_a.run_speed_realtime, speed_two);
  EXPECT_NEAR(real(swarm_vars()["cooldown"]), 1.5 - 1.0 / 60 - 1.6 + 1.5, 1e-9);
  EXPECT_EQ(stacks(boar_b), 1);
  EXPECT_EQ(stacks(hog_b), 1);
  // A new battle starts the beat again and lists only its own swarmer types.
  battle_starts({"wild_boar"});
  EXPECT_EQ(real(swarm_vars()["cooldown"]), 0);
}

}  // namespace

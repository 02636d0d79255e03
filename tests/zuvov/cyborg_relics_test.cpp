// The Cyborg dude's seven class relics through the real start-up: their order and data, Pneumatic
// Fist's extra hit, Wi-Fi Adapter's chance, Targeting Computer's roster bonus and crit stacks,
// the stat relics, Mag Boots' landing, Retractable Shield's hundredth stack and Liquid Metal's
// puddle on a killing blow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/cyborg_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const char* const kCyborgRelicIds[] = {
    "r_pneumatic_fist", "r_wifi_adapter",       "r_targeting_computer", "r_overclocked_servos",
    "r_mag_boots",      "r_retractable_shield", "r_liquid_metal"};

Value cyborg_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class CyborgRelics : public skirmada::testing::TrooperBattle {
 protected:
  o_combatant& lone_cyborg(const std::vector<const char*>& relics = {}, int n = 1) {
    std::vector<const char*> roster(n, "cyborg");
    start(roster, relics, 3);
    park_enemies();
    o_combatant& c = fighter("cyborg");
    c.crit_chance_realtime = 0;
    return c;
  }
  static Value hit(const o_combatant& source, const o_combatant& target, bool direct,
                   bool crit = false, bool self = false) {
    return struct_create({{"source", source.id.value()},
                          {"target", target.id.value()},
                          {"amount", 10},
                          {"direct_attack", direct},
                          {"crit", crit},
                          {"self_inflicted", self}});
  }
  static double fist_damage() {
    return scoreboard_stat_get_total_for_dude_type_and_source("cyborg", "damage_dealt",
                                                              "r_pneumatic_fist");
  }
  static double stacks() { return global_buff_get_stacks("cyborg", "exterminate"); }
};

TEST_F(CyborgRelics, TheSevenComeFirstOfTheScifiSetsWithTheirData) {
  start({"basic"}, {}, 1);
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_pneumatic_fist")) at = i;
  }
  ASSERT_GE(at, 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RELIC_IDS.at(at + k), Value(kCyborgRelicIds[k])) << k;
  EXPECT_EQ(RELIC_IDS.at(at + 7), Value("r_schrodingers_box"));  // the quantum's set follows
  for (const char* id : kCyborgRelicIds) {
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("cyborg")) << id;
  }
  EXPECT_EQ(relic_get_variables("r_pneumatic_fist")["chance"], Value(0.25));
  EXPECT_EQ(relic_get_variables("r_targeting_computer")["crit_max"], Value(0.1));
  EXPECT_EQ(relic_get_variables("r_retractable_shield")["num_stacks"], Value(100));
  EXPECT_EQ(relic_get_variables("r_liquid_metal")["buff_struct"]["duration"], Value(2.0));
  EXPECT_EQ(relic_get_variables("r_liquid_metal")["buff_struct"]["invulnerable"], Value(true));
  const Value frame = RELICS["r_targeting_computer"]["frame_callbacks"];
  EXPECT_EQ(frame["events"], Value("dude_roster_change"));
  EXPECT_EQ(frame["refresh"], Value(true));
  EXPECT_TRUE(frame["callback"].is_method());
  EXPECT_EQ(array_length(RELICS["r_liquid_metal"]["glossary"]), 5);
}

TEST_F(CyborgRelics, WifiAdapterRaisesTheChanceAtSetUp) {
  EXPECT_EQ(lone_cyborg({"r_wifi_adapter"}).get("extermination_chance"), Value(0.45));
}

// The roll first; then an existing enemy at more than 0 hit points, a direct hit, and still his
// primary target; the extra hit is his whole damage, credited to the relic.
TEST_F(CyborgRelics, PneumaticFistHitsAgainOnlyADirectlyHitPrimaryEnemy) {
  o_combatant& c = lone_cyborg();
  o_combatant& e = *enemies()[0];
  o_combatant& other = *enemies()[1];
  c.current_target = e.id.value();
  relic_get_variables("r_pneumatic_fist").set("chance", 1);
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(c, e, false));
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(c, other, true));
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(e, c, true));  // on a dude
  EXPECT_EQ(fist_damage(), 0);
  set_hp(e, 0);
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(c, e, true));
  EXPECT_EQ(fist_damage(), 0);
  set_hp(e, 1);
  const double before = hp(e);
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(c, e, true));
  EXPECT_GT(fist_damage(), 0);
  EXPECT_NEAR(before - hp(e), fist_damage(), 1e-6);
  relic_get_variables("r_pneumatic_fist").set("chance", 0);
  const double dealt = fist_damage();
  cyborg_hook("r_pneumatic_fist", "on_deal_damage_cyborg", hit(c, e, true));
  EXPECT_EQ(fist_damage(), dealt);
}

// 0.01 per Cyborg on the roster, to at most 0.1 (ten): 3 give 0.03, 12 give 0.1.
TEST_F(CyborgRelics, TargetingComputerGivesEveryDudeCritChanceByTheCyborgsOnTheRoster) {
  for (const auto& [cyborgs, bonus, shown] :
       std::vector<std::tuple<int, double, double>>{{3, 0.03, 3}, {12, 0.1, 10}}) {
    SCOPED_TRACE(cyborgs);
    std::vector<const char*> roster(cyborgs, "cyborg");
    roster.push_back("basic");
    start(roster, {"r_targeting_computer"}, 1);
    stat_template_recalculate_template(stat_template_get("basic"), false);
    const double base = real(stat_template_get("basic")["stats"]["crit_chance"]);
    cyborg_hook("r_targeting_computer", "on_stat_push");
    EXPECT_NEAR(real(stat_template_get("basic")["stats"]["crit_chance"]) - base, bonus, 1e-9);
    RELICS["r_targeting_computer"]["frame_callbacks"]["callback"]();
    EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_targeting_computer"], Value(shown));
    engine_reset();
  }
}

TEST_F(CyborgRelics, TargetingComputerStacksOnAnyCritButASelfInflictedOne) {
  o_combatant& c = lone_cyborg();
  o_combatant& e = *enemies()[0];
  c.current_target = enemies()[1]->id.value();
  relic_get_variables("r_targeting_computer").set("chance", 1);
  cyborg_hook("r_targeting_computer", "on_deal_damage_cyborg", hit(c, e, true, false));
  cyborg_hook("r_targeting_computer", "on_deal_damage_cyborg", hit(c, c, false, true, true));
  EXPECT_EQ(stacks(), 0);
  cyborg_hook("r_targeting_computer", "on_deal_damage_cyborg", hit(c, e, false, true));
  EXPECT_EQ(stacks(), 1);
}

// One recalculation with the three stat relics: speed, damage, max health, deflection and
// toughness all change.
TEST_F(CyborgRelics, TheStatRelicsChangeFiveStatsOfHisTemplate) {
  lone_cyborg({"r_overclocked_servos", "r_mag_boots", "r_retractable_shield"});
  const Value tmpl = stat_template_get("cyborg");
  stat_template_recalculate_template(tmpl, false);
  const Value plain = struct_create();
  for (const char* s : {"speed", "damage", "hpmax", "deflection", "toughness"}) {
    plain.set(s, tmpl["stats"][s]);
  }
  stat_template_recalculate_template(tmpl, true);
  for (const char* s : {"speed", "damage", "hpmax", "deflection", "toughness"}) {
    EXPECT_GT(real(tmpl["stats"][s]), real(plain[s])) << s;
  }
}

TEST_F(CyborgRelics, MagBootsLandHimUprightAndReady) {
  o_combatant& c = lone_cyborg({"r_mag_boots"});
  c.stun_timer = 1.5;
  c.rotation = 80;
  cyborg_hook("r_mag_boots", "on_thrown_end_cyborg", c.id.value());
  EXPECT_EQ(c.stun_timer, 0);
  EXPECT_EQ(c.rotation, 0);
}

// The 100th stack of the battle puts the shield on every dude; the 99th and 101st do not.
TEST_F(CyborgRelics, RetractableShieldComesOnEveryHundredthStack) {
  o_combatant& c = lone_cyborg({"r_retractable_shield"});
  const Value shield = relic_get_variables("r_retractable_shield")["buff_struct"];
  EXPECT_EQ(shield["global_type"], Value("dude"));
  EXPECT_EQ(shield["stack_max"], Value(1));
  EXPECT_EQ(shield["stats"]["deflection"], Value(0.3));
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) with(c.id.value(), [] { cyborg_add_extermination_stack(); });
  };
  add(99);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_retractable_shield"), 0);
  add(1);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_retractable_shield"), 1);
  global_buff_expire_id("dude", "r_retractable_shield");
  add(1);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_retractable_shield"), 0);
}

// A killing blow at 30 s leaves him a puddle at 1 hit point until the buff ends 2 s later; then
// he is whole again with five stacks. Another at 38 s kills him.
TEST_F(CyborgRelics, LiquidMetalSavesHimOncePerCooldown) {
  o_combatant& c = lone_cyborg({"r_liquid_metal"});
  o_combatant& e = *enemies()[0];
  EXPECT_EQ(c.get("liquid_metal_timestamp"), Value(-1000));
  EXPECT_EQ(c.get("liquid_metal_cooldown"), Value(10.0));
  MATCH_TIMER_SLOMO = 30;
  deal_damage(c.id.value(), e.id.value(), 1e9, -1, "", undefined, false, undefined, false);
  EXPECT_EQ(hp(c), 1);
  EXPECT_TRUE(c.alive);
  EXPECT_EQ(c.get("liquid_metal"), Value(true));
  EXPECT_TRUE(entity_has_buff(c.combatant_id, "r_liquid_metal"));
  EXPECT_EQ(c.get("liquid_metal_timestamp"), Value(30));
  EXPECT_NEAR(c.stun_timer, 4, 1e-9);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("cyborg", "saves", "r_liquid_metal"),
            1);
  for (int f = 0; f < 60 * 2 + 10 && static_cast<bool>(c.get("liquid_metal")); ++f) {
    game_frames(1);
  }
  EXPECT_EQ(c.get("liquid_metal"), Value(false));
  EXPECT_NEAR(hp(c), real(c.record()->stats["hpmax"]), 1e-6);
  EXPECT_EQ(c.stun_timer, 0);
  EXPECT_EQ(stacks(), 5);
  MATCH_TIMER_SLOMO = 38;
  deal_damage(c.id.value(), e.id.value(), 1e9, -1, "", undefined, false, undefined, false);
  EXPECT_EQ(hp(c), 0);
  EXPECT_FALSE(c.alive);
}

}  // namespace

namespace {

// From the real start-up, two Cyborgs with all seven relics against sturdy enemies: the relics
// are on the battle's bus (set-up, round start, stat refresh, damage) and act.
TEST_F(CyborgRelics, AllSevenActInASeededBattle) {
  start({"cyborg", "cyborg"},
        {"r_pneumatic_fist", "r_wifi_adapter", "r_targeting_computer", "r_overclocked_servos",
         "r_mag_boots", "r_retractable_shield", "r_liquid_metal"},
        4, 7, 30);
  o_combatant& c = fighter("cyborg");
  EXPECT_EQ(c.get("extermination_chance"), Value(0.45));
  EXPECT_EQ(c.get("liquid_metal_timestamp"), Value(-1000));
  EXPECT_EQ(relic_get_variables("r_retractable_shield")["buff_struct"]["id"],
            Value("r_retractable_shield"));
  for (int f = 0; f < 60 * 8; ++f) game_frames(1);
  EXPECT_GT(fist_damage(), 0);
  EXPECT_GT(stacks(), 0);
}

}  // namespace

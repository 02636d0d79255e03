// The agent dude through the real start-up: his registration and relics in their places, the
// dash chance of his direct hits, when a won dash is taken, whom he dashes to, what a dash start
// grants, Cool Shades, and his class relics' hooks (stats, Cuffed Briefcase, Earpiece, Piano
// Wire, Bulletproof Suit).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_vip_escort.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/agent.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/agent_cave_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::vector<const char*> kAgentRelics = {
    "r_secret_orders", "r_cuffed_briefcase", "r_earpiece",   "r_disguise",
    "r_piano_wire",    "r_bulletproof_suit", "r_cool_shades"};

class Agent : public skirmada::testing::AgentCaveBattle {
 protected:
  // The roster given (the agent first), every enemy parked far away.
  o_combatant& agent_with(const std::vector<const char*>& roster,
                          const std::vector<const char*>& relics = {}, int enemies = 4) {
    start(roster, relics, enemies);
    park_enemies();
    o_combatant& a = fighter("agent");
    steady(a);
    return a;
  }
  static void dash(o_combatant& agent, const o_combatant& to) {
    agent.dash_target = noone;
    agent.dash_start(to.id.value());
  }
  static double asset_timer(const o_combatant& f) {
    const Value buffs = entity_get_buffs(f.combatant_id);
    return real(buffs["buffs_lookup"]["agent_asset"].at(0)["timer"]);
  }
  // Kills the dude with one hit from the enemy; whether he is still up afterwards.
  static bool survives_fatal_hit(o_combatant& dude, o_combatant& enemy) {
    set_hp(dude, 0.01);
    deal_damage(dude.id.value(), enemy.id.value(), 1e9, -1, "", undefined, false, undefined, false);
    return real_gt(dude.record_hp(), 0);
  }
};

TEST_F(Agent, TheStartUpRegistersHisTypeTheAssetAndHisSevenRelicsInOrder) {
  start({"basic"}, {});
  const Value type = dude_type_get("agent");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["color"], Value(1171455));
  EXPECT_EQ(type["tags"].at(0), Value("action"));
  EXPECT_EQ(type["roles"].at(0), Value("control"));
  EXPECT_EQ(type["best_run_required"], Value(20));
  EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_agent_thrown"));
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_agent_recruit"));
  for (const auto& [stat, value] : std::vector<std::pair<const char*, double>>{
           {"size", 1}, {"hpmax", 1.3}, {"attack_speed", 0.7}, {"dps", 1}, {"speed", 1.4}}) {
    EXPECT_EQ(type["stats"][stat], Value(value)) << stat;
  }
  EXPECT_EQ(dude_synergy_get_name("agent"), "GET DOWN!");
  EXPECT_EQ(dude_synergy_get_variable_value("agent", "chance"), Value(0.15));
  EXPECT_EQ(dude_synergy_get_variable_value("agent", "temp_health"), Value(0.2));
  EXPECT_EQ(dude_synergy_get_variable_value("agent", "asset_duration"), Value(8));
  // The ability's text shows 15 %, 8 and 20 % in that order.
  EXPECT_EQ(skirmada::testing::agent_cave_numbers_in(dude_synergy_get_description("agent")),
            (std::vector<std::string>{"15%", "8", "20%"}));
  EXPECT_EQ(ASSET_DURATION, Value(8));
  EXPECT_EQ(AGENT_ASSET_BUFF["id"], Value("agent_asset"));
  EXPECT_EQ(AGENT_ASSET_BUFF["duration"], Value(8));
  EXPECT_EQ(AGENT_ASSET_BUFF["stack_max"], Value(1));
  EXPECT_EQ(AGENT_ASSET_BUFF["dude_synergy"], Value("agent"));
  EXPECT_EQ(AGENT_ASSET_BUFF["effect_object"], eff_vip_escort_object());
  EXPECT_EQ(AGENT_ASSET_BUFF["icon"], type["icon"]);
  EXPECT_EQ(loctext("agent_asset"), "Asset");
  EXPECT_EQ(AGENT_SYNERGY_SCOREBOARD_SOURCE["id"], Value("get_down"));
  EXPECT_EQ(AGENT_SYNERGY_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_agent_0"));
  // The seven in a row, each requiring the agent; their texts' values in English, in order.
  const std::vector<std::vector<std::string>> values = {
      {"50%", "40%", "10%"}, {"5%", "5%"},         {"30%", "5%", "8", "3"}, {"20%", "20%", "20%"},
      {"20%", "200%"},       {"20%", "50%", "15"}, {"20%", "10", "1,000%"}};
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value(kAgentRelics[0])) at = i;
  }
  ASSERT_GE(at, 0);
  for (size_t k = 0; k < kAgentRelics.size(); ++k) {
    const char* id = kAgentRelics[k];
    EXPECT_EQ(RELIC_IDS.at(at + static_cast<double>(k)), Value(id));
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("agent")) << id;
    EXPECT_EQ(skirmada::testing::agent_cave_numbers_in(relic_get_description(id, true)), values[k])
        << id;
  }
  EXPECT_EQ(relic_get_name("r_bulletproof_suit"), "Bulletproof Suit");
  EXPECT_EQ(relic_get_variables("r_earpiece")["duration"], Value(8));
  EXPECT_TRUE(array_contains(RELICS["r_cool_shades"]["glossary"], Value("gt_dash")));
}

TEST_F(Agent, SetUpReadsHisAbilityAndGivesAssetsTheOwnedRelicsBonuses) {
  o_combatant& bare_agent = agent_with({"agent", "basic"});
  EXPECT_EQ(bare_agent.get("agent_dash_chance"), Value(0.15));
  EXPECT_EQ(bare_agent.get("agent_temp_health"), Value(0.2));
  EXPECT_EQ(bare_agent.get("asset_duration"), Value(8));
  EXPECT_EQ(bare_agent.get("pending_dash"), Value(false));
  EXPECT_EQ(AGENT_ASSET_BUFF["name"], Value("Asset"));
  EXPECT_EQ(struct_get_names_list(AGENT_ASSET_BUFF["stats"]).size(), 0u);

  agent_with({"agent", "basic"}, {"r_disguise", "r_secret_orders"});
  const Value stats = AGENT_ASSET_BUFF["stats"];
  EXPECT_EQ(stats["deflection"], Value(0.2));
  EXPECT_EQ(stats["attack_speed"], Value(0.4));
  EXPECT_EQ(stats["crit_chance"], Value(0.1));
}

// Only a direct hit rolls, and only a won roll makes a dash pending.
TEST_F(Agent, ADirectHitWinsADashByHisChance) {
  o_combatant& a = agent_with({"agent", "basic"});
  struct Case {
    bool direct;
    double chance;
    bool pending;
  };
  for (const Case c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false}}) {
    a.set("pending_dash", false);
    a.set("agent_dash_chance", c.chance);
    a.on_deal_damage(damage_record(c.direct));
    EXPECT_EQ(a.get("pending_dash"), Value(c.pending)) << c.direct << " " << c.chance;
  }
  // A roll won while one is pending changes nothing.
  a.set("pending_dash", true);
  a.on_deal_damage(damage_record(true));
  EXPECT_EQ(a.get("pending_dash"), Value(true));
}

// A pending dash waits while he dashes, is stunned or knocked back, and goes at his next free
// step.
TEST_F(Agent, APendingDashWaitsForAFreeStep) {
  o_combatant& a = agent_with({"agent", "basic"});
  o_combatant& b = fighter("basic");
  struct Case {
    const char* what;
    bool dashing;
    double stun, knock;
    bool dashes;
  };
  for (const Case c :
       {Case{"dashing", true, 0, 0, false}, Case{"stunned", false, 1, 0, false},
        Case{"knocked back", false, 0, 50, false}, Case{"free", false, 0, 0, true}}) {
    a.dash_target = c.dashing ? a.id.value() : Value(noone);
    a.stun_timer = c.stun;
    a.knock_speed = c.knock;
    a.set("pending_dash", true);
    a.on_step();
    EXPECT_EQ(a.get("pending_dash"), Value(!c.dashes)) << c.what;
    EXPECT_EQ(a.dash_target == b.id.value(), c.dashes) << c.what;
  }
}

// Hit points plus temporary health, a quarter of it for a dude who is not an Asset yet: the
// lowest is chosen.
TEST_F(Agent, HeDashesToTheDudeMostInDanger) {
  o_combatant& a = agent_with({"agent", "basic", "basic"});
  o_combatant& first = fighter("basic", 0);
  o_combatant& second = fighter("basic", 1);
  auto choose = [&](double hp_a, double temp_a, bool asset_a, double hp_b, bool asset_b) {
    buffs_clear();
    combatant_hp_set(first.combatant_struct, hp_a);
    combatant_hp_set(second.combatant_struct, hp_b);
    if (temp_a > 0) buff_apply_temp_health(first.combatant_id, "test_temp", temp_a, 0);
    if (asset_a) buff_apply(first.combatant_id, AGENT_ASSET_BUFF);
    if (asset_b) buff_apply(second.combatant_id, AGENT_ASSET_BUFF);
    a.dash_target = noone;
    a.set("pending_dash", true);
    with(a.id.value(), [] { agent_dude_dash(); });
    EXPECT_EQ(a.get("pending_dash"), Value(false));
    return a.dash_target;
  };
  // A 100 (not an Asset, 25) against B 40 (an Asset, 40): A; B at 20 (20): B.
  EXPECT_EQ(choose(100, 0, false, 40, true), first.id.value());
  EXPECT_EQ(choose(100, 0, false, 20, true), second.id.value());
  // 30 HP with 20 temporary scores 12.5 as no Asset; 10 with 10 scores 20 as one.
  EXPECT_EQ(choose(30, 20, false, 51, false), first.id.value());   // 12.5 against 12.75
  EXPECT_EQ(choose(30, 20, false, 49, false), second.id.value());  // 12.5 against 12.25
  EXPECT_EQ(choose(10, 10, true, 79, false), second.id.value());   // 20 against 19.75
  EXPECT_EQ(choose(10, 10, true, 81, false), first.id.value());    // 20 against 20.25
}

TEST_F(Agent, SummonsHimselfAndTheFallenAreNeverChosenAndADashWithNobodyIsSpent) {
  o_combatant& a = agent_with({"agent", "basic"});
  o_combatant& b = fighter("basic");
  o_combatant& skeleton = summon("skeleton", a.x + 100, a.y);
  combatant_hp_set(skeleton.combatant_struct, 1);
  combatant_hp_set(b.combatant_struct, 0);
  combatant_hp_set(a.combatant_struct, 1);
  a.set("pending_dash", true);
  with(a.id.value(), [] { agent_dude_dash(); });
  EXPECT_EQ(a.get("pending_dash"), Value(false));
  EXPECT_FALSE(instance_exists(a.dash_target));
  // With the dude up again he is the one.
  combatant_hp_set(b.combatant_struct, 50);
  with(a.id.value(), [] { agent_dude_dash(); });
  EXPECT_EQ(a.dash_target, b.id.value());
}

TEST_F(Agent, ADashToADudeMakesHimAnAssetWithTemporaryHealthAndAnEscort) {
  o_combatant& a = agent_with({"agent", "basic"});
  o_combatant& b = fighter("basic");
  const double hpmax = real(b.record()->stats["hpmax"]);
  dash(a, b);
  EXPECT_TRUE(entity_has_buff(b.combatant_id, "agent_asset"));
  EXPECT_EQ(real(entity_get_buff_stacks(b.combatant_id, "agent_asset")), 1);
  EXPECT_NEAR(combatant_get_temp_hp_value(b.combatant_id), 0.2 * hpmax, 1e-6);
  EXPECT_EQ(static_cast<o_dude&>(b).agent_escorting, a.id.value());
  // An enemy he dashes to is given nothing.
  o_combatant& e = *enemies()[0];
  dash(a, e);
  EXPECT_FALSE(entity_has_buff(e.combatant_id, "agent_asset"));
  // Two seconds on, a second dash renews the Asset's time without a second stack.
  for (int i = 0; i < 120; ++i) game_frames(1);
  ASSERT_GT(asset_timer(b), 1.5);
  dash(a, b);
  EXPECT_EQ(real(entity_get_buff_stacks(b.combatant_id, "agent_asset")), 1);
  EXPECT_LT(asset_timer(b), 0.1);
}

TEST_F(Agent, TheBriefcaseStacksOnEveryDashAndTheEarpieceCapsAtThree) {
  o_combatant& a = agent_with({"agent", "basic"}, {"r_cuffed_briefcase", "r_earpiece"});
  o_combatant& b = fighter("basic");
  const Value briefcase = relic_get_variables("r_cuffed_briefcase")["buff_struct"];
  EXPECT_EQ(briefcase["duration"], Value(0));
  EXPECT_EQ(briefcase["stack_max"], Value(0));
  EXPECT_EQ(briefcase["stats"]["damage"], Value(0.05));
  EXPECT_EQ(briefcase["stats"]["speed"], Value(0.05));
  const Value earpiece = relic_get_variables("r_earpiece")["buff_struct"];
  EXPECT_EQ(earpiece["stack_max"], Value(3));
  EXPECT_EQ(earpiece["duration"], Value(8));
  EXPECT_EQ(earpiece["stats"]["evasion"], Value(0.05));
  for (int k = 1; k <= 5; ++k) {
    dash(a, b);
    EXPECT_EQ(real(entity_get_buff_stacks(a.combatant_id, "r_cuffed_briefcase")), k);
    EXPECT_EQ(real(entity_get_buff_stacks(b.combatant_id, "r_earpiece")), std::min(k, 3));
  }
  // A dash to an enemy still stacks the briefcase, and gives the enemy no earpiece.
  o_combatant& e = *enemies()[0];
  dash(a, e);
  EXPECT_EQ(real(entity_get_buff_stacks(a.combatant_id, "r_cuffed_briefcase")), 6);
  EXPECT_FALSE(entity_has_buff(e.combatant_id, "r_earpiece"));
}

TEST_F(Agent, TheStatRelicsChangeHisTemplateOnEveryRebuild) {
  struct Case {
    const char* relic;
    std::vector<std::pair<const char*, double>> changes;
  };
  for (const Case& c :
       {Case{"r_secret_orders", {{"cleave", 0.5}}}, Case{"r_earpiece", {{"attack_speed", 0.3}}},
        Case{"r_disguise", {{"deflection", 0.2}, {"hpmax", 0.2}}},
        Case{"r_bulletproof_suit", {{"toughness", 0.2}}}}) {
    start({"agent"}, {c.relic}, 1);
    stat_template_recalculate("agent", false);
    for (const auto& [stat, amount] : c.changes) {
      stat_template_stat_change(stat_template_get("agent"), stat, amount);
    }
    const Value expected = stat_template_get("agent")["stats"];
    std::vector<double> want;
    for (const auto& [stat, amount] : c.changes) want.push_back(real(expected[stat]));
    stat_template_recalculate("agent", true);
    const Value got = stat_template_get("agent")["stats"];
    for (size_t k = 0; k < c.changes.size(); ++k) {
      EXPECT_EQ(real(got[c.changes[k].first]), want[k]) << c.relic;
    }
    stat_template_recalculate("agent", false);
    EXPECT_NE(real(stat_template_get("agent")["stats"][c.changes[0].first]), want[0]) << c.relic;
  }
}

// 40 DPS times 10: three enemies in reach share 400; of twelve, ten chosen at random take 40.
TEST_F(Agent, CoolShadesSplitsTenTimesHisDpsAmongUpToTenEnemiesInReach) {
  for (const int n : {3, 12}) {
    enemy_hits.clear();
    o_combatant& a = agent_with({"agent", "basic"}, {"r_cool_shades"}, 14);
    tune("r_cool_shades", "chance", 1);
    a.x = 0;
    a.y = 0;
    a.dps_realtime = 40;
    std::vector<o_combatant*> e = enemies();
    for (int i = 0; i < n; ++i) {
      e[i]->x = 150.0 * (i % 4) - 200;
      e[i]->y = 100.0 * (i / 4) - 100;
      bare(*e[i]);
    }
    record_enemy_hits();
    dash(a, fighter("basic"));
    const auto hits = hits_by("r_cool_shades");
    ASSERT_EQ(hits.size(), static_cast<size_t>(n == 3 ? 3 : 10)) << n;
    std::set<double> struck;
    for (const auto& h : hits) {
      EXPECT_NEAR(h.amount, n == 3 ? 400.0 / 3 : 40, 1e-6);
      EXPECT_FALSE(h.direct);
      struck.insert(real(h.target));
    }
    EXPECT_EQ(struck.size(), hits.size());
  }
  // With its chance lost, nothing explodes.
  enemy_hits.clear();
  o_combatant& a = agent_with({"agent", "basic"}, {"r_cool_shades"}, 2);
  tune("r_cool_shades", "chance", 0);
  enemies()[0]->x = a.x;
  enemies()[0]->y = a.y;
  record_enemy_hits();
  dash(a, fighter("basic"));
  EXPECT_TRUE(hits_by("r_cool_shades").empty());
}

TEST_F(Agent, PianoWireAnswersHitsOnAnAssetFromLivingEnemiesOnly) {
  o_combatant& a = agent_with({"agent", "agent", "basic"}, {"r_piano_wire"});
  o_combatant& other = fighter("agent", 1);
  o_combatant& b = fighter("basic");
  o_combatant& e = *enemies()[0];
  EXPECT_EQ(a.get("retaliation_dps"), Value(2));
  tune("r_piano_wire", "chance", 1);
  bare(e);
  a.dps_realtime = 30;
  other.dps_realtime = 70;
  record_enemy_hits();
  auto hit_b = [&](o_combatant& from) {
    enemy_hits.clear();
    set_hp(b, 1);
    deal_damage(b.id.value(), from.id.value(), 1, -1, "", undefined, false, undefined, false);
    return hits_by("r_piano_wire");
  };
  // Not an Asset yet: no answer.
  EXPECT_TRUE(hit_b(e).empty());
  dash(a, b);
  auto answered = hit_b(e);
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0].source, a.id.value());
  EXPECT_EQ(answered[0].target, e.id.value());
  EXPECT_NEAR(answered[0].amount, 2 * 30, 1e-6);
  // The agent who dashed last answers.
  dash(other, b);
  answered = hit_b(e);
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0].source, other.id.value());
  EXPECT_NEAR(answered[0].amount, 2 * 70, 1e-6);
  // His own team, himself, or a fallen enemy: no answer.
  EXPECT_TRUE(hit_b(a).empty());
  EXPECT_TRUE(hit_b(b).empty());
  combatant_hp_set(e.combatant_struct, 0);
  EXPECT_TRUE(hit_b(e).empty());
  // Its chance lost: no answer.
  combatant_hp_set(e.combatant_struct, 1000);
  tune("r_piano_wire", "chance", 0);
  EXPECT_TRUE(hit_b(e).empty());
}

// With two agents off cooldown, one dashing and one not, the one that is not saves.
TEST_F(Agent, TheBulletproofSuitSavesByAnAgentThatIsNotDashing) {
  o_combatant& a = agent_with({"agent", "agent", "basic", "basic"},
                              {"r_bulletproof_suit", "r_cuffed_briefcase"});
  o_combatant& other = fighter("agent", 1);
  o_combatant& b = fighter("basic", 0);
  o_combatant& c = fighter("basic", 1);
  o_combatant& e = *enemies()[0];
  EXPECT_EQ(a.get("bulletproof_suit_timestamp"), Value(-1000));
  EXPECT_EQ(a.get("bulletproof_suit_cooldown"), Value(15));
  tune("r_bulletproof_suit", "chance", 1);
  MATCH_TIMER_SLOMO = 20;
  a.dash_target = c.id.value();
  other.dash_target = noone;
  ASSERT_TRUE(survives_fatal_hit(b, e));
  EXPECT_NEAR(b.record_hp(), real(b.record()->stats["hpmax"]), 1e-6);
  EXPECT_EQ(other.get("bulletproof_suit_timestamp"), Value(20));
  EXPECT_EQ(a.get("bulletproof_suit_timestamp"), Value(-1000));
  EXPECT_EQ(other.dash_target, b.id.value());
  EXPECT_TRUE(entity_has_buff(b.combatant_id, "agent_asset"));
  EXPECT_EQ(real(entity_get_buff_stacks(other.combatant_id, "r_cuffed_briefcase")), 1);
  EXPECT_EQ(scoreboard_stat_get("agent", "saves"), 1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_bulletproof_suit"], Value(1));
  // At 30 only the first can save: he is dashing elsewhere, and turns his dash to the saved
  // dude.
  MATCH_TIMER_SLOMO = 30;
  a.dash_target = b.id.value();
  ASSERT_TRUE(survives_fatal_hit(c, e));
  EXPECT_EQ(a.get("bulletproof_suit_timestamp"), Value(30));
  EXPECT_EQ(a.dash_target, c.id.value());
  EXPECT_EQ(real(entity_get_buff_stacks(a.combatant_id, "r_cuffed_briefcase")), 1);
  // At 34 neither can: the dude falls. At 35 the second can again.
  MATCH_TIMER_SLOMO = 34;
  EXPECT_FALSE(survives_fatal_hit(b, e));
  MATCH_TIMER_SLOMO = 35;
  const double stacks = real(entity_get_buff_stacks(other.combatant_id, "r_cuffed_briefcase"));
  other.dash_target = c.id.value();
  ASSERT_TRUE(survives_fatal_hit(c, e));
  EXPECT_EQ(other.get("bulletproof_suit_timestamp"), Value(35));
  // Already dashing to the saved dude: no new dash start, the heal and credit all the same.
  EXPECT_EQ(real(entity_get_buff_stacks(other.combatant_id, "r_cuffed_briefcase")), stacks);
  EXPECT_EQ(scoreboard_stat_get("agent", "saves"), 3);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_bulletproof_suit"], Value(3));
}

TEST_F(Agent, TheBulletproofSuitPicksEitherDashingAgentAndNeverSavesSummonsOrAfterALostRoll) {
  o_combatant& a = agent_with({"agent", "agent", "basic", "basic"}, {"r_bulletproof_suit"});
  o_combatant& other = fighter("agent", 1);
  o_combatant& b = fighter("basic", 0);
  o_combatant& c = fighter("basic", 1);
  o_combatant& e = *enemies()[0];
  tune("r_bulletproof_suit", "chance", 1);
  std::set<double> savers;
  for (int k = 0; k < 24; ++k) {
    MATCH_TIMER_SLOMO = 100.0 * (k + 1);
    a.dash_target = c.id.value();
    other.dash_target = c.id.value();
    ASSERT_TRUE(survives_fatal_hit(b, e)) << k;
    if (real(a.get("bulletproof_suit_timestamp")) == real(MATCH_TIMER_SLOMO)) savers.insert(1);
    if (real(other.get("bulletproof_suit_timestamp")) == real(MATCH_TIMER_SLOMO)) savers.insert(2);
  }
  EXPECT_EQ(savers, (std::set<double>{1, 2}));
  MATCH_TIMER_SLOMO = 10000;
  o_combatant& skeleton = summon("skeleton", b.x, b.y);
  EXPECT_FALSE(survives_fatal_hit(skeleton, e));
  tune("r_bulletproof_suit", "chance", 0);
  EXPECT_FALSE(survives_fatal_hit(b, e));
}

}  // namespace

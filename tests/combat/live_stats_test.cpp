// The live stats of a fighter: inherited fields, the modifier store and the live values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/combat/combatant.h"
#include "src/core/log/tracelet.h"
#include "src/meta/collectibles.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class LiveStats : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    for (Value* h : {&HIGHEST_EVASION, &HIGHEST_CLEAVE, &HIGHEST_CRIT_DAMAGE, &HIGHEST_REGENERATION,
                     &HIGHEST_CRIT_CHANCE, &HIGHEST_ATTACK_SPEED, &HIGHEST_DUDE_HEIGHT}) {
      *h = 0;
    }
  }
};

struct ModifyCase {
  const char* stat;
  std::vector<double> amounts;
  double entry;  // NaN: no entry
};

TEST_F(LiveStats, TheModifierStoreCombinesBuffsByStyle) {
  const ModifyCase cases[] = {
      {"evasion", {0.5, 0.5}, 0.75},  {"damage", {0.5, 0.5}, 2.0}, {"piercing", {0.1, -0.1}, 0},
      {"evasion", {0.5, -0.5}, 0.25}, {"cleave", {1, 0.4}, 1.4},   {"dps", {0.5}, NaN},
  };
  dude_type("brawler");
  for (const ModifyCase& c : cases) {
    SCOPED_TRACE(c.stat);
    o_combatant& f = spawn_dude("brawler", -100, 0);
    for (double a : c.amounts) f.stat_modify(c.stat, a);
    const Value entry = struct_get(f.stat_modifiers, c.stat);
    if (std::isnan(c.entry)) {
      EXPECT_TRUE(entry.is_undefined());
    } else {
      EXPECT_EQ(entry, Value(c.entry));
    }
  }
}

TEST_F(LiveStats, LiveValuesCombineBaseStatsAndModifiers) {
  dude_type("brawler", struct_create({{"evasion", 0.2}, {"cleave_reduction", 0.3}}));
  o_combatant& f = spawn_dude("brawler", -100, 0);
  // Without buffs every modifier takes its default.
  EXPECT_DOUBLE_EQ(f.damage_realtime, f.damage);
  EXPECT_EQ(f.attack_timer_speed, 1);
  EXPECT_DOUBLE_EQ(f.evasion_realtime, 0.2);
  EXPECT_DOUBLE_EQ(f.cleave_damage_multiplier_realtime, 0.7);
  EXPECT_DOUBLE_EQ(f.crit_damage_multiplier_realtime, 2);  // 1 + crit_damage 1
  f.stat_modify("evasion", 0.5);
  f.stat_modify("evasion", 0.5);
  f.stat_modify("damage", 0.5);
  f.stat_modify("damage", 0.5);
  f.realtime_stats_refresh();
  EXPECT_DOUBLE_EQ(f.evasion_realtime, 0.8);
  EXPECT_DOUBLE_EQ(f.damage_realtime, 2 * f.damage);
}

TEST_F(LiveStats, TheAttackIntervalFollowsTheAttackSpeed) {
  // attack speed multiplier 1 is 2 attacks a second; throw chance 0.3 per second of interval.
  dude_type("brawler", struct_create({{"throw_chance", 0.3}}));
  o_combatant& f = spawn_dude("brawler", -100, 0);
  EXPECT_DOUBLE_EQ(f.attack_maxtime, 0.5);
  EXPECT_DOUBLE_EQ(f.swing_maxtime, 0.175);
  EXPECT_DOUBLE_EQ(f.throw_chance, 0.15);
  EXPECT_DOUBLE_EQ(f.run_speed, 1000);
  EXPECT_EQ(f.knock_maxcool, 5);
  f.stat_modify("attack_speed", 0.5);
  f.realtime_stats_refresh();
  EXPECT_DOUBLE_EQ(f.attack_timer_speed, 1.5);
  EXPECT_DOUBLE_EQ(f.attack_speed_realtime, 3);
  EXPECT_DOUBLE_EQ(f.dps_realtime, 3 * f.damage_realtime);
}

TEST_F(LiveStats, AnAttackSpeedAtZeroKeepsTheIntervalFiniteAndASlowOneStandsAsItIs) {
  tracelet_init();
  dude_type("frozen");
  dude_type_stat_change("frozen", "attack_speed", -1);  // 2 x (1 - 1): no attacks at all
  o_combatant& f = spawn_dude("frozen", -100, 0);
  EXPECT_TRUE(std::isfinite(f.attack_maxtime));
  EXPECT_GT(f.attack_maxtime, 0);
  EXPECT_GE(array_length(tracelet_tag_get("combat").lines), 1);
  f.stat_modify("attack_speed", -1);  // a debuff to 0
  f.realtime_stats_refresh();
  EXPECT_TRUE(std::isfinite(f.dps_realtime));
  EXPECT_EQ(f.attack_timer_speed, 0);
  // A speed above 0, however slow, is taken as it is and logs nothing.
  tracelet_init();
  dude_type("sluggish");
  dude_type_stat_change("sluggish", "attack_speed", -0.9975);  // 2 x 0.0025: an attack in 200 s
  o_combatant& slow = spawn_dude("sluggish", 100, 0);
  EXPECT_NEAR(slow.attack_maxtime, 200, 1e-6);
  EXPECT_NEAR(slow.swing_maxtime, 70, 1e-6);
  slow.stat_modify("attack_speed", -0.5);
  slow.realtime_stats_refresh();
  EXPECT_NEAR(slow.dps_realtime, slow.damage_realtime * 0.5 / 200, 1e-9);
  EXPECT_EQ(array_length(tracelet_tag_get("combat").lines), 0);
}

TEST_F(LiveStats, DudesRaiseTheBattleMaximaAndEnemiesDoNot) {
  enemy_type("beast", struct_create({{"evasion", 0.9}}));
  spawn_enemy("beast", 200, 0);
  EXPECT_EQ(HIGHEST_EVASION, Value(0));
  dude_type("brawler", struct_create({{"evasion", 0.3}, {"crit_chance", 0.1}}));
  o_combatant& f = spawn_dude("brawler", -100, 0);
  EXPECT_EQ(HIGHEST_EVASION, Value(0.3));
  EXPECT_EQ(HIGHEST_CRIT_CHANCE, Value(0.1));
  EXPECT_EQ(HIGHEST_ATTACK_SPEED, Value(2));
  const double before = f.height;
  f.stats.set("visual_scale_modifier", 2);
  f.inherit_stats();
  EXPECT_DOUBLE_EQ(f.height, 2 * before);
  EXPECT_EQ(HIGHEST_DUDE_HEIGHT, Value(f.height));
}

TEST_F(LiveStats, InheritingAgainKeepsTheHealthFraction) {
  dude_type("brawler");
  o_combatant& f = spawn_dude("brawler", -100, 0);
  f.combatant_struct.set("hp_percent", 0.5);
  f.stats.set("hpmax", 300);
  f.inherit_stats();
  EXPECT_EQ(f.combatant_struct["hp"], Value(150));
  EXPECT_EQ(f.combatant_struct["hp_percent"], Value(0.5));
}

// The stores' fields are read wherever they stand: a fighter whose stores hold the same fields in
// another order (with one more in front), and then lack one, gets the live values of a fighter
// with the usual stores, read before and after it.
TEST_F(LiveStats, LiveValuesDoNotDependOnWhereTheStoresHoldTheirFields) {
  dude_type("brawler", struct_create({{"evasion", 0.2}, {"crit_chance", 0.1}, {"dps", 1.5}}));
  o_combatant& a = spawn_dude("brawler", -100, 0);
  o_combatant& b = spawn_dude("brawler", -200, 0);
  const auto reordered = [](const Value& s) {
    const Value r = struct_create({{"unrelated", 7}});
    const std::vector<std::string> names = struct_get_names_list(s);
    for (auto n = names.rbegin(); n != names.rend(); ++n) struct_set(r, *n, struct_get(s, *n));
    return r;
  };
  b.stats = reordered(b.stats);
  a.inherit_stats();
  b.inherit_stats();
  a.inherit_stats();
  EXPECT_EQ(b.damage, a.damage);
  EXPECT_EQ(b.attack_maxtime, a.attack_maxtime);
  EXPECT_EQ(b.knock_maxcool, a.knock_maxcool);
  EXPECT_EQ(b.run_speed, a.run_speed);
  EXPECT_EQ(b.crit_chance, a.crit_chance);
  EXPECT_EQ(b.combatant_struct["hp"], a.combatant_struct["hp"]);
  for (o_combatant* f : {&a, &b}) {
    for (const char* stat : {"evasion", "damage", "piercing", "crit_damage", "attack_speed"}) {
      f->stat_modify(stat, 0.25);
    }
  }
  b.stat_modifiers = reordered(b.stat_modifiers);
  b.realtime_stats_refresh();
  a.realtime_stats_refresh();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    b.realtime_stats_refresh();
    EXPECT_EQ(b.evasion_realtime, a.evasion_realtime);
    EXPECT_EQ(b.damage_realtime, a.damage_realtime);
    EXPECT_EQ(b.dps_realtime, a.dps_realtime);
    EXPECT_EQ(b.piercing_realtime, a.piercing_realtime);
    EXPECT_EQ(b.crit_damage_multiplier_realtime, a.crit_damage_multiplier_realtime);
    EXPECT_EQ(b.crit_chance_realtime, a.crit_chance_realtime);
    EXPECT_EQ(b.attack_speed_realtime, a.attack_speed_realtime);
    EXPECT_EQ(b.run_speed_realtime, a.run_speed_realtime);
    a.realtime_stats_refresh();
  }
  struct_remove(b.stat_modifiers, "evasion");
  struct_remove(b.stats, "crit_damage");
  b.realtime_stats_refresh();
  EXPECT_DOUBLE_EQ(b.evasion_realtime, 0.2);
  EXPECT_EQ(b.crit_damage_multiplier_realtime, 1 + 0.25);
}

// The fighters of a type share their template's stats, and a fighter's live values may be taken
// from what another fighter of the type read of them. After a change of the shared stats between
// the two fighters' reads (with a fighter of another type read between them), the second one must
// get what reading the stats afresh gives, and so must the first one afterwards.
TEST_F(LiveStats, FightersOfATypeSeeEveryChangeOfTheirSharedStats) {
  struct Case {
    const char* name;
    void (*change)(const Value& stats);
  };
  const Case cases[] = {
      {"no change", [](const Value&) {}},
      {"an amount set", [](const Value& s) { struct_set(s, "evasion", 0.35); }},
      {"a stat removed", [](const Value& s) { struct_remove(s, "crit_chance"); }},
      {"written in place",
       [](const Value& s) {
         Struct& p = *s.struct_obj();
         const int32_t h = variable_get_hash("attack_speed");
         *p.dynamic_at(static_cast<size_t>(p.dynamic_place(h)), h) = 4;
       }},
  };
  dude_type("brawler", struct_create({{"evasion", 0.2}, {"crit_chance", 0.1}, {"speed", 1.5}}));
  dude_type("scout", struct_create({{"evasion", 0.4}}));
  o_combatant& a = spawn_dude("brawler", -100, 0);
  o_combatant& other = spawn_dude("scout", -150, 0);
  o_combatant& b = spawn_dude("brawler", -200, 0);
  ASSERT_TRUE(a.stats.same(b.stats));
  const auto live = [](const o_combatant& f) {
    return std::vector<double>{f.evasion_realtime,      f.crit_chance_realtime, f.attack_maxtime,
                               f.attack_speed_realtime, f.run_speed_realtime,   f.damage_realtime,
                               f.visual_scale_stat()};
  };
  const auto afresh = [&live](o_combatant& f) {
    f.stats_memo = o_combatant::StatsMemo{};
    f.inherit_stats();
    return live(f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.inherit_stats();
    const std::vector<double> before = live(a);
    c.change(a.stats);
    other.inherit_stats();
    b.inherit_stats();
    const std::vector<double> kept = live(b);
    EXPECT_EQ(kept, afresh(b));
    if (c.change != cases[0].change) {
      EXPECT_NE(kept, before);
    }
    a.inherit_stats();
    EXPECT_EQ(live(a), kept);
  }
}

}  // namespace

// The pirate's seven class relics: their registration (order, texts, icons, glossary, the
// pirate's flyer as requirement, tuning values), the buffs their round start builds, and each
// hook: the Rum Cask thrown on a lucky evade and drunk where it lands, the Barrel of Oranges'
// healing surge per crit (at most five), the Cutlass's taunt and crit damage on a Direct Damage
// crit only, the Hardtack on the hit that crosses 30% downward and is survived, the Pocket
// Flask's save with its 6 second cooldown per pirate, the Peg Leg's taunt, and the max HP of the
// Barrel and the Peg Leg in the pirate's template only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/projectiles/bottle.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/requirements.h"
#include "src/ranch/flyers.h"
#include "src/text/loctext.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class PirateRelics : public skirmada::testing::ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    GAMEPLAY_FRAME_COUNTERS = struct_create();
    SCOREBOARD_STATS = struct_create();
    MATCH_TIMER_SLOMO = 0;
  }
  static o_combatant& pirate(double x, double y) { return still(spawn_dude("pirate", x, y), x, y); }
  static double stacks(const o_combatant& f, const char* id) {
    return entity_get_buff_stacks(f.combatant_id, id).number();
  }
  static void set_variable(const char* relic, const char* name, double v) {
    relic_get_variables(relic).set(name, v);
  }
  // A hit from the source on the target, landing as dealt unless the target evades.
  static void hit(const o_combatant& source, const o_combatant& target, double amount,
                  bool direct = true) {
    deal_damage(target.id.value(), source.id.value(), amount, -1, "", undefined, direct);
  }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  static double hpmax(const o_combatant& f) { return real(f.combatant_struct["stats"]["hpmax"]); }
  static int flashes(const char* id) {
    int n = 0;
    for (const Value& v : array_items(GAMEPLAY_FRAME_FLASHES)) n += v == Value(id) ? 1 : 0;
    return n;
  }
  static int active_casks() {
    int n = 0;
    with<o_rum_cask>(o_rum_cask_object(), [&](o_rum_cask& c) { n += c.finished ? 0 : 1; });
    return n;
  }
};

TEST_F(PirateRelics, TheSevenAreRegisteredInOrderWithThePiratesFlyerAsRequirement) {
  struct Row {
    const char* id;
    const char* name;
    const char* icon;
    std::vector<const char*> glossary;
    std::vector<std::pair<const char*, double>> variables;
  };
  const std::vector<Row> rows = {
      {"r_rum_cask",
       "Rum Cask",
       "sp_relic_rum_cask",
       {"pirate", "gt_roster_dude", "evasion"},
       {{"chance", 0.1}}},
      {"r_barrel_of_oranges",
       "Barrel of Oranges",
       "sp_relic_barrel_of_oranges",
       {"gt_critical_hit", "hpmax", "healing_surge"},
       {{"healing_received", 0.05}, {"hpmax", 0.2}, {"duration", 0}, {"stack_max", 5}}},
      {"r_hair_of_the_dog",
       "Hair of the Dog",
       "sp_relic_hair_of_the_dog",
       {"pirate", "evasion", "crit_chance"},
       {{"interval", 2}, {"duration", 3}, {"evasion", 0.2}, {"crit_chance", 0.1}}},
      {"r_cutlass",
       "Cutlass",
       "sp_relic_cutlass",
       {"pirate", "gt_direct_crit", "gt_taunt", "crit_chance", "crit_damage"},
       {{"crit_chance", 0.1}, {"num_enemies", 2}, {"duration", 3}, {"crit_damage", 0.05}}},
      {"r_hardtack",
       "Hardtack",
       "sp_relic_hardtack",
       {"gt_hp", "gt_heal", "evasion"},
       {{"evasion", 0.2}, {"duration", 3}, {"threshold", 0.3}, {"chance", 0.3}}},
      {"r_pocket_flask",
       "Pocket Flask",
       "sp_relic_pocket_flask",
       {"pirate", "gt_fatal_damage", "gt_heal", "gt_cooldown"},
       {{"cooldown", 6}}},
      {"r_peg_leg",
       "Peg Leg",
       "sp_relic_peg_leg",
       {"gt_taunt", "hpmax", "evasion"},
       {{"hpmax", 0.2}, {"chance", 0.1}, {"duration", 3}, {"enemies_taunted", 2}}},
  };
  const int64_t first = static_cast<int64_t>(array_get_index(RELIC_IDS, Value(rows[0].id)));
  ASSERT_GE(first, 0);
  FLYERS_POSTED = array_create(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(RELIC_IDS.at(first + static_cast<int64_t>(i)), Value(r.id));
    const Value relic = relic_get(r.id);
    EXPECT_EQ(loctext(relic["name"]), r.name);
    EXPECT_EQ(relic["icon"], asset_get_index(r.icon));
    ASSERT_EQ(array_length(relic["glossary"]), static_cast<int64_t>(r.glossary.size()));
    for (size_t g = 0; g < r.glossary.size(); ++g) {
      EXPECT_EQ(relic["glossary"].at(static_cast<int64_t>(g)), Value(r.glossary[g]));
    }
    EXPECT_EQ(relic["requirements"]["dude_types"], Value("pirate"));  // a string, not an array
    const Value v = relic_get_variables(r.id);
    for (const auto& [name, value] : r.variables) EXPECT_EQ(v[name], Value(value)) << name;
    EXPECT_FALSE(requirements_met(relic["requirements"]));
  }
  // Offered once the pirate's flyer is posted, with or without a pirate on the roster.
  array_push(FLYERS_POSTED, "pirate");
  for (const Row& r : rows) EXPECT_TRUE(requirements_met(relic_get(r.id)["requirements"])) << r.id;
  FLYERS_POSTED = array_create(0);
  // The descriptions: keywords filled, the tuning placeholders kept for display.
  const std::string cask = loctext(relic_get("r_rum_cask")["description"]);
  EXPECT_NE(cask.find("{variables|chance|percent}"), std::string::npos) << cask;
  EXPECT_NE(cask.find("Rum"), std::string::npos) << cask;
  EXPECT_EQ(cask.find("{0}"), std::string::npos) << cask;
  const std::string flask = loctext(relic_get("r_pocket_flask")["description"]);
  EXPECT_NE(flask.find("{variables|cooldown} second"), std::string::npos) << flask;
  EXPECT_NE(flask.find("Fatal Damage"), std::string::npos) << flask;
}

TEST_F(PirateRelics, TheRoundStartBuildsEachBuffAnew) {
  struct Row {
    const char* id;
    double duration, stack_max;
    std::vector<std::pair<const char*, double>> stats;
  };
  const std::vector<Row> rows = {
      {"r_barrel_of_oranges", 0, 5, {{"healing_surge", 0.05}}},
      {"r_hair_of_the_dog", 3, 1, {{"evasion", 0.2}, {"crit_chance", 0.1}}},
      {"r_cutlass", 0, 0, {{"crit_damage", 0.05}}},
      {"r_hardtack", 3, 1, {{"evasion", 0.2}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(struct_names_count(relic_get_variables(r.id)["buff_struct"]), 0);  // until a battle
    own(r.id);
    const Value buff = relic_get_variables(r.id)["buff_struct"];
    EXPECT_EQ(buff["id"], Value(r.id));
    EXPECT_EQ(buff["duration"], Value(r.duration));
    EXPECT_EQ(buff["stack_max"], Value(r.stack_max));
    EXPECT_EQ(struct_names_count(buff["stats"]), static_cast<int64_t>(r.stats.size()));
    for (const auto& [stat, value] : r.stats) EXPECT_EQ(buff["stats"][stat], Value(value)) << stat;
    // A battle's start replaces the definition with a new one built from the variables now.
    relic_get_variables(r.id).set("duration", 7);
    gameplay_callback_emit("on_round_start");
    EXPECT_FALSE(relic_get_variables(r.id)["buff_struct"] == buff);
  }
}

TEST_F(PirateRelics, ALuckyEvadeThrowsACaskThatTheDudeAimedAtDrinksWhereItLands) {
  own("r_rum_cask");
  o_combatant& p = pirate(0, 0);
  p.evasion_realtime = 1;
  variable_instance_set(p.id.value(), "rum_cooldown", 1e9);  // no drink of his own timer
  o_combatant& e = foe(200, 0);
  // The roll fails: no cask.
  set_variable("r_rum_cask", "chance", 0);
  hit(e, p, 10);
  EXPECT_EQ(active_casks(), 0);
  EXPECT_EQ(flashes("r_rum_cask"), 0);
  // With himself the only conscious roster dude, the cask comes down on him.
  set_variable("r_rum_cask", "chance", 1);
  hit(e, p, 10);
  ASSERT_EQ(active_casks(), 1);
  EXPECT_EQ(flashes("r_rum_cask"), 1);
  o_rum_cask* cask = nullptr;
  with<o_rum_cask>(o_rum_cask_object(), [&](o_rum_cask& c) { cask = &c; });
  ASSERT_NE(cask, nullptr);
  EXPECT_EQ(cask->caster, p.id.value());
  EXPECT_EQ(cask->instance_target, p.id.value());
  EXPECT_EQ(cask->z, 50);
  EXPECT_GE(cask->flight_time, 0.5);
  EXPECT_LE(cask->flight_time, 0.8);
  EXPECT_DOUBLE_EQ(cask->percent_per_second, 1 / cask->flight_time);
  EXPECT_EQ(stacks(p, "b_rum"), 0);
  frames(60);
  EXPECT_EQ(active_casks(), 0);
  EXPECT_EQ(stacks(p, "b_rum"), 1);
}

TEST_F(PirateRelics, ACaskReachesAnyRosterDudeButHairOfTheDogCountsPiratesOnly) {
  own("r_rum_cask");
  own("r_hair_of_the_dog");
  set_variable("r_rum_cask", "chance", 1);
  o_combatant& p = pirate(0, 0);
  p.evasion_realtime = 1;
  variable_instance_set(p.id.value(), "rum_cooldown", 1e9);  // no drink of his own timer
  o_combatant& regular = caster(400, 0);
  o_combatant& e = foe(200, 0);
  // Ten evades, ten casks, each at a random conscious roster dude.
  int at_pirate = 0, at_regular = 0;
  for (int i = 0; i < 10; ++i) {
    hit(e, p, 10);
    with<o_rum_cask>(o_rum_cask_object(), [&](o_rum_cask& c) {
      if (c.finished || c.percent_traveled > 0) return;
      c.percent_traveled = 1e-9;  // counted
      (c.instance_target == p.id.value() ? at_pirate : at_regular) += 1;
    });
  }
  EXPECT_EQ(at_pirate + at_regular, 10);
  EXPECT_GT(at_pirate, 0);
  EXPECT_GT(at_regular, 0);
  frames(60);
  EXPECT_EQ(active_casks(), 0);
  EXPECT_EQ(stacks(regular, "b_rum"), 1);
  EXPECT_EQ(stacks(p, "b_rum"), 1);
  // Only the pirate's drinks count: every second one gave him the Hair of the Dog.
  EXPECT_EQ(var(p, "num_rum_drinks"), at_pirate % 2) << at_pirate;
  EXPECT_EQ(stacks(p, "r_hair_of_the_dog"), at_pirate >= 2 ? 1 : 0);
  EXPECT_TRUE(variable_instance_get(regular.id.value(), "num_rum_drinks").is_undefined());
  EXPECT_EQ(stacks(regular, "r_hair_of_the_dog"), 0);
}

TEST_F(PirateRelics, ACaskWhoseThrowerIsGoneGivesNothing) {
  o_combatant& p = pirate(0, 0);
  o_combatant& regular = caster(400, 0);
  const Value cask = bottle_throw(o_rum_cask_object(), p.id.value(), regular.id.value());
  ASSERT_TRUE(instance_exists(cask));
  instance_destroy(p.id.value());
  frames(60);
  EXPECT_EQ(stacks(regular, "b_rum"), 0);
  EXPECT_EQ(active_casks(), 0);
}

TEST_F(PirateRelics, TheBarrelStacksHealingSurgeOnCritsUpToFive) {
  own("r_barrel_of_oranges");
  o_combatant& p = pirate(0, 0);
  o_combatant& e = foe(200, 0);
  hit(p, e, 1);  // no crit
  EXPECT_EQ(stacks(p, "r_barrel_of_oranges"), 0);
  entity_refresh_buff_values(p.combatant_id);
  const double surge_before = p.healing_surge_realtime;
  p.crit_chance_realtime = 1;
  for (int i = 0; i < 6; ++i) hit(p, e, 1, i % 2 == 0);  // direct or not, each crit counts
  EXPECT_EQ(stacks(p, "r_barrel_of_oranges"), 5);
  entity_refresh_buff_values(p.combatant_id);
  // Five stacks of 0.05 for the rest of the battle.
  for (int i = 0; i < 600; ++i) buffs_process();
  EXPECT_EQ(stacks(p, "r_barrel_of_oranges"), 5);
  EXPECT_NEAR(p.healing_surge_realtime, surge_before * 1.25, 1e-9);
}

TEST_F(PirateRelics, TheCutlassAnswersOnlyADirectCrit) {
  own("r_cutlass");
  o_combatant& p = pirate(0, 0);
  p.radius = 100;
  // Edge gaps x - 150: the two farthest within 800 are at 900 and 700; 1000 is out of reach.
  std::vector<o_combatant*> foes;
  for (double x : {300.0, 500.0, 700.0, 900.0, 1000.0}) {
    o_combatant& f = foe(x, 0, 50);
    f.taunt_resistance_realtime = 0;
    foes.push_back(&f);
  }
  const Value me = p.id.value();
  p.crit_chance_realtime = 1;
  hit(p, *foes[0], 1, false);  // a crit that is not Direct Damage
  p.crit_chance_realtime = 0;
  hit(p, *foes[0], 1, true);  // Direct Damage without a crit
  for (const o_combatant* f : foes) EXPECT_EQ(f->fixed_target, Value(noone));
  EXPECT_EQ(stacks(p, "r_cutlass"), 0);
  p.crit_chance_realtime = 1;
  hit(p, *foes[0], 1, true);
  const std::vector<bool> taunted = {false, false, true, true, false};
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_EQ(foes[i]->fixed_target == me, taunted[i]) << i;
    if (taunted[i]) {
      EXPECT_EQ(foes[i]->fixed_target_timer, 3) << i;
    }
  }
  EXPECT_EQ(stacks(p, "r_cutlass"), 1);
  // No cap: each direct crit adds one more; the locked enemies are passed over.
  hit(p, *foes[0], 1, true);
  hit(p, *foes[0], 1, true);
  EXPECT_EQ(stacks(p, "r_cutlass"), 3);
  EXPECT_EQ(foes[1]->fixed_target, me);
  EXPECT_EQ(foes[0]->fixed_target, me);
  entity_refresh_buff_values(p.combatant_id);
  const double before = p.crit_damage_multiplier_realtime;
  for (int i = 0; i < 600; ++i) buffs_process();
  EXPECT_EQ(p.crit_damage_multiplier_realtime, before);  // lasts the battle
}

TEST_F(PirateRelics, HardtackHealsOnlyOnTheSurvivedHitThatCrossesThirtyPercent) {
  own("r_hardtack");
  set_variable("r_hardtack", "chance", 1);
  o_combatant& p = pirate(0, 0);
  o_combatant& e = foe(200, 0);
  const double max = hpmax(p);
  struct Case {
    double from, to;  // fractions of max HP
    bool saved;
  };
  // Crossing downward and surviving; from below already; landing exactly on 30%; from above to
  // above; to 0 or below.
  const std::vector<Case> cases = {
      {0.5, 0.2, true}, {0.29, 0.1, false}, {0.31, 0.3, true}, {0.9, 0.31, false}, {0.5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SCOPED_TRACE(c.to);
    buffs_clear();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    combatant_hp_set(p.combatant_struct, c.from * max);
    hit(e, p, (c.from - c.to) * max);
    EXPECT_EQ(flashes("r_hardtack"), c.saved ? 1 : 0);
    EXPECT_EQ(stacks(p, "r_hardtack"), c.saved ? 1 : 0);
    if (c.saved) {
      EXPECT_DOUBLE_EQ(hp(p), max);
    } else {
      EXPECT_NEAR(hp(p), std::max(0.0, c.to * max), 1e-6);
    }
    p.alive = true;
  }
  // The roll fails: nothing.
  set_variable("r_hardtack", "chance", 0);
  buffs_clear();
  combatant_hp_set(p.combatant_struct, 0.5 * max);
  hit(e, p, 0.3 * max);
  EXPECT_EQ(stacks(p, "r_hardtack"), 0);
}

TEST_F(PirateRelics, ThePocketFlaskSavesAFatalHitOnceEverySixSecondsForEachPirate) {
  own("r_pocket_flask");
  o_combatant& p = pirate(0, 0);
  o_combatant& q = pirate(0, 400);
  o_combatant& e = foe(200, 0);
  EXPECT_EQ(var(p, "pocket_flask_timestamp"), -1000);
  const double max = hpmax(p);
  // The match clock at each fatal hit on the first pirate: saved at 0, not 5 seconds after, again
  // at exactly 6 seconds after the last save.
  struct Case {
    double clock;
    bool saved;
  };
  int saves = 0;
  for (const Case& c : std::vector<Case>{{10, true}, {15, false}, {16, true}, {21.99, false}}) {
    SCOPED_TRACE(c.clock);
    MATCH_TIMER_SLOMO = c.clock;
    buffs_clear();
    combatant_hp_set(p.combatant_struct, 10);
    p.alive = true;
    hit(e, p, 50);
    saves += c.saved ? 1 : 0;
    EXPECT_EQ(p.alive, c.saved);
    EXPECT_DOUBLE_EQ(hp(p), c.saved ? max : 0);
    EXPECT_EQ(stacks(p, "b_rum"), c.saved ? 1 : 0);  // he drinks
    EXPECT_EQ(scoreboard_stat_get("pirate", "saves"), saves);
    EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_pocket_flask"], Value(saves));
  }
  EXPECT_EQ(var(p, "pocket_flask_timestamp"), 16);
  // The second pirate's flask is his own: ready while the first's cools down.
  MATCH_TIMER_SLOMO = 17;
  combatant_hp_set(q.combatant_struct, 10);
  hit(e, q, 50);
  EXPECT_TRUE(q.alive);
  EXPECT_DOUBLE_EQ(hp(q), hpmax(q));
  EXPECT_EQ(scoreboard_stat_get("pirate", "saves"), saves + 1);
}

TEST_F(PirateRelics, ThePegLegAndTheRumCaskRollIndependentlyOnOneEvade) {
  own("r_peg_leg");
  own("r_rum_cask");
  set_variable("r_peg_leg", "chance", 1);
  set_variable("r_rum_cask", "chance", 0);
  o_combatant& p = pirate(0, 0);
  p.radius = 100;
  p.evasion_realtime = 1;
  std::vector<o_combatant*> foes;
  for (double x : {300.0, 500.0, 700.0}) {
    o_combatant& f = foe(x, 0, 50);
    f.taunt_resistance_realtime = 0;
    foes.push_back(&f);
  }
  hit(*foes[0], p, 10);
  // The two farthest within 800, for 3 seconds; no cask.
  EXPECT_EQ(foes[0]->fixed_target, Value(noone));
  EXPECT_EQ(foes[1]->fixed_target, p.id.value());
  EXPECT_EQ(foes[2]->fixed_target, p.id.value());
  EXPECT_EQ(foes[2]->fixed_target_timer, 3);
  EXPECT_EQ(active_casks(), 0);
  set_variable("r_peg_leg", "chance", 0);
  set_variable("r_rum_cask", "chance", 1);
  hit(*foes[0], p, 10);
  EXPECT_EQ(active_casks(), 1);
  EXPECT_EQ(foes[0]->fixed_target, Value(noone));
}

TEST_F(PirateRelics, TheBarrelAndThePegLegRaiseThePiratesMaxHpOnly) {
  const double pirate_before = real(stat_template_get("pirate")["stats"]["hpmax"]);
  const double assassin_before = real(stat_template_get("assassin")["stats"]["hpmax"]);
  own("r_barrel_of_oranges");
  stat_template_recalculate("pirate");
  EXPECT_NEAR(real(stat_template_get("pirate")["stats"]["hpmax"]), pirate_before * 1.2, 1e-9);
  own("r_peg_leg");
  stat_template_recalculate("pirate");
  stat_template_recalculate("assassin");
  EXPECT_NEAR(real(stat_template_get("pirate")["stats"]["hpmax"]), pirate_before * 1.2 * 1.2, 1e-9);
  EXPECT_EQ(real(stat_template_get("assassin")["stats"]["hpmax"]), assassin_before);
}

}  // namespace

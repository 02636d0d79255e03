// The cave dude through the real start-up: his registration and relics in their places, the
// Unga meter, what a Bunga gives its thrower and the record it sets, and his class relics'
// hooks (stats, Pyre, Cairn, Cave Painting).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/zuvov/cave.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/agent_cave_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// The order is part of what is tested: the registration test expects these ids in consecutive
// places of RELIC_IDS, and reads its table of description numbers by the same index. A relic moved
// here has to move in that table too.
const std::vector<const char*> kCaveRelics = {"r_thagomizer",   "r_spare_rock",      "r_skull_drum",
                                              "r_pyre",         "r_trophy_necklace", "r_cairn",
                                              "r_cave_painting"};

// Collects the Bungas still in flight, skipping those already finished. The pointers refer to live
// instances, so a list taken before clear_rocks must not be used after it. Tests also lean on the
// order: the latest throw is expected at the back.
std::vector<o_bunga*> rocks() {
  std::vector<o_bunga*> all;
  with<o_bunga>(o_bunga_object(), [&](o_bunga& b) {
    if (!b.finished) all.push_back(&b);
  });
  return all;
}

// Destroys every Bunga, finished or not, so that the next count holds only what was thrown since.
void clear_rocks() {
  with<o_bunga>(o_bunga_object(), [](o_bunga& b) { instance_destroy(b.id); });
}

class Cave : public skirmada::testing::AgentCaveBattle {
 protected:
  // The roster given, every enemy parked far away but one healthy target in reach.
  o_combatant& cave_with(const std::vector<const char*>& roster,
                         const std::vector<const char*>& relics = {}, int enemies = 3) {
    start(roster, relics, enemies);
    park_enemies();
    clear_rocks();
    o_combatant& c = fighter("cave");
    steady(c);
    return c;
  }
  // Feeds the meter directly, with no hit behind it. The call runs in the cave dude's scope
  // because unga_generate is given only an amount and has to find the dude whose meter it fills.
  static void bank(o_combatant& cave, double amount) {
    with(cave.id.value(), [&] { unga_generate(amount); });
  }
  // Throws without filling a meter first, as whichever fighter is passed in. Leaving the
  // multiplier undefined counts as 1: damage 10 gives 30, while a multiplier of 2 doubles that.
  static void throw_one(o_combatant& thrower, const Value& multiplier = undefined) {
    with(thrower.id.value(), [&] { bunga_perform(multiplier); });
  }
};

TEST_F(Cave, TheStartUpRegistersHisTypeAndHisSevenRelicsInOrder) {
  start({"basic"}, {});
  const Value type = dude_type_get("cave");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["color"], Value(10400194));
  EXPECT_EQ(type["tags"].at(0), Value("action"));
  EXPECT_EQ(type["roles"].at(0), Value("single_target"));
  EXPECT_EQ(type["best_run_required"], Value(40));
  EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_cave_thrown"));
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_cave_recruit"));
  for (const auto& [stat, value] :
       std::vector<std::pair<const char*, double>>{{"size", 1.5},
                                                   {"hpmax", 1.2},
                                                   {"attack_speed", 0.7},
                                                   {"dps", 1},
                                                   {"speed", 1},
                                                   {"toughness", 0.1}}) {
    EXPECT_EQ(type["stats"][stat], Value(value)) << stat;
  }
  EXPECT_EQ(dude_synergy_get_name("cave"), "Unga Bunga");
  EXPECT_EQ(dude_synergy_get_variable_value("cave", "unga_required"), Value(5));
  EXPECT_EQ(dude_synergy_get_variable_value("cave", "bunga_damage"), Value(3));
  EXPECT_EQ(cave_bunga_damage_factor(), 3);
  const std::string description = dude_synergy_get_description("cave");
  for (const char* word : {"Cave Dude", "Unga", "Bunga"}) {
    EXPECT_NE(description.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(BUNGA_SCOREBOARD_SOURCE["id"], Value("bunga"));
  EXPECT_EQ(BUNGA_SCOREBOARD_SOURCE["name"], Value("glossary_term_gt_bunga_name"));
  // The numbers each relic's description must show, in the order of kCaveRelics. They tie the
  // texts to the tuning: the 15% of r_pyre, for instance, is the 0.15 toughness that the template
  // test expects.
  const std::vector<std::vector<std::string>> values = {
      {"10%", "5", "100%"}, {"30%", "20%"}, {"3%"},      {"15%", "10%"},
      {"5%", "5", "4"},     {"10%"},        {"1%", "15"}};
  // Stays -1 when the first relic is not registered, and the assertion below then ends the test
  // before the value is used as an index.
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value(kCaveRelics[0])) at = i;
  }
  ASSERT_GE(at, 0);
  for (size_t k = 0; k < kCaveRelics.size(); ++k) {
    const char* id = kCaveRelics[k];
    EXPECT_EQ(RELIC_IDS.at(at + static_cast<double>(k)), Value(id));
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("cave")) << id;
    EXPECT_EQ(skirmada::testing::agent_cave_numbers_in(relic_get_description(id, true)), values[k])
        << id;
  }
  // The agent's seven come before the cave dude's.
  EXPECT_LT(real(array_get_index(RELIC_IDS, "r_cool_shades")), at);
  const Value callbacks = RELICS["r_cave_painting"]["frame_callbacks"];
  EXPECT_EQ(callbacks["events"], Value("dude_roster_change"));
  EXPECT_EQ(callbacks["refresh"], Value(true));
  EXPECT_TRUE(callbacks["callback"].is_method());
}

// With damage 10 the threshold is 50.
TEST_F(Cave, TheUngaMeterPaysOutOneBungaPerWholeThreshold) {
  o_combatant& c = cave_with({"cave"});
  EXPECT_EQ(c.get("unga"), Value(0));
  EXPECT_EQ(c.get("unga_required"), Value(5));
  struct Case {
    std::vector<double> hits;
    size_t bungas;
    double left;
  };
  // The threshold is damage times unga_required, 10 * 5 = 50. Hits of 30 and 30 make 60, so one
  // throw and 10 left; 10 and 250 make 260, so five throws and 10 left. 49.999995 still pays out,
  // because the comparison allows a tiny rounding gap, but 49.9 does not.
  for (const Case& k : {Case{{30, 30}, 1, 10}, Case{{120}, 2, 20}, Case{{50}, 1, 0},
                        Case{{49.999995}, 1, 0}, Case{{49.9}, 0, 49.9}, Case{{10, 250}, 5, 10}}) {
    // Rocks and meter are both reset for each case, otherwise the remainder of one case would
    // count towards the next.
    clear_rocks();
    c.set("unga", 0);
    c.damage_realtime = 10;
    for (double h : k.hits) bank(c, h);
    EXPECT_EQ(rocks().size(), k.bungas) << k.hits[0];
    EXPECT_NEAR(real(c.get("unga")), k.left, 1e-4) << k.hits[0];
  }
  // Only landed direct hits are banked, through his own hook.
  c.set("unga", 0);
  c.on_deal_damage(struct_create({{"direct_attack", false}, {"amount", 500}}));
  EXPECT_EQ(c.get("unga"), Value(0));
  // 20 is below the threshold of 50, so the amount stays in the meter where it can be read back.
  c.on_deal_damage(struct_create({{"direct_attack", true}, {"amount", 20}}));
  EXPECT_EQ(c.get("unga"), Value(20));
  // A damage of 0 banks without throwing (and without end).
  clear_rocks();
  // Zero damage makes the threshold zero, and taking zero away over and over would never empty the
  // meter. The 20 banked through the hook plus this 100 gives the 120 expected.
  c.damage_realtime = 0;
  bank(c, 100);
  EXPECT_TRUE(rocks().empty());
  EXPECT_EQ(c.get("unga"), Value(120));
  // A Bunga that finds no target still takes its share.
  for (o_combatant* e : enemies()) combatant_hp_set(e->combatant_struct, 0);
  c.damage_realtime = 10;
  c.set("unga", 0);
  bank(c, 60);
  EXPECT_TRUE(rocks().empty());
  EXPECT_NEAR(real(c.get("unga")), 10, 1e-9);
}

TEST_F(Cave, EveryBungaStacksTheDrumAndTheNecklaceOnItsThrowerAndSetsTheRecord) {
  o_combatant& c = cave_with({"cave", "basic"}, {"r_skull_drum", "r_trophy_necklace"});
  const Value drum = relic_get_variables("r_skull_drum")["buff_struct"];
  // A stack_max of 0 means no cap, as the six stacks reached below show.
  EXPECT_EQ(drum["stack_max"], Value(0));
  EXPECT_EQ(drum["duration"], Value(0));
  EXPECT_EQ(drum["stats"]["damage"], Value(0.03));
  const Value necklace = relic_get_variables("r_trophy_necklace")["buff_struct"];
  EXPECT_EQ(necklace["stack_max"], Value(4));
  EXPECT_EQ(necklace["duration"], Value(5));
  EXPECT_EQ(necklace["stats"]["toughness"], Value(0.05));
  c.damage_realtime = 10;
  // Six throws go past the necklace's cap of 4, so the loop shows one buff stopping while the
  // other keeps growing.
  for (int k = 1; k <= 6; ++k) {
    throw_one(c);
    EXPECT_EQ(stacks(c, "r_skull_drum"), k);
    EXPECT_EQ(stacks(c, "r_trophy_necklace"), std::min(k, 4));
  }
  // The sixth throw is still 10 * 3 = 30: the drum stacks gathered so far do not change the
  // damage_realtime set by hand above.
  EXPECT_NEAR(rocks().back()->damage_amount, 30, 1e-9);
  // Any thrower gets them; without a target nobody does.
  o_combatant& b = fighter("basic");
  throw_one(b);
  EXPECT_EQ(stacks(b, "r_skull_drum"), 1);
  // From here a throw finds no target, so the counts must stay at the 1 that the previous throw
  // gave.
  for (o_combatant* e : enemies()) combatant_hp_set(e->combatant_struct, 0);
  throw_one(b);
  EXPECT_EQ(stacks(b, "r_skull_drum"), 1);
  EXPECT_EQ(stacks(b, "r_trophy_necklace"), 1);
}

// A cave dude's throw lets the dude beside him throw too, who gains the thrower's buffs and
// throws three times his own damage; his throw sets off no further ones.
TEST_F(Cave, TheSpareRocksExtraThrowIsTheNearbyDudesOwn) {
  o_combatant& c = cave_with({"cave", "basic"}, {"r_spare_rock", "r_skull_drum"});
  o_combatant& b = fighter("basic");
  // A certain roll takes chance out of the test.
  tune("r_spare_rock", "chance", 1);
  b.x = c.x + 100;
  b.y = c.y;
  // Different damages tell whose throw it is: the extra Bunga must do 7 * 3 = 21, where the cave
  // dude's own would do 30.
  b.damage_realtime = 7;
  c.damage_realtime = 10;
  throw_one(c);
  const std::vector<o_bunga*> thrown = rocks();
  ASSERT_EQ(thrown.size(), 2u);
  EXPECT_EQ(thrown[1]->caster, b.id.value());
  EXPECT_NEAR(thrown[1]->damage_amount, 21, 1e-9);
  EXPECT_EQ(stacks(b, "r_skull_drum"), 1);
  EXPECT_EQ(stacks(c, "r_skull_drum"), 1);
  clear_rocks();
  // The chance is still 1 and the cave dude still stands beside him, so a single rock proves that
  // the extra throw belongs to cave dudes' throws and cannot bounce back and forth.
  throw_one(b);
  EXPECT_EQ(rocks().size(), 1u);
}

TEST_F(Cave, TheBiggestBungaIsRecordedWithItsCritRolled) {
  o_combatant& c = cave_with({"cave"});
  // The record is a global, so it is zeroed to make sure the first throw of 30 beats it.
  HIGHEST_BUNGA = 0;
  c.damage_realtime = 10;
  throw_one(c);
  EXPECT_EQ(HIGHEST_BUNGA, Value(30));
  // A crit chance of 1 makes the crit certain, and the record must include it: 10 * 3 * 2 * 2.5 =
  // 150.
  c.crit_chance_realtime = 1;
  c.crit_damage_multiplier_realtime = 2.5;
  throw_one(c, 2);
  EXPECT_EQ(HIGHEST_BUNGA, Value(150));
  c.crit_chance_realtime = 0;
  throw_one(c);
  EXPECT_EQ(HIGHEST_BUNGA, Value(150));  // never lowered
}

TEST_F(Cave, TheStatRelicsChangeHisTemplateOnEveryRebuild) {
  struct Case {
    const char* relic;
    const char* stat;
    double amount;
  };
  for (const Case c : {Case{"r_thagomizer", "crit_chance", 0.1},
                       Case{"r_spare_rock", "damage", 0.3}, Case{"r_pyre", "toughness", 0.15}}) {
    start({"cave"}, {c.relic}, 1);
    // Builds the template without the relic's change, applies the expected change by hand, then
    // rebuilds with the relic taking part. Both ways must give the same number. The base is read
    // first because the change alters the template itself.
    stat_template_recalculate("cave", false);
    const double base = real(stat_template_get("cave")["stats"][c.stat]);
    stat_template_stat_change(stat_template_get("cave"), c.stat, c.amount);
    const double expected = real(stat_template_get("cave")["stats"][c.stat]);
    stat_template_recalculate("cave", true);
    EXPECT_EQ(real(stat_template_get("cave")["stats"][c.stat]), expected) << c.relic;
    // Without this, a change that did nothing on either path would pass as equal.
    EXPECT_NE(expected, base) << c.relic;
  }
}

// Every cave dude rolls on each knock-out; one with no health left throws nothing.
TEST_F(Cave, ThePyreThrowsAPyreBungaFromEachLivingCaveDude) {
  cave_with({"cave", "cave", "cave", "basic"}, {"r_pyre"});
  tune("r_pyre", "chance", 1);
  // One of the three cave dudes is put at zero health, so two Bungas are expected, neither of them
  // his.
  o_combatant& down = fighter("cave", 1);
  combatant_hp_set(down.combatant_struct, 0);
  // Emits the event by hand; the basic dude named in it is not really knocked out.
  gameplay_callback_emit("on_knockout", fighter("basic").combatant_id);
  const std::vector<o_bunga*> thrown = rocks();
  ASSERT_EQ(thrown.size(), 2u);
  for (const o_bunga* b : thrown) {
    EXPECT_EQ(b->relic_id, Value("r_pyre"));
    EXPECT_NE(b->caster, down.id.value());
  }
  clear_rocks();
  tune("r_pyre", "chance", 0);
  gameplay_callback_emit("on_knockout", fighter("basic").combatant_id);
  EXPECT_TRUE(rocks().empty());
  // No cave dude on the roster: nothing.
  start({"basic", "basic"}, {"r_pyre"}, 2);
  // Back to a certain roll, so only the lack of a cave dude can explain that nothing is thrown.
  tune("r_pyre", "chance", 1);
  gameplay_callback_emit("on_knockout", fighter("basic").combatant_id);
  EXPECT_TRUE(rocks().empty());
}

TEST_F(Cave, TheCairnSavesEachCaveDudeOnceAndEverySaveStrengthensTheBattlesBungas) {
  o_combatant& first = cave_with({"cave", "cave"}, {"r_cairn"});
  o_combatant& second = fighter("cave", 1);
  o_combatant& e = *enemies()[0];
  EXPECT_EQ(first.get("cairn_used"), Value(false));
  first.damage_realtime = 10;
  second.damage_realtime = 10;
  // Leaves the dude a sliver of health and deals far more than he could survive. Old rocks are
  // cleared first, so those found afterwards come from this save alone.
  auto fatal = [&](o_combatant& cave) {
    clear_rocks();
    set_hp(cave, 0.01);
    deal_damage(cave.id.value(), e.id.value(), 1e9, -1, "", undefined, false, undefined, false);
  };
  fatal(first);
  EXPECT_NEAR(first.record_hp(), real(first.record()->stats["hpmax"]), 1e-6);
  EXPECT_EQ(first.get("cairn_used"), Value(true));
  // The boost is kept in the relic's variables and not on the dude, which is how one dude's save
  // strengthens another's Bunga.
  EXPECT_NEAR(real(relic_get_variables("r_cairn")["bunga_boost_current"]), 0.1, 1e-9);
  ASSERT_EQ(rocks().size(), 1u);
  // Damage 10 times the Bunga factor 3, times a further 3 for the throw of a save, times 1.1 for
  // the boost: 99. This save's own boost is already counted in it.
  EXPECT_NEAR(rocks()[0]->damage_amount, 3 * 10 * 3 * 1.1, 1e-9);
  EXPECT_NEAR(rocks()[0]->scale_modifier, 1.6 * (1 + 0.05 * 0.1), 1e-9);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_cairn"], Value(1));
  EXPECT_EQ(scoreboard_stat_get("cave", "saves"), 1);
  // The second save's Bunga carries both saves' boost.
  fatal(second);
  ASSERT_EQ(rocks().size(), 1u);
  // Boosts add up: two saves give 1.2, so 108, and not 1.1 * 1.1.
  EXPECT_NEAR(rocks()[0]->damage_amount, 3 * 10 * 3 * 1.2, 1e-9);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_cairn"], Value(2));
  // A second fatal hit on a saved cave dude knocks him out.
  fatal(first);
  // cairn_used is kept per dude, so his second fatal hit gets neither a save nor a Bunga, and the
  // save count stays at 2.
  EXPECT_TRUE(rocks().empty());
  EXPECT_FALSE(real_gt(first.record_hp(), 0));
  EXPECT_EQ(scoreboard_stat_get("cave", "saves"), 2);
  // The next battle's round start takes the boost away.
  RELICS["r_cairn"]["effects"]["on_round_start"]();
  EXPECT_EQ(relic_get_variables("r_cairn")["bunga_boost_current"], Value(0));
}

TEST_F(Cave, TheCairnLeavesACaveDudeSomethingElseHasAlreadySaved) {
  o_combatant& c = cave_with({"cave"}, {"r_cairn"});
  // The hook is called as for a kill, but the dude has health again by then. It must leave his one
  // save unspent.
  set_hp(c, 0.5);
  RELICS["r_cairn"]["effects"]["on_killed_cave"](struct_create({{"target", c.id.value()}}));
  EXPECT_EQ(c.get("cairn_used"), Value(false));
  EXPECT_TRUE(rocks().empty());
  EXPECT_EQ(relic_get_variables("r_cairn")["bunga_boost_current"], Value(0));
}

// +1 % maximum health for every dude type per cave dude on the roster, at most 15; the counter
// shows the same count.
TEST_F(Cave, TheCavePaintingRaisesEveryonesHealthByTheCaveDudesOnTheRoster) {
  struct Case {
    int caves;
    double count;
  };
  // No cave dudes, a count below the cap, and 17 to run into the cap of 15.
  for (const Case k : {Case{0, 0}, Case{3, 3}, Case{17, 15}}) {
    std::vector<const char*> roster(k.caves, "cave");
    // The added basic dude is the one measured, and he must not be counted: three cave dudes on a
    // roster of four still give 3.
    roster.push_back("basic");
    start(roster, {"r_cave_painting"}, 1);
    // The battle's sidebar frame of the relic shows the count from its first refresh.
    const Value first_shown = struct_get(GAMEPLAY_FRAME_COUNTERS, "r_cave_painting");
    // With nothing to count, the counter may be missing altogether or read 0.
    if (k.count == 0) {
      EXPECT_TRUE(first_shown.is_undefined() || first_shown == Value(0)) << k.caves;
    } else {
      EXPECT_EQ(first_shown, Value(k.count)) << k.caves;
    }
    zuvov_recalculate_stats();
    // Read before the rebuild below, which replaces the painted value with a plain one. The bonus
    // is then added by hand, 0.01 * 15 = 0.15 at the cap, for comparison.
    const double raised = real(stat_template_get("basic")["stats"]["hpmax"]);
    stat_template_recalculate("basic", true);
    stat_template_stat_change(stat_template_get("basic"), "hpmax", 0.01 * k.count);
    EXPECT_NEAR(raised, real(stat_template_get("basic")["stats"]["hpmax"]), 1e-9) << k.caves;
    // Running the refresh again must set the same count, not add to the one already shown.
    RELICS["r_cave_painting"]["frame_callbacks"]["callback"]();
    const Value shown = struct_get(GAMEPLAY_FRAME_COUNTERS, "r_cave_painting");
    if (k.count == 0) {
      EXPECT_TRUE(shown.is_undefined() || shown == Value(0)) << k.caves;
    } else {
      EXPECT_EQ(shown, Value(k.count)) << k.caves;
    }
  }
}

}  // namespace

// The warrior family's relics through the real start-up: the family registration's order, the
// spartan's and the viking's class relics through the block, the berserk buff and their hooks,
// the eight family relics, and a seeded battle with all of them owned.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/blocking.h"
#include "src/combat/buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warrior_zuvov.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Gives the position as a double, the type the engine's arrays are indexed with here, or -1 when
// the id is absent. The registration test therefore asserts that its first id is at 0 or more
// before it counts other positions from it.
double index_of(const Value& array, const char* id) {
  for (double i = 0; i < real(array_length(array)); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// Calls one hook straight from the relic's entry in RELICS, without the event bus. The relic need
// not be owned, and no other relic's answer to the same event mixes in. Hooks that take no
// argument, such as on_knockout, are called with a default Value.
Value call_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

// Returns each bonus as its relic id, a space and its text, for example "tower_shield +10% Block
// Chance". A type without a list gives an empty vector, so tests can ask for empty() whether or
// not an entry exists.
std::vector<std::string> bonus_texts(const char* type) {
  std::vector<std::string> out;
  const Value list = DUDE_TYPE_BONUSES[type];
  if (!list.is_array()) return out;
  for (double i = 0; i < real(array_length(list)); ++i) {
    out.push_back(engine::string(list.at(i)["id"]) + " " + engine::string(list.at(i)["text"]));
  }
  return out;
}

// The stat of the type's template rebuilt with the relic hooks, less the same without them.
double hooked_gain(const char* type, const char* stat) {
  // Starts from a rebuild without hooks because an earlier call leaves the template with the hooks
  // applied. The plain value has to be read before the next rebuild, which writes to the same
  // template.
  stat_template_recalculate(type, false);
  const double plain = real(stat_template_get(type)["stats"][stat]);
  stat_template_recalculate(type, true);
  stat_template_recalculate(type, true);  // twice: applied once all the same
  return real(stat_template_get(type)["stats"][stat]) - plain;
}

// Replaces the roster order and nothing else. Bonuses that depend on the order change only after
// the caller runs zuvov_recalculate_stats.
void set_order(std::initializer_list<const char*> types) {
  std::vector<Value> ids;
  for (const char* t : types) ids.emplace_back(t);
  ROSTER_ORDER = array_from(ids);
}

class WarriorRelics : public skirmada::testing::TrooperBattle {
 protected:
  // Builds the argument of the damage hooks that look at health. Both percentages are fractions of
  // the maximum, so 0.8 to 0.4 is a fall from 80% to 40%.
  static Value hit(o_combatant& target, double prior, double now) {
    return struct_create(
        {{"target", target.id.value()}, {"prior_hp_percent", prior}, {"new_hp_percent", now}});
  }
  // Buffs, stacks and temporary health are looked up by combatant_id, while most hooks in these
  // tests receive the instance's id.value(). The two are not interchangeable in the calls below.
  static bool berserk(const o_combatant& f) { return entity_has_buff(f.combatant_id, "berserk"); }
};

TEST_F(WarriorRelics, TheFamilyRegistersItsClassSetsThenItsEightRelics) {
  start({"basic"}, {});
  // Spartan, knight, samurai, general and viking sets, then the family's eight; the knight's
  // seven (his own tests name them) sit between the spartan's and the samurai's.
  const std::vector<const char*> ids = {"tower_shield",   "unit_tattoo",
                                        "ab_roller",      "shield_spikes",
                                        "leather_bracer", "r_aspis",
                                        "r_dory",         "bamboo_practice",
                                        "hachimaki",      "wakizashi",
                                        "naginata",       "katana_sharpener",
                                        "tosei_gusoku",   "r_bokken",
                                        "booming_voice",  "frilled_shoulderpads",
                                        "combat_radio",   "imposing_podium",
                                        "gold_star",      "combat_boots",
                                        "r_heroic_medal", "grog",
                                        "lokis_arm",      "runic_tattoo",
                                        "odin_statue",    "warhorn",
                                        "wolfskin_cloak", "r_valkyrie_amulet",
                                        "hidden_daggers", "dog_tag",
                                        "purple_heart",   "battle_standard",
                                        "liquid_courage", "lieutenant_sigil",
                                        "caged_tiger",    "parry_buckler"};
  // Positions are counted from the first spartan relic, so relics registered ahead of the family
  // do not disturb the check.
  const double first = index_of(RELIC_IDS, ids[0]);
  ASSERT_GE(first, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    // The list leaves out the knight's seven, so entries from index 7 on are expected seven places
    // later: bamboo_practice, index 7, at first + 14, and parry_buckler, index 35, at first + 42.
    const double at = first + static_cast<double>(i < 7 ? i : i + 7);
    EXPECT_EQ(RELIC_IDS.at(at), Value(ids[i])) << i;
  }
  for (double i = 7; i < 14; ++i) {
    // Great Helm names the knight in a list of one.
    Value types = relic_get(RELIC_IDS.at(first + i))["requirements"]["dude_types"];
    if (types.is_array()) types = types.at(0);
    EXPECT_EQ(types, Value("knight")) << i;
  }
  // After the promoter prizes, before the undead family.
  EXPECT_GT(first, index_of(RELIC_IDS, "r_grappling_dummy"));
  EXPECT_LT(index_of(RELIC_IDS, "parry_buckler"), index_of(RELIC_IDS, "ectoplasm_vial"));
  const char* classes[] = {"spartan", "samurai", "general", "viking"};
  for (size_t i = 0; i < 28; ++i) {
    // The 28 class relics come in groups of seven, so integer division picks the class: indexes 0
    // to 6 give spartan, 7 to 13 samurai, 14 to 20 general and 21 to 27 viking. Adding a relic to
    // a set breaks this.
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value(classes[i / 7])) << ids[i];
  }
  for (const char* id : ids) {
    EXPECT_TRUE(RELICS[id]["icon"].is_numeric() && real(RELICS[id]["icon"]) >= 0) << id;
  }
  for (size_t i = 28; i < ids.size(); ++i) {
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_tags"], Value("warrior")) << ids[i];
    // Index 33 is lieutenant_sigil, the one relic of the eight whose effect depends on the roster
    // order. Inserting an id before it in the list shifts this number.
    EXPECT_EQ(RELICS[ids[i]]["positional"], Value(i == 33)) << ids[i];
  }
  EXPECT_EQ(relic_get_name("lieutenant_sigil"), "Lieutenant's Sigil");
  EXPECT_EQ(relic_get_name("lokis_arm"), "Loki's Arm");
  struct Text {
    const char* relic;
    std::vector<const char*> shows;
  };
  for (const Text& t :
       {Text{"tower_shield", {"10%"}}, Text{"unit_tattoo", {"30%", "10%", "3 seconds"}},
        Text{"shield_spikes", {"25%", "200%"}},
        Text{"leather_bracer", {"5%", "2 seconds", "3 times"}}, Text{"r_aspis", {"15%", "10%"}},
        Text{"grog", {"100%", "2 seconds longer"}},
        Text{"r_valkyrie_amulet", {"20 second", "10 seconds"}},
        Text{"dog_tag", {"20%", "50 times"}}, Text{"purple_heart", {"2 seconds", "10%"}}}) {
    // Only the numbers and short phrases are searched for, so the wording around them may change.
    // A failure prints the whole description.
    const std::string d = relic_get_description(t.relic, true);
    for (const char* part : t.shows) EXPECT_NE(d.find(part), std::string::npos) << d;
  }
}

TEST_F(WarriorRelics, TowerShieldRaisesTheBlockChanceAtEverySetUpAndShowsOnTheRoster) {
  start({"spartan", "spartan", "spartan"}, {"tower_shield"}, 2);
  // The base chance of 0.2 and the relic's 0.1 make 0.3. With three spartans set up, a bonus added
  // once for each of them would give 0.5, so this also shows that it is applied once.
  EXPECT_NEAR(real(SPARTAN_BLOCK_CHANCE), 0.3, 1e-9);
  zuvov_recalculate_stats();
  EXPECT_EQ(bonus_texts("spartan"), std::vector<std::string>{"tower_shield +10% Block Chance"});
}

TEST_F(WarriorRelics, AbRollerAspisWarhornAndWolfskinChangeTheirTypesStatsOnce) {
  start({"spartan", "viking"}, {"ab_roller", "r_aspis", "warhorn", "wolfskin_cloak"}, 2);
  EXPECT_GT(hooked_gain("spartan", "hpmax"), 0);
  // The expected gains match the figures in the relic's description, 10% and 15%. Health and
  // damage are only checked to rise, which leaves their amounts free to change.
  EXPECT_NEAR(hooked_gain("spartan", "deflection"), 0.1, 1e-9);
  EXPECT_NEAR(hooked_gain("spartan", "toughness"), 0.15, 1e-9);
  EXPECT_GT(hooked_gain("viking", "damage"), 0);
  EXPECT_GT(hooked_gain("viking", "hpmax"), 0);
}

TEST_F(WarriorRelics, AbRollerPlacesTheSpartanNextToAnotherDude) {
  start({"viking", "spartan"}, {"ab_roller"}, 2);
  o_combatant& v = fighter("viking");
  o_combatant& s = fighter("spartan");
  // The gap runs from the viking's edge to the spartan's centre, because only the viking's radius
  // is taken off. The bounds below allow one unit of slack on either side of 50 to 100.
  const double gap = point_distance(v.x, v.y, s.x, s.y) - v.radius;
  EXPECT_GE(gap, 50 - 1);
  EXPECT_LE(gap, 100 + 1);
}

// A spartan blocking every hit for the viking beside him.
TEST_F(WarriorRelics, ABlockForAnotherDudeRewardsHimAndTheSpartan) {
  start({"spartan", "viking"}, {"unit_tattoo", "leather_bracer", "r_dory"}, 2);
  park_enemies();
  o_combatant& s = fighter("spartan");
  o_combatant& v = fighter("viking");
  o_combatant& e = *enemies()[0];
  s.x = 0;
  s.y = 0;
  // Leaves 50 units between the two edges, which puts the viking beside the spartan for the block
  // attempts below.
  v.x = s.radius + v.radius + 50;
  v.y = 0;
  // A chance of 1 takes the random draw out of the test. It has to be set after start, since
  // setting up the battle writes this global itself.
  SPARTAN_BLOCK_CHANCE = 1;
  relic_get_variables("unit_tattoo").set("chance", 1);
  // The viking is the target and the spartan the blocker, and the relics split between them. The
  // viking gets the leather_bracer stack and the temporary health, the spartan the r_dory stack.
  // The health is a tenth of the spartan's maximum, not of the viking's.
  ASSERT_TRUE(spartans_attempt_block(v, e.id.value(), 10));
  EXPECT_EQ(stacks(v, "leather_bracer"), 1);
  EXPECT_EQ(stacks(s, "leather_bracer"), 0);
  EXPECT_NEAR(combatant_get_temp_hp_value(v.combatant_id), 0.1 * real(s.record()->stats["hpmax"]),
              1e-6);
  EXPECT_EQ(stacks(s, "r_dory"), 1);
  // Four more blocks make five. The viking's leather_bracer stops at 3, the limit in its
  // description, while r_dory counts all five.
  for (int i = 0; i < 4; ++i) spartans_attempt_block(v, e.id.value(), 10);
  EXPECT_EQ(stacks(v, "leather_bracer"), 3);
  EXPECT_EQ(stacks(s, "r_dory"), 5);
  EXPECT_EQ(relic_get_variables("r_dory")["buff_struct"]["stats"]["damage"], Value(0.01));
}

TEST_F(WarriorRelics, AspisAddsItsChanceOnlyForASpartanUnderAttack) {
  start({"spartan", "spartan", "viking"}, {"r_aspis"}, 2);
  park_enemies();
  o_combatant& s0 = fighter("spartan", 0);
  o_combatant& s1 = fighter("spartan", 1);
  o_combatant& v = fighter("viking");
  o_combatant& e = *enemies()[0];
  // The first spartan stands in the middle, with the second spartan and the viking on opposite
  // sides at the same 50 unit gap. Both targets thus have a possible blocker equally close, and
  // only their type differs.
  s0.x = 0;
  s1.x = s0.radius + s1.radius + 50;
  v.x = -(s0.radius + v.radius + 50);
  s0.y = s1.y = v.y = 0;
  // With a base chance of 0, any block has to come from the aspis, and its own chance of 1 makes
  // that certain. The spartan target is then covered and the viking is not.
  SPARTAN_BLOCK_CHANCE = 0;
  relic_get_variables("r_aspis").set("block_chance", 1);
  EXPECT_TRUE(spartans_attempt_block(s1, e.id.value(), 10));
  MATCH_TIMER_SLOMO = 10;
  EXPECT_FALSE(spartans_attempt_block(v, e.id.value(), 10));
}

TEST_F(WarriorRelics, TheBerserkBuffFollowsGrogLokisArmAndTheWolfskinCloak) {
  struct Case {
    std::vector<const char*> relics;
    double duration, speed, toughness, cleave;
  };
  // Without relics the buff lasts 3 seconds with 0.5 to both speeds. Grog adds 2 seconds and 1
  // cleave, lokis_arm brings the speeds to 1.0, and wolfskin_cloak adds 0.2 toughness. The last
  // case shows that the three changes do not disturb one another.
  for (const Case& c : {Case{{}, 3, 0.5, 0, 0}, Case{{"grog"}, 5, 0.5, 0, 1},
                        Case{{"lokis_arm"}, 3, 1.0, 0, 0}, Case{{"wolfskin_cloak"}, 3, 0.5, 0.2, 0},
                        Case{{"grog", "lokis_arm", "wolfskin_cloak"}, 5, 1.0, 0.2, 1}}) {
    SCOPED_TRACE(c.relics.size());
    start({"viking"}, c.relics, 1);
    // Refreshes the shared buff struct from the viking's ability values and the owned relics. The
    // warrior_zuvov tests show its duration at 1 before any battle, so the 3 seconds have to be
    // written in later.
    zuvov_recalculate_stats();
    const Value b = VIKING_BERSERK_BUFF_STRUCT;
    EXPECT_NEAR(real(b["duration"]), c.duration, 1e-9);
    EXPECT_NEAR(real(b["stats"]["attack_speed"]), c.speed, 1e-9);
    EXPECT_NEAR(real(b["stats"]["speed"]), c.speed, 1e-9);
    EXPECT_NEAR(real(b["stats"]["toughness"]), c.toughness, 1e-9);
    EXPECT_NEAR(real(b["stats"]["cleave"]), c.cleave, 1e-9);
    EXPECT_NEAR(real(b["stats"]["visual_scale_modifier"]), 0.15, 1e-9);
    // Each case starts the game again with other relics, so the engine is reset before the next
    // start.
    engine_reset();
  }
}

TEST_F(WarriorRelics, LokisArmStacksOnBerserkDirectHitsAndGoesWithTheBerserk) {
  start({"viking"}, {"lokis_arm"}, 2);
  o_combatant& v = fighter("viking");
  // Clears the record so that the 10 expected below can only come from the hits in this test.
  HIGHEST_LOKIS_ARM = 0;
  const auto hit_by = [&](bool direct) {
    call_hook("lokis_arm", "on_deal_damage_viking",
              struct_create({{"source", v.id.value()}, {"direct_attack", direct}}));
  };
  hit_by(true);  // not berserk
  EXPECT_EQ(stacks(v, "lokis_arm"), 0);
  viking_enter_berserk(v.id.value());
  // Ten direct hits while berserk give ten stacks, one per hit. The indirect hit that follows adds
  // none, so the count stays at 10.
  for (int i = 0; i < 10; ++i) hit_by(true);
  hit_by(false);
  EXPECT_EQ(stacks(v, "lokis_arm"), 10);
  EXPECT_EQ(HIGHEST_LOKIS_ARM, Value(10));
  call_hook("lokis_arm", "on_step_viking", v.id.value());
  EXPECT_EQ(stacks(v, "lokis_arm"), 10);  // still berserk
  buff_remove_all_with_id(v.combatant_id, "berserk");
  // Losing the berserk buff does not clear the stacks by itself. The relic's step hook notices
  // that it is gone and removes them, so the hook must run once more before the check.
  call_hook("lokis_arm", "on_step_viking", v.id.value());
  EXPECT_EQ(stacks(v, "lokis_arm"), 0);
  // The record keeps the highest count after the stacks are gone, which lets watched_battle read
  // it at the end instead of on every frame.
  EXPECT_EQ(HIGHEST_LOKIS_ARM, Value(10));
}

TEST_F(WarriorRelics, RunicTattooStartsBerserkAndEveryBerserkGainsTemporaryHealth) {
  start({"viking", "spartan"}, {"runic_tattoo"}, 2);
  o_combatant& v = fighter("viking");
  o_combatant& s = fighter("spartan");
  // The starting chance is raised to 1 so that the combat start hook is bound to send him berserk.
  relic_get_variables("runic_tattoo").set("berserk_start_chance", 1);
  call_hook("runic_tattoo", "on_combat_start_viking", v.id.value());
  EXPECT_TRUE(berserk(v));
  // Through the bus: his going berserk raised on_berserk.
  EXPECT_NEAR(combatant_get_temp_hp_value(v.combatant_id), 0.1 * real(v.record()->stats["hpmax"]),
              1e-6);
  viking_enter_berserk(s.id.value());  // any fighter, not only vikings
  EXPECT_NEAR(combatant_get_temp_hp_value(s.combatant_id), 0.1 * real(s.record()->stats["hpmax"]),
              1e-6);
}

TEST_F(WarriorRelics, OdinStatueSendsHimBerserkAcrossEachThreshold) {
  start({"viking"}, {"odin_statue"}, 2);
  o_combatant& v = fighter("viking");
  struct Case {
    double prior, now;
    bool goes;
  };
  // A threshold counts when health was above it before and is at or below it after. So 0.6 to 0.5
  // goes berserk, but 0.5 to 0.45 does not, because he already stood on it. The case 0.4 to 0.2
  // crosses a lower threshold, which 0.45 to 0.3 does not reach.
  for (const Case& c :
       {Case{0.8, 0.4, true}, Case{0.4, 0.2, true}, Case{0.6, 0.1, true}, Case{0.45, 0.3, false},
        Case{0.6, 0.5, true}, Case{0.3, 0, true}, Case{0.5, 0.45, false}}) {
    // Takes away the berserk of the previous case, otherwise a case that expects no berserk would
    // see the old buff.
    buff_remove_all_with_id(v.combatant_id, "berserk");
    call_hook("odin_statue", "on_take_damage_viking", hit(v, c.prior, c.now));
    EXPECT_EQ(berserk(v), c.goes) << c.prior << " -> " << c.now;
  }
}

TEST_F(WarriorRelics, WarhornSpreadsToTheNearestDudeWithVikingsCountedFarther) {
  // The battle starts without warhorn, so a direct call of its hook spreads berserk exactly one
  // step. Were it owned, the new berserk would raise on_berserk again and the choice of target
  // could not be seen.
  start({"viking", "viking", "spartan"}, {}, 2);
  o_combatant& from = fighter("viking", 0);
  o_combatant& other = fighter("viking", 1);
  o_combatant& s = fighter("spartan");
  relic_get_variables("warhorn").set("chance", 1);
  struct Case {
    double viking_at, spartan_at;
    bool spartan_chosen;
  };
  // The other viking stands at 100 units in both cases. The spartan is still chosen at 900 but not
  // at 1200, so a viking at 100 is ranked as farther than 900 and nearer than 1200.
  for (const Case& c : {Case{100, 900, true}, Case{100, 1200, false}}) {
    for (o_combatant* f : {&from, &other, &s}) buff_remove_all_with_id(f->combatant_id, "berserk");
    from.x = 0;
    from.y = 0;
    other.x = c.viking_at;
    other.y = 0;
    s.x = 0;
    s.y = c.spartan_at;
    // This hook takes the combatant_id of the one who went berserk, unlike the viking hooks above,
    // which take the instance id.
    call_hook("warhorn", "on_berserk", from.combatant_id);
    EXPECT_EQ(berserk(s), c.spartan_chosen) << c.spartan_at;
    EXPECT_EQ(berserk(other), !c.spartan_chosen) << c.spartan_at;
    // He was given no buff before the call, so this shows that the hook does not pick the fighter
    // it spreads from, although he is at distance 0.
    EXPECT_FALSE(berserk(from));
  }
  // Owned, it chains through the bus until nobody is left.
  relic_acquire("warhorn");
  // Set again after the relic is acquired, so that every link of the chain is certain whatever
  // acquiring does to the variables.
  relic_get_variables("warhorn").set("chance", 1);
  for (o_combatant* f : {&from, &other, &s}) buff_remove_all_with_id(f->combatant_id, "berserk");
  viking_enter_berserk(from.id.value());
  EXPECT_TRUE(berserk(other));
  EXPECT_TRUE(berserk(s));
}

TEST_F(WarriorRelics, ValkyrieAmuletSavesAVikingOncePerCooldownByHisBerserk) {
  for (bool was_berserk : {false, true}) {
    SCOPED_TRACE(was_berserk);
    start({"viking"}, {"r_valkyrie_amulet"}, 2);
    o_combatant& v = fighter("viking");
    // The starting timestamp lies so far back that the first save is available at once: at time 1,
    // 1001 seconds have passed against a cooldown of 20.
    EXPECT_EQ(v.get("relic_valkyrie_amulet_timestamp"), Value(-1000));
    // Sets the battle clock, drops the viking to zero health and then raises the killed hook. The
    // result is true when the hook gave him health back. Each blow empties his health again, so
    // the calls can follow one another.
    const auto killing_blow = [&](double at) {
      MATCH_TIMER_SLOMO = at;
      set_hp(v, 0);
      call_hook("r_valkyrie_amulet", "on_killed_viking", struct_create({{"target", v.id.value()}}));
      return hp(v) > 0;
    };
    if (was_berserk) viking_enter_berserk(v.id.value());
    ASSERT_TRUE(killing_blow(1));
    EXPECT_NEAR(hp(v), real(v.record()->stats["hpmax"]), 1e-6);
    EXPECT_TRUE(berserk(v));
    EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_valkyrie_amulet"], Value(1));
    // The cooldown is fixed at the moment of the save by whether he was already berserk: 10
    // seconds if he was, 20 if not. The berserk that the save itself brings does not shorten it.
    EXPECT_EQ(v.get("relic_valkyrie_amulet_cooldown"), Value(was_berserk ? 10 : 20));
    // At 16, 15 seconds have passed since the save at 1. That is past a cooldown of 10 but short
    // of 20, so only the viking who was berserk beforehand is saved again.
    EXPECT_EQ(killing_blow(16), was_berserk);
    if (!was_berserk) {
      // A whole cooldown after the save, as the engine compares reals: answered; just before, not.
      EXPECT_FALSE(killing_blow(21 - 1e-3));
      EXPECT_TRUE(killing_blow(21 - 1e-7));
    }
    engine_reset();
  }
}

TEST_F(WarriorRelics, TheFourStatRelicsRaiseEveryTypeOnce) {
  start({"viking", "spartan"},
        {"hidden_daggers", "battle_standard", "liquid_courage", "parry_buckler"}, 2);
  EXPECT_NEAR(hooked_gain("viking", "cleave"), 0.4, 1e-9);
  // Crit chance combines with what the type already has, so the gain is smaller than the relic's
  // own figure whenever the base is above zero. A lower bound is checked here instead of an exact
  // number.
  EXPECT_GT(hooked_gain("spartan", "crit_chance"), 0.04);
  EXPECT_GT(hooked_gain("viking", "toughness"), 0.09);
  EXPECT_GT(hooked_gain("viking", "block_chance"), 0.04);
}

TEST_F(WarriorRelics, DogTagAndCagedTigerAnswerKnockOutsWithGlobalBuffs) {
  start({"viking", "spartan"}, {"dog_tag", "caged_tiger"}, 2);
  // Three knock outs stack dog_tag three times, while caged_tiger stays at one stack. Both are
  // global buffs kept under "dude", so no single fighter holds them.
  for (int i = 0; i < 3; ++i) {
    call_hook("dog_tag", "on_knockout");
    call_hook("caged_tiger", "on_knockout");
  }
  EXPECT_EQ(global_buff_get_stacks("dude", "dog_tag"), 3);
  EXPECT_EQ(global_buff_get_stacks("dude", "caged_tiger"), 1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["dog_tag"], Value(3));
  // With the first three this makes 63 knock outs. Stacks and counter both stop at 50, the limit
  // in the description, so the counter does not go on counting knock outs past the cap.
  for (int i = 0; i < 60; ++i) call_hook("dog_tag", "on_knockout");
  EXPECT_EQ(global_buff_get_stacks("dude", "dog_tag"), 50);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["dog_tag"], Value(50));
}

TEST_F(WarriorRelics, PurpleHeartGrantsOnCritsOncePerDudesCooldown) {
  start({"viking", "spartan"}, {"purple_heart"}, 2);
  o_combatant& v = fighter("viking");
  o_combatant& s = fighter("spartan");
  const double grant = 0.1 * real(v.record()->stats["hpmax"]);
  const auto crit_by = [](o_combatant& f, double at, bool crit = true, bool self = false) {
    MATCH_TIMER_SLOMO = at;
    call_hook("purple_heart", "on_dude_deal_damage",
              struct_create({{"source", f.id.value()}, {"crit", crit}, {"self_inflicted", self}}));
  };
  const auto temp = [](o_combatant& f) { return combatant_get_temp_hp_value(f.combatant_id); };
  // A hit without a crit and a self inflicted crit must neither grant health nor start the
  // cooldown. The proper crit that follows at the same time of 10 still pays out.
  crit_by(v, 10, false);
  crit_by(v, 10, true, true);
  EXPECT_EQ(temp(v), 0);
  crit_by(v, 10);
  EXPECT_NEAR(temp(v), grant, 1e-6);
  // Only 1.9 seconds after the grant, so the viking's temporary health stays as it was.
  crit_by(v, 11.9);
  EXPECT_NEAR(temp(v), grant, 1e-6);
  crit_by(s, 11.9);  // his own cooldown
  EXPECT_GT(temp(s), 0);
  // Exactly 2 seconds after the first grant the cooldown is over. The second grant adds to the
  // first, giving twice a tenth of his maximum health.
  crit_by(v, 12.0);
  EXPECT_NEAR(temp(v), 2 * grant, 1e-6);
}

TEST_F(WarriorRelics, LieutenantsSigilRaisesTheThirdTypeOnly) {
  start({"viking", "spartan", "samurai"}, {"lieutenant_sigil"}, 2);
  // With two types in the order nobody is third, so the spartan in last place gets nothing. The
  // bonus goes to the third place, not to the end of the roster.
  set_order({"viking", "spartan"});
  zuvov_recalculate_stats();
  EXPECT_TRUE(bonus_texts("spartan").empty());
  set_order({"viking", "spartan", "samurai"});
  zuvov_recalculate_stats();
  // Taken while the samurai is third, this is the spartan's crit chance without the sigil. The
  // samurai's value beside it includes the bonus, and the next order swaps the two roles.
  const double base = real(stat_template_get("spartan")["stats"]["crit_chance"]);
  const double third = real(stat_template_get("samurai")["stats"]["crit_chance"]);
  EXPECT_EQ(bonus_texts("samurai"), std::vector<std::string>{"lieutenant_sigil +10% Crit Chance"});
  set_order({"samurai", "viking", "spartan"});
  zuvov_recalculate_stats();
  // The samurai has moved from third to first. His empty list shows that a recalculation rebuilds
  // the bonus texts and does not keep old ones.
  EXPECT_TRUE(bonus_texts("samurai").empty());
  // Crit chance combines by its style: 1 - (1 - base)(1 - 0.1).
  const double samurai = real(stat_template_get("samurai")["stats"]["crit_chance"]);
  // A base of 0.05, for example, gives 1 - 0.95 * 0.9 = 0.145, and a base of 0.1 gives 1 - 0.9 *
  // 0.9 = 0.19. Plain addition would give 0.15 and 0.2 and fail here.
  EXPECT_NEAR(real(stat_template_get("spartan")["stats"]["crit_chance"]),
              1 - (1 - base) * (1 - 0.1), 1e-9);
  EXPECT_NEAR(third, 1 - (1 - samurai) * (1 - 0.1), 1e-9);
}

TEST_F(WarriorRelics, BambooDummyWakizashiAndHachimakiAnswerTheSamuraisHits) {
  start({"samurai", "samurai"}, {"bamboo_practice", "wakizashi", "hachimaki", "r_bokken"}, 2);
  o_combatant& s0 = fighter("samurai", 0);
  o_combatant& s1 = fighter("samurai", 1);
  EXPECT_GT(hooked_gain("samurai", "deflection"), 0.1);
  EXPECT_GT(hooked_gain("samurai", "cleave"), 0.4);
  EXPECT_GT(hooked_gain("samurai", "damage"), 0);
  // Four deflections with three stacks expected: the buff stops at 3.
  for (int i = 0; i < 4; ++i) {
    call_hook("bamboo_practice", "on_deflect_samurai", struct_create({{"target", s0.id.value()}}));
  }
  EXPECT_EQ(stacks(s0, "bamboo_practice"), 3);
  const auto hit = [](o_combatant& f, bool crit, bool direct) {
    return struct_create({{"source", f.id.value()}, {"crit", crit}, {"direct_attack", direct}});
  };
  // A crit that is not direct and a direct hit that is no crit both leave wakizashi at zero, since
  // it needs the two together. The two hits after them each add a stack, to the samurai who struck
  // and not to his fellow.
  call_hook("wakizashi", "on_deal_damage_samurai", hit(s0, true, false));
  call_hook("wakizashi", "on_deal_damage_samurai", hit(s0, false, true));
  EXPECT_EQ(stacks(s0, "wakizashi"), 0);
  call_hook("wakizashi", "on_deal_damage_samurai", hit(s0, true, true));
  call_hook("wakizashi", "on_deal_damage_samurai", hit(s0, true, true));
  EXPECT_EQ(stacks(s0, "wakizashi"), 2);
  EXPECT_EQ(stacks(s1, "wakizashi"), 0);
  relic_get_variables("hachimaki").set("chance", 0);
  call_hook("hachimaki", "on_deal_damage_samurai", hit(s0, true, true));
  EXPECT_EQ(global_buff_get_stacks("samurai", "hachimaki"), 0);
  // With the chance at 0 the counter is not even created, so it reads as undefined and not as 0.
  // Readers of such counters have to allow for that, as watched_battle does.
  EXPECT_TRUE(GAMEPLAY_FRAME_COUNTERS["hachimaki"].is_undefined());
  relic_get_variables("hachimaki").set("chance", 1);
  // The hits come from the second samurai, but the stacks are counted for the samurai type as a
  // whole. That is why they are read from the global buff and not from a fighter.
  for (int i = 0; i < 3; ++i) call_hook("hachimaki", "on_deal_damage_samurai", hit(s1, true, true));
  EXPECT_EQ(global_buff_get_stacks("samurai", "hachimaki"), 3);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["hachimaki"], Value(3));
}

TEST_F(WarriorRelics, NaginataChecksOnlyTheFirstDirectHitAfterADash) {
  start({"samurai"}, {"naginata"}, 2);
  o_combatant& s = fighter("samurai");
  EXPECT_EQ(s.get("naginata_checked"), Value(false));  // set up cleared it
  const auto hit = [&](bool crit, bool direct) {
    call_hook("naginata", "on_deal_damage_samurai",
              struct_create({{"source", s.id.value()}, {"crit", crit}, {"direct_attack", direct}}));
  };
  // Gives the cooldown a value other than zero, so that the relic's reset to 0 can be seen below.
  s.set("samurai_dash_cooldown", 3);
  hit(true, false);  // not direct: the check stays
  hit(false, true);  // the first direct hit, no crit: the check is spent
  // A direct crit that would otherwise count, but the check was already spent on the hit before
  // it. Only a new dash start arms it again.
  hit(true, true);
  EXPECT_EQ(stacks(s, "naginata"), 0);
  call_hook("naginata", "on_dash_start_samurai", s.id.value());
  // He starts at 20% of his maximum health. The rewarded hit heals half of the maximum, which
  // gives the 0.7 expected below, and the starting value is low enough that the heal is not cut
  // off at full health.
  set_hp(s, 0.2);
  hit(true, true);
  EXPECT_EQ(stacks(s, "naginata"), 1);
  EXPECT_EQ(s.get("samurai_dash_cooldown"), Value(0));
  EXPECT_NEAR(hp(s), 0.7 * real(s.record()->stats["hpmax"]), 1e-6);
}

TEST_F(WarriorRelics, KatanaSharpenerAndToseiGusokuRewardEachArrival) {
  start({"samurai"}, {"katana_sharpener", "tosei_gusoku"}, 2);
  o_combatant& s = fighter("samurai");
  call_hook("katana_sharpener", "on_dash_end_samurai", s.id.value());
  call_hook("tosei_gusoku", "on_dash_end_samurai", s.id.value());
  EXPECT_TRUE(entity_has_buff(s.combatant_id, "katana_sharpener"));
  // Each arrival is worth 30% of the maximum health held in the fighter's own stats, not in his
  // stored record.
  EXPECT_NEAR(combatant_get_temp_hp_value(s.combatant_id), 0.3 * real(s.stats["hpmax"]), 1e-6);
  const Value buff = relic_get_variables("katana_sharpener")["buff_struct"];
  EXPECT_EQ(buff["merge_seconds"], Value(0.5));
  EXPECT_EQ(buff["independent"], Value(true));
}

// A general's command on a viking 300 units from him, with three enemies around the viking.
TEST_F(WarriorRelics, TheGeneralsCommandRelicsStrikeHealBuffAndDebuff) {
  start({"general", "viking"},
        {"booming_voice", "frilled_shoulderpads", "combat_radio", "imposing_podium", "gold_star",
         "combat_boots", "r_heroic_medal"},
        4);
  park_enemies();
  o_combatant& g = fighter("general");
  o_combatant& v = fighter("viking");
  // Without crits and with a dps of 30, the command's strike takes exactly 30 from each enemy it
  // reaches, which the loop below can compare.
  g.crit_chance_realtime = 0;
  g.dps_realtime = 30;
  v.x = 0;
  v.y = 0;
  std::vector<o_combatant*> e = enemies();
  // Puts three enemies at x 0, 100 and 200, all near the viking at the origin. The fourth stays
  // where it was parked and serves as the one out of reach.
  for (int i = 0; i < 3; ++i) {
    e[i]->x = 100.0 * i;
    e[i]->y = 50;
    set_hp(*e[i], 1);
  }
  std::vector<double> before;
  for (o_combatant* f : e) before.push_back(hp(*f));
  // Only the first enemy is listed as taunted, although three stand near the viking. This tells
  // the relics apart: booming_voice strikes by distance and hits all three, while gold_star marks
  // only the listed one.
  const Value info = struct_create({{"redirector_id", g.combatant_id},
                                    {"taunter_id", v.combatant_id},
                                    {"enemy_ids", array_of({e[0]->combatant_id})}});
  call_hook("booming_voice", "on_redirect_general", info);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(before[i] - hp(*e[i]), 30.0, 1e-6) << i;
  EXPECT_NEAR(before[3] - hp(*e[3]), 0, 1e-9);
  // At full health the whole heal turns into temporary health; the general gains the full 20 %.
  call_hook("frilled_shoulderpads", "on_redirect_general", info);
  // The general's share is measured by the viking's maximum health, not by his own.
  EXPECT_NEAR(combatant_get_temp_hp_value(g.combatant_id), 0.2 * real(v.stats["hpmax"]), 1e-6);
  EXPECT_GT(combatant_get_temp_hp_value(v.combatant_id), 0);
  for (int i = 0; i < 2; ++i) {
    call_hook("combat_radio", "on_redirect_general", info);
    call_hook("imposing_podium", "on_redirect_general", info);
    call_hook("gold_star", "on_redirect_general", info);
  }
  EXPECT_EQ(stacks(v, "combat_radio"), 2);  // independent: one per command
  EXPECT_EQ(stacks(v, "imposing_podium"), 2);
  // Two commands on the same enemy still leave a single gold_star stack, unlike the viking's two
  // relic buffs above.
  EXPECT_EQ(stacks(*e[0], "gold_star"), 1);
  EXPECT_EQ(stacks(*e[1], "gold_star"), 0);
  EXPECT_GT(hooked_gain("general", "toughness"), 0.1);
  EXPECT_GT(hooked_gain("general", "hpmax"), 0);
}

// Results of one battle: the highest r_dory stack seen, the highest lokis_arm record, the dog tag
// counter and the final hit points as text.
struct Watch {
  double dory = 0, lokis = 0, dog_tags = 0;
  std::string hit_points;
};

// Spartans and vikings with every spartan, viking and family relic against sturdy enemies.
Watch watched_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* t : {"spartan", "spartan", "viking", "viking", "viking"}) dude_generate(t);
  const Value type = "sturdy_target_20";
  // The enemy type is registered only when the launch does not already have it. A stat template
  // left under the same id is removed first, so that the new type starts without it.
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_20");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 20}, {"dps", 1.5}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  for (const char* r : {"tower_shield",   "unit_tattoo",       "ab_roller",      "shield_spikes",
                        "leather_bracer", "r_aspis",           "r_dory",         "grog",
                        "lokis_arm",      "runic_tattoo",      "odin_statue",    "warhorn",
                        "wolfskin_cloak", "r_valkyrie_amulet", "hidden_daggers", "dog_tag",
                        "purple_heart",   "battle_standard",   "liquid_courage", "lieutenant_sigil",
                        "caged_tiger",    "parry_buckler"}) {
    // The relics are acquired before the battle room is entered, because some of them act when the
    // fighters are set up or combat starts.
    relic_acquire(r);
  }
  HIGHEST_LOKIS_ARM = 0;
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  Watch w;
  // Ends when the battle clock passes the wanted seconds. The limit of 3600 frames stops the loop
  // even if the clock stands still.
  for (int frames = 0; frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds)); ++frames) {
    game_frames(1);
    const Value ids = dude_type_get_dude_ids("spartan");
    for (double i = 0; i < real(array_length(ids)); ++i) {
      // A spartan may have no instance in the battle at this moment, in which case he is skipped
      // for the frame.
      if (const o_combatant* f = combatant_instance(combatant_get_instance(ids.at(i)))) {
        // Stacks can run out during the battle, so the highest count is kept over all frames.
        w.dory = std::max(w.dory, real(entity_get_buff_stacks(f->combatant_id, "r_dory")));
      }
    }
  }
  w.lokis = real(HIGHEST_LOKIS_ARM);
  const Value tags = GAMEPLAY_FRAME_COUNTERS["dog_tag"];
  // The counter does not exist until dog_tag first counts a knock out, so a missing one is read as
  // 0.
  w.dog_tags = tags.is_numeric() ? real(tags) : 0;
  w.hit_points = skirmada::testing::round_one_hit_points();
  return w;
}

TEST_F(WarriorRelics, ASeededBattleWithEveryWarriorRelicBlocksRagesAndFallsDown) {
  const Watch w = watched_battle(55, 20);
  // The two checks need at least one block and one direct hit by a berserk viking within 20
  // seconds. The number of dog tags is printed but not required.
  EXPECT_GT(w.dory, 0);
  EXPECT_GT(w.lokis, 0);
  std::cout << "dory " << w.dory << " lokis " << w.lokis << " dog tags " << w.dog_tags << "\n";
}

// The samurai dashes when an alien beams him: his arrival relics act in a real battle.
TEST_F(WarriorRelics, ASamuraiBeamedByAnAlienArrivesWithKatanaSharpenerAndToseiGusoku) {
  start({"samurai", "samurai", "alien"}, {"katana_sharpener", "tosei_gusoku", "bamboo_practice"}, 6,
        8, 20);
  ASSERT_EQ(ROSTER_ORDER.at(0), Value("samurai"));
  // Each flag stays set once seen, because the buff and the temporary health need not be present
  // in the same frame. The loop ends early when both have appeared.
  bool sharpened = false, shielded = false;
  for (int frames = 0; frames < 60 * 12 && !(sharpened && shielded); ++frames) {
    game_frames(1);
    for (int i = 0; i < 2; ++i) {
      const o_combatant* f =
          combatant_instance(combatant_get_instance(dude_type_get_dude_ids("samurai").at(i)));
      if (!f) continue;
      sharpened = sharpened || entity_has_buff(f->combatant_id, "katana_sharpener");
      shielded = shielded || combatant_get_temp_hp_value(f->combatant_id) > 0;
    }
  }
  EXPECT_TRUE(sharpened);
  EXPECT_TRUE(shielded);
}

// Uses no fixture, since each battle launches its own game inside a child process. Nothing left by
// one run can reach the other.
TEST(WarriorRelicsSeed, TheSameSeedGivesTheSameBattle) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] {
      const Watch w = watched_battle(seed, 10);
      std::ostringstream line;
      line << w.hit_points << " dory " << w.dory << " lokis " << w.lokis;
      return line.str();
    });
  };
  const std::string first = in_child(5);
  // Makes sure that the child got as far as writing its line. Two failed runs with empty output
  // would otherwise compare as equal.
  EXPECT_NE(first.find("dory"), std::string::npos) << first;
  EXPECT_EQ(in_child(5), first);
  std::cout << "seed 5: " << first << "\n";
}

}  // namespace

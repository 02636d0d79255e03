// The undead family's relics: from the real start-up, the ids in registration order (the class
// sets of the ghost, vampire, frankendude, zombie, mummy and lich before the eight family relics),
// the descriptions that keep their variable placeholders, the variables record that class code
// reads, and the lich's health under the Scythe and the Scales of Death together; on a still
// battlefield, the family relics' hooks (Sewing Kit, Gravestone, Knucklebones), the Lint Roller's
// transfer, the Sandstorm's blinding, the Scales of Death's taunts, the Possessed Urn's and Fresh
// Sheets' Phase Shifts and Bag of Bones' revivals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_lookup.h"
#include "src/items/consumables/consumable_targeting_overlay.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "src/meta/achievements.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/started_game.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Expected slice of RELIC_IDS. Its first entry is what the order test searches for and its length
// sets how much is compared, so a relic added, dropped or moved inside the undead block has to be
// mirrored here at the same place.
const std::vector<std::string> kUndeadIds = {
    "spooky_doll",    "haunted_mirror",   "possessed_urn",    "phantasm_crystal",
    "ectoplasm_vial", "fresh_sheets",     "r_lint_roller",    "hollow_fangs",
    "blood_bag",      "blood_siphon",     "bat_wings",        "venomous_lipstick",
    "shadow_skin",    "soul_reliquary",   "bone_broth",       "copper_bolts",
    "organ_bucket",   "organ_donor_list", "brain_in_a_jar",   "leaky_heart_valve",
    "r_jaw_implant",  "willing_flesh",    "talking_head",     "explosive_innards",
    "tattered_shoes", "r_old_tooth",      "r_old_jacket",     "expired_skin_cream",
    "flaming_skull",  "bone_axe",         "calcium_pills",    "necronomicon",
    "frenzy_stone",   "bony_backhand",    "r_marrow_scooper", "r_embalming_salt",
    "r_scarabs",      "r_golden_tongue",  "r_anubis_statue",  "r_canopic_jar",
    "r_sarcophagus",  "r_sandstorm",      "r_bag_of_bones",   "r_marrow_leech",
    "r_soul_chain",   "r_spirit_bomb",    "r_scythe",         "r_scales_of_death",
    "r_unholy_grail", "living_hand",      "rotting_steak",    "gravestone",
    "sewing_kit",     "ritual_dagger",    "false_fangs",      "knucklebones",
    "r_memento_mori"};

// Reads the definitions that the game's own start-up registered, whereas UndeadRelics below
// registers them itself in SetUp.
class UndeadRelicsStarted : public skirmada::testing::StartedGameTest {};

// Relics registered before or after the block do not matter here: the block is located by its
// first id and compared as one contiguous run.
TEST_F(UndeadRelicsStarted, TheClassSetsComeFirstThenTheFamilyInOrder) {
  std::vector<std::string> ids;
  for (const Value& id : array_items(RELIC_IDS)) ids.push_back(engine::string(id));
  const auto first = std::find(ids.begin(), ids.end(), kUndeadIds.front());
  ASSERT_NE(first, ids.end());
  // Must stop the test here, because building the range below from a shorter tail would run past
  // the end of ids.
  ASSERT_GE(ids.end() - first, static_cast<long>(kUndeadIds.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(kUndeadIds.size())),
            kUndeadIds);
  for (const std::string& id : kUndeadIds) {
    const Value r = relic_get(id);
    ASSERT_TRUE(r.is_struct_value()) << id;
    // The class code reads the very record of the definition.
    EXPECT_EQ(relic_get_variables(id), r["effects"]["variables"]) << id;
  }
  EXPECT_EQ(relic_get_name("r_lint_roller"), "Lint Roller");
  // The two relics are gated differently: a family relic asks for a dude tag, a class relic for
  // one dude type.
  EXPECT_EQ(relic_get("knucklebones")["requirements"]["dude_tags"], Value("undead"));
  EXPECT_EQ(relic_get("r_scythe")["requirements"]["dude_types"], Value("lich"));
  // The text is checked before its variables are filled in, so the braces must still be there word
  // for word. A placeholder already replaced by a number would fail the search.
  const std::string sewing = loctext("relic_sewing_kit_desc");
  EXPECT_NE(sewing.find("{variables|heal_chance|percent} chance"), std::string::npos) << sewing;
  EXPECT_NE(sewing.find("[c:g]Fatal[/c]"), std::string::npos) << sewing;
  EXPECT_EQ(relic_get_variables("r_unholy_grail")["damage"], Value(0.3));
}

TEST_F(UndeadRelicsStarted, TheScytheThenTheScalesOfDeathRaiseTheLichsHealthBy169Percent) {
  zuvov_clear();
  dude_generate("lich");
  dude_generate("basic");
  zuvov_recalculate_stats();
  // Baseline taken after a recalculation but before either relic is owned, so the ratio below
  // holds whatever the lich's own health is tuned to.
  const double plain = real(stat_template_get("lich")["stats"]["hpmax"]);
  relic_acquire("r_scythe");
  relic_acquire("r_scales_of_death");
  zuvov_recalculate_stats();
  // 1.69 is 1.3 x 1.3: two raises of 30 percent that multiply. Were they added, the factor would
  // be 1.6, so a plain 1000 must become 1690 and not 1600.
  EXPECT_NEAR(real(stat_template_get("lich")["stats"]["hpmax"]), plain * 1.69, 1e-6);
  zuvov_recalculate_stats();  // rebuilt every time, never compounded
  EXPECT_NEAR(real(stat_template_get("lich")["stats"]["hpmax"]), plain * 1.69, 1e-6);
  // With the lich gone from the roster his kept template gathers nothing either.
  zuvov_clear();
  dude_generate("basic");
  // Read after the roster is cleared and before the next recalculation, with both relics still
  // held. A raise applied to the leftover template would multiply it on each of the three passes
  // that follow.
  const double left = real(stat_template_get("lich")["stats"]["hpmax"]);
  for (int i = 0; i < 3; ++i) zuvov_recalculate_stats();
  EXPECT_DOUBLE_EQ(real(stat_template_get("lich")["stats"]["hpmax"]), left);
}

// Derives from the plain test class because each case launches a whole game itself; TearDown then
// puts the clock and the engine back for whatever test runs next.
class LivingHand : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(LivingHand, SummonsTwoSkeletonsBeforeRoundTenAndThreeFromIt) {
  struct Case {
    double week, skeletons;
  };
  // The two rounds on either side of the boundary: 9 is the last with two skeletons, 10 the first
  // with three.
  for (const Case c : {Case{9, 2}, Case{10, 3}}) {
    SCOPED_TRACE(c.week);
    skirmada::testing::round_one_launch(21);
    relic_acquire("living_hand");
    // Set after the launch and before the battle room is entered, so that the summon in the intro
    // already sees this round.
    WEEK = c.week;
    room_goto(room_battle());
    game_frames(90);  // past the middle of the intro
    EXPECT_EQ(array_length(dude_type_get_dude_ids("skeleton")), c.skeletons);
    // The next case launches again in the same test, so the clock and engine are reset here as
    // well as in TearDown.
    date_set_clock({});
    engine_reset();
  }
}

// Calls the relics' hooks directly instead of running a battle. The tests therefore set by hand
// what a battle would have done first, such as taking the hit off a dude's HP or moving the match
// clock.
class UndeadRelics : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    init_undead_relics();
  }
  // Fetches a callback from the relic's effects by key; the caller invokes the returned value.
  // Class hooks carry the class in the key, as in on_step_ghost.
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  // Builds the record a damage hook receives but does not touch the target's HP, which the caller
  // sets to its value after the hit. Percentages are fractions (0.2 is 20 percent) and the prior
  // one is fixed at full health. The killing flag is an exact comparison with 0, so 0.000004
  // yields false.
  static Value damage_info(const o_combatant& target, const Value& source, double amount,
                           double new_hp_percent, const Value& source_info = undefined) {
    return struct_create({{"target", target.id.value()},
                          {"source", source},
                          {"amount", amount},
                          {"new_hp_percent", new_hp_percent},
                          {"prior_hp_percent", 1},
                          {"killing_blow", new_hp_percent <= 0},
                          {"scoreboard_source_info", source_info}});
  }
};

TEST_F(UndeadRelics, TheSewingKitHealsTheHitsCeilingUnlessItWasFatal) {
  // A chance of 1 takes the dice out of the test; the other tests here that tune a chance to 1
  // rely on the same.
  tune("sewing_kit", "heal_chance", 1);
  o_combatant& d = fighter("basic");
  set_hp(d, 20);
  hook("sewing_kit", "on_dude_take_damage")(damage_info(d, noone, 36.2, 0.2));
  EXPECT_NEAR(hp(d), 57, 1e-9);  // 20 + ceil(36.2)
  set_hp(d, 0);
  hook("sewing_kit", "on_dude_take_damage")(damage_info(d, noone, 37, 0));
  EXPECT_EQ(hp(d), 0);
  // A hit that leaves a fraction within the tolerance of 0 was fatal too.
  set_hp(d, 0.001);
  // The killing flag is false in this record, so the relic has to judge the fraction with the
  // tolerance. Going by the flag alone, it would heal him to 37.001.
  hook("sewing_kit", "on_dude_take_damage")(damage_info(d, noone, 37, 0.000004));
  EXPECT_EQ(hp(d), 0.001);
}

TEST_F(UndeadRelics, TheGravestoneRaisesOneSkeletonPerFallenDudeAndTalliesThem) {
  // Starts the round with an empty tally, as the last check of this test confirms, so both counts
  // below begin from nothing.
  hook("gravestone", "on_round_start")();
  o_combatant& a = fighter("basic", 0, 0);
  o_combatant& b = fighter("basic", 300, 40);
  const auto skeletons = [] { return array_length(dude_type_get_dude_ids("skeleton")); };
  const double before = skeletons();
  hook("gravestone", "on_knockout")(a.id.value());
  hook("gravestone", "on_knockout")(b.id.value());
  EXPECT_EQ(skeletons(), before + 2);
  // The tally is keyed by the combatant id as a string, while the hook is given the instance id.
  EXPECT_EQ(DEBONE_TALLY[engine::string(a.combatant_id)], Value(1));
  EXPECT_EQ(DEBONE_TALLY[engine::string(b.combatant_id)], Value(1));
  // A fallen skeleton raises nothing.
  const Value skel = combatant_get_instance(array_last(dude_type_get_dude_ids("skeleton")));
  // Without this exception each raised skeleton would raise another when it fell.
  hook("gravestone", "on_knockout")(skel);
  EXPECT_EQ(skeletons(), before + 2);
  hook("gravestone", "on_round_start")();
  EXPECT_TRUE(struct_get_names_list(DEBONE_TALLY).empty());
}

TEST_F(UndeadRelics, KnucklebonesCursesOnlyCleavingAttackers) {
  tune("knucklebones", "curse_chance", 1);
  // Cleaving hits are told apart by this record in their source info. If it were left undefined,
  // they would look the same as the plain hit below, whose source info defaults to undefined.
  if (!CLEAVE_DAMAGE_SCOREBOARD_SOURCE.is_struct_value()) {
    CLEAVE_DAMAGE_SCOREBOARD_SOURCE = struct_create({{"id", "cleave"}});
  }
  hook("knucklebones", "on_round_start")();
  o_combatant& d = fighter("basic");
  o_combatant& e = foe(100, 0);
  hook("knucklebones", "on_dude_take_damage")(damage_info(d, e.id.value(), 5, 0.9));
  EXPECT_EQ(stacks(e, "knucklebones"), 0);
  hook("knucklebones", "on_dude_take_damage")(
      damage_info(d, e.id.value(), 5, 0.9, CLEAVE_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_EQ(stacks(e, "knucklebones"), 1);
  hook("knucklebones", "on_dude_take_damage")(
      damage_info(d, e.id.value(), 5, 0.9, CLEAVE_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_EQ(stacks(e, "knucklebones"), 1);  // one stack at most
}

// With 100 HP a hit of 40 leaves the ghost 60; he keeps 10 of it and passes on 30, ending at 90.
// Three bearers lose 10 each. A dude must have more than the whole 30 to qualify, not just more
// than his share: 31 HP takes part, 30 HP does not. With no bearer the ghost stays at 60.
TEST_F(UndeadRelics, TheLintRollerMovesTheExcessOntoDudesThatCanBearIt) {
  struct Case {
    const char* name;
    double ghost_hp, hit;
    std::vector<double> others;  // their HP
    double ghost_after;
    std::vector<double> others_after;
  };
  // This size is the 100 that the hook call below divides by to turn HP into a fraction.
  sized_type("ghostly", 100);
  const std::vector<Case> cases = {
      {"below the threshold", 100, 10, {100, 100, 100}, 90, {100, 100, 100}},
      {"three share 30", 100, 40, {100, 100, 31}, 90, {90, 90, 21}},
      {"one takes it all", 100, 40, {100, 30, 30}, 90, {70, 30, 30}},
      {"none can bear it", 100, 40, {30, 30}, 60, {30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_combatant& ghost = fighter("ghostly");
    set_hp(ghost, c.ghost_hp - c.hit);  // the pipeline has taken the hit already
    std::vector<o_combatant*> others;
    for (size_t i = 0; i < c.others.size(); ++i) {
      others.push_back(&fighter("basic", 200.0 * static_cast<double>(i + 1)));
      set_hp(*others.back(), c.others[i]);
    }
    hook("r_lint_roller",
         "on_take_damage_ghost")(damage_info(ghost, noone, c.hit, (c.ghost_hp - c.hit) / 100));
    EXPECT_NEAR(hp(ghost), c.ghost_after, 1e-9);
    std::vector<double> got;
    for (o_combatant* o : others) got.push_back(hp(*o));
    // Sorted on both sides so the case fixes the resulting amounts without depending on the order
    // of the dudes.
    std::sort(got.begin(), got.end());
    std::vector<double> want = c.others_after;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The next case must find its own dudes alone, or leftovers from this one could take a share
    // of the excess.
    for (o_combatant* o : others) instance_destroy(o->id.value());
    instance_destroy(ghost.id.value());
  }
}

TEST_F(UndeadRelics, TheSandstormBlindsTheTargetOfADirectHitThatDoesNotKill) {
  tune("r_sandstorm", "chance", 1);
  hook("r_sandstorm", "on_round_start")();
  const Value v = relic_get_variables("r_sandstorm");
  // Compared with the variable rather than a number, so retuning the miss chance does not break
  // the test.
  EXPECT_EQ(v["buff_struct"]["stats"]["miss_chance"], v["miss_chance"]);
  o_combatant& m = fighter("mummy");
  struct Case {
    const char* name;
    bool direct, killing;
    double stacks;
  };
  // The second and third cases each flip one flag of the first, so each condition is shown to
  // block the blinding by itself.
  for (const Case c : {Case{"direct", true, false, 1}, Case{"not direct", false, false, 0},
                       Case{"killing blow", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    o_combatant& e = foe(200, 0);
    hook("r_sandstorm", "on_deal_damage_mummy")(struct_create({{"target", e.id.value()},
                                                               {"source", m.id.value()},
                                                               {"amount", 5},
                                                               {"direct_attack", c.direct},
                                                               {"killing_blow", c.killing}}));
    EXPECT_EQ(stacks(e, "r_sandstorm"), c.stacks);
    instance_destroy(e.id.value());
  }
}

TEST_F(UndeadRelics, TheScalesOfDeathTauntTheSixNearestEnemiesWithin800AtCombatStart) {
  o_combatant& lich = fighter("lich", 0, 0);
  std::vector<o_combatant*> foes;
  // Edges 50 to 750 from the lich's edge, nearest first, then one beyond reach.
  for (int i = 0; i < 8; ++i) foes.push_back(&foe(lich.radius + 50 + 100 * (i + 1) - 50, 0));
  o_combatant& beyond = foe(lich.radius + 50 + 900, 0);
  hook("r_scales_of_death", "on_combat_start_lich")(lich.id.value());
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(foes[static_cast<size_t>(i)]->fixed_target == lich.id.value(), i < 6);
  }
  EXPECT_FALSE(beyond.fixed_target == lich.id.value());
}

TEST_F(UndeadRelics, TheUrnCastsPhaseShiftOncePerCooldownWhileTheGhostStands) {
  own("possessed_urn");
  hook("possessed_urn", "on_round_start")();
  o_combatant& ghost = fighter("ghost");
  // Gives the ghost a random-looking start within one cooldown before time 0, so his first cast
  // comes no later than one full cooldown into the match. The range is checked, not the value.
  hook("possessed_urn", "on_setup_ghost")(ghost.id.value());
  const double cooldown = var(ghost, "possessed_urn_cooldown");
  EXPECT_GT(cooldown, 0);
  EXPECT_LE(var(ghost, "possessed_urn_timestamp"), 0);
  EXPECT_GT(var(ghost, "possessed_urn_timestamp"), -cooldown);
  // Replaces that start with 0 so the clock values below can be stated as multiples of the
  // cooldown.
  variable_instance_set(ghost.id.value(), "possessed_urn_timestamp", 0);
  struct Step {
    double clock;
    double stacks;  // the urn's buff, one per Phase Shift cast
  };
  // With a cooldown of 10 the clock would read 9.99, 10, 10.5 and 20: nothing, the first cast,
  // nothing because the cooldown restarted, then the second cast. The stacks add up over the
  // steps, so their order matters.
  for (const Step st : {Step{cooldown - 0.01, 0}, Step{cooldown, 1}, Step{cooldown + 0.5, 1},
                        Step{2 * cooldown, 2}}) {
    SCOPED_TRACE(st.clock);
    MATCH_TIMER_SLOMO = st.clock;
    hook("possessed_urn", "on_step_ghost")(ghost.id.value());
    EXPECT_EQ(stacks(ghost, "possessed_urn"), st.stacks);
  }
  // A fallen ghost casts nothing.
  set_hp(ghost, 0);
  // Far past the next due cast, so his 0 HP is the one thing left to hold it back.
  MATCH_TIMER_SLOMO = 10 * cooldown;
  hook("possessed_urn", "on_step_ghost")(ghost.id.value());
  EXPECT_EQ(stacks(ghost, "possessed_urn"), 2);
}

TEST_F(UndeadRelics, FreshSheetsCastPhaseShiftOnlyOnAnEvadedDirectAttack) {
  tune("fresh_sheets", "chance", 1);
  o_combatant& ghost = fighter("ghost");
  o_combatant& hurt = fighter("basic", 200, 0);
  set_hp(hurt, 20);
  // Detects a cast by its trace: a Phase Shift overwrites the ghost's swap targets with an array,
  // so finding the 7 again means none was cast.
  const auto evade = [&](bool direct) {
    variable_instance_set(ghost.id.value(), "swap_target_instances", 7);  // untouched marker
    hook("fresh_sheets", "on_evade_ghost")(
        struct_create({{"target", ghost.id.value()}, {"direct_attack", direct}}));
    return variable_instance_get(ghost.id.value(), "swap_target_instances");
  };
  EXPECT_EQ(evade(false), Value(7));
  const Value swapped = evade(true);
  ASSERT_TRUE(swapped.is_array());
  EXPECT_EQ(array_length(swapped), 2);
  EXPECT_EQ(swapped.at(0), hurt.id.value());  // the most injured first
}

TEST_F(UndeadRelics, BagOfBonesRevivesKnockedOutThrallsOnTheWayBack) {
  ROSTER_ORDER = array_of({Value("lich"), Value("basic")});
  fighter("lich");
  std::vector<Value> ids;
  // Combatant ids are kept rather than instance ids, because the knock-out is stored on the dude's
  // record that dude_get returns.
  for (int i = 0; i < 3; ++i) ids.push_back(fighter("basic", 200.0 * (i + 1)).combatant_id);
  // Two rounds out, so losing a single round on the way back would not bring the count to 0 and
  // pass for a revival.
  for (const Value& id : ids) dude_get(id).set("knockout_rounds", 2);
  // The pass with no chance comes first because it must leave all three down for the certain pass
  // to revive.
  tune("r_bag_of_bones", "chance", 0);
  hook("r_bag_of_bones", "on_ranch_return")();
  for (const Value& id : ids) EXPECT_TRUE(dude_is_knocked_out(id));
  tune("r_bag_of_bones", "chance", 1);
  hook("r_bag_of_bones", "on_ranch_return")();
  for (const Value& id : ids) EXPECT_FALSE(dude_is_knocked_out(id));
}

}  // namespace

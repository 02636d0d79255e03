// The game's achievement checks over the real start-up's registries and data file: the battle
// end per step, the run win, the scoreboard, the base stats, the best runs, the lost run and the
// collection pass.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/meta/achievements.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/platform/store_achievements.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/run/scavenger_offers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test writes the battle's or run's global trackers by hand, calls one check function and
// reads the progress it leaves through p and done. The registries come from a fresh launch, while
// the tracker values, the roster and the store are the fixture's own. Progress outlives a check
// call, and a completed achievement stays complete, so a test that tries several cases replaces
// ACHIEVEMENT_PROGRESS between them. Checks that belong to a won run also need WEEK on the tier's
// winning round, as gold_star_round gives it.
class AchievementChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return 1740830400.0; });
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    ACHIEVEMENT_PROGRESS = struct_create();
    TIER = 1;
    WEEK = 5;
    roster({});
    ANIMAL_IDS_BY_TYPE = struct_create();
    NUM_ANIMALS_REMAINING_BY_TYPE = struct_create();
    scoreboard_data_reset();
    store_achievements_stand_in(StoreAchievementsStandIn{.steam_stats_ready = true});
  }
  void TearDown() override {
    store_achievements_stand_in(std::nullopt);
    date_set_clock({});
    engine_reset();
  }
  // The roster: type -> number of dudes, in order (DUDE_TALLY, ROSTER_ORDER, DUDE_IDS_BY_TYPE).
  static void roster(std::vector<std::pair<std::string, double>> types) {
    // The three globals describe one roster and must agree on their types, so they are rebuilt
    // together. The id lists stay empty even for a count above 0: a check that looks at single
    // dudes finds none, while one that reads the tally sees the full number.
    DUDE_TALLY = struct_create();
    ROSTER_ORDER = array_create(0);
    DUDE_IDS_BY_TYPE = struct_create();
    for (const auto& [type, n] : types) {
      struct_set(DUDE_TALLY, type, n);
      array_push(ROSTER_ORDER, type);
      struct_set(DUDE_IDS_BY_TYPE, type, array_create(0));
    }
  }
  static double p(const char* id) { return achievement_progress_get_value(id); }
  static bool done(const char* id) { return achievement_is_complete(id); }
  // The first dude type of the family.
  static std::string of_family(const Value& family) {
    // Needs a family with at least one dude type, since index 0 is read without a length check.
    return string(dude_tag_get(family).get("dude_types").at(0));
  }
};

TEST_F(AchievementChecks, ABattleEndTurnsItsTrackersIntoProgress) {
  // Defeated animals are those listed minus those remaining: 3 - 1 = 2 toddlers. The crab has no
  // remaining entry, which reads as 0 left, so 1 - 0 = 1.
  ANIMAL_IDS_BY_TYPE = struct_create({{"toddler", array_of({1, 2, 3})}, {"crab", array_of({4})}});
  NUM_ANIMALS_REMAINING_BY_TYPE = struct_create({{"toddler", 1}});
  // The next trackers are peaks that become whole numbers in the achievement's own unit, so
  // progress can differ from the tracker: a height of 100 gives 62, and an evasion of 0.25 gives
  // 25.
  HIGHEST_DUDE_HEIGHT = 100;
  HIGHEST_EVASION = 0.25;
  HIGHEST_REGENERATION = 0.057;
  HIGHEST_ATTACK_SPEED = 2.4;
  LIFESTEAL_INCREMENTED = 30;
  ATTACKS_DEFLECTED = 4;
  // A negative total must neither lower progress nor carry over: progress stays 0 and the tracker
  // is set back to 0.
  TEMP_HEALTH_GENERATED = -5;
  // The largest single entry counts, not the sum: of 2 and 3 the result is 3, not 5, and it is
  // also kept in DEBONE_MAX.
  DEBONE_TALLY = struct_create({{"7", 2}, {"9", 3}});
  JUGGLER_ENEMIES_STRUCK = struct_create({{"11", 2}});
  JUGGLER_MOST_HITS = 4;
  combat_ending_check_achievements(false);
  EXPECT_EQ(p("toddlers"), 2);
  EXPECT_EQ(p("all_you_can_eat"), 1);
  EXPECT_EQ(p("absolute_unit"), 62);
  EXPECT_EQ(p("dancing_shoes"), 25);
  // 0.057 is 5.7 percent. The check has to floor it itself, because the progress functions round
  // to the nearest whole number and would make it 6.
  EXPECT_EQ(p("self_help"), 5);  // floored
  EXPECT_EQ(p("way_of_the_fist"), 2);
  EXPECT_EQ(p("yoink"), 30);
  EXPECT_EQ(p("try_to_hit_me"), 4);
  EXPECT_EQ(p("who_needs_healing"), 0);
  EXPECT_EQ(p("de_boned"), 3);
  EXPECT_EQ(DEBONE_MAX, Value(3));
  EXPECT_EQ(p("juggler"), 4);  // the all-time most, not this battle's
  // Summed trackers are emptied once they are added to progress; otherwise the next battle's end
  // would add the same amounts again.
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(0));
  EXPECT_EQ(ATTACKS_DEFLECTED, Value(0));
  EXPECT_EQ(TEMP_HEALTH_GENERATED, Value(0));
  // A second battle: toddlers add, crabs only raise.
  NUM_ANIMALS_REMAINING_BY_TYPE = struct_create();
  // With nothing remaining, all 3 toddlers count and are added to the earlier 2. The crab's 1 is
  // only compared with the stored 1, so it changes nothing.
  combat_ending_check_achievements(false);
  EXPECT_EQ(p("toddlers"), 2 + 3);
  EXPECT_EQ(p("all_you_can_eat"), 1);
  // Once complete, the summed trackers are no longer consumed.
  achievement_progress_set("yoink", achievement_get_goal("yoink"));
  LIFESTEAL_INCREMENTED = 12;
  combat_ending_check_achievements(false);
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(12));
  // A loss earns nothing of a victory.
  EXPECT_EQ(p("thirsty_dude"), 0);
  EXPECT_EQ(p("boss_win"), 0);
  // Everything the check reports goes to the store.
  const auto& sent = store_achievements_stand_in_get()->sent;
  // One battle end reports many achievements, so the list is searched for a single line. The stat
  // carries the new total of 5, not the 3 just added.
  EXPECT_NE(std::find(sent.begin(), sent.end(), "stat STAT_TODDLERS 5"), sent.end());
}

TEST_F(AchievementChecks, VictoriesEarnTheirRoundAndTheTiersWinningRoundEarnsTheRun) {
  // The winning round is read from the game's own function, so the cases follow if it changes.
  // They rely on win - 1 not being 60, which would earn the silver star.
  const double win = gold_star_round(1).number();
  struct Case {
    double week;
    bool silver, run;
  };
  // Both rewards want the exact round: 60 earns the silver star and 61 does not, while the run's
  // achievements come at win but not at win - 1.
  for (const Case& c : {Case{60, true, false}, Case{61, false, false}, Case{win - 1, false, false},
                        Case{win, false, true}}) {
    ACHIEVEMENT_PROGRESS = struct_create();
    WEEK = c.week;
    combat_ending_check_achievements(true);
    EXPECT_EQ(done("silver_star_dude"), c.silver) << c.week;
    // Progress takes the round number itself and stops at the goal, hence the smaller of the two.
    EXPECT_EQ(p("thirsty_dude"), std::min(c.week, achievement_get_goal("thirsty_dude").number()))
        << c.week;
    EXPECT_EQ(done("mob_mentality"), c.run) << c.week;
    EXPECT_EQ(done("iron_dude"), c.run) << c.week;
  }
  // Dude juice this run: no thirsty progress. Not the daily mode: no daily achievement.
  ACHIEVEMENT_PROGRESS = struct_create();
  // WEEK still holds the winning round from the last case, so the juice flag is what keeps the
  // progress at 0.
  DUDE_JUICE_USED_THIS_RUN = true;
  combat_ending_check_achievements();
  EXPECT_EQ(p("thirsty_dude"), 0);
  EXPECT_FALSE(done("dude_of_the_day"));
  DUDE_JUICE_USED_THIS_RUN = false;
  // The table is not cleared after the call in classic mode, so the change of mode alone earns the
  // achievement.
  GAME_MODE = "daily_challenge";
  combat_ending_check_achievements();
  EXPECT_TRUE(done("dude_of_the_day"));
  GAME_MODE = "classic";
}

TEST_F(AchievementChecks, TheRunWinReadsTheRoster) {
  // The roster is judged when the run is won, so WEEK has to stand on the winning round before any
  // of these calls.
  WEEK = gold_star_round();
  const char* masters[] = {"action_master",   "fantasy_master", "sci_fi_master",
                           "employed_master", "undead_master",  "warrior_master"};
  // Regular dudes only satisfy every family master.
  roster({{"basic", 4}});
  combat_ending_check_achievements(true);
  for (const char* id : masters) EXPECT_TRUE(done(id)) << id;
  // One family's type and regular dudes: that family's master only.
  ACHIEVEMENT_PROGRESS = struct_create();
  const std::string ninja_family = string(dude_type_get_family("ninja"));
  roster({{"basic", 6}, {"ninja", 4}});
  combat_ending_check_achievements(true);
  // The expected result comes from the ninja's own tags, with each master paired with the tag it
  // stands for. A change to the type's data therefore moves the expectation with it.
  for (const char* id : masters) {
    EXPECT_EQ(done(id),
              dude_type_has_tag("ninja", struct_get(struct_create({{"action_master", "action"},
                                                                   {"fantasy_master", "fantasy"},
                                                                   {"sci_fi_master", "scifi"},
                                                                   {"employed_master", "employed"},
                                                                   {"undead_master", "undead"},
                                                                   {"warrior_master", "warrior"}}),
                                                    id)))
        << id;
  }
  // The largest count of one type is taken, so 6 and 4 give 6, not their sum of 10.
  EXPECT_EQ(p("single_minded_dude"), 6);  // 4 and 6 dudes, whatever the order
  // A team: all five types (among others) earn it, one missing does not.
  ACHIEVEMENT_PROGRESS = struct_create();
  roster({{"basic", 1},
          {"ninja", 1},
          {"wizard", 1},
          {"ranger", 1},
          {"electrician", 1},
          {"trooper", 1}});
  combat_ending_check_achievements(true);
  EXPECT_TRUE(done("big_pumpers"));
  EXPECT_FALSE(done("on_the_move"));
  ACHIEVEMENT_PROGRESS = struct_create();
  // Only four types are left here, so no team of five can be complete.
  roster({{"ninja", 1}, {"wizard", 1}, {"ranger", 1}, {"electrician", 1}});
  combat_ending_check_achievements(true);
  EXPECT_FALSE(done("big_pumpers"));
}

TEST_F(AchievementChecks, SensitivityTrainingWantsFiveFamiliesAndARelicOfTheSixth) {
  WEEK = gold_star_round();
  // The loops below index the families from 0 to 5, so a different number of them must stop the
  // test first.
  ASSERT_EQ(array_length(DUDE_TAG_IDS), 6);
  // The family left out is one whose group holds relics in this build.
  int64_t left_out = -1;
  // The search ends at the first family that qualifies. A family may have no relic group, so the
  // result is tested for being a struct before its relic list is read.
  for (int64_t f = 0; f < 6 && left_out < 0; ++f) {
    const Value g = relic_group_get(DUDE_TAG_IDS.at(f));
    if (g.is_struct_value() && array_length(g.get("relic_ids")) > 0) left_out = f;
  }
  ASSERT_GE(left_out, 0);
  std::vector<std::pair<std::string, double>> five;
  for (int64_t f = 0; f < 6; ++f) {
    if (f != left_out) five.push_back({of_family(DUDE_TAG_IDS.at(f)), 1});
  }
  const Value sixth = DUDE_TAG_IDS.at(left_out);
  const Value relics = relic_group_get(sixth).get("relic_ids");
  roster(five);
  combat_ending_check_achievements(true);
  EXPECT_FALSE(done("sensitivity_training"));  // no relic of the sixth family
  // The roster is unchanged since the failed call; owning one relic of the sixth family makes the
  // whole difference.
  struct_set(RELICS_OWNED, string(relics.at(0)), 1);
  combat_ending_check_achievements(true);
  EXPECT_TRUE(done("sensitivity_training"));
  // All six families never earn it.
  ACHIEVEMENT_PROGRESS = struct_create();
  // The relic is still owned, so the sixth family's dude is what rules the achievement out. The
  // table had to be cleared first, because the earlier completion would have stayed.
  five.push_back({of_family(sixth), 1});
  roster(five);
  combat_ending_check_achievements(true);
  EXPECT_FALSE(done("sensitivity_training"));
}

TEST_F(AchievementChecks, TheScoreboardCountsItsBattle) {
  roster({{"skeleton", 7}, {"ninja", 1}, {"wizard", 1}});
  // Damage is compared per second of fighting and the best type counts: the ninja's 3000 / 2 =
  // 1500 beats the wizard's 5000 / 10 = 500, though the wizard dealt more in total.
  scoreboard_stat_increment("ninja", "damage_dealt", 3000);
  struct_set(SCOREBOARD_DUDE_SECONDS, "ninja", 2);
  scoreboard_stat_increment("wizard", "damage_dealt", 5000);
  struct_set(SCOREBOARD_DUDE_SECONDS, "wizard", 10);
  scoreboard_stat_increment("ninja", "damage_prevented", 100);
  scoreboard_stat_increment("wizard", "damage_prevented", 250);
  scoreboard_stat_increment("skeleton", "damage_prevented", 0);
  scoreboard_stat_increment("wizard", "saves", 20);
  scoreboard_ending_achievement_check(false);
  EXPECT_EQ(p("necrodudicon"), 7);
  EXPECT_EQ(p("its_over_3_000"), 1500);
  // Prevented damage is summed over the types, 100 + 250 + 0, unlike the damage rate, where one
  // type decides.
  EXPECT_EQ(p("no_thanks"), 350);
  EXPECT_EQ(p("i_wasnt_worried"), 0);  // a loss
  scoreboard_ending_achievement_check(true);
  EXPECT_EQ(p("i_wasnt_worried"), 20);
  EXPECT_EQ(p("dont_tase_me"), 0);  // nobody wields the boots
}

// A type whose fight seconds are missing or 0 adds its plain damage total, not a rate of 0.
TEST_F(AchievementChecks, ATypeWithoutFightSecondsCountsItsPlainDamage) {
  for (const bool zero : {false, true}) {
    SCOPED_TRACE(zero ? "0 seconds" : "no seconds");
    ACHIEVEMENT_PROGRESS = struct_create();
    // Increments add up, so without this reset the second pass would start from the first pass's
    // damage and the ninja would stand at 6000.
    scoreboard_data_reset();
    roster({{"ninja", 1}, {"wizard", 1}});
    scoreboard_stat_increment("ninja", "damage_dealt", 3000);
    struct_set(SCOREBOARD_DUDE_SECONDS, "ninja", 2);
    scoreboard_stat_increment("wizard", "damage_dealt", 2000);
    if (zero) struct_set(SCOREBOARD_DUDE_SECONDS, "wizard", 0);
    scoreboard_ending_achievement_check(false);
    // The ninja's rate is 3000 / 2 = 1500 and the wizard's plain total is 2000. The larger one is
    // kept, so the result is 2000 and not 3500.
    EXPECT_EQ(p("its_over_3_000"), 2000);
  }
}

TEST_F(AchievementChecks, BestRunsLossesAndBaseStats) {
  // A tier-2 best run at its winning round or beyond completes the tier; one short does not.
  for (const double over : {-1.0, 0.0, 5.0}) {
    ACHIEVEMENT_PROGRESS = struct_create();
    // The outer index is the tier, so the record sits at index 2 and the other tiers have no runs.
    BEST_RUNS_ORDERED = array_of(
        {array_create(0), array_create(0),
         array_of({struct_create({{"best_round", gold_star_round(2) + over}})}), array_create(0)});
    best_runs_check_achievements();
    EXPECT_EQ(done("tier2"), over >= 0) << over;
    EXPECT_FALSE(done("the_g_o_a_t"));
  }
  for (const double offers : {0.0, 1.0, 2.0, 3.0}) {
    ACHIEVEMENT_PROGRESS = struct_create();
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    // The offers are empty structs because the check goes by how many were accepted; two are
    // enough.
    for (double i = 0; i < offers; ++i) array_push(SCAVENGER_OFFERS_ACCEPTED, struct_create());
    achievements_check_loss();
    EXPECT_EQ(done("gambling_problem"), offers >= 2) << offers;
  }
}

TEST_F(AchievementChecks, TheCollectionPassCountsFirstTierGoldStarsOnce) {
  // Writes a starred record straight into a tier's table. The counts are cached per tier, so the
  // caches must be dropped after each write or a later pass could work from an old count.
  auto gold = [](const Value& id, double tier) {
    struct_set(COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier)), string(id),
               struct_create({{"id", id}, {"gold_star", true}, {"silver_star", true}}));
    collectible_count_cache_invalidate(tier);
    collectible_count_cache_invalidate(1);
  };
  const Value universal = relic_group_get("universal").get("relic_ids");
  // Two universal relics are starred below, so a third must exist for the achievement to remain
  // unfinished.
  ASSERT_GT(array_length(universal), 2);
  gold(universal.at(0), 1);
  gold(universal.at(1), 2);  // a tier-2 star counts for nothing here
  // A family with a dude type that has class relics.
  Value family, types, type, class_relics;
  for (const Value& f : array_items(DUDE_TAG_IDS)) {
    for (const Value& t : array_items(dude_tag_get(f).get("dude_types"))) {
      const Value g = relic_group_get(t);
      // The first match is kept, since type is no longer undefined afterwards; the loops merely
      // run on without changing it.
      if (type.is_undefined() && g.is_struct_value() && array_length(g.get("relic_ids")) > 0) {
        family = f;
        type = t;
        class_relics = g.get("relic_ids");
      }
    }
  }
  ASSERT_FALSE(type.is_undefined());
  types = dude_tag_get(family).get("dude_types");
  gold(type, 1);
  ASSERT_GT(array_length(class_relics), 0);
  // Starts at 1 to leave the first class relic without a star, so that dude_master is exactly one
  // star short.
  for (int64_t i = 1; i < static_cast<int64_t>(array_length(class_relics)); ++i) {
    gold(class_relics.at(i), 1);
  }
  collectibles_check_achievements();
  EXPECT_EQ(p("universal_dude"), 1);
  EXPECT_EQ(p("dude_explorer"), 1);
  EXPECT_FALSE(done("dude_master"));  // one class relic without its star
  // Progress stops at the goal, so this equality also needs the number discovered to be no higher
  // than this achievement's goal. The next one allows for its goal with a minimum.
  EXPECT_EQ(p("ive_seen_too_much"), collectibles_get_num_discovered());
  EXPECT_EQ(p("ive_seen_things"), std::min(collectibles_get_num_discovered(),
                                           achievement_get_goal("ive_seen_things").number()));
  EXPECT_EQ(p("im_every_dude"), 1);
  // This is the star left out above; its cached count is dropped by gold, so the next pass can see
  // it.
  gold(class_relics.at(0), 1);
  collectibles_check_achievements();
  EXPECT_TRUE(done("dude_master"));
  EXPECT_FALSE(done("family_dude"));
  // The whole family: its relics, every type and their class relics.
  for (const Value& r : array_items(relic_group_get(family).get("relic_ids"))) gold(r, 1);
  for (const Value& t : array_items(types)) {
    gold(t, 1);
    const Value g = relic_group_get(t);
    // A dude type without class relics may have no group at all, and there is then nothing more to
    // star for it.
    if (g.is_struct_value()) {
      for (const Value& r : array_items(g.get("relic_ids"))) gold(r, 1);
    }
  }
  collectibles_check_achievements();
  EXPECT_TRUE(done("family_dude"));
  // A second pass on the same records sets nothing.
  store_achievements_stand_in(StoreAchievementsStandIn{.steam_stats_ready = true});
  collectibles_check_achievements();
  EXPECT_TRUE(store_achievements_stand_in_get()->sent.empty());
}

}  // namespace

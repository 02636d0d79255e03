// Achievements over the real start-up, headless, with a fixed clock and seed and a save area of
// its own: round 1 won as a new run begins it, a lost run after two scavenger offers, entering
// the main menu with a tier-2 best run, and the progress read back by a new launch.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/graphics/visual_effects.h"
#include "src/meta/achievements.h"
#include "src/meta/best_runs.h"
#include "src/platform/store_achievements.h"
#include "src/ranch/promoter.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/scavenger_offers.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/tools/custom_matchup.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

class AchievementsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return 1740830400.0; });
    area_ = std::filesystem::temp_directory_path() /
            ("skirmada_achievements_run_" + std::to_string(::getpid()));
    // Saves left by an earlier process would otherwise load as progress.
    std::filesystem::remove_all(area_);
    std::filesystem::create_directories(area_);
    launch();
  }
  void TearDown() override {
    store_achievements_stand_in(std::nullopt);
    date_set_clock({});
    file_set_save_area("");
    std::filesystem::remove_all(area_);
    engine_reset();
  }
  void launch() {
    skirmada::testing::fresh_launch();
    file_set_save_area(area_.string());
    DEATH_PULSE_TIMESTAMP = 0;
    store_achievements_stand_in(StoreAchievementsStandIn{.steam_stats_ready = true});
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  static bool sent(const std::string& line) {
    const auto& s = store_achievements_stand_in_get()->sent;
    return std::find(s.begin(), s.end(), line) != s.end();
  }
  std::filesystem::path area_;
};

TEST_F(AchievementsRun, RoundOneWonCountsItsToddlersAndANewLaunchReadsTheProgressBack) {
  EXPECT_EQ(array_length(ACHIEVEMENT_IDS), 69);
  // A fixed seed makes the generated matchup and its battle repeatable.
  random_set_seed(7);
  WEEK = 1;
  TIER = 1;
  GAME_MODE = "classic";
  PROMOTER_FIGHTING = false;
  zuvov_clear();
  for (int i = 0; i < 5; ++i) dude_generate("basic");
  MATCHUPS = array_create(0);
  PRIOR_MATCHUPS = array_create(0);
  ROUND_END_REWARDS = struct_create();
  matchups_generate_for_week(WEEK);
  matchup_begin(MATCHUPS[0]);
  const Value toddlers = struct_get(ANIMAL_IDS_BY_TYPE, "toddler");
  ASSERT_TRUE(toddlers.is_array());
  // Counted before the battle runs, as the number the win has to credit.
  const double count = array_length(toddlers);
  EXPECT_EQ(count, 10);
  // Waiting for state 5 as well lets a battle that is not won fail at the next check instead of
  // using up all 36,000 frames.
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 600));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));  // won
  EXPECT_EQ(achievement_progress_get_value("toddlers"), count);
  // The cast gives "10", where to_string on a double would give "10.000000" and match no line.
  EXPECT_TRUE(sent("stat STAT_TODDLERS " + std::to_string(static_cast<int>(count))));
  ASSERT_TRUE(save_global_progress());
  game_frames(120);  // the file manager writes it
  launch();
  EXPECT_EQ(achievement_progress_get_value("toddlers"), count);
  // The user transition tells the store again of what has progress.
  EXPECT_TRUE(sent("stat STAT_TODDLERS " + std::to_string(static_cast<int>(count))));
}

TEST_F(AchievementsRun, ALostRunAfterTwoScavengerOffersIsAGamblingProblem) {
  CUSTOM_MATCHUP_MODE = false;
  PROMOTER_FIGHTING = false;
  // The two offers are empty structs: their number is enough here.
  SCAVENGER_OFFERS_ACCEPTED = array_of({struct_create(), struct_create()});
  loss_ui_spawn();
  EXPECT_TRUE(achievement_is_complete("gambling_problem"));
  EXPECT_TRUE(sent("set ACH_GAMBLING_PROBLEM"));
}

TEST_F(AchievementsRun, EnteringTheMainMenuWithATierTwoBestRunAtRound110CompletesTier2) {
  // BestRunInfo takes its rank from TIER and its best round from WEEK when it is constructed, so
  // both are set first.
  TIER = 2;
  WEEK = 110;
  CURRENT_RUN_ID = "fixture_run";
  best_run_save(Value(struct_new<BestRunInfo>()));
  // Back to tier 1 and round 1, so that completing tier2 has to come from the stored run and not
  // from the current one.
  TIER = 1;
  WEEK = 1;
  // Storing the run does not complete the achievement; entering the menu does.
  EXPECT_FALSE(achievement_is_complete("tier2"));
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 10));
  game_frames(2);
  EXPECT_TRUE(achievement_is_complete("tier2"));
  // A best run of tier 2 must not count for the next tier.
  EXPECT_FALSE(achievement_is_complete("tier_3"));
  EXPECT_TRUE(sent("set ACH_TIER2"));
}

}  // namespace

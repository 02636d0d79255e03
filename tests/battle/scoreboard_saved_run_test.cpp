// The scoreboard of a battle fought from the real start-up, as the run save writes it: every
// statistic's entry carries its sources map, empty for one credited only without a source.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "tests/screens/round_end_road.h"

using namespace engine;
using namespace skirmada;

namespace {

using ScoreboardSavedRun = skirmada::testing::RoundEndRoad;

// Every entry of the store: whether it has a sources map, by "type/stat".
std::string entries_without_sources(const Value& stats) {
  std::string missing;
  for (const std::string& type : struct_get_names_list(stats)) {
    const Value by_type = struct_get(stats, type);
    for (const std::string& stat : struct_get_names_list(by_type)) {
      if (!struct_get(struct_get(by_type, stat), "sources").is_struct_value()) {
        missing += type + "/" + stat + " ";
      }
    }
  }
  return missing;
}

TEST_F(ScoreboardSavedRun, AKillCreditedWithoutASourceIsSavedWithAnEmptySourcesMap) {
  ASSERT_NO_FATAL_FAILURE(fight(1, 3, 2));
  // The kills of the toddlers name no source.
  const Value kills = struct_get(struct_get(SCOREBOARD_STATS, "basic"), "kills");
  ASSERT_TRUE(kills.is_struct_value());
  EXPECT_EQ(kills["total"], Value(10));
  EXPECT_EQ(json_stringify(kills["sources"]), "{}");
  EXPECT_EQ(entries_without_sources(SCOREBOARD_STATS), "");
  save_progress();
  const Value saved = skd_json_read(save_file_location());
  ASSERT_TRUE(saved.is_struct_value());
  const Value saved_stats = struct_get(saved, "scoreboard_stats");
  EXPECT_EQ(json_stringify(struct_get(struct_get(saved_stats, "basic"), "kills")),
            "{\"total\":10,\"sources\":{}}");
  EXPECT_EQ(entries_without_sources(saved_stats), "");
}

// A run continued from its save holds the scoreboard as plain records; a credit to a share it
// already holds adds to it, and a new share is made beside it.
TEST_F(ScoreboardSavedRun, AStoreReadBackFromTheSaveTakesFurtherCredits) {
  ASSERT_NO_FATAL_FAILURE(fight(1, 3, 2));
  scoreboard_stat_increment("basic", "healing_done", 5, "attack");
  save_progress();
  ASSERT_TRUE(skd_json_read(save_file_location()).is_struct_value());
  SCOREBOARD_STATS = struct_create();
  load_progress();
  ASSERT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "healing_done", "attack"),
            5);
  scoreboard_stat_increment("basic", "healing_done", 2, "attack");
  scoreboard_stat_increment("basic", "healing_done", 1, "regeneration");
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "healing_done"), 8);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("basic", "healing_done", "attack"),
            7);
  EXPECT_EQ(
      scoreboard_stat_get_total_for_dude_type_and_source("basic", "healing_done", "regeneration"),
      1);
}

}  // namespace

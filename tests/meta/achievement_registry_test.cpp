// The achievement registry: the data file's records in order with their defaults and store ids,
// the implemented marks and the teams, over a fixture file; and the game's own file from the real
// start-up.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/o_async_manager.h"
#include "src/meta/achievements.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks how init_skd_achievements turns the achievements JSON into the global id list, definition
// records and teams, first over small files in a temporary directory, then over the game's own
// file after a full launch. The fixture starts the engine, points the included-file area at its
// directory and empties the globals; a test then writes its JSON, runs the init and reads the
// result through achievement_get and the globals. The launch test does not use the fixture, so it
// sets and resets the clock and the engine itself.
class AchievementRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_achievements_test", 64, 64));
    instance_create_depth(0, 0, 0, o_async_manager_object());
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("skirmada_achievements_" + std::to_string(::getpid()));
    // A directory left under the same name could still hold a JSON file, and the missing-file case
    // would then read it.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "achievements");
    file_set_included_area(dir_.string());
    // These globals outlive a single test, so they start empty here.
    ACHIEVEMENT_INFO = struct_create();
    ACHIEVEMENT_IDS = array_create(0);
    ACHIEVEMENT_TEAMS = struct_create();
  }
  void TearDown() override {
    file_set_included_area("");
    std::filesystem::remove_all(dir_);
    engine_reset();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the init reads it. A second call replaces the earlier text.
  void write(const std::string& text) {
    std::ofstream(dir_ / "achievements" / "achievements.json") << text;
  }
  // Comparing the whole struct as text also catches an extra or misnamed store key.
  static std::string stores(const char* id) {
    return json_stringify(achievement_get(id).get("store_ids"));
  }
  std::filesystem::path dir_;
};

TEST_F(AchievementRegistry, RecordsRegisterInFileOrderWithTheirDefaultsAndStoreIds) {
  // Three shapes of record: one with its fields filled, one with null goal and hidden and no
  // English name, and one with little more than an id.
  write(
      "{\"achievements\":["
      "{\"id\":\"toddlers\",\"goal\":40,\"hidden\":true,\"name\":{\"en\":\"Tots\",\"fr\":\"x\"},"
      "\"description\":{\"en\":\"Knock out toddlers.\"},\"stores\":{\"steam\":{\"id\":\"A\"},"
      "\"steam-stat\":{\"id\":\"B\"},\"google-play\":{\"id\":\"C\"},\"app-store\":{\"id\":\"D\"}}},"
      "{\"id\":\"extra\",\"goal\":null,\"hidden\":null,\"stores\":{\"steam\":{\"id\":\"E\"}},"
      "\"name\":{\"fr\":\"Autre\"}},"
      "{\"id\":\"yolo\",\"stores\":null}]}");
  init_skd_achievements();
  EXPECT_EQ(json_stringify(ACHIEVEMENT_IDS), "[\"toddlers\",\"extra\",\"yolo\"]");
  const Value t = achievement_get("toddlers");
  // The order is the zero-based position in the file, so yolo, the third record, gets 2.
  EXPECT_EQ(t.get("order"), Value(0));
  EXPECT_EQ(achievement_get("yolo").get("order"), Value(2));
  EXPECT_EQ(achievement_get_goal("toddlers"), Value(40));
  EXPECT_EQ(t.get("hidden"), Value(true));
  EXPECT_EQ(achievement_get_name("toddlers"), Value("Tots"));
  EXPECT_EQ(achievement_get_description("toddlers"), Value("Knock out toddlers."));
  // The store keys are renamed on the way in: steam-stat becomes steam_stat, google-play becomes
  // google and app-store becomes ios.
  EXPECT_EQ(stores("toddlers"),
            "{\"steam\":\"A\",\"steam_stat\":\"B\",\"google\":\"C\",\"ios\":\"D\"}");
  // A null goal counts as 1, and a null hidden as false.
  EXPECT_EQ(achievement_get_goal("extra"), Value(1));
  EXPECT_EQ(achievement_get("extra").get("hidden"), Value(false));
  // Only a French name is given, and it is not used in place of the English one.
  EXPECT_TRUE(achievement_get_name("extra").is_undefined());
  EXPECT_TRUE(achievement_get("extra").get("store_ids").get("steam_stat").is_undefined());
  EXPECT_EQ(achievement_get("extra").get("store_ids").get("steam"), Value("E"));
  EXPECT_TRUE(achievement_get("yolo").get("store_ids").get("steam").is_undefined());
  // Implemented ids are marked; others are not; a missing implemented id is skipped.
  EXPECT_EQ(t.get("implemented"), Value(true));
  EXPECT_EQ(achievement_get("yolo").get("implemented"), Value(true));
  EXPECT_EQ(achievement_get("extra").get("implemented"), Value(false));
  EXPECT_TRUE(achievement_get("tier2").is_undefined());
  // The fixture file holds no teams, so these come from the code. A type may be in two teams, as
  // wizard and alien are.
  EXPECT_EQ(json_stringify(ACHIEVEMENT_TEAMS),
            "{\"big_pumpers\":[\"ninja\",\"wizard\",\"ranger\",\"electrician\",\"trooper\"],"
            "\"support_squad\":[\"alien\",\"general\",\"lich\",\"time\",\"manager\"],"
            "\"retaliation\":[\"psionic\",\"agent\",\"paladin\",\"spartan\",\"druid\"],"
            "\"on_the_move\":[\"western\",\"alien\",\"samurai\",\"explorer\",\"wizard\"]}");
}

TEST_F(AchievementRegistry, AMissingOrBrokenFileGivesNoDefinitionsAndTheGameGoesOn) {
  // In turn: no file, JSON cut off midway, and valid JSON whose achievements value is an object
  // instead of an array.
  for (const char* text : {"", "{\"achievements\":", "{\"achievements\":{\"id\":\"x\"}}"}) {
    ACHIEVEMENT_INFO = struct_create();
    ACHIEVEMENT_IDS = array_create(0);
    // The empty text must stay first in the list: later passes leave their file behind, and
    // nothing deletes it between passes.
    if (*text != '\0') write(text);
    init_skd_achievements();
    EXPECT_EQ(array_length(ACHIEVEMENT_IDS), 0) << text;
    // The teams are filled even without definitions. They are not cleared between passes, so the
    // first pass is the one that shows the init filling them.
    EXPECT_EQ(struct_names_count(ACHIEVEMENT_TEAMS), 4) << text;
  }
}

TEST(AchievementRegistryStartUp, TheGamesFileDefinesEveryImplementedAchievement) {
  date_set_clock([] { return 1740830400.0; });
  // What the battles of a launch before this one left in the trackers.
  HIGHEST_EVASION = 0.4;
  JUGGLER_MOST_HITS = 5;
  LIFESTEAL_INCREMENTED = 12;
  DEBONE_TALLY = struct_create({{"7", 2}});
  // The four trackers get nonzero values before this call, so the zeros checked at the end must
  // come from the launch.
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(skirmada::testing::user_transition_entered());
  double implemented = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ACHIEVEMENT_IDS)); ++i) {
    const Value info = achievement_get(ACHIEVEMENT_IDS.at(i));
    EXPECT_EQ(info.get("order"), Value(i));
    EXPECT_TRUE(info.get("name").is_string());
    EXPECT_TRUE(info.get("description").is_string());
    EXPECT_TRUE(info.get("store_ids").get("steam").is_string());
    // A goal above 1 carries its count in a Steam stat.
    EXPECT_EQ(info.get("store_ids").get("steam_stat").is_string(), info.get("goal") > Value(1));
    implemented += static_cast<bool>(info.get("implemented")) ? 1 : 0;
  }
  // A fixed total, to be changed together with the set of implemented achievements.
  EXPECT_EQ(implemented, 69);
  // The spelling of these ids is irregular, tier2 without an underscore but tier_3 with one, and
  // the marks have to match the file exactly.
  for (const char* id : {"tier2", "tier_3", "its_over_3_000", "mdude", "the_g_o_a_t"}) {
    EXPECT_TRUE(static_cast<bool>(achievement_get(id).get("implemented"))) << id;
  }
  // The trackers as the game starts.
  EXPECT_EQ(HIGHEST_EVASION, Value(0));
  EXPECT_EQ(JUGGLER_MOST_HITS, Value(0));
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(0));
  EXPECT_EQ(json_stringify(DEBONE_TALLY), "{}");
  date_set_clock({});
  engine_reset();
}

}  // namespace

// Custom battle files of odd shapes, each on disk before the real start-up of a staff account
// (developer mode, so the start-up reads the file): a key missing, null, empty or of another
// kind that the battle rebuilds (the relic order, the roster order, the difficulty score and the
// estimates) keeps the battle; a value the battle cannot be fought with is refused and the
// editor starts from a fresh battle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/matchup.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_users.h"
#include "src/run/save_checks.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "tests/online/online_fixture.h"
#include "tests/run/odd_shapes.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::json_of;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OddShape;

namespace {

class OddCustomBattles : public skirmada::testing::OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // A staff account signed in, kept by the master file for the next start-up.
    ASSERT_TRUE(tandry_user_record_credentials(kFixtureUser, kFixtureToken, "staff", "Staff", ""));
    tandry_set_current_user(kFixtureUser);
    tandry_save_master(true);
    async_manager_force_save_all();
    game_frames(3);
  }
  // The file on disk, then the start-up through its user transition.
  bool launch_with(const std::string& text) {
    const std::filesystem::path path = save_area() / CUSTOM_MATCHUP_FILENAME;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    save_refusals_clear();
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());  // as a new process holds it
    skirmada::testing::fresh_launch();
    return start();
  }
};

}  // namespace

TEST_F(OddCustomBattles, EachShapeIsRebuiltOrRefusedFromTheStartUp) {
  // Two knights against three rats on tier 2 with $300, the caboose owned.
  const std::string good =
      R"({"tier":2,"cash":300,"zuvov":{"knight":2},"roster_order":["knight"],)"
      R"("enemies":{"rat":3},"relics":{"caboose":1},"relic_order":["caboose"]})";
  const auto rebuilt_order = [] {
    EXPECT_EQ(json_of(CUSTOM_MATCHUP["relic_order"]), "[\"caboose\"]");
  };
  const auto fresh_estimates = [] {
    const Value score = CUSTOM_MATCHUP["difficulty_score"];
    ASSERT_TRUE(score.is_numeric());
    EXPECT_GT(real(score), 0);
    EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], Value(difficulty_score_get_round(score)));
  };
  const auto set = [](const char* key, const char* json) {
    return [=](const Value& f) { struct_set(f, key, json_parse(json)); };
  };
  const OddShape shapes[] = {
      {"a relic order that is a record", set("relic_order", R"({"caboose":1})"), true,
       rebuilt_order},
      {"a relic order that is a text", set("relic_order", R"("caboose")"), true, rebuilt_order},
      {"an empty relic order", set("relic_order", "[]"), true, rebuilt_order},
      {"no relic order", [](const Value& f) { struct_remove(f, "relic_order"); }, true,
       rebuilt_order},
      {"a null relic order", set("relic_order", "null"), true, rebuilt_order},
      {"no roster order", [](const Value& f) { struct_remove(f, "roster_order"); }, true,
       [] { EXPECT_EQ(json_of(CUSTOM_MATCHUP["roster_order"]), "[\"knight\"]"); }},
      {"a difficulty score that is a text", set("difficulty_score", R"("hard")"), true,
       fresh_estimates},
      {"a difficulty score far out of range", set("difficulty_score", "1e300"), true,
       fresh_estimates},
      {"estimates that are texts and lists",
       [](const Value& f) {
         struct_set(f, "estimated_round", "late");
         struct_set(f, "estimated_dude_count", json_parse("[1]"));
         struct_set(f, "estimated_relic_count", -1e300);
       },
       true,
       [&] {
         fresh_estimates();
         EXPECT_TRUE(CUSTOM_MATCHUP["estimated_dude_count"].is_numeric());
         EXPECT_TRUE(CUSTOM_MATCHUP["estimated_relic_count"].is_numeric());
       }},
      {"no consumables", [](const Value& f) { struct_remove(f, "consumables"); }, true,
       [] { EXPECT_EQ(json_of(CUSTOM_MATCHUP["consumables"]), "{}"); }},
      // Refused: the battle cannot be fought with these.
      {"a roster that is a list", set("zuvov", "[2]"), false, [] {}},
      {"cash that is a text", set("cash", R"("lots")"), false, [] {}},
      {"a tier past the last", set("tier", "4"), false, [] {}},
      {"a dude count that is a text", set("zuvov", R"({"knight":"two"})"), false, [] {}},
  };
  for (const OddShape& s : shapes) {
    SCOPED_TRACE(s.name);
    const Value file = json_parse(good);
    s.change(file);
    ASSERT_TRUE(launch_with(json_stringify(file)));
    ASSERT_TRUE(static_cast<bool>(DEVELOPER_MODE));
    EXPECT_EQ(save_refusals().size(), s.kept ? 0u : 1u);
    ASSERT_TRUE(CUSTOM_MATCHUP.is_struct_value());
    // The battle as the file gave it, or the fresh one of the start-up.
    EXPECT_EQ(json_of(CUSTOM_MATCHUP["zuvov"]), s.kept ? "{\"knight\":2}" : "{}");
    EXPECT_EQ(CUSTOM_MATCHUP["cash"],
              s.kept ? Value(300) : Value(struct_new<CustomMatchup>())["cash"]);
    s.check();
  }
}

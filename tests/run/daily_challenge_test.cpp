// The daily roster: its seed text from the local date, five distinct types drawn from the
// eligible ones, the same all day and in every time zone on the same local date, and the engine
// generator re-seeded after the draw, reproducibly in a headless run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <utility>

#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/world/room.h"
#include "src/core/random/urand.h"
#include "src/run/daily_challenge.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

constexpr double kJan1Utc = 1735689600;  // 2025-01-01 00:00:00 UTC

class DailyChallenge : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    const char* tz = std::getenv("TZ");
    saved_tz_ = tz ? tz : "";
    had_tz_ = tz != nullptr;
  }
  void TearDown() override {
    engine::date_set_clock(nullptr);
    if (had_tz_) {
      setenv("TZ", saved_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    RunTest::TearDown();
  }
  // The machine's zone (a POSIX zone text) and the clock at that Unix time.
  static void at(const char* zone, double unix_seconds) {
    setenv("TZ", zone, 1);
    tzset();
    engine::date_set_clock([unix_seconds] { return unix_seconds; });
  }
  std::string saved_tz_;
  bool had_tz_ = false;
};

TEST_F(DailyChallenge, TheSeedTextIsTheLocalDateAtMidnight) {
  at("UTC0", kJan1Utc + 15 * 3600);
  EXPECT_EQ(daily_challenge_seed_text(), "45658");
  EXPECT_EQ(urand_string_to_seed(daily_challenge_seed_text()), 27242);
  // One second either side of local midnight: two consecutive days.
  at("PST8", kJan1Utc + 8 * 3600 - 1);  // 2024-12-31 23:59:59 local
  EXPECT_EQ(daily_challenge_seed_text(), "45657");
  at("PST8", kJan1Utc + 8 * 3600);
  EXPECT_EQ(daily_challenge_seed_text(), "45658");
  EXPECT_EQ(engine::date_get_timezone(), engine::timezone_local);
}

TEST_F(DailyChallenge, ThePinnedDayGivesFiveDistinctEligibleTypesInEveryZone) {
  at("UTC0", kJan1Utc + 12 * 3600);
  const Value roster = daily_challenge_get_roster();
  ASSERT_EQ(engine::array_length(roster), 5);
  const std::set<std::string> eligible = {"knight", "archer", "mage", "rogue", "cleric", "bard"};
  std::set<std::string> seen;
  for (int64_t i = 0; i < 5; ++i) {
    const std::string id = str(roster.at(i));
    EXPECT_TRUE(eligible.count(id)) << id;
    EXPECT_TRUE(seen.insert(id).second) << id << " twice";
  }
  EXPECT_EQ(joined(roster), "mage rogue bard archer cleric");
  // The same local date elsewhere, at other instants of the day: the same roster.
  const struct {
    const char* zone;
    double unix_seconds;
  } same_day[] = {{"UTC0", kJan1Utc + 1},
                  {"UTC0", kJan1Utc + 86399},
                  {"PST8", kJan1Utc + 8 * 3600 + 10},       // 00:00:10 local
                  {"KIR-14", kJan1Utc - 14 * 3600 + 3600},  // 01:00 local
                  {"KIR-14", kJan1Utc + 9 * 3600}};         // 23:00 local
  for (const auto& c : same_day) {
    at(c.zone, c.unix_seconds);
    EXPECT_EQ(joined(daily_challenge_get_roster()), joined(roster))
        << c.zone << " " << c.unix_seconds;
  }
  // The same instant in a zone where it is already the next day: that day's roster.
  at("KIR-14", kJan1Utc + 12 * 3600);
  EXPECT_EQ(daily_challenge_seed_text(), "45659");
}

TEST_F(DailyChallenge, DeveloperTypesJoinOnlyInDeveloperModeAndTheOthersNever) {
  at("UTC0", kJan1Utc);
  std::set<std::string> drawn;
  for (int day = 0; day < 60; ++day) {
    engine::date_set_clock([day] { return kJan1Utc + day * 86400.0; });
    DEVELOPER_MODE = day % 2 == 1;
    const Value roster = daily_challenge_get_roster();
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(roster)); ++i) {
      const std::string id = str(roster.at(i));
      drawn.insert(id);
      EXPECT_NE(id, "basic");
      EXPECT_NE(id, "ghost");   // hidden
      EXPECT_NE(id, "summon");  // temporary
      if (!static_cast<bool>(DEVELOPER_MODE)) {
        EXPECT_NE(id, "staff") << day;
      }
    }
  }
  EXPECT_TRUE(drawn.count("staff")) << "developer mode lengthens the candidate list";
}

TEST_F(DailyChallenge, TheModalsRowShowsTheDaysTypesOnABackgroundOfTheUiMode) {
  at("UTC0", kJan1Utc + 12 * 3600);
  for (const auto& [dark, colour] : {std::pair{false, 0x280D9D}, std::pair{true, 0x272727}}) {
    engine::struct_set(DUDE_TYPES["mage"], "icon", Value(7));
    DARK_UI_MODE = dark;
    const Value frame = _daily_challenge_dude_types_frame();
    EXPECT_EQ(frame["renderers"].at(0)["color"], Value(colour)) << dark;
    const Value cells = frame["cells"];
    ASSERT_EQ(engine::array_length(cells), 5);
    // The day's first type, mage; clickable 170-pixel cells.
    EXPECT_EQ(cells.at(0)["renderers"].at(1)["sprite"], Value(7));
    EXPECT_EQ(cells.at(0)["size"], Value(170));
    EXPECT_EQ(cells.at(0)["interactive"], Value(true));
  }
  DARK_UI_MODE = false;
}

TEST_F(DailyChallenge, FewerThanFiveCandidatesAreAllDrawn) {
  set_dude_types({{"basic"}, {"knight"}, {"archer"}, {"ghost", true}});
  at("UTC0", kJan1Utc);
  const Value roster = daily_challenge_get_roster();
  EXPECT_EQ(engine::array_length(roster), 2);
  const std::set<std::string> ids = {str(roster.at(0)), str(roster.at(1))};
  EXPECT_EQ(ids, (std::set<std::string>{"knight", "archer"}));
  const Value lines = TRACELET->tags["run"]["lines"];
  ASSERT_EQ(engine::array_length(lines), 1);
  EXPECT_NE(str(lines.at(0)).find("only 2 candidates"), std::string::npos) << str(lines.at(0));
}

TEST_F(DailyChallenge, TheDrawReseedsTheEngineGeneratorReproduciblyWhenHeadless) {
  engine::random_set_seed(5);
  daily_challenge_get_roster();
  EXPECT_NE(engine::random_get_seed(), 5);
  // Two headless runs from the same start: the re-seed follows the frame clocks.
  double seeds[2];
  for (double& seed : seeds) {
    engine::engine_reset();
    engine::game_start(engine::room_register("rm_daily_test", 100, 100));
    engine::game_frames(7);
    engine::random_set_seed(5);
    daily_challenge_get_roster();
    seed = engine::random_get_seed();
  }
  EXPECT_EQ(seeds[0], seeds[1]);
  engine::game_frame();
  daily_challenge_get_roster();
  EXPECT_NE(engine::random_get_seed(), seeds[0]) << "a later frame, another seed";
}

}  // namespace
}  // namespace skirmada::testing

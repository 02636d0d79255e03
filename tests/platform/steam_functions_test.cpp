// The Steam helpers against the Steam layer's stand-ins: the two timeline helpers and the
// statistics layout-version guard.

#include "src/platform/steam_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/platform/store_achievements.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

using Strings = std::vector<std::string>;

class SteamFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    steam_layer_stand_in(SteamStandIn{.initialised = true});
    steam_stats_and_achievement_version_matched = 0;
  }
  void TearDown() override {
    steam_layer_stand_in(std::nullopt);
    store_achievements_stand_in(std::nullopt);
    // The os type and the test mode are globals that decide whether a mark is made, so a value
    // left behind would change the outcome of later tests.
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    steam_stats_and_achievement_version_matched = 0;
  }
  static const Strings& steam_calls() { return steam_layer_stand_in_get()->calls; }
  static const Strings& store_sent() { return store_achievements_stand_in_get()->sent; }
  // Reduces captured lines to their message text, so that expectations need not carry what echo
  // puts around it. The emptiness test comes first in the loop because back() on an empty string
  // is undefined.
  static Strings messages(const skirmada::testing::DebugCapture& c) {
    Strings out;
    for (const std::string& l : c.lines) {
      std::string m = skirmada::testing::echo_message(l);
      while (!m.empty() && m.back() == ' ') m.pop_back();  // echo ends each value with a blank
      out.push_back(m);
    }
    return out;
  }
};

// An argument passed as undefined counts as left out: the third call gives no description and no
// priority but a 2 after them, and is sent as an empty description, 10, 2, 0 and the closing 2.
TEST_F(SteamFunctions, TheTriggerFillsItsDefaultsAndAsksNoPlatform) {
  platform_set_os_type(21);  // a Switch: the trigger does not ask
  steam_timeline_trigger("steam_star", "Round won");
  steam_timeline_trigger("steam_x", "t", "d", 3, -4, 6);
  steam_timeline_trigger("steam_x", "u", undefined, undefined, 2);
  EXPECT_EQ(steam_calls(), (Strings{"timeline_add_event steam_star|Round won||10|0|0|2",
                                    "timeline_add_event steam_x|t|d|3|-4|6|2",
                                    "timeline_add_event steam_x|u||10|2|0|2"}));
}

TEST_F(SteamFunctions, TheMarkIsMadeOnlyOnSteam) {
  struct Case {
    Value os;
    double mode;
    bool marked;
  };
  // Each row gives the system, the test mode and whether a mark is due. A mode other than 0
  // outweighs the system: Linux with mode 7 makes no mark, while the Switch's 21 with mode 3 does.
  const Case cases[] = {
      {os_windows, 0, true}, {os_linux, 0, true}, {1, 0, true},         {21, 0, false},
      {15, 0, false},        {3, 0, false},       {os_linux, 7, false},  // test mode: Xbox
      {21, 3, true},                                                     // test mode: Linux
  };
  for (const Case& c : cases) {
    steam_layer_stand_in(SteamStandIn{.initialised = true});
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.mode;
    // The caller gives no description or priority; the sent line shows them filled in as empty and
    // 10, with -20 and 25 passed through unchanged.
    steam_timeline_mark("steam_death", "WE LOST", -20, 25);
    const std::string what = string(c.os) + " mode " + std::to_string(int(c.mode));
    if (c.marked) {
      EXPECT_EQ(steam_calls(), Strings{"timeline_add_event steam_death|WE LOST||10|-20|25|2"})
          << what;
      // Must be an ASSERT, as the next line indexes the first mark.
      ASSERT_EQ(steam_layer_stand_in_get()->timeline_marks.size(), 1u) << what;
      const auto& m = steam_layer_stand_in_get()->timeline_marks[0];
      EXPECT_EQ(m.description, "") << what;
      EXPECT_EQ(m.priority, 10) << what;
      EXPECT_EQ(m.clip_priority, 2) << what;
    } else {
      EXPECT_TRUE(steam_calls().empty()) << what;
    }
  }
}

// The flag stays 0 while the statistics are not ready, which is what lets a later call still do
// the check; once it has run, the flag is 1 and further calls return without asking the store.
TEST_F(SteamFunctions, TheVersionCheckWaitsForTheStatisticsAndRunsOnce) {
  skirmada::testing::DebugCapture capture;
  store_achievements_stand_in(StoreAchievementsStandIn{.steam_stats_ready = false});
  steam_achievement_check_server_client_version_match();
  steam_achievement_check_server_client_version_match();
  EXPECT_TRUE(store_sent().empty());  // nothing asked but whether the statistics are ready
  EXPECT_EQ(steam_stats_and_achievement_version_matched, Value(0));
  EXPECT_FALSE(steam_achievement_can_be_updated());
  EXPECT_TRUE(capture.lines.empty());

  struct Case {
    double server;
    Strings sent, lines;
  };
  // The client's version is 2. A server value of 2 costs one read, while 0 or 1 leads to a wipe
  // followed by writing 2. The write has to follow the reset, which clears the stored statistics.
  const Case cases[] = {
      {2, {"get stat stat_version_dev_use"}, {"Steam stats version matched."}},
      {0,
       {"get stat stat_version_dev_use", "reset all", "stat stat_version_dev_use 2"},
       {"Steam stats version mismatch. Server/Client: 0 / 2",
        "Wiped all stats and achievements. Setting the server version to the same as client "
        "version."}},
      {1,
       {"get stat stat_version_dev_use", "reset all", "stat stat_version_dev_use 2"},
       {"Steam stats version mismatch. Server/Client: 1 / 2",
        "Wiped all stats and achievements. Setting the server version to the same as client "
        "version."}},
  };
  for (const Case& c : cases) {
    const std::string what = "server " + std::to_string(int(c.server));
    // The previous row left the flag at 1, which would make the check return at once.
    steam_stats_and_achievement_version_matched = 0;
    StoreAchievementsStandIn store{.steam_stats_ready = true};
    // One achievement and one unrelated statistic are planted so that a wipe can be told from a
    // match: both survive with server 2 and both are gone with 0 or 1.
    store.steam_unlocked = {"ACH_ONE"};
    store.steam_stats = {{"stat_version_dev_use", c.server}, {"stat_wins", 9}};
    store_achievements_stand_in(store);
    // One capture spans all rows, so earlier lines must go before this row's are compared.
    capture.lines.clear();
    // Ready statistics are not enough for an update; the version check must have run as well.
    EXPECT_FALSE(steam_achievement_can_be_updated()) << what << ": not checked yet";
    steam_achievement_check_server_client_version_match();
    EXPECT_EQ(store_sent(), c.sent) << what;
    EXPECT_EQ(messages(capture), c.lines) << what;
    EXPECT_EQ(steam_stats_and_achievement_version_matched, Value(1)) << what;
    EXPECT_TRUE(steam_achievement_can_be_updated()) << what;
    const auto& stats = store_achievements_stand_in_get()->steam_stats;
    EXPECT_EQ(stats.at("stat_version_dev_use"), 2) << what;
    // A wipe takes the user's other statistics and achievements with it.
    EXPECT_EQ(stats.count("stat_wins"), c.server == 2 ? 1u : 0u) << what;
    EXPECT_EQ(store_achievements_stand_in_get()->steam_unlocked.size(), c.server == 2 ? 1u : 0u)
        << what;
    // A second call does nothing.
    steam_achievement_check_server_client_version_match();
    // Even a repeated read of the version would lengthen this list, so equality shows that the
    // second call stops before it reaches the store.
    EXPECT_EQ(store_sent(), c.sent) << what;
    EXPECT_EQ(capture.lines.size(), c.lines.size()) << what;
  }
  // Statistics that are not ready answer no, checked or not.
  const_cast<StoreAchievementsStandIn&>(*store_achievements_stand_in_get()).steam_stats_ready =
      false;
  // The last row left the flag at 1, so a refusal here can come only from the readiness.
  EXPECT_FALSE(steam_achievement_can_be_updated());
}

}  // namespace

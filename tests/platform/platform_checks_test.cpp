/*
 * Tests how the game decides which platform it is on from three inputs: the system type, the
 * emulated test mode and whether a Steam Deck is present. The first tests ask single checks
 * directly. The later ones build the lookup tables, put the three inputs in place with stand_in(),
 * collect the names of the checks that hold and compare them with an expected set. The inputs are
 * globals, so the shared TearDown puts them back after a test. A flag of false asks for the real
 * system and ignores the test mode.
 */
#include "src/platform/platform_checks.h"
#include "src/platform/on_mobile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/ds.h"
#include "engine/io/environment.h"
#include "src/platform/device_users.h"
#include "src/platform/on_console.h"
#include "src/platform/os_browser.h"
#include "src/platform/steam_layer.h"

using namespace engine;
using namespace skirmada;

namespace {

class PlatformChecks : public ::testing::Test {
 protected:
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    platform_set_os_type(undefined);
    steam_layer_stand_in(std::nullopt);
  }
};

TEST_F(PlatformChecks, ThisDesktopIsNoConsole) {
  // Nothing is stood in here, so the answers come from the machine that runs the tests, which has
  // to be a desktop.
  EXPECT_FALSE(on_switch());
  EXPECT_FALSE(on_ps4());
  EXPECT_FALSE(on_xbox());
  EXPECT_TRUE(on_desktop());
  EXPECT_TRUE(on_steam());
}

TEST_F(PlatformChecks, TheTestModeStandsInUnlessTheFlagIsFalse) {
  struct Case {
    double mode;
    bool sw, ps4, xbox, desktop;
  };
  // Mode 6 stands for the Switch, 7 for Xbox, 8 for PS4 and 3 for Linux, which counts as a
  // desktop.
  const Case cases[] = {
      {6, true, false, false, false},
      {7, false, false, true, false},
      {8, false, true, false, false},
      {3, false, false, false, true},
  };
  for (const Case& c : cases) {
    PLATFORM_TEST_MODE = c.mode;
    EXPECT_EQ(on_switch(), c.sw) << c.mode;
    // An undefined flag must act like one left out, so that the mode still counts.
    EXPECT_EQ(on_switch(undefined), c.sw) << c.mode;
    EXPECT_EQ(on_ps4(), c.ps4) << c.mode;
    EXPECT_EQ(on_xbox(true), c.xbox) << c.mode;
    EXPECT_EQ(on_desktop(), c.desktop) << c.mode;
    // With false the mode is ignored and the desktop running the tests shows through, whichever
    // mode the row set.
    EXPECT_FALSE(on_switch(false));
    EXPECT_FALSE(on_xbox(false));
    EXPECT_TRUE(on_desktop(false));
  }
}

TEST_F(PlatformChecks, AStandInSystemIsTheRealOne) {
  // The system type takes the place of the real one, not of the test mode, so even a flag of false
  // sees it.
  platform_set_os_type(os_switch);
  EXPECT_TRUE(on_switch(false));
  EXPECT_FALSE(on_desktop(false));
  platform_set_os_type(os_xboxseriesxs);
  EXPECT_TRUE(on_xbox(false));
  PLATFORM_TEST_MODE = 6;
  // Mode 6 hides the Xbox system from a plain question, while false looks past the mode and still
  // finds it.
  EXPECT_FALSE(on_xbox());
  EXPECT_TRUE(on_xbox(false));
}

TEST_F(PlatformChecks, AndroidIsTheRealOrTheEmulatedSystem) {
  EXPECT_FALSE(on_android());
  PLATFORM_TEST_MODE = 4;
  EXPECT_TRUE(on_android());
  EXPECT_FALSE(on_android(false));
  PLATFORM_TEST_MODE = 0;
  platform_set_os_type(os_android);
  EXPECT_TRUE(on_android(false));
  EXPECT_FALSE(on_desktop(false));
  // The Linux mode overrides the Android system set above, so the emulation also works away from
  // the real platform.
  PLATFORM_TEST_MODE = 3;
  EXPECT_FALSE(on_android());
}

TEST_F(PlatformChecks, ASteamDeckIsSteamButNoDesktop) {
  platform_set_os_type(os_windows);
  // The system is Windows, which alone would count as a desktop. The Deck is what turns that
  // answer off, while on_steam() still holds.
  steam_layer_stand_in(SteamStandIn{false, Value::int64(0), true});
  EXPECT_FALSE(on_desktop());
  EXPECT_TRUE(on_steam());
}

}  // namespace

TEST_F(PlatformChecks, MobileFollowsTheTestModeUnlessTheFlagIsFalse) {
  EXPECT_FALSE(on_mobile());
  for (double mode : {4.0, 5.0}) {  // Android, iOS
    PLATFORM_TEST_MODE = mode;
    EXPECT_TRUE(on_mobile()) << mode;
    EXPECT_TRUE(on_mobile(true)) << mode;
    EXPECT_FALSE(on_mobile(false)) << mode;
  }
  PLATFORM_TEST_MODE = 6;  // Switch
  EXPECT_FALSE(on_mobile());
}

namespace {

// The checks by name, each asked as a caller asks it with the flag left out, or with false.
struct Check {
  // The lambdas in the table capture nothing, so they convert to this plain function pointer. That
  // gives checks with and without a flag parameter one common form.
  const char* name;
  bool (*ask)(const Value& flag);
};
const Check kChecks[] = {
    {"on_xbox", [](const Value& f) { return on_xbox(f); }},
    {"on_switch", [](const Value& f) { return on_switch(f); }},
    {"on_ios", [](const Value& f) { return on_ios(f); }},
    {"on_android", [](const Value& f) { return on_android(f); }},
    {"on_ps4", [](const Value& f) { return on_ps4(f); }},
    {"on_google_play", [](const Value& f) { return on_google_play(f); }},
    {"is_using_google_play", [](const Value& f) { return is_using_google_play(f); }},
    {"using_cloudkit", [](const Value& f) { return using_cloudkit(f); }},
    {"on_mobile", [](const Value& f) { return on_mobile(f); }},
    {"on_desktop", [](const Value& f) { return on_desktop(f); }},
    {"on_steam", [](const Value& f) { return on_steam(f); }},
    {"on_console", [](const Value& f) { return on_console(f); }},
    {"on_small_screen", [](const Value& f) { return on_small_screen(f); }},
    {"os_has_clipboard", [](const Value& f) { return os_has_clipboard(f); }},
    // The checks without a flag answer the same whatever the caller passes.
    {"on_steam_deck", [](const Value&) { return on_steam_deck(); }},
    {"os_can_exit_game", [](const Value&) { return os_can_exit_game(); }},
    {"os_has_browser", [](const Value&) { return os_has_browser(); }},
    {"os_has_touchscreen", [](const Value&) { return os_has_touchscreen(); }},
    {"on_iphone_x", [](const Value&) { return on_iphone_x(); }},
    {"support_multi_user_profile", [](const Value&) { return support_multi_user_profile(); }},
};
// These checks cannot be told to ignore the test mode, so the comparison with the real system
// leaves them out. A check added to the table without a flag must be listed here too.
const std::set<std::string> kWithoutFlag = {"on_steam_deck",  "os_can_exit_game",
                                            "os_has_browser", "os_has_touchscreen",
                                            "on_iphone_x",    "support_multi_user_profile"};

// Asks the whole table with one flag and returns the names that answered true. Comparing sets also
// catches a check that holds when it should not.
std::set<std::string> holding(const Value& flag) {
  std::set<std::string> out;
  for (const Check& c : kChecks) {
    if (c.ask(flag)) out.insert(c.name);
  }
  return out;
}

class PlatformCheckTable : public PlatformChecks {
 protected:
  // Builds the tables before each test. This also sets the mode to 0, so a mode has to be chosen
  // afterwards, as stand_in() does.
  void SetUp() override { init_platform_checks(); }
  static void stand_in(double os, bool deck, const Value& mode) {
    platform_set_os_type(os);
    steam_layer_stand_in(SteamStandIn{.steam_deck = deck});
    PLATFORM_TEST_MODE = mode;
  }
};

TEST_F(PlatformCheckTable, TheTablesStandInTheirOrder) {
  // Set to something other than 0 so that the next lines prove the start-up resets the mode.
  PLATFORM_TEST_MODE = 5;
  init_platform_checks();
  EXPECT_EQ(PLATFORM_TEST_MODE, Value(0));
  ASSERT_TRUE(ds_exists(PLATFORMTEST_OS_TAGS, ds_type_map));
  const Value keys = ds_map_keys_to_array(PLATFORMTEST_OS_TAGS);
  const double os[] = {0, 1, 6, 4, 3, 21, 15, 23, 14, 18};
  // Entry i is the mode for system i in the list above. Systems 15 and 23 both map to mode 7, so
  // ten systems share nine modes.
  const double mode[] = {1, 2, 3, 4, 5, 6, 7, 7, 8, 9};
  ASSERT_EQ(array_length(keys), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(keys.at(i), Value(os[i])) << i;
    EXPECT_EQ(ds_map_find_value(PLATFORMTEST_OS_TAGS, os[i]), Value(mode[i])) << i;
  }
  const char* names[] = {"Off", "Windows",         "Mac",  "Linux", "Android",
                         "iOS", "Nintendo Switch", "Xbox", "PS4",   "UWP"};
  // The names are indexed by mode, not by system, with "Off" for mode 0. Mode 7 therefore reads
  // "Xbox" for both of its systems.
  ASSERT_EQ(array_length(PLATFORMTEST_NAMES), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PLATFORMTEST_NAMES.at(i), Value(names[i])) << i;
  // A second start-up makes new tables and lets the old map go.
  const Value old = PLATFORMTEST_OS_TAGS;
  init_platform_checks();
  EXPECT_FALSE(ds_exists(old, ds_type_map));
  EXPECT_EQ(ds_map_size(PLATFORMTEST_OS_TAGS), 10);
  EXPECT_TRUE(DEVICE_CURRENT_USER.is_undefined());
  EXPECT_TRUE(DEVICE_TARGET_USER.is_undefined());
}

// Every OS type (and one the tables lack) under every mode and every form of the flag.
TEST_F(PlatformCheckTable, TheBaseTestFollowsTheModeUnlessTheFlagIsFalse) {
  const std::map<double, double> tag = {{0, 1},  {1, 2},  {6, 3},  {4, 4},  {3, 5},
                                        {21, 6}, {15, 7}, {23, 7}, {14, 8}, {18, 9}};
  // The last entry, 2, is in no table. It must not match under any mode, nor cause an error in the
  // lookup.
  const double types[] = {0, 1, 3, 4, 6, 14, 15, 18, 21, 23, 2};
  const Value flags[] = {undefined, true, false};
  for (double real_os : {0.0, 6.0, 21.0}) {
    platform_set_os_type(real_os);
    for (int m = 0; m <= 9; ++m) {
      // Modes compare by value: an integer and a real mode are the same mode.
      for (const Value& mode : {Value(m), Value::int64(m)}) {
        PLATFORM_TEST_MODE = mode;
        for (double os : types) {
          for (const Value& flag : flags) {
            const bool honoured = flag.is_undefined() || static_cast<bool>(flag);
            // With a mode set and the flag not false, a system holds if its table entry equals the
            // mode; otherwise it holds if it is the real one. With real system 0 and mode 7,
            // systems 15 and 23 hold and 0 does not, but with false only 0 holds.
            const bool want = honoured && m != 0 ? tag.count(os) && tag.at(os) == m : os == real_os;
            EXPECT_EQ(check_on_platform(os, flag), want)
                << "real " << real_os << " mode " << m << " os " << os << " flag " << string(flag);
          }
          EXPECT_EQ(check_on_platform(os), check_on_platform(os, true));
        }
      }
    }
  }
}

// The rows also record where checks ignore the mode. In Xbox mode on Windows, leaving the game and
// opening a browser still follow Windows. The iOS mode on Linux can exit the game, while an iPhone
// cannot.
TEST_F(PlatformCheckTable, EachCheckOnTheSystemsAndModesThatDecideIt) {
  struct Case {
    const char* name;
    double os;
    bool deck;
    double mode;
    std::set<std::string> hold;
  } const cases[] = {
      {"Windows",
       0,
       false,
       0,
       {"on_desktop", "on_steam", "os_has_clipboard", "os_can_exit_game", "os_has_browser"}},
      {"Windows on a Steam Deck",
       0,
       true,
       0,
       {"on_steam_deck", "on_steam", "on_small_screen", "os_can_exit_game", "os_has_clipboard"}},
      {"Xbox mode on Windows",
       0,
       false,
       7,
       {"on_xbox", "on_console", "support_multi_user_profile", "os_can_exit_game",
        "os_has_browser"}},
      {"Xbox mode on a Steam Deck: the deck part stays",
       0,
       true,
       7,
       {"on_xbox", "on_console", "support_multi_user_profile", "on_steam_deck", "on_steam",
        "on_small_screen", "os_can_exit_game"}},
      {"Android mode on Linux",
       6,
       false,
       4,
       {"on_android", "on_google_play", "is_using_google_play", "on_mobile", "on_small_screen",
        "os_has_touchscreen", "os_has_clipboard", "os_can_exit_game", "os_has_browser"}},
      {"iOS mode on Linux (a display that is not wide)",
       6,
       false,
       5,
       {"on_ios", "using_cloudkit", "on_mobile", "on_small_screen", "os_has_touchscreen",
        "os_has_clipboard", "os_can_exit_game", "os_has_browser"}},
      {"Windows mode on macOS",
       1,
       false,
       1,
       {"on_desktop", "on_steam", "os_has_clipboard", "os_can_exit_game", "os_has_browser"}},
      {"Linux", 6, false, 0, {"on_desktop", "on_steam", "os_can_exit_game", "os_has_browser"}},
      {"UWP mode on a Switch", 21, false, 9, {"on_desktop", "on_steam"}},
      {"a Switch",
       21,
       false,
       0,
       {"on_switch", "on_console", "support_multi_user_profile", "os_has_touchscreen"}},
      {"a PlayStation", 14, false, 0, {"on_ps4", "on_console", "support_multi_user_profile"}},
      {"an iPhone",
       3,
       false,
       0,
       {"on_ios", "using_cloudkit", "on_mobile", "on_small_screen", "os_has_touchscreen",
        "os_has_clipboard", "os_has_browser"}},
      {"an unknown system under Linux mode", 2, false, 3, {"on_desktop", "on_steam"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_in(c.os, c.deck, c.mode);
    EXPECT_EQ(holding(undefined), c.hold);
    // With false, every check answers for the real system: as without a mode.
    const std::set<std::string> with_false = holding(false);
    PLATFORM_TEST_MODE = 0;
    const std::set<std::string> real_system = holding(undefined);
    std::set<std::string> flagged_false, flagged_real;
    // Checks without a flag still follow the mode here. In Android mode on Linux the touchscreen
    // holds even with false, but not once the mode is 0, so they are dropped from both sides.
    for (const std::string& n : with_false) {
      if (!kWithoutFlag.count(n)) flagged_false.insert(n);
    }
    for (const std::string& n : real_system) {
      if (!kWithoutFlag.count(n)) flagged_real.insert(n);
    }
    EXPECT_EQ(flagged_false, flagged_real);
  }
  // Mode 1 on macOS: Windows holds, macOS does not.
  stand_in(1, false, 1);
  EXPECT_TRUE(check_on_platform(0));
  EXPECT_FALSE(check_on_platform(1));
}

TEST_F(PlatformCheckTable, AModeAskedBeforeTheStartUpFindsItsTable) {
  // Removes the table that SetUp built, as if a check were asked before the start-up had run.
  ds_map_destroy(PLATFORMTEST_OS_TAGS);
  PLATFORM_TEST_MODE = 7;
  // The check makes the missing table itself and must leave the mode at 7 while doing so. The full
  // start-up would reset it to 0, and this Xbox question would then fail.
  EXPECT_TRUE(on_xbox());
  EXPECT_TRUE(ds_exists(PLATFORMTEST_OS_TAGS, ds_type_map));
}

}  // namespace

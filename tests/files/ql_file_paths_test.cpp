/*
 * Checks how save file paths are built from the server, the user and Steam, and where included
 * files lie. A path runs from the Steam id through the server's folder and "Game" to the file
 * name, and parts that do not apply are left out. These inputs are globals, so the fixture puts
 * them back after each test.
 */
#include "src/files/ql_file_paths.h"

#include <gtest/gtest.h>

#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_user_key.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"

using namespace engine;
using namespace skirmada;

namespace {

class SavePaths : public ::testing::Test {
 protected:
  void SetUp() override { server_ = TANDRY_SERVER; }
  void TearDown() override {
    TANDRY_SERVER = server_;
    TANDRY_CURRENT_USER = "";
    steam_layer_stand_in(std::nullopt);
    PLATFORM_TEST_MODE = 0;
  }
  Value server_;
};

TEST_F(SavePaths, FollowTheServerTheUserAndSteam) {
  struct Case {
    double server;
    Value user;
    bool steam;
    const char* user_file;
    const char* global_file;
  };
  // Servers 1 and 2 add no folder, 0 adds "Dev" and 3 adds "Local"; an empty user becomes "guest".
  const Case cases[] = {
      {2, "", false, "Game/user-guest.json", "Game/global.json"},
      {1, "xyz", false, "Game/user-xyz.json", "Game/global.json"},
      {0, "abc", false, "Dev/Game/user-abc.json", "Dev/Game/global.json"},
      {3, "", false, "Local/Game/user-guest.json", "Local/Game/global.json"},
      {0, "abc", true, "76561198000000042/Dev/Game/user-abc.json",
       "76561198000000042/Dev/Game/global.json"},
  };
  for (const Case& c : cases) {
    TANDRY_SERVER = c.server;
    TANDRY_CURRENT_USER = c.user;
    // The id is an int64 because it lies beyond 2^53, where a double cannot hold every whole
    // number and the folder name could change.
    steam_layer_stand_in(SteamStandIn{c.steam, Value::int64(76561198000000042), false});
    EXPECT_EQ(game_get_user_data_filename(), c.user_file);
    EXPECT_EQ(game_get_global_data_filename(), c.global_file);
  }
}

TEST_F(SavePaths, AGivenUserWinsOverTheSignedInOne) {
  TANDRY_CURRENT_USER = "me";
  EXPECT_EQ(game_get_user_data_filename("other"), "Game/user-other.json");
  // An empty name still counts as given: it means the guest, not the signed-in "me".
  EXPECT_EQ(game_get_user_data_filename(""), "Game/user-guest.json");
  EXPECT_EQ(tandry_user_key(), "me");
  EXPECT_EQ(tandry_user_key(""), "guest");
}

TEST_F(SavePaths, SteamOutsideTheDesktopAddsNothing) {
  steam_layer_stand_in(SteamStandIn{true, Value::int64(1), false});
  // The Steam id of 1 would otherwise put "1/" before "Game".
  PLATFORM_TEST_MODE = 6;  // a Switch is no Steam system
  EXPECT_EQ(game_get_save_data_top_level_path(), "Game");
}

TEST_F(SavePaths, IncludedFilesLieInTheIncludedFolder) {
  EXPECT_EQ(included_file_get_path("kblayouts/kblayouts.json"),
            working_directory() + "kblayouts/kblayouts.json");
}

}  // namespace

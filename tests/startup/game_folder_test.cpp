// A test program started by hand, without the game folder ctest gives it, still never touches
// the user's own game folder: it makes an empty one of its own, and removes it at exit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/file.h"
#include "src/files/async_manager_save.h"
#include "src/settings/settings_file.h"
#include "tests/startup/fresh_launch.h"

namespace {

namespace fs = std::filesystem;

// Runs the program itself with the environment settings before it; its output.
std::string run_self(const std::string& environment, const std::string& filter) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  FILE* child =
      popen((environment + " '" + self + "' --gtest_filter=" + filter + " 2>&1").c_str(), "r");
  if (!child) return "";
  std::string out;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), child)) out += buf.data();
  pclose(child);
  return out;
}

}  // namespace

// Run only as a child of the test below: the real start-up, a settings save, and the folder.
TEST(GameFolderChild, StartsSavesAndPrintsItsGameFolder) {
  if (!std::getenv("SKIRMADA_GAME_FOLDER_CHILD")) GTEST_SKIP() << "run by the test below";
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(skirmada::testing::user_transition_entered());
  skirmada::save_settings();
  skirmada::async_manager_force_save_all();
  std::printf("game folder: %s\n", engine::game_save_id().c_str());
}

TEST(GameFolder, AProgramStartedWithoutOneNeverUsesTheUsersFolder) {
  // A user's home of the test's own, so that a fault shows there and not in the real one.
  const fs::path home =
      fs::temp_directory_path() / ("skirmada_user_home_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  const std::string out = run_self("env -u SKIRMADA_HOME -u XDG_DATA_HOME HOME='" + home.string() +
                                       "' SKIRMADA_GAME_FOLDER_CHILD=1",
                                   "GameFolderChild.*");
  const size_t at = out.find("game folder: ");
  ASSERT_NE(at, std::string::npos) << out.substr(0, 2000);
  const std::string folder = out.substr(at + 13, out.find('\n', at) - at - 13);
  EXPECT_EQ(folder.find(home.string()), std::string::npos) << folder;
  EXPECT_FALSE(fs::exists(home / ".local")) << "the user's folder was written";
  // The program's own folder is gone with it.
  EXPECT_FALSE(fs::exists(folder)) << folder;
  fs::remove_all(home);
}

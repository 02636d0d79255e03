// The game killed with SIGKILL while it saves: a child process (forked from the test) launches the
// game in a shared folder, as a launch after a crash does, loads its files and saves the run and
// the profile over and over; the test kills it at a random moment and then checks each file on
// disk: the main file or its backup is whole and accepted by its loader, holding the state of one
// save. The next child starts from what the last one left. The start-up's part before the player's
// files are read (the registries, the texts, the first rooms) reads nothing of the shared folder:
// the test runs it once in that folder and forks each child from there, so every child reads the
// files the last one left and goes on from the same started game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/struct_fields.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class SaveKill : public skirmada::testing::RunSaveTest {
 protected:
  // The game started in `home` up to the user transition, where a launch reads the player's
  // files: what every child goes on from.
  static bool start_up_to_the_files(const fs::path& home) {
    engine::engine_reset();
    engine::file_set_save_area(home.string());
    save_files_marks_clear();
    TANDRY_CURRENT_USER = "";
    return launch_to_user_transition();
  }
  // Run by the child only: the launch goes on from the start-up the parent made in `home`,
  // loading the files there, then the game saves until it is killed; the file "saving" in
  // `home` tells the parent how long one save took, once the first has landed.
  [[noreturn]] void save_until_killed(const fs::path& home) {
    dir_ = home;
    launch_from_user_transition();
    if (struct_is_empty(ZUVOV)) new_run_start("classic", 1);
    for (double i = std::floor(real(MINUTES_PLAYED)) + 1;; ++i) {
      WEEK = 2 + static_cast<double>(static_cast<int64_t>(i) % 500);
      MINUTES_PLAYED = i;
      const auto t0 = std::chrono::steady_clock::now();
      save_progress();
      if (!fs::exists(dir_ / "saving")) {
        // How long one save takes, for the parent to spread its kills over the next few.
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - t0);
        std::ofstream(dir_ / "saving.tmp") << us.count();
        fs::rename(dir_ / "saving.tmp", dir_ / "saving");
      }
    }
  }
};

std::string slurp(const fs::path& path, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  *exists = static_cast<bool>(in);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file's state when it is whole and its loader accepts it; -1 otherwise.
double accepted(const fs::path& path, bool run, const char* key) {
  bool exists = false;
  const std::string text = slurp(path, &exists);
  if (!exists || text.empty()) return -1;
  const Value data = json_parse_safe(Value(text));
  if (!data.is_struct_value() || struct_names_count(data) == 0) return -1;
  if (!(run ? run_save_refusal(data) : global_save_refusal(data)).empty()) return -1;
  return real(struct_get(data, key));
}

TEST_F(SaveKill, AKilledSaveLeavesTheOldOrTheNewFileLoadable) {
  const fs::path home = dir_ / "game";
  fs::create_directories(home);
  ASSERT_TRUE(start_up_to_the_files(home));
  // No save of this process's own is under way while the children are forked.
  engine::detail::buffer_async_shutdown();
  const int kills =
      std::getenv("SKIRMADA_SAVE_KILLS") ? std::atoi(std::getenv("SKIRMADA_SAVE_KILLS")) : 100;
  std::mt19937 rng(44);
  double last_minutes = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    fs::remove(home / "saving");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) save_until_killed(home);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(home / "saving") && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the saver ended on its own";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(fs::exists(home / "saving")) << "the saver never saved";
    // A moment within the next three saves: every stage of a save is hit over the kills.
    long save_us = 1000;
    std::ifstream(home / "saving") >> save_us;
    std::uniform_int_distribution<long> delay_us(0, 3 * std::max(save_us, 100L));
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (const auto& [name, run, key] : {std::tuple{"save_data.json", true, "week"},
                                         std::tuple{"global.json", false, "minutes_played"}}) {
      const double main = accepted(home / "Game" / name, run, key);
      const double backup = accepted(home / "Backup/Game" / name, run, key);
      EXPECT_TRUE(main >= 0 || backup >= 0) << name << ": neither the file nor its backup loads";
      bool exists = false;
      slurp(home / "Game" / name, &exists);
      if (exists) {
        EXPECT_GE(main, 0) << name << " is torn";
      }
    }
    // Every launch went on from the last profile whole on disk: play time never goes back.
    const double minutes = accepted(home / "Game/global.json", false, "minutes_played");
    EXPECT_GE(minutes, last_minutes);
    last_minutes = std::max(last_minutes, minutes);
  }
  // Each saver saved at least once before it was killed, and each went on from the last.
  EXPECT_GE(last_minutes, kills);
  EXPECT_GT(last_minutes, 1.5 * kills) << "the kills never let a second save land";
  std::printf("%d kills; the last profile on disk holds %g saves\n", kills, last_minutes);
  for (const auto& e : fs::recursive_directory_iterator(home)) {
    EXPECT_EQ(e.path().filename().string().find(".refused-"), std::string::npos)
        << "a launch after a kill refused " << e.path();
  }
}

}  // namespace

// Nothing saved is lost: the manager on the engine's own file layer and buffer groups, with
// writes interrupted at every stage.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/io/buffer_async.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_copy.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class Durability : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    dir_ = fs::temp_directory_path() / ("skirmada_durability_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    file_set_save_area(dir_.string());
    registration_table_run();
    game_start(room_register("rm_durability", 100, 100));
    start_manager();
  }
  void TearDown() override {
    file_set_write_fault({});
    detail::buffer_async_shutdown();
    engine_reset();
    file_set_save_area("");
    fs::remove_all(dir_);
  }
  void start_manager() {
    instance_create_depth(0, 0, 0, o_async_manager_object());
    async_manager_get()->saves_per_minute_max = 10000;
  }
  // What a crash does: every instance is gone without any event (the manager's RAM cache
  // with it), the disk stays.
  void crash() {
    detail::buffer_async_shutdown();
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_durability", 100, 100));
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static bool parses(const std::string& text) {
    try {
      json_parse(text);
      return true;
    } catch (const EngineThrow&) {
      return false;
    }
  }
  bool frames_until(const std::function<bool()>& done, int limit_ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The run save's way: the main file to its backup, then the new text over the main file.
  void save_run(const std::string& text) {
    async_manager_copy_sync("Game/run.json", "Game/run_backup.json", true);
    async_manager_save_string(text, "Game/run.json", 0, false, true);
  }
  fs::path dir_;
};

TEST_F(Durability, AnInterruptedRunSaveAlwaysLeavesAFileThatParses) {
  save_run("{\"week\":1}");
  save_run("{\"week\":2}");
  ASSERT_EQ(read("Game/run.json"), "{\"week\":2}");
  // Stop the third save at each stage of each of its writes.
  for (int stop_at = 0; stop_at < 6; ++stop_at) {
    int stage = 0;
    file_set_write_fault([&](const std::string&) { return stage++ == stop_at; });
    save_run("{\"week\":3}");
    file_set_write_fault({});
    crash();
    const std::string main = read("Game/run.json");
    const std::string backup = read("Game/run_backup.json");
    EXPECT_TRUE(parses(main) || parses(backup)) << stop_at << ": " << main << " / " << backup;
    EXPECT_TRUE(main == "{\"week\":2}" || main == "{\"week\":3}") << stop_at << ": " << main;
    // No half-written file and no temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(dir_ / "Game")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos);
    }
    start_manager();
    save_run("{\"week\":2}");
    save_run("{\"week\":2}");
  }
}

TEST_F(Durability, AGroupWriteThatFailsIsWrittenLater) {
  async_manager_save_string("{\"gold\":1}", "Game/global.json", 0, false, true);
  int failures = 3;
  file_set_write_fault(
      [&](const std::string& stage) { return stage == "flush" && failures-- > 0; });
  async_manager_save_string("{\"gold\":2}", "Game/global.json");
  ASSERT_TRUE(frames_until([&] {
    return read("Game/global.json") == "{\"gold\":2}" &&
           array_length(async_manager_failed_writes()) == 0;
  }));
  EXPECT_EQ(failures, -1);  // three failed tries, then the write that landed
  file_set_write_fault({});
}

TEST_F(Durability, TheEngineGroupsWriteAndReadTheStorageNames) {
  async_manager_save_string("{\"volume\":3}", "settings.json");
  ASSERT_TRUE(frames_until([&] { return read("default/settings.json") != "<none>"; }));
  EXPECT_EQ(read("default/settings.json"), "{\"volume\":3}");
  EXPECT_EQ(read("settings.json"), "<none>");
  crash();
  start_manager();
  const Value id = async_manager_load("settings.json", true);
  ASSERT_TRUE(frames_until([&] { return async_operation_is_finished(id); }));
  EXPECT_TRUE(async_manager_succeeded(id));
  EXPECT_EQ(async_manager_get_loaded_string(id), "{\"volume\":3}");
}

// A load group hands the cache exactly the file's bytes: nothing for an empty file, and a
// single zero byte only for a file that holds one.
TEST_F(Durability, AnAsynchronousLoadGivesExactlyTheFilesBytes) {
  const std::pair<std::string, std::string> files[] = {{"Game/empty.bin", std::string()},
                                                       {"Game/zero.bin", std::string(1, '\0')},
                                                       {"Game/three.bin", std::string("a\0c", 3)}};
  for (const auto& [name, bytes] : files) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::vector<Value> ids;  // one group reads the three
  for (const auto& [name, bytes] : files) ids.push_back(async_manager_load(name));
  ASSERT_TRUE(frames_until([&] {
    for (const Value& id : ids) {
      if (!async_operation_is_finished(id)) return false;
    }
    return true;
  }));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(files[i].first);
    ASSERT_TRUE(async_manager_succeeded(ids[i]));
    const std::vector<uint8_t>* loaded = buffer_data(real(async_manager_get_loaded_buffer(ids[i])));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), files[i].second);
  }
}

TEST_F(Durability, TheEndOfTheGameWritesWhatWaits) {
  async_manager_save_string("{\"unlocks\":[1]}", "Game/global.json", 10);
  game_end();
  game_frame();
  ASSERT_TRUE(game_ended());
  EXPECT_EQ(read("Game/global.json"), "{\"unlocks\":[1]}");
}

}  // namespace

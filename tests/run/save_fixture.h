#pragma once
// The save files on a real disk: a save area of the test's own in the temporary folder, the file
// manager on the engine's file layer, and a crash that drops every instance (the manager's RAM
// cache with it) while the disk stays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/json.h"
#include "engine/io/buffer_async.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/files/o_async_manager.h"
#include "src/online/tandry_user_key.h"
#include "src/run/save_files.h"
#include "src/startup/registration_table.h"

namespace skirmada::testing {

namespace fs = std::filesystem;

class SaveArea : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    dir_ = fs::temp_directory_path() /
           ("skirmada_saves_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    engine::file_set_save_area(dir_.string());
    save_files_marks_clear();
    TANDRY_CURRENT_USER = "";
    launch();
  }
  void TearDown() override {
    engine::file_set_write_fault({});
    engine::detail::buffer_async_shutdown();
    engine::engine_reset();
    engine::file_set_save_area("");
    save_files_marks_clear();
    TANDRY_CURRENT_USER = "";
    fs::remove_all(dir_);
  }
  // The engine and the file manager, started as the game starts them.
  virtual void launch() {
    registration_table_run();
    ECHO_ENABLED = false;
    engine::game_start(engine::room_register("rm_saves", 100, 100));
    start_manager();
  }
  void start_manager() {
    engine::instance_create_depth(0, 0, 0, o_async_manager_object());
    async_manager_get()->saves_per_minute_max = 10000;
  }
  // Every instance gone without an event, the disk as it is; then a new launch.
  void crash() {
    engine::file_set_write_fault({});
    engine::detail::buffer_async_shutdown();
    engine::engine_reset();
    save_files_marks_clear();
    launch();
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void put(const std::string& name, const std::string& text) const {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  bool on_disk(const std::string& name) const { return fs::exists(dir_ / name); }
  // The writes handed to the engine's file worker so far reach the disk: the worker finishes its
  // queue (it starts again with the next write). Frames alone do not wait for it.
  static void writes_finish() { engine::detail::buffer_async_shutdown(); }
  // Whether any file lies in the save area.
  bool any_file() const {
    if (!fs::exists(dir_)) return false;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      if (e.is_regular_file()) return true;
    }
    return false;
  }
  static std::string field(const engine::Value& parsed, const char* name) {
    return parsed.is_struct_value() ? engine::json_stringify(engine::struct_get(parsed, name))
                                    : std::string("<undefined>");
  }
  fs::path dir_;
};

}  // namespace skirmada::testing

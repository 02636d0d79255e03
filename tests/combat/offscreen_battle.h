#pragma once
// For the battle tests that save pictures: drawing is switched on only for the frames saved
// (drawing the battle room offscreen costs a good part of a second a frame), and a picture is
// saved as a PNG file in a folder of the temporary directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/gameplay_callbacks.h"

namespace skirmada::testing {

class OffscreenBattle {
 public:
  void drawing(bool on) {
    if (on) {
      ASSERT_TRUE(platform_.open(960, 540));
      engine::game_set_platform(&platform_);
    } else {
      engine::game_set_platform(nullptr);
      engine::render_close();
    }
  }
  // Draws one frame and saves it as the name in the folder; true when the file stands.
  bool save(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    drawing(true);
    engine::game_frames(1);
    const fs::path dir = fs::temp_directory_path() / folder;
    fs::create_directories(dir);
    engine::file_set_save_area(dir.string());
    const bool saved = engine::screen_save(name);
    engine::file_set_save_area("");
    drawing(false);
    return saved && fs::exists(dir / name);
  }

 private:
  engine::OffscreenPlatform platform_;
};

// A battle test from the real start-up that may save pictures: the engine, the clock and the
// drawing are put back after it.
class OffscreenBattleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::game_set_platform(nullptr);
    engine::date_set_clock({});
    engine::engine_reset();
    engine::render_close();
  }
  OffscreenBattle screen_;
};

// Appends a callback to the gameplay bus's list of the event (until the bus is next rebuilt).
inline void bus_listen(const std::string& event, const engine::Value& callback) {
  engine::Value list = engine::struct_get(skirmada::GAMEPLAY_CALLBACKS, event);
  if (!list.is_array()) {
    list = engine::array_create(0);
    engine::struct_set(skirmada::GAMEPLAY_CALLBACKS, event, list);
  }
  engine::array_push(list, callback);
}

}  // namespace skirmada::testing

#pragma once
// The program's real start-up, once per benchmark program, headless on a 1280 x 720 offscreen
// window and in a game folder of its own, run to the user transition room with the log off.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/startup/o_init.h"
#include "tests/startup/fresh_launch.h"

namespace bench {

inline engine::OffscreenPlatform& offscreen_platform() {
  static engine::OffscreenPlatform p;
  return p;
}

// name: the program's part of its game folder's name.
inline void start_game_once(const std::string& name) {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("skirmada_" + name + "_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  offscreen_platform().open(1280, 720);
  engine::game_set_platform(&offscreen_platform());
  engine::game_start();
  engine::game_run_until([] { return engine::room() == skirmada::room_user_transition(); }, 10);
  skirmada::ECHO_ENABLED = false;
}

}  // namespace bench

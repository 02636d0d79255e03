#pragma once
// The program's real start-up, headless, on an offscreen window (1280 x 720 unless told), through
// the user transition, with the screen sized to that window exactly (the GUI and the
// back buffer measure the same) and the drawn cursor that turns the mouse into player 0's game
// cursor; its undoing; and the back buffer saved as a PNG file in a folder of the system's
// temporary directory. The main menu's Steam notice counts as shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/debug.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/settings/settings_file.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

// Call with ASSERT_NO_FATAL_FAILURE: the platform must outlive the test. before_start, when
// given, runs after the launch is made fresh and before the game starts (to lay files in the
// game folder, say).
inline void started_screen_open(engine::OffscreenPlatform& platform, int width = 1280,
                                int height = 720,
                                const std::function<void()>& before_start = nullptr) {
  fresh_launch();
  if (before_start) before_start();
  ASSERT_TRUE(platform.open(width, height));
  engine::game_set_platform(&platform);
  engine::game_start();
  ASSERT_TRUE(engine::game_run_until([] { return engine::room() == room_user_transition(); }, 10));
  // As if the notice about a game not started through Steam had been shown already: a test that
  // wants it sets the flag false again.
  STEAM_INITIALIZATION_CHECKED = true;
  // The screen takes the window's size before the transition applies the settings and leaves
  // for the first screen, and keeps it after.
  exact_screen(width, height, true);
  ASSERT_TRUE(user_transition_finishing());
  exact_screen(width, height);
  skd_cursor_spawn();
}

// A before_start for started_screen_open: a settings file that turns the studio splash off, so
// that the user transition goes on to the main menu.
inline void started_screen_without_splash() {
  const double f = engine::file_text_open_write(settings_filename());
  engine::file_text_write_string(
      f, R"({"hotkeys":{},"user_settings":"{}","global_settings":"{\"splash_screen\":0}"})");
  engine::file_text_close(f);
}

inline void started_screen_close() {
  exact_screen_end();
  // The GUI as the program starts with it, for a later test that lays frames out without the
  // start-up's sizing.
  GUIWIDTH = 3840;
  GUIHEIGHT = 2160;
  GUI_XCENTER = 1920;
  GUI_YCENTER = 1080;
  engine::game_set_platform(nullptr);
  trellaneframes_unit_start();
  engine::engine_reset();
  engine::detail::display_reset();
  engine::detail::surfaces_reset();
  engine::render_close();
  engine::gc_collect();
}

// The player closes the game's window: the next frame finds it closed and the game ends there,
// as a closed window ends it. The platform is then the null one; the offscreen renderer stays
// open for started_screen_close.
inline void started_screen_window_closed() {
  struct ClosedWindow : engine::OffscreenPlatform {
    bool poll_events() override { return false; }
  };
  static ClosedWindow closed;
  engine::game_set_platform(&closed);
  engine::game_frame();
  engine::game_set_platform(nullptr);
}

// Saves the screen as folder/name under the temporary directory; whether the file is there.
inline bool started_screen_save(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / folder;
  fs::create_directories(dir);
  engine::file_set_save_area(dir.string());
  const bool saved = engine::screen_save(name);
  engine::file_set_save_area("");
  return saved && fs::exists(dir / name);
}

}  // namespace skirmada::testing

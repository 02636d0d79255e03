// The backdrop of the user-transition room, drawn from the real start-up offscreen.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/startup/o_init.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

TEST(LoginBackdrop, TheUserTransitionRoomShowsTheDarkenedBackdrop) {
  skirmada::testing::fresh_launch();
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(1280, 720));
  game_set_platform(&platform);
  ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  skirmada::testing::exact_screen(1280, 720);
  game_frame();  // drawn in the room, whose transition has only begun
  const auto dir = std::filesystem::temp_directory_path() / "skirmada_online";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("user_transition_backdrop.png"));
  file_set_save_area("");
  std::printf("picture: %s\n", (dir / "user_transition_backdrop.png").string().c_str());
  // The backdrop fills the screen, under black at 0.75: no channel above a quarter (the
  // spinner turns in the middle).
  for (double x : {GUI_XCENTER / 2, GUI_XCENTER * 1.5}) {
    const uint32_t px = skirmada::testing::gui_pixel(x, GUI_YCENTER);
    EXPECT_NE(px, 0u);
    EXPECT_LE(px >> 16, 0x41u);
    EXPECT_LE((px >> 8) & 0xFF, 0x41u);
    EXPECT_LE(px & 0xFF, 0x41u);
  }
  skirmada::testing::exact_screen_end();
  game_set_platform(nullptr);
  engine_reset();
  render_close();
}

// Screenshots: the file name made from the date text, and captures from the real start-up by
// Print Screen and by a Steam request, one a frame.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/input/actions/screenshot_capture.h"
#include "src/platform/steam_layer.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

TEST(ScreenshotName, SlashesColonsAndBlanksBecomeUnderscoresAndLettersLowerCase) {
  struct Case {
    const char* date_text;
    const char* file_name;
  };
  const Case cases[] = {
      {"12/18/2026 3:04:05 AM", "Screenshots/12_18_2026_3_04_05_am.png"},
      {"18.12.2026 03:04:05", "Screenshots/18.12.2026_03_04_05.png"},
      {"2026-12-18  3:04 PM", "Screenshots/2026-12-18__3_04_pm.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(screenshot_file_name(c.date_text), c.file_name);
}

// What the Steam layer was handed: each screenshot's file and size.
std::vector<std::string> sent() { return steam_layer_stand_in_get()->screenshots_sent; }

TEST(ScreenshotCapture, PrintScreenOrSteamSaveOneFileAFrameFromTheRealStartUp) {
  OffscreenPlatform platform;
  date_set_clock([] { return 1781751845.0; });
  ASSERT_NO_FATAL_FAILURE(t::started_screen_open(platform, 640, 360));
  // Steam as it runs on a Steam build: its overlay asks for screenshots and takes the files.
  steam_layer_stand_in(SteamStandIn{});
  const std::string name = screenshot_file_name(date_datetime_string(date_current_datetime()));
  const std::string handed = name + "|" + std::to_string(int(window_get_width())) + "|" +
                             std::to_string(int(window_get_height()));
  ASSERT_FALSE(file_exists(name));

  // Held for several frames, the key captures once.
  input_inject_key_down(vk_printscreen);
  game_frames(4);
  input_inject_key_up(vk_printscreen);
  game_frame();
  EXPECT_TRUE(file_exists(name));
  EXPECT_EQ(sent(), std::vector<std::string>{handed});
  // A Steam request in the same frame as a press: one more capture, under the same name.
  steam_layer_stand_in(SteamStandIn{.screenshot_requested = true});
  input_inject_key_down(vk_printscreen);
  game_frame();
  input_inject_key_up(vk_printscreen);
  game_frames(2);
  EXPECT_EQ(sent(), std::vector<std::string>{handed});
  // The request alone captures too, once.
  file_delete(name);
  steam_layer_stand_in(SteamStandIn{.screenshot_requested = true});
  game_frame();
  EXPECT_TRUE(file_exists(name));
  game_frames(3);
  EXPECT_EQ(sent(), std::vector<std::string>{handed});
  steam_layer_stand_in(std::nullopt);
  t::started_screen_close();
  date_set_clock({});
}

}  // namespace

// The platform layer in the real start-up, headless: the platform tables come before the asset
// lookup, one Steam controller starts (Steam never does on this system) and lives on to the main
// menu, and at game end it marks the timeline and shuts Steam down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

// The sink installed in the start-up callback does the ordering half: it judges the state of the
// tables at the moment the lookup's line is logged, since by the time the start-up returns both
// would be ready and the order lost.
TEST(PlatformStartUp, TablesBeforeTheAssetLookupAndOneSteamControllerToTheEnd) {
  std::vector<std::string> order;
  OffscreenPlatform platform;
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform, 480, 270, [&] {
    skirmada::testing::started_screen_without_splash();
    steam_layer_stand_in(SteamStandIn{});
    // A mode of 7 and an empty name list are deliberately wrong values: the sink's check for mode
    // 0, ten names and a live map can pass only once the start-up has rewritten them.
    PLATFORM_TEST_MODE = 7;
    PLATFORMTEST_NAMES = array_create(0);
    ECHO_ENABLED = true;
    set_debug_message_sink([&](const std::string& line) {
      if (line.find("Asset Lookup Initialized") != std::string::npos) {
        const bool tables = PLATFORM_TEST_MODE == Value(0) &&
                            array_length(PLATFORMTEST_NAMES) == 10 &&
                            ds_exists(PLATFORMTEST_OS_TAGS, ds_type_map);
        order.push_back(tables ? "asset lookup after the platform tables"
                               : "asset lookup before the platform tables");
      }
      // The whole line is kept, so the comparison below pins the reported 0 as well as its place,
      // and a second initialization line would make the vector too long.
      if (line.find("Steam initialization") != std::string::npos) order.push_back(line);
    });
  }));
  // The sink refers to the local vector, so it is dropped once the start-up is over; lines logged
  // later no longer add entries.
  set_debug_message_sink({});
  ECHO_ENABLED = false;
  EXPECT_EQ(order, (std::vector<std::string>{"asset lookup after the platform tables",
                                             "Steam initialization: 0"}));
  ASSERT_EQ(instance_number(o_steam_controller_object()), 1);
  // The instance is remembered because a count of 1 after the menu opens would also fit a
  // controller that had been destroyed and created again.
  const Value controller = instance_find(o_steam_controller_object(), 0);
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 120));
  EXPECT_EQ(instance_number(o_steam_controller_object()), 1);
  EXPECT_EQ(instance_find(o_steam_controller_object(), 0), controller);
  // This is a copy, so the calls must be fetched again after the game end.
  std::vector<std::string> calls = steam_layer_stand_in_get()->calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"init", "input_init false", "enable_callbacks"}));
  game_end();
  calls = steam_layer_stand_in_get()->calls;
  ASSERT_GE(calls.size(), 2u);
  // The last two calls are compared because their order matters: the timeline event has to reach
  // Steam before the shutdown. The size check above keeps end() - 2 inside the vector.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"timeline_add_event steam_x|game_end|Game exited|10|-1|5|2",
                                      "shutdown"}));
  steam_layer_stand_in(std::nullopt);
  skirmada::testing::started_screen_close();
}

}  // namespace

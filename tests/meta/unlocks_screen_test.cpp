// The unlocks screen from the real start-up, on an offscreen window: opened over the main menu
// at a tier and state, headed and listing that subsection's rewards, each row dimmed while it is
// locked, saved as a PNG.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks/unlock_info_frame.h"
#include "src/meta/unlocks_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

class UnlocksScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        t::started_screen_open(platform_, 1920, 1080, t::started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 300));
    game_frames(30);
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    t::started_screen_close();
  }
  // The first collectible ids, silver in tier 1.
  static void silver(int64_t count) {
    const Value map = COLLECTIBLES_BY_TIER.at(1);
    for (int64_t i = 0; i < count; ++i) {
      const std::string id = string(COLLECTIBLE_IDS.at(i));
      struct_set(map, id, struct_create({{"id", id}, {"silver_star", true}, {"gold_star", false}}));
    }
    collectible_count_cache_invalidate(1);
  }
  // A renderer member of a row's box (0 the count box, 1 the icon-and-name box).
  static Value count_renderer(const Value& row) {
    return row.get("cells").at(0).get("renderers").at(1);
  }
  OffscreenPlatform platform_;
};

TEST_F(UnlocksScreen, OpensOnItsSubsectionWithOneRowPerRewardDimmedWhileLocked) {
  silver(20);  // the first silver reward (20) is reached, the share rows are not
  unlocks_ui_spawn("silver_star", 1);
  game_frames(45);
  Trellane* screen = tl_frame("unlocks_ui");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->properties.get("state"), Value("silver_star"));
  EXPECT_EQ(screen->properties.get("tier"), Value(1));
  // The header, the subsection, and the five silver rewards of tier 1.
  EXPECT_EQ(array_length(screen->cells), 2 + 5);
  EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlocks_tier1_silver.png"));
  // The rows themselves: unlocked in the state's colour at full opacity, locked dimmed.
  const Value first = UNLOCKABLE_ITEMS.at(1).at(5);
  const Value locked = UNLOCKABLE_ITEMS.at(1).at(8);  // 0.75 of N silver stars
  const Value open_row = _unlock_info_frame(first);
  EXPECT_EQ(count_renderer(open_row).get("text"), Value("20"));
  EXPECT_EQ(count_renderer(open_row).get("color"), Value(0xA5AE75));
  const Value name_box = open_row.get("cells").at(1);
  EXPECT_EQ(name_box.get("cells").at(0).get("renderers").at(0).get("alpha"), Value(1));
  const Value shut_row = _unlock_info_frame(locked);
  EXPECT_EQ(count_renderer(shut_row).get("color"), Value(0x280D9D));
  EXPECT_EQ(shut_row.get("cells").at(1).get("cells").at(1).get("renderers").at(0).get("alpha"),
            Value(0.4));
  EXPECT_EQ(count_renderer(shut_row).get("text"), Value(string(locked.get("benchmark"))));
  DARK_UI_MODE = true;
  EXPECT_EQ(count_renderer(_unlock_info_frame(locked)).get("color"), Value(0x272727));
}

TEST_F(UnlocksScreen, TheDiscoveriesOfTheCollectionBarsOpenAtTierOne) {
  unlocks_ui_spawn();
  game_frames(45);
  Trellane* screen = tl_frame("unlocks_ui");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->properties.get("state"), Value("discovered"));
  EXPECT_EQ(array_length(screen->cells), 2 + 5);
  EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlocks_discoveries.png"));
}

}  // namespace

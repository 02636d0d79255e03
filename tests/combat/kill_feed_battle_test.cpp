// The kill feed and the enrage strip in a second-tier battle from the real start-up, headless
// and drawn offscreen: one "basic" dude against ten test pups. The column holds the strip
// between the dude and the enemy panels, its bar's clock runs with the fight, the first kill
// through the damage pipeline shows a dude-to-pup row, and the battle's end leaves no feed
// behind. The pictures are saved as PNG files for a look.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude_type.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class KillFeedBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    TIER = 1;
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
  }
  bool save(const std::string& name) { return screen_.save("skirmada_kill_feed", name); }
  skirmada::testing::OffscreenBattle screen_;
};

TEST_F(KillFeedBattle, TheStripSitsInTheColumnAndEachKillShowsARow) {
  skirmada::testing::round_one_launch(42, [this] { screen_.drawing(true); });
  screen_.drawing(false);
  tier_set(2);
  KILL_FEED_ENABLED = true;  // the player's setting, off by default
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  // The column: the dude panel, the strip, the enemy panel.
  const Value column = tl_get_cells("combat_healthbars");
  ASSERT_GE(array_length(column), 3);
  const Value strip = column.at(1);
  ASSERT_EQ(array_length(strip["cells"]), 2);
  const Value bar = strip["cells"].at(1);
  EXPECT_EQ(bar["name"], Value("Progress Bar"));
  EXPECT_EQ(bar["properties"]["next_enrage"], Value(20));
  EXPECT_FALSE(tl_exists("kill_feed"));

  ASSERT_TRUE(game_run_until([] { return tl_exists("kill_feed"); }, 60 * 120));
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  const Value rows = tl_get_cells("kill_feed");
  ASSERT_GE(array_length(rows), 1);
  const Value cells = tl_get_cells(rows.at(0)["id"]);
  EXPECT_EQ(cells.at(0)["renderers"].at(0)["sprite"], dude_type_get("basic")["icon"]);
  EXPECT_EQ(cells.at(2)["renderers"].at(0)["sprite"], animal_type_get("test_pup")["icon"]);
  // An enemy fell: the olive row.
  EXPECT_EQ(rows.at(0)["renderers"].at(0)["color"].at(0), Value(3968398));
  game_frames(8);
  // The bar's clock has moved with the fight, drawn or not.
  EXPECT_TRUE(save("kill_feed_tier_two.png"));
  EXPECT_GT(bar["properties"]["time"].number(), 0);

  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  room_goto(room_user_transition());
  game_frames(1);
  EXPECT_FALSE(tl_exists("kill_feed"));
}

}  // namespace

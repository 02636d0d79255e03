// The LAST BATTLE popup of a run continued by a new launch, opened from the run summary at the
// ranch the way a player opens it: a run saved without the enemy counts of its last battle.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/round_end_road.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class LastBattle : public RoundEndRoad {
 protected:
  // The prior scoreboard button among the run summary's attachments, found by its icon.
  static std::string prior_button() {
    const Value children = tl_get_children("run_summary_ui");
    for (size_t i = 0; i < array_length(children); ++i) {
      const Value r = children.at(static_cast<int64_t>(i))["renderers"];
      if (array_length(r) > 1 && r.at(1)["sprite"] == asset_get_index("sp_scoreboard_prior")) {
        return children.at(static_cast<int64_t>(i))["id"].str();
      }
    }
    return "";
  }
};

TEST_F(LastBattle, ARunSavedWithoutEnemyCountsShowsAnEnemyBoxOfOnlyItsPaddedBackground) {
  ASSERT_NO_FATAL_FAILURE(fight(2, 3, 2));
  ASSERT_GT(struct_names_count(SCOREBOARD_STATS), 0);
  FLYERS_POSTED = array_of({"basic"});  // the run summary's button shows once a flyer is up
  save_progress();
  // The run as a save that never had the enemy counts holds it.
  const std::string path = save_file_location();
  const Value data = skd_json_read(path);
  ASSERT_TRUE(data.is_struct_value());
  ASSERT_TRUE(struct_exists(data, "scoreboard_enemy_counts"));
  struct_remove(data, "scoreboard_enemy_counts");
  ASSERT_TRUE(skd_save(path, json_stringify(data)));

  // A new launch, and CONTINUE RUN into the ranch.
  started_screen_close();
  ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
  exact_screen_end();
  resolution_set();
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 60 * 30));
  game_frames(40);
  ASSERT_NO_FATAL_FAILURE(click("button_play"));
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
  game_frames(60);
  EXPECT_GT(struct_names_count(SCOREBOARD_STATS), 0);
  EXPECT_EQ(struct_names_count(SCOREBOARD_ENEMY_COUNTS), 0);
  ASSERT_TRUE(game_run_until([] { return tl_exists("relic_summary_button"); }, 300));
  ASSERT_NO_FATAL_FAILURE(click("relic_summary_button"));
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  game_frames(10);
  const std::string button = prior_button();
  ASSERT_FALSE(button.empty());
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  ASSERT_NO_FATAL_FAILURE(click(button));
  game_frames(30);  // the pop-in settles
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);

  // The popup's content: the header, the enemy box, the table.
  const Value top = POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(popups));
  const std::string content = cell_id(top, 0);
  ASSERT_EQ(array_length(tl_get_cells(Value(content))), 3u);
  const std::string box = cell_id(Value(content), 1);
  EXPECT_EQ(array_length(tl_get_cells(Value(box))), 0u);
  EXPECT_NEAR(num(edge(box).width), 1200, 0.5);
  EXPECT_NEAR(num(edge(box).height), 40, 0.5);  // its padding of 20 above and below
  // Its fill shows across the strip, between the header and the table.
  EXPECT_EQ(gui_pixel(num(edge(box).xcenter), num(edge(box).ycenter)), backbuffer_rgb(2624925));
  EXPECT_LT(num(edge(cell_id(Value(content), 0)).bottom), num(edge(box).top));
  EXPECT_GT(num(edge(cell_id(Value(content), 2)).top), num(edge(box).bottom));
  ASSERT_TRUE(started_screen_save("skirmada_last_battle", "last_battle_without_enemy_counts.png"));
}

}  // namespace

// The run-end collectibles screen from the program's real start-up, headless, with the fixed
// frame time and a fixed seed: a new tier-1 run takes two relics of one group and a trinket by
// the game's own calls, wins round 1 and comes back to the ranch; in the main menu the new-run
// question's "Scrap it! New run!" opens the screen over the menu's cover, the reveal raises the
// bars and empties the change record, and CONTINUE starts the chosen run. A picture is saved
// mid-reveal. A run won at its tier's last round earns the stars and offers OOOH YEAH! alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/round_end_screens.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunEndRoad : public RanchScreen {
 protected:
  static bool run_until(const std::function<bool()>& condition, int frames = 60 * 120) {
    for (int frame = 0; frame < frames; ++frame) {
      if (condition()) return true;
      game_frame();
    }
    return condition();
  }
  // A second into the battle the controller declares it won.
  static void fight_and_win() {
    matchup_begin(MATCHUPS.at(0));
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
    game_frames(60);
    GAMEPLAY_STATE = Value::int64(3);
  }
  // Two relics that open the same row, and a collectible trinket.
  static void take_items(Value& relic_a, Value& relic_b, Value& trinket) {
    for (const Value& id : array_items(RELIC_IDS)) {
      const Value row = collectible_get_loss_ui_row_of(id);
      if (row.is_array() && array_length(row) >= 2) {
        relic_a = row.at(0);
        relic_b = row.at(1);
        break;
      }
    }
    for (const Value& id : array_items(TRINKET_IDS)) {
      if (struct_exists(COLLECTIBLE_IDS_STRUCT, id.str())) {
        trinket = id;
        break;
      }
    }
    ASSERT_TRUE(relic_a.is_string());
    ASSERT_TRUE(trinket.is_string());
    relic_acquire(relic_a);
    relic_acquire(relic_b);
    trinket_acquire(trinket, ROSTER_ORDER.at(0));
  }
  static Value collectible_get_loss_ui_row_of(const Value& id) {
    const Value rows = struct_get(COLLECTIBLE_CHANGE_ROWS, relic_first_group(id));
    return rows.is_array() && array_length(rows) > 0 ? rows.at(0) : Value();
  }
  static std::string relic_first_group(const Value& id) {
    const Value groups = relic_get(id)["groups"];
    return groups.is_array() && array_length(groups) > 0 ? engine::string(groups.at(0)) : "";
  }
  static double bar(const char* id) { return real(tl_get_frame(id)["properties"]["current"]); }
  // The ids of the screen's buttons, its last cell's cells.
  static std::vector<std::string> buttons() {
    const Value cells = tl_get_cells("run_end_collectibles_ui");
    const Value row = tl_get_cells(cells.at(static_cast<int64_t>(array_length(cells)) - 1)["id"]);
    std::vector<std::string> out;
    for (const Value& b : array_items(row)) out.push_back(engine::string(b["id"]));
    return out;
  }
  static std::string label(const std::string& id) {
    const Value text = tl_frame(Value(id))->renderers.at(1)["text"];
    return engine::string(text.is_method() ? method_call(text, Args()) : text);
  }
};

TEST_F(RunEndRoad, ARunsCollectiblesAreRevealedBeforeTheNextRunStarts) {
  enter_ranch(1, false);
  Value relic_a, relic_b, trinket;
  ASSERT_NO_FATAL_FAILURE(take_items(relic_a, relic_b, trinket));
  EXPECT_TRUE(collectible_is_newly_discovered(relic_a));
  ASSERT_NO_FATAL_FAILURE(fight_and_win());
  // The claim, and the reward choosers passed over as a player would leave them.
  ASSERT_TRUE(run_until([] { return ROUND_END_SCREEN == Value("victory"); }));
  for (int step = 0; step < 4 && WEEK == Value(1); ++step) victory_ui_advance();
  ASSERT_EQ(WEEK, Value(2));
  go_to("rm_ranch");
  for (const Value& id : {relic_a, relic_b, trinket}) {
    EXPECT_EQ(collectible_get_rounds_played(id), Value(1)) << engine::string(id);
    EXPECT_EQ(collectible_get_best_round(id), Value(1)) << engine::string(id);
  }
  // Records, changes and counts come back from the saves.
  const double discovered = collectibles_get_num_discovered();
  const double before_run = collectibles_get_num_discovered(true);
  EXPECT_GE(discovered - before_run, 3);
  save_progress();
  ASSERT_TRUE(save_global_progress());
  collectible_changes_reset();
  load_global_progress();
  load_progress();
  EXPECT_TRUE(collectible_is_newly_discovered(relic_b));
  EXPECT_EQ(collectible_get_best_round(relic_b), Value(1));
  EXPECT_EQ(collectibles_get_num_discovered(), discovered);
  EXPECT_EQ(collectibles_get_num_discovered(true), before_run);

  // The main menu, a best run at round 18 behind it: NEW RUN asks, and scrapping the run shows
  // what it earned first.
  go_to("rm_mainmenu");
  BEST_RUN = 18;
  BEST_RUNS = struct_create({{"AB123", struct_create({{"best_round", 18}, {"rank", 1}})}});
  NEW_RUN_START_CALLS = 0;
  mainmenu_new_run_choice();  // NEW RUN: the modal, with a best run at round 18
  game_frames(2);
  ASSERT_TRUE(tl_exists("new_run_modal"));
  ASSERT_TRUE(tl_button_execute(tl_get_cells("new_run_ui_right").at(2)["id"]));  // CHOOSE
  ASSERT_TRUE(skd_confirmation_exists());
  game_frames(20);
  ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(1))));
  ASSERT_TRUE(tl_exists("run_end_collectibles_ui"));
  EXPECT_TRUE(tl_exists("mainmenu_liminal_frame"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 0);
  EXPECT_EQ(bar("discovered_bar"), before_run);
  ASSERT_TRUE(tl_exists(Value("loss_collectible_" + engine::string(relic_a))));
  const std::vector<std::string> ids = buttons();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(label(ids[0]), "CONTINUE");

  // Mid-reveal: the discoveries bar on its way up.
  ASSERT_TRUE(run_until([&] { return bar("discovered_bar") >= before_run + 2; }, 600));
  EXPECT_LT(bar("discovered_bar"), discovered);
  game_frame();
  ASSERT_TRUE(started_screen_save("skirmada_run_end_road", "run_end_collectibles_mid.png"));
  ASSERT_TRUE(run_until([] { return !run_has_collectible_changes(); }, 1200));
  EXPECT_EQ(bar("discovered_bar"), discovered);
  EXPECT_TRUE(collectible_is_discovered(relic_a, true));
  game_frames(10);
  ASSERT_TRUE(started_screen_save("skirmada_run_end_road", "run_end_collectibles_done.png"));
  click(ids[0]);
  EXPECT_FALSE(tl_exists("run_end_collectibles_ui"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 1);
}

TEST_F(RunEndRoad, AClickOnACellOfADiscoveredCollectibleOpensItsSummary) {
  enter_ranch(4, false);
  Value relic_a, relic_b, trinket;
  ASSERT_NO_FATAL_FAILURE(take_items(relic_a, relic_b, trinket));
  run_end_collectibles_ui_spawn();
  // The row of the two relics, with a companion of their group never discovered.
  const Value row = collectible_get_loss_ui_row_of(relic_a);
  Value companion;
  for (const Value& id : array_items(row)) {
    if (!collectible_is_discovered(id)) companion = id;
  }
  ASSERT_TRUE(companion.is_string());
  game_frames(25);  // the rows have dropped in
  ASSERT_FALSE(popup_tooltip_exists());
  click("loss_collectible_" + engine::string(companion));
  EXPECT_FALSE(popup_tooltip_exists());
  click("loss_collectible_" + engine::string(relic_b));
  EXPECT_TRUE(popup_tooltip_exists());
}

TEST_F(RunEndRoad, ANewDudeTypeStandsAloneBesideTheRowOfItsNewClassRelics) {
  enter_ranch(3, false);
  // A class not yet met, with at least two class relics.
  Value type;
  std::vector<Value> relics;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    if (!struct_exists(COLLECTIBLE_IDS_STRUCT, id.str()) || collectible_is_discovered(id)) continue;
    relics.clear();
    for (const Value& relic : array_items(RELIC_IDS)) {
      if (relic_first_group(relic) == id.str()) relics.push_back(relic);
    }
    if (relics.size() >= 2) {
      type = id;
      break;
    }
  }
  ASSERT_TRUE(type.is_string());
  dude_generate(type);
  relic_acquire(relics[0]);
  relic_acquire(relics[1]);
  ASSERT_TRUE(collectible_is_newly_discovered(type));
  run_end_collectibles_ui_spawn();
  game_frames(40);  // the rows have dropped in
  // Each row of the block as the ids of its cells.
  std::vector<std::vector<std::string>> rows;
  const std::string prefix = "loss_collectible_";
  const std::function<void(const Value&)> walk = [&](const Value& frame) {
    const Value cells = tl_get_cells(frame);
    std::vector<std::string> ids;
    for (const Value& cell : array_items(cells)) {
      const std::string id = engine::string(cell["id"]);
      if (id.rfind(prefix, 0) == 0) {
        ids.push_back(id.substr(prefix.size()));
      } else {
        walk(cell["id"]);
      }
    }
    if (!ids.empty()) rows.push_back(ids);
  };
  walk("run_end_changed_collectibles_frame");
  const std::string t = engine::string(type), r0 = engine::string(relics[0]),
                    r1 = engine::string(relics[1]);
  int type_rows = 0, relic_rows = 0;
  for (const std::vector<std::string>& row : rows) {
    const bool has_type = std::find(row.begin(), row.end(), t) != row.end();
    const bool has_relic = std::find(row.begin(), row.end(), r0) != row.end();
    if (has_type) {
      ++type_rows;
      EXPECT_EQ(row, std::vector<std::string>{t});
    }
    if (has_relic) {
      ++relic_rows;
      EXPECT_FALSE(has_type);
      EXPECT_NE(std::find(row.begin(), row.end(), r1), row.end());
      EXPECT_EQ(row.front(), engine::string(relics.front()));
      EXPECT_EQ(row.size(), std::min<size_t>(relics.size(), 8));
    }
  }
  EXPECT_EQ(type_rows, 1);
  EXPECT_EQ(relic_rows, 1);
  ASSERT_TRUE(started_screen_save("skirmada_run_end_road", "run_end_collectibles_class.png"));
  ASSERT_TRUE(run_until([] { return !run_has_collectible_changes(); }, 1200));
  game_frames(10);
  ASSERT_TRUE(
      started_screen_save("skirmada_run_end_road", "run_end_collectibles_class_revealed.png"));
}

TEST_F(RunEndRoad, AWinAtTheTiersLastRoundEarnsTheStarsAndGoesOnWithOoohYeah) {
  enter_ranch(105, false);
  Value relic_a, relic_b, trinket;
  ASSERT_NO_FATAL_FAILURE(take_items(relic_a, relic_b, trinket));
  ASSERT_NO_FATAL_FAILURE(fight_and_win());
  ASSERT_TRUE(run_until([&] { return collectible_has_gold_star(relic_a); }, 600));
  for (const Value& id : {relic_a, relic_b, trinket}) {
    EXPECT_TRUE(collectible_has_gold_star(id)) << engine::string(id);
    EXPECT_TRUE(collectible_has_silver_star(id)) << engine::string(id);
    EXPECT_TRUE(collectible_has_new_gold_star(id)) << engine::string(id);
    EXPECT_EQ(collectible_get_best_round(id), Value(105)) << engine::string(id);
  }
  // A roster type with fewer than 10 dudes of its kind earns no star.
  EXPECT_FALSE(collectible_has_silver_star(ROSTER_ORDER.at(0)));
  EXPECT_TRUE(run_has_collectible_changes());
  run_end_collectibles_ui_spawn(true);
  ASSERT_TRUE(tl_exists("run_end_collectibles_ui"));
  const std::vector<std::string> ids = buttons();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(label(ids[0]), "OOOH YEAH!");
  game_frame();
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(Value(ids[0])))) << "held until revealed";
  // The bars start without this run's stars.
  EXPECT_EQ(bar("gold_bar"), collectibles_get_num_gold_stars_tier(true, 1));
  EXPECT_LT(bar("gold_bar"), collectibles_get_num_gold_stars_tier(false, 1));
  // Once the record is empty the button may be used (the reveal itself is the other road's).
  collectible_changes_reset();
  game_frame();
  EXPECT_TRUE(static_cast<bool>(tl_button_is_usable(Value(ids[0]))));
  run_end_collectibles_ui_despawn();
  EXPECT_FALSE(tl_exists("run_end_collectibles_ui"));
}

}  // namespace

// The developer's three collection actions from the real start-up: every tier emptied, every
// collectible discovered, every star awarded, through the ordinary setters and their credit
// rule, and the settings screen's three buttons that run them in developer mode only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_bulk.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/tandry_users.h"
#include "src/run/tiers.h"
#include "src/settings/ui/settings_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Each test runs on the really started game at the main menu, with the collection emptied and no
// changes on record, so a count of zero or of every id comes from the test's own actions.
class DeveloperCollectibles : public ::testing::Test {
 protected:
  // The start-up comes first because the resets work on the globals it fills. The changes need a
  // reset of their own: emptying the collection leaves them as they are, which
  // ResetEmptiesEveryTierAndKeepsTheRunsChanges checks.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
    saved_developer_ = DEVELOPER_MODE;
    collectibles_reset_all();
    collectible_changes_reset();
  }
  // These globals outlive the fixture, so the mode, round, tier and signed-in user are put back
  // while the game is still open. Otherwise a staff user or a late round would carry over into the
  // next test.
  void TearDown() override {
    DEVELOPER_MODE = saved_developer_;
    WEEK = 1;
    tier_set(1);
    tandry_users_clear();
    tandry_set_current_user("");
    started_screen_close();
  }
  // Counts what the collection holds in one tier: each id whose state is set adds 1, so a full
  // tier gives collectibles_get_num_ids().
  static double count_with(const char* state, double tier) {
    double n = 0;
    for (const Value& id : array_items(COLLECTIBLE_IDS)) {
      n += collectible_has_state(id, state, false, tier);
    }
    return n;
  }
  // Counts what was recorded as changed, which can differ from what the collection holds. An id
  // with no change record yields no struct and adds 0, and the flag is read only after that check.
  static double changes_with(const char* state, double tier) {
    const Value changes = COLLECTIBLE_CHANGES_BY_TIER.at(tier);
    double n = 0;
    for (const Value& id : array_items(COLLECTIBLE_IDS)) {
      const Value c = struct_get(changes, engine::string(id));
      n += c.is_struct_value() && static_cast<bool>(struct_get(c, state));
    }
    return n;
  }
  OffscreenPlatform platform_;
  // The mode as the start-up left it, read after the menu is open and before a test changes it.
  Value saved_developer_;
};

TEST_F(DeveloperCollectibles, DiscoverAllFromTheMenuRecordsEveryDiscovery) {
  const double ids = collectibles_get_num_ids();
  // With no ids at all, the equalities below would hold as 0 == 0 and prove nothing.
  ASSERT_GT(ids, 100);
  WEEK = 300;  // a saved run far along: the menu gives credit anyway
  collectibles_discover_all();
  EXPECT_EQ(collectibles_get_num_discovered(), ids);
  EXPECT_EQ(changes_with("discovered", 1), ids);
  // Discovering must award no star; that is left to the master action.
  EXPECT_EQ(count_with("silver_star", 1), 0);
}

TEST_F(DeveloperCollectibles, MasterAllInTierTwoStarsTiersOneAndTwoOnly) {
  tier_set(2);
  collectibles_master_all();
  const double ids = collectibles_get_num_ids();
  // Mastering in tier 2 reaches down to tier 1 but not up to tier 3, so the expected counts are
  // ids, ids and 0.
  for (const auto& [tier, starred] : {std::pair{1.0, true}, {2.0, true}, {3.0, false}}) {
    SCOPED_TRACE(tier);
    EXPECT_EQ(count_with("silver_star", tier), starred ? ids : 0);
    EXPECT_EQ(count_with("gold_star", tier), starred ? ids : 0);
  }
  EXPECT_EQ(collectibles_get_num_discovered(), ids);  // tier 1 holds a record for each
  // The ids count as discovered through their starred records, yet no discovery is recorded as a
  // change; only the stars are.
  EXPECT_EQ(changes_with("discovered", 1), 0);
  EXPECT_EQ(changes_with("gold_star", 2), ids);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(), ids);  // the caches were marked stale
}

TEST_F(DeveloperCollectibles, ResetEmptiesEveryTierAndKeepsTheRunsChanges) {
  tier_set(3);
  collectibles_master_all();
  // Makes sure there is something to empty, or the zeros after the reset would mean nothing.
  EXPECT_GT(collectibles_get_total_earned(), 0);
  collectibles_reset_all();
  for (double tier : {1.0, 2.0, 3.0}) {
    EXPECT_EQ(struct_names_count(COLLECTIBLES_BY_TIER.at(tier)), 0) << tier;
  }
  // COLLECTIBLES has to follow the new map of the current tier, 3. If only the slot were replaced,
  // it would still show the old starred records.
  EXPECT_TRUE(COLLECTIBLES == COLLECTIBLES_BY_TIER.at(3));
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(), 0);
  EXPECT_EQ(collectibles_get_total_earned(), 0);
  EXPECT_TRUE(run_has_collectible_changes());
  // Reset and then discovered: every discovery recorded again.
  collectible_changes_reset();
  // The changes are cleared before this second reset, so the count below can come only from the
  // discovery that follows.
  collectibles_reset_all();
  collectibles_discover_all();
  EXPECT_EQ(changes_with("discovered", 1), collectibles_get_num_ids());
}

TEST_F(DeveloperCollectibles, PastTheWinningRoundInARunTheCreditRuleRefusesBoth) {
  room_goto(room_get_index("rm_ranch"));
  // The room change has to be complete before the actions run: at the menu, credit is given
  // whatever the round, and the refusal would not be tested.
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_ranch"; }, 120));
  WEEK = gold_star_round() + 1;
  collectibles_discover_all();
  collectibles_master_all();
  EXPECT_EQ(collectibles_get_num_discovered(), 0);
  EXPECT_EQ(count_with("gold_star", 1), 0);
  // Refused credit must leave no change behind either. This relies on SetUp having cleared the
  // changes.
  EXPECT_FALSE(run_has_collectible_changes());
}

TEST_F(DeveloperCollectibles, TheSettingsButtonsStandInDeveloperModeAndRunTheirAction) {
  DEVELOPER_MODE = false;
  // With the mode off the builders return undefined instead of a button, so there is nothing to
  // place in the list.
  EXPECT_TRUE(button_settings_reset_collectibles().is_undefined());
  EXPECT_TRUE(button_settings_unlock_collectibles().is_undefined());
  EXPECT_TRUE(button_settings_master_collectibles().is_undefined());
  DEVELOPER_MODE = true;
  // Runs the action stored in the button's format with the button as its one argument, so no
  // mouse, frame or list is needed.
  const auto press = [](const Value& button) {
    const Value action = button["format"]["action"];
    Value self = button;
    method_call(action, Args(&self, 1));
  };
  const auto label = [](const Value& button) {
    return engine::string(button["renderers"].at(1)["text"]);
  };
  const Value discover = button_settings_unlock_collectibles();
  const Value master = button_settings_master_collectibles();
  const Value reset = button_settings_reset_collectibles();
  EXPECT_EQ(label(reset), "Reset Collectibles");
  EXPECT_EQ(label(discover), "Discover Collectibles");
  EXPECT_EQ(label(master), "Master Collectibles");
  // The order matters: discovering first shows that it gives no stars, mastering then adds them,
  // and resetting last has a full collection to empty.
  press(discover);
  EXPECT_EQ(collectibles_get_num_discovered(), collectibles_get_num_ids());
  EXPECT_EQ(count_with("silver_star", 1), 0);
  press(master);
  EXPECT_EQ(count_with("gold_star", 1), collectibles_get_num_ids());
  press(reset);
  EXPECT_EQ(collectibles_get_num_discovered(), 0);
}

// The way a developer gets there: a staff account signed in, the settings opened from the main
// menu. The rows under "Developer Tools" close the list, after the progress reset, and a press
// of each runs its action; for a player who is not staff the list ends at the progress reset.
TEST_F(DeveloperCollectibles, AStaffAccountFindsTheThreeButtonsAtTheEndOfTheSettings) {
  // The texts of the settings list's rows, from the label cell of each button or header.
  const auto row_texts = [] {
    std::vector<std::string> texts;
    for (const Value& row : array_items(tl_get_cells("settings_list"))) {
      // Searches the row breadth first: children go to the back of the queue, so the text nearest
      // the row's own frame wins. A row without text gives an empty string and keeps its place in
      // the result.
      std::vector<Value> pending = {row["id"]};
      std::string text;
      while (!pending.empty() && text.empty()) {
        const Value id = pending.front();
        pending.erase(pending.begin());
        for (const Value& r : array_items(tl_get_frame(id)["renderers"])) {
          const Value t = r.is_struct_value() ? r.get("text") : Value();
          if (t.is_string() && text.empty()) text = engine::string(t);
        }
        for (const Value& c : array_items(tl_get_cells(id))) pending.push_back(c["id"]);
      }
      texts.push_back(text);
    }
    return texts;
  };
  // Looks only at the renderers of the row's own frame, not at its children, and returns the row's
  // id, or undefined when no row bears the label.
  const auto button_with = [](const std::string& label) {
    for (const Value& row : array_items(tl_get_cells("settings_list"))) {
      for (const Value& r : array_items(tl_get_frame(row["id"])["renderers"])) {
        if (r.is_struct_value() && r.get("text") == Value(label)) return row["id"];
      }
    }
    return Value();
  };
  const auto open_settings = [] {
    room_goto(room_get_index("rm_settings"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 120));
    game_frames(5);
  };
  ASSERT_NO_FATAL_FAILURE(open_settings());
  EXPECT_FALSE(static_cast<bool>(DEVELOPER_MODE));
  std::vector<std::string> texts = row_texts();
  // An empty list would also hold no "Developer Tools", so the rows must be there before their
  // absence counts.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Developer Tools"), 0);
  EXPECT_TRUE(button_with("Discover Collectibles").is_undefined());

  // Signed in as staff, back at the menu: its room's start turns developer mode on.
  tandry_user_record_credentials("dev7", "tok-dev7", "staff", "Dev", "");
  tandry_set_current_user("dev7");
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 120));
  EXPECT_TRUE(static_cast<bool>(DEVELOPER_MODE));
  // The settings are opened afresh and the rows read again, since the earlier texts date from
  // before developer mode was on.
  ASSERT_NO_FATAL_FAILURE(open_settings());
  texts = row_texts();
  const auto header = std::find(texts.begin(), texts.end(), "Developer Tools");
  ASSERT_NE(header, texts.end());
  // The header and three rows need at least 4 entries from the header on, so header + 4 below is
  // at most the end of the vector.
  ASSERT_GT(texts.end() - header, 3);
  EXPECT_EQ(std::vector<std::string>(header + 1, header + 4),
            (std::vector<std::string>{"Reset Collectibles", "Discover Collectibles",
                                      "Master Collectibles"}));
  // Scrolled to its end, the list shows the developer rows.
  tl_scroll_to_percent("settings_list", 1, 1);
  game_frames(60);
  EXPECT_TRUE(started_screen_save("skirmada_developer_settings", "developer_settings.png"));

  const double ids = collectibles_get_num_ids();
  // The button is looked up by its label for each press, and the press itself must succeed before
  // the counts are compared.
  ASSERT_TRUE(tl_button_execute(button_with("Discover Collectibles")));
  EXPECT_EQ(collectibles_get_num_discovered(), ids);
  EXPECT_EQ(count_with("gold_star", 1), 0);
  ASSERT_TRUE(tl_button_execute(button_with("Master Collectibles")));
  EXPECT_EQ(count_with("silver_star", 1), ids);
  EXPECT_EQ(count_with("gold_star", 1), ids);
  ASSERT_TRUE(tl_button_execute(button_with("Reset Collectibles")));
  EXPECT_EQ(collectibles_get_num_discovered(), 0);
  // The total takes in stars as well as discoveries, so zero here shows that the stars went too.
  EXPECT_EQ(collectibles_get_total_earned(), 0);
}

}  // namespace

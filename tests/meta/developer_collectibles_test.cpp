// The developer's three collection actions from the real start-up: every tier emptied, every
// collectible discovered, every star awarded, through the ordinary setters and their credit
// rule, and the settings screen's three buttons that run them in developer mode only.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/room.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_bulk.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"
#include "src/settings/ui/settings_ui.h"
#include "src/startup/game_globals.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class DeveloperCollectibles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
    saved_developer_ = DEVELOPER_MODE;
    collectibles_reset_all();
    collectible_changes_reset();
  }
  void TearDown() override {
    DEVELOPER_MODE = saved_developer_;
    WEEK = 1;
    tier_set(1);
    started_screen_close();
  }
  static double count_with(const char* state, double tier) {
    double n = 0;
    for (const Value& id : array_items(COLLECTIBLE_IDS)) {
      n += collectible_has_state(id, state, false, tier);
    }
    return n;
  }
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
  Value saved_developer_;
};

TEST_F(DeveloperCollectibles, DiscoverAllFromTheMenuRecordsEveryDiscovery) {
  const double ids = collectibles_get_num_ids();
  ASSERT_GT(ids, 100);
  WEEK = 300;  // a saved run far along: the menu gives credit anyway
  collectibles_discover_all();
  EXPECT_EQ(collectibles_get_num_discovered(), ids);
  EXPECT_EQ(changes_with("discovered", 1), ids);
  EXPECT_EQ(count_with("silver_star", 1), 0);
}

TEST_F(DeveloperCollectibles, MasterAllInTierTwoStarsTiersOneAndTwoOnly) {
  tier_set(2);
  collectibles_master_all();
  const double ids = collectibles_get_num_ids();
  for (const auto& [tier, starred] : {std::pair{1.0, true}, {2.0, true}, {3.0, false}}) {
    SCOPED_TRACE(tier);
    EXPECT_EQ(count_with("silver_star", tier), starred ? ids : 0);
    EXPECT_EQ(count_with("gold_star", tier), starred ? ids : 0);
  }
  EXPECT_EQ(collectibles_get_num_discovered(), ids);  // tier 1 holds a record for each
  EXPECT_EQ(changes_with("discovered", 1), 0);
  EXPECT_EQ(changes_with("gold_star", 2), ids);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(), ids);  // the caches were marked stale
}

TEST_F(DeveloperCollectibles, ResetEmptiesEveryTierAndKeepsTheRunsChanges) {
  tier_set(3);
  collectibles_master_all();
  EXPECT_GT(collectibles_get_total_earned(), 0);
  collectibles_reset_all();
  for (double tier : {1.0, 2.0, 3.0}) {
    EXPECT_EQ(struct_names_count(COLLECTIBLES_BY_TIER.at(tier)), 0) << tier;
  }
  EXPECT_TRUE(COLLECTIBLES == COLLECTIBLES_BY_TIER.at(3));
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(), 0);
  EXPECT_EQ(collectibles_get_total_earned(), 0);
  EXPECT_TRUE(run_has_collectible_changes());
  // Reset and then discovered: every discovery recorded again.
  collectible_changes_reset();
  collectibles_reset_all();
  collectibles_discover_all();
  EXPECT_EQ(changes_with("discovered", 1), collectibles_get_num_ids());
}

TEST_F(DeveloperCollectibles, PastTheWinningRoundInARunTheCreditRuleRefusesBoth) {
  room_goto(room_get_index("rm_ranch"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_ranch"; }, 120));
  WEEK = gold_star_round() + 1;
  collectibles_discover_all();
  collectibles_master_all();
  EXPECT_EQ(collectibles_get_num_discovered(), 0);
  EXPECT_EQ(count_with("gold_star", 1), 0);
  EXPECT_FALSE(run_has_collectible_changes());
}

TEST_F(DeveloperCollectibles, TheSettingsButtonsStandInDeveloperModeAndRunTheirAction) {
  DEVELOPER_MODE = false;
  EXPECT_TRUE(button_settings_reset_collectibles().is_undefined());
  EXPECT_TRUE(button_settings_unlock_collectibles().is_undefined());
  EXPECT_TRUE(button_settings_master_collectibles().is_undefined());
  DEVELOPER_MODE = true;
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
  press(discover);
  EXPECT_EQ(collectibles_get_num_discovered(), collectibles_get_num_ids());
  EXPECT_EQ(count_with("silver_star", 1), 0);
  press(master);
  EXPECT_EQ(count_with("gold_star", 1), collectibles_get_num_ids());
  press(reset);
  EXPECT_EQ(collectibles_get_num_discovered(), 0);
}

}  // namespace

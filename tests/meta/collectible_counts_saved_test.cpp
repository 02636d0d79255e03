// The count of collectibles that the saves screen shows for the player's own profile, from the
// real start-up: it is read from the profile on disk without loading it, so each save of the
// profile carries the counts as they stand, also right after a discovery or a star.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CollectibleCountsSaved : public RanchScreen {
 protected:
  // The card's "Collectibles: n" line.
  static std::string card_count() {
    const Value card = _save_manager_save_slug(TANDRY_CURRENT_USER);
    if (!card.is_struct_value()) return "";
    const Value renderers = card["cells"].at(0)["cells"].at(1)["renderers"];
    if (!renderers.is_array()) return engine::string(renderers["text"]);
    for (const Value& r : array_items(renderers)) {
      if (r["text"].is_string()) return engine::string(r["text"]);
    }
    return "";
  }
};

TEST_F(CollectibleCountsSaved, TheSavesScreensCardCountsWhatTheLastSaveEarned) {
  enter_ranch(3, false);
  Value relic;
  for (const Value& id : array_items(RELIC_IDS)) {
    if (struct_exists(COLLECTIBLE_IDS_STRUCT, id.str())) {
      relic = id;
      break;
    }
  }
  ASSERT_TRUE(relic.is_string());
  EXPECT_EQ(card_count(), "Collectibles: 0");
  relic_acquire(relic);  // as a purchase does, then the run is saved
  save_progress();
  EXPECT_EQ(card_count(), "Collectibles: 1");
  // The run continued from the main menu at round 61, having won round 60: the arrival at the
  // ranch awards the silver star and saves.
  WEEK = 61;
  save_progress();
  go_to("rm_mainmenu");
  go_to("rm_ranch");
  ASSERT_TRUE(collectible_has_silver_star(relic));
  EXPECT_EQ(card_count(), "Collectibles: 2");
}

// Discoveries live in tier 1 only, and every tier counts them: a discovery made while every tier's
// count is fresh shows in each tier's count, in the grand total and in the saved counts.
TEST_F(CollectibleCountsSaved, ADiscoveryCountsInEveryTierAndInTheSavedCounts) {
  enter_ranch(3, false);
  EXPECT_EQ(collectibles_get_total_earned(), 0);  // every tier counted, none stale
  Value last;
  for (const Value& id : array_items(COLLECTIBLE_IDS)) {
    if (!struct_exists(COLLECTIBLE_IDS_STRUCT, id.str())) continue;
    last = id;
  }
  ASSERT_TRUE(last.is_string());
  collectible_set_discovered(last);
  EXPECT_EQ(collectibles_get_total_earned(), 3) << "one discovery, counted once per tier";
  for (int tier = 1; tier <= 3; ++tier) {
    EXPECT_EQ(collectibles_get_num_earned_for_tier(tier, "discovered"), 1) << "tier " << tier;
  }
  save_progress();
  const Value saved =
      struct_get(skd_json_load(global_save_file_location(false)), "collectible_counts_cached");
  ASSERT_TRUE(saved.is_array());
  ASSERT_EQ(array_length(saved), 4);
  for (int tier = 1; tier <= 3; ++tier) {
    EXPECT_EQ(real(saved.at(tier)["totals"]["discovered"]), 1) << "tier " << tier;
    EXPECT_EQ(real(saved.at(tier)["totals"]["total"]), 1) << "tier " << tier;
  }
}

}  // namespace

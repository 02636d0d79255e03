// The unlock table from the real start-up (its rows, tiers, benchmarks and the ensemble slots),
// the unlock rule by collectible counts, the reward names and the run-start grants.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/progress_clear.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs each test against the table that a fresh launch builds. Tests read rows through row(),
// raise counts through earn(), and then ask the unlock, name or run-start functions what follows
// from them.
class UnlockTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is fixed before the launch, so start-up and the test see the same time; TearDown
    // hands back an empty clock to undo it.
    date_set_clock([] { return 1740830400.0; });
    ENSEMBLE_FLYER_UNLOCKS = array_create(0);
    // 5 differs from the 2 the first test expects after the launch, so that check passes only if
    // start-up sets the value itself.
    ENSEMBLE_STARTING_FLYERS = 5;
    skirmada::testing::fresh_launch();
    // A fatal failure here keeps the test body from running on a half-started game.
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    n_ = collectibles_get_num_ids();
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
  // The collectible ids from the first, each given a record in the tier (with the stars asked).
  static void earn(int64_t count, double tier, bool silver, bool gold) {
    // The tier number is the index itself, with no offset.
    const Value map = COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier));
    for (int64_t i = 0; i < count; ++i) {
      const std::string id = engine::string(COLLECTIBLE_IDS.at(i));
      // Records are set by id, so repeated calls do not add up: earn(19) and then earn(20) leave
      // 20 records, not 39. A later call also replaces the stars of the ids it covers, while a
      // smaller count removes nothing.
      struct_set(map, id,
                 struct_create({{"id", id}, {"silver_star", silver}, {"gold_star", gold}}));
    }
    // The records are written straight into the map, so a count cached earlier would still be
    // served without this.
    collectible_count_cache_invalidate(tier);
    collectible_count_cache_invalidate(1);
  }
  // The index counts from zero within the tier's list. List 0 stays empty, which lets tiers 1 to 3
  // index the table directly.
  static Value row(int64_t tier, int64_t index) { return UNLOCKABLE_ITEMS.at(tier).at(index); }
  // Number of collectible ids after the launch; share benchmarks are fractions of it. Held as a
  // double so it multiplies with them directly.
  double n_ = 0;
};

TEST_F(UnlockTable, TheStartUpBuildsThirtyFourRowsInFourTierListsWithTheirBenchmarks) {
  ASSERT_GT(n_, 20);
  ASSERT_EQ(array_length(UNLOCKABLE_ITEMS), 4);
  EXPECT_EQ(array_length(UNLOCKABLE_ITEMS.at(0)), 0);
  EXPECT_EQ(array_length(UNLOCKABLE_ITEMS.at(1)), 14);
  EXPECT_EQ(array_length(UNLOCKABLE_ITEMS.at(2)), 10);
  EXPECT_EQ(array_length(UNLOCKABLE_ITEMS.at(3)), 10);
  for (int64_t t = 1; t <= 3; ++t) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(UNLOCKABLE_ITEMS.at(t))); ++i) {
      EXPECT_EQ(row(t, i).get("tier"), Value(t)) << t << " " << i;
    }
  }
  // Uses the engine's rounding, because std::round would take halves away from zero: 22.5 would
  // become 23 where the table has 22.
  auto share = [&](double f) { return engine::round(f * n_); };
  struct Case {
    int64_t tier, index;
    const char *state, *type;
    Value value;
    double benchmark;
  };
  const Case cases[] = {
      {1, 0, "discovered", "consumable", "cons_pocket_dice", 20},
      {1, 1, "discovered", "game_mode", "custom", 75},
      {1, 2, "discovered", "consumable", "cons_pocket_dice", share(0.4)},
      {1, 4, "discovered", "consumable", "cons_pocket_dice", n_},
      {1, 6, "silver_star", "consumable", "dude_juice", share(0.2)},
      {1, 7, "silver_star", "cash", 25, share(0.5)},
      {1, 11, "gold_star", "ensemble_slot", 1, share(0.33)},
      {1, 12, "gold_star", "consumable", "lightning_potion", share(0.66)},
      {2, 6, "gold_star", "ensemble_slot", 1, share(0.375)},
      {2, 9, "gold_star", "cash", 50, n_},
      {3, 4, "silver_star", "cash", 100, n_},
      {3, 7, "gold_star", "consumable", "meteor", share(0.625)},
      {3, 9, "gold_star", "relic", "loaded_dice", n_},
  };
  for (const Case& c : cases) {
    const Value item = row(c.tier, c.index);
    EXPECT_EQ(item.get("collectible_state"), Value(c.state)) << c.tier << " " << c.index;
    EXPECT_EQ(item.get("type"), Value(c.type)) << c.tier << " " << c.index;
    EXPECT_EQ(item.get("value"), c.value) << c.tier << " " << c.index;
    EXPECT_EQ(item.get("benchmark"), Value(c.benchmark)) << c.tier << " " << c.index;
  }
  // The three flyer slots joined the ensemble mode in row order; it starts with 2 flyers.
  ASSERT_EQ(array_length(ENSEMBLE_FLYER_UNLOCKS), 3);
  EXPECT_TRUE(ENSEMBLE_FLYER_UNLOCKS.at(0).same(row(1, 11)));
  EXPECT_TRUE(ENSEMBLE_FLYER_UNLOCKS.at(1).same(row(2, 6)));
  EXPECT_TRUE(ENSEMBLE_FLYER_UNLOCKS.at(2).same(row(3, 6)));
  EXPECT_EQ(ENSEMBLE_STARTING_FLYERS, Value(2));
  // The mode's own requirement has to agree with the benchmark of its row, tier 1 index 1.
  EXPECT_EQ(gamemode_get_info("custom").get("discoveries_required"), Value(75));
  // Every reward has a small icon of its own kind, a relic its own icon.
  EXPECT_TRUE(row(3, 9).get("sprite") == relic_get_icon("loaded_dice"));
  EXPECT_FALSE(row(1, 6).get("mini_icon") == row(1, 0).get("mini_icon"));
}

TEST_F(UnlockTable, SharesRoundToTheNearestCountWithHalvesToTheEvenNeighbour) {
  struct Case {
    int ids;
    Value benchmark;
    double expected;
  };
  const Case cases[] = {{45, 0.7, 31},     {45, 0.5, 22},    {47, 0.5, 24},
                        {100, 0.375, 38},  {100, 0.625, 62}, {47, 1, 47},
                        {47, Value(), 47}, {47, 0, 0},       {47, 20, 20}};
  for (const Case& c : cases) {
    // The benchmark is worked out when the item is constructed, so the id list must have its new
    // length before that.
    COLLECTIBLE_IDS = array_create(0);
    for (int i = 0; i < c.ids; ++i) array_push(COLLECTIBLE_IDS, "id_" + std::to_string(i));
    const Value item = Value(
        struct_new<UnlockableItem>(Value("cash"), Value(25), Value("discovered"), c.benchmark));
    EXPECT_EQ(item.get("benchmark"), Value(c.expected)) << c.ids << " " << string(c.benchmark);
  }
  // A benchmark of 0 is reached at once; anything that is no record is locked.
  const Value at_once =
      Value(struct_new<UnlockableItem>(Value("cash"), Value(25), Value("discovered"), Value(0)));
  EXPECT_TRUE(unlockable_item_is_unlocked(at_once));
  EXPECT_FALSE(unlockable_item_is_unlocked(Value()));
  EXPECT_FALSE(unlockable_item_is_unlocked(Value(3)));
}

TEST_F(UnlockTable, ARewardUnlocksAtItsOwnTiersCountAndTheRunsShareShowsWithoutTheFlag) {
  const Value first_dice = row(1, 0);  // 20 discoveries
  const Value tier3_gold = row(3, 5);  // 0.15 of N gold stars in tier 3
  const double needed = tier3_gold.get("benchmark").number();
  // One short of the 20 needed, so this and the next call pin the exact threshold.
  earn(19, 1, false, false);
  EXPECT_FALSE(unlockable_item_is_unlocked(first_dice));
  earn(20, 1, false, false);
  EXPECT_TRUE(unlockable_item_is_unlocked(first_dice));
  // The twentieth discovery made in this run: unlocked with the run, locked without it.
  const std::string twentieth = engine::string(COLLECTIBLE_IDS.at(19));
  // Marks the discovery as a change of the current run. With the second argument true such changes
  // are left out, so the count is 20 - 1 = 19 and the row locks again.
  struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), twentieth, struct_create({{"discovered", true}}));
  collectible_count_cache_invalidate(1);
  EXPECT_TRUE(unlockable_item_is_unlocked(first_dice, false));
  EXPECT_FALSE(unlockable_item_is_unlocked(first_dice, true));
  // Tier 1's gold stars never count for tier 3, whatever the run's tier.
  earn(static_cast<int64_t>(n_), 1, true, true);
  // The run's tier is set to the row's tier while only tier 1 has gold stars, so a count that
  // mixed the two up would unlock the row here.
  TIER = 3;
  EXPECT_FALSE(unlockable_item_is_unlocked(tier3_gold));
  earn(static_cast<int64_t>(needed) - 1, 3, true, true);
  EXPECT_FALSE(unlockable_item_is_unlocked(tier3_gold));
  earn(static_cast<int64_t>(needed), 3, true, true);
  EXPECT_TRUE(unlockable_item_is_unlocked(tier3_gold));
  // Back on tier 1 the row stays unlocked: the count follows the row's tier, not the run's.
  TIER = 1;
  EXPECT_TRUE(unlockable_item_is_unlocked(tier3_gold));
  // The ensemble mode counts its slots: the tier-3 slot needs 0.375 of N there.
  EXPECT_EQ(ensemble_flyers_get_unlocked(), 2 + 1);  // tier 1's slot only
}

TEST_F(UnlockTable, RewardNamesFollowTheirKind) {
  EXPECT_EQ(unlockable_item_get_name(row(1, 11)), "+1 Ensemble Flyer Slot");
  EXPECT_EQ(unlockable_item_get_name(row(1, 1)), "New Game Mode: " + gamemode_get_name("custom"));
  EXPECT_EQ(unlockable_item_get_name(row(1, 6)),
            "+1 Free " + consumable_get_name("dude_juice") + " on Run Start");
  EXPECT_EQ(unlockable_item_get_name(row(3, 9)),
            "Bonus Starting Relic: " + relic_get_name("loaded_dice"));
  // Only the wording and the amount are checked, so the way the cash is formatted stays open.
  EXPECT_EQ(unlockable_item_get_name(row(2, 9)).find("Starting Cash") != std::string::npos, true);
  EXPECT_NE(unlockable_item_get_name(row(2, 9)).find("50"), std::string::npos);
  // A kind without a name of its own and a value that is no record both end in the same fallback
  // text.
  EXPECT_EQ(unlockable_item_get_name(struct_create({{"type", "hat"}})), "NO IDEA");
  EXPECT_EQ(unlockable_item_get_name(Value()), "NO IDEA");
}

TEST_F(UnlockTable, ANewRunGetsEveryUnlockedRewardOfAllThreeTiers) {
  // With the setting on, five dice would already be owned and the empty inventory check below
  // would fail.
  START_WITH_DICE = false;
  TIER = 1;
  // The first run start has no records behind it and gives the baseline for cash and items.
  progress_clear();
  const double base_cash = CASH.number();
  EXPECT_EQ(json_stringify(CONSUMABLES_OWNED), "{}");
  EXPECT_FALSE(relic_owned("loaded_dice"));
  // Every id gets a record with both stars in each tier, so all three counts reach n_, the largest
  // share a row can ask for.
  for (double t = 1; t <= 3; ++t) earn(static_cast<int64_t>(n_), t, true, true);
  progress_clear();
  // The sum of all cash rows in the three tiers, among them 25, 50 and 100.
  EXPECT_EQ(CASH.number(), base_cash + 550);
  // Ten dice from the table's rows and two from the granted relic's own pickup.
  EXPECT_EQ(struct_get(CONSUMABLES_OWNED, "cons_pocket_dice"), Value(10 + 2));
  EXPECT_EQ(struct_get(CONSUMABLES_OWNED, "dude_juice"), Value(3));
  for (const char* id : {"lightning_potion", "health_potion", "meteor"}) {
    EXPECT_EQ(struct_get(CONSUMABLES_OWNED, id), Value(1)) << id;
  }
  // Dice, juice and the three single items, so nothing else was granted.
  EXPECT_EQ(struct_names_count(CONSUMABLES_OWNED), 5);
  EXPECT_TRUE(relic_owned("loaded_dice"));
  // The 2 starting flyers plus one slot from each tier.
  EXPECT_EQ(ensemble_flyers_get_unlocked(), 5);
  // The dice of the setting come after the grants.
  START_WITH_DICE = true;
  // Owned items start over with each run: the dice come to 17, not 12 + 17 = 29.
  progress_clear();
  EXPECT_EQ(struct_get(CONSUMABLES_OWNED, "cons_pocket_dice"), Value(10 + 2 + 5));
  START_WITH_DICE = false;
}

}  // namespace

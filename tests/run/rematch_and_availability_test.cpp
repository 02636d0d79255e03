// The rematch roster kept after won battles, and the tier rules built on the gold stars: which
// tiers unlock, which dude types a tier allows and which modes a tier may be played in.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/date.h"
#include "src/run/daily_challenge.h"
#include "src/run/tier_availability.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Adds to the run fixture the id lists these tests compare and a clean-up of the clock, which the
// daily test replaces.
class TierRules : public RunTest {
 protected:
  // Runs even when an assertion ends a test early, so a fixed clock never reaches the next test.
  void TearDown() override {
    engine::date_set_clock(nullptr);
    RunTest::TearDown();
  }
  // Builds a new engine array on each call, so a test may change one list without touching
  // another.
  static Value ids(std::initializer_list<const char*> list) {
    const Value out = engine::array_create(0);
    for (const char* s : list) engine::array_push(out, Value(s));
    return out;
  }
  static bool playable_in_any_mode(double tier) {
    for (const char* mode : {"classic", "daily_challenge", "rematch", "custom"}) {
      if (tier_is_playable(mode, tier)) return true;
    }
    return false;
  }
};

// The rows share one rematch roster and depend on their order: the second row's four flyers are
// too few and leave the first row's five standing, while the third row's seven replace them whole,
// so five is a minimum and not a cap.
TEST_F(TierRules, AWonBattleKeepsTheLastFullSetOfPostedFlyersAsACopy) {
  const struct {
    std::initializer_list<const char*> posted;
    const char* roster_after;
  } cases[] = {
      {{"knight", "archer", "mage", "rogue", "cleric"}, "knight archer mage rogue cleric"},
      {{"bard", "mage", "rogue", "cleric"}, "knight archer mage rogue cleric"},  // four: kept
      {{"bard", "mage", "rogue", "cleric", "knight", "archer", "ghost"},
       "bard mage rogue cleric knight archer ghost"},
  };
  for (const auto& c : cases) {
    FLYERS_POSTED = ids(c.posted);
    victory_ui_save_rematch();
    EXPECT_EQ(joined(REMATCH_DUDE_TYPES), c.roster_after);
  }
  // The push and the overwrite of slot 0 would both show in the roster if it shared the flyers'
  // array.
  EXPECT_FALSE(REMATCH_DUDE_TYPES.same(FLYERS_POSTED));
  engine::array_push(FLYERS_POSTED, Value("staff"));
  engine::array_set(FLYERS_POSTED, 0, Value("summon"));
  EXPECT_EQ(joined(REMATCH_DUDE_TYPES), "bard mage rogue cleric knight archer ghost");
  // A text in place of the list is ignored, so the seven ids of the third row stay.
  FLYERS_POSTED = Value("knight");  // not an array
  victory_ui_save_rematch();
  EXPECT_EQ(engine::array_length(REMATCH_DUDE_TYPES), 7);
  // The victory screen keeps them as it opens (after a round without a flyer or a free relic,
  // so that its reward chain opens no chooser here).
  WEEK = 4;
  // Five ids in an order not kept before, so the last check passes only if opening the screen
  // itself stored them.
  FLYERS_POSTED = ids({"rogue", "mage", "archer", "knight", "cleric"});
  victory_ui_spawn();
  WEEK = 1;
  EXPECT_EQ(joined(REMATCH_DUDE_TYPES), "rogue mage archer knight cleric");
}

TEST_F(TierRules, AFreshProfilePlaysTierOneOnlyAndEveryTypeThere) {
  tiers_refresh_unlocked();
  // The list is indexed by tier number: slot 1 is tier 1 and slot 3 is tier 3.
  EXPECT_EQ(joined(TIERS_UNLOCKED), "true true false false");
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(DUDE_TYPE_IDS)); ++i) {
    const Value id = DUDE_TYPE_IDS.at(i);
    EXPECT_TRUE(dude_type_is_available_in_tier(id, 1)) << str(id);
    EXPECT_FALSE(dude_type_is_available_in_tier(id, 2)) << str(id);
    EXPECT_FALSE(dude_type_is_available_in_tier(id, 3)) << str(id);
  }
  // Tier 1 is open in every mode asked, even under an unknown name and for a rematch without a
  // roster; the rules of a mode only bite from tier 2 on.
  for (const char* mode : {"classic", "daily_challenge", "rematch", "custom", "unknown"}) {
    EXPECT_TRUE(tier_is_playable(mode, 1)) << mode;
    EXPECT_FALSE(tier_is_playable(mode, 2)) << mode;
    EXPECT_FALSE(tier_is_playable(mode, 3)) << mode;
  }
  EXPECT_FALSE(rematch_eligible_for_tier(1)) << "no rematch roster";
}

TEST_F(TierRules, FiveGoldStarsInTheTierBelowUnlockATier) {
  // Four stars are one short of the five needed.
  for (const char* id : {"knight", "archer", "mage", "rogue"}) gold(id, 1);
  tiers_refresh_unlocked();
  EXPECT_EQ(joined(TIERS_UNLOCKED), "true true false false");
  EXPECT_FALSE(tier_is_playable("classic", 2));
  // A star earned in this run counts at once (the live records).
  gold("cleric", 1);
  mark_new("cleric", "gold_star", 1);
  // Availability goes type by type: cleric's star in tier 1 opens cleric in tier 2.
  EXPECT_TRUE(dude_type_is_available_in_tier("cleric", 2));
  tiers_refresh_unlocked();
  EXPECT_EQ(joined(TIERS_UNLOCKED), "true true true false");
  EXPECT_TRUE(tier_has_enough_zuvov_available(2));
  EXPECT_TRUE(tier_is_playable("classic", 2));
  EXPECT_FALSE(tier_is_playable("classic", 3));
  // Tier 3 follows tier 2's stars alone, whatever tier 2's flag says.
  for (const char* id : {"knight", "archer", "mage", "rogue", "bard"}) gold(id, 2);
  // The refresh works slot 2 out again from the five tier 1 stars, so the false written here does
  // not last.
  array_set(TIERS_UNLOCKED, 2, Value(false));
  tiers_refresh_unlocked();
  EXPECT_EQ(joined(TIERS_UNLOCKED), "true true true true");
  // A text marks slot 0, since a plain true could not show whether the refresh had rewritten it.
  engine::array_set(TIERS_UNLOCKED, 0, Value("left alone"));
  tiers_refresh_unlocked();
  EXPECT_EQ(str(TIERS_UNLOCKED.at(0)), "left alone");
}

TEST_F(TierRules, TheEnsembleModeCountsOnlyDiscoveredAvailableTypes) {
  // Stars of tier 2 without tier 1's records: available in tier 3, not discovered.
  for (const char* id : {"knight", "archer", "mage", "rogue", "cleric"}) gold(id, 2);
  // Classic asks only for five available types, discovered or not.
  EXPECT_TRUE(tier_is_playable("classic", 3));
  EXPECT_FALSE(tier_is_playable("custom", 3));
  for (const char* id : {"knight", "archer", "mage", "rogue"}) discover(id);
  discover("bard");  // discovered, but not available in tier 3
  // Five types are discovered and five are available, but only four are both; cleric makes the
  // fifth.
  EXPECT_FALSE(tier_is_playable("custom", 3));
  discover("cleric");
  EXPECT_TRUE(tier_is_playable("custom", 3));
}

TEST_F(TierRules, TheDailyModeNeedsEveryTypeOfTodaysRoster) {
  // With the clock fixed, the roster read here and the one the tier checks use belong to the same
  // day.
  engine::date_set_clock([] { return 1735689600.0 + 43200; });
  const Value roster = daily_challenge_get_roster();
  for (int64_t i = 0; i < 4; ++i) gold(str(roster.at(i)), 1);
  // A sixth type with its star does not stand in for the roster's fifth.
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(DUDE_TYPE_IDS)); ++i) {
    const Value id = DUDE_TYPE_IDS.at(i);
    // Picks the first type outside the roster, passing over "basic", to bring the stars to five.
    if (!engine::array_contains(roster, id) && id != Value("basic")) {
      gold(str(id), 1);
      break;
    }
  }
  // The count of five is met while the daily rule still fails, so the two are separate conditions.
  EXPECT_TRUE(tier_has_enough_zuvov_available(2));
  EXPECT_FALSE(tier_meets_daily_dude(2));
  EXPECT_FALSE(tier_is_playable("daily_challenge", 2));
  gold(str(roster.at(4)), 1);
  EXPECT_TRUE(tier_meets_daily_dude(2));
  EXPECT_TRUE(tier_is_playable("daily_challenge", 2));
  // Tier 1 needs no stars, so any roster passes there.
  EXPECT_TRUE(tier_meets_daily_dude(1));
}

TEST_F(TierRules, TheRematchRosterIsEligibleWhereAllItsTypesAreAvailable) {
  REMATCH_DUDE_TYPES = ids({"knight", "archer", "mage", "rogue", "cleric"});
  for (const char* id : {"knight", "archer", "mage", "rogue", "cleric"}) gold(id, 1);
  // Cleric has no tier 2 star, and that one gap closes tier 3 to the whole roster.
  for (const char* id : {"knight", "archer", "mage", "rogue"}) gold(id, 2);
  const struct {
    double tier;
    bool eligible;
  } cases[] = {{1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(rematch_eligible_for_tier(c.tier), c.eligible) << c.tier;
    EXPECT_EQ(tier_is_playable("rematch", c.tier), c.eligible) << c.tier;
  }
  // An empty roster is not eligible even in tier 1, yet tier 1 stays playable; in tier 2 it blocks
  // the mode although five types are available.
  REMATCH_DUDE_TYPES = engine::array_create(0);
  EXPECT_FALSE(rematch_eligible_for_tier(1));
  EXPECT_TRUE(tier_is_playable("rematch", 1));
  EXPECT_FALSE(tier_is_playable("rematch", 2));
}

TEST_F(TierRules, ExcludingThisRunLeavesOutItsNewStatesOnly) {
  gold("knight", 1);
  discover("mage");
  mark_new("knight", "gold_star", 1);
  mark_new("mage", "discovered", 1);
  // The flag leaves out what this run changed: the same star counts with false and not with true.
  EXPECT_TRUE(collectible_has_gold_star("knight", false, 1));
  EXPECT_FALSE(collectible_has_gold_star("knight", true, 1));
  EXPECT_TRUE(collectible_is_discovered("mage", false));
  EXPECT_FALSE(collectible_is_discovered("mage", true));
  // Only knight's star is marked new, not its discovery, so the discovery survives the exclusion.
  EXPECT_TRUE(collectible_is_discovered("knight", true)) << "a record in tier 1 is a discovery";
  EXPECT_FALSE(collectible_has_gold_star("no_record", false, 1));
  // Both marks were made under tier 1, and the current tier decides which tier's changes are
  // looked at.
  TIER = 1;
  EXPECT_TRUE(run_has_collectible_changes());
  TIER = 2;
  EXPECT_FALSE(run_has_collectible_changes()) << "tier 1's changes are not tier 2's";
}

}  // namespace
}  // namespace skirmada::testing

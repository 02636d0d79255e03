// The tier registry: the ten mutators and their texts, the three tiers with their winning rounds
// and inherited mutators, what each mutator reader sees per tier, and setting the current tier.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/battle/economy.h"
#include "src/combat/combat_ui.h"
#include "src/text/loctext.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks what building the tier registry leaves in its globals, then what the functions reading
// those globals return for tiers 1 to 3. The expected winning rounds, mutator values and costs are
// literal tables, so a change to the registry's numbers has to be made here as well. The last two
// tests go through the global TIER, first by assigning it directly and then through tier_set.
class Tiers : public RunTest {};

// Copies the tier's mutators into a sorted map, so whole sets compare at once whatever the
// struct's order, and a missing or extra name fails as well as a wrong value. The tier must be a
// valid index whose entry is not undefined.
std::map<std::string, double> mutators_of(double tier) {
  std::map<std::string, double> out;
  const Value m = TIER_INFO.at(static_cast<int64_t>(tier))["mutators"];
  for (const std::string& name : engine::struct_get_names_list(m)) {
    out[name] = engine::struct_get(m, name).number();
  }
  return out;
}

TEST_F(Tiers, TheRegistryStartsWithTwoUnlockedSlotsTierOneAndTheTenMutatorsInOrder) {
  // Four entries for three tiers: index 0 stays undefined so that a tier's number is its index.
  ASSERT_EQ(engine::array_length(TIER_INFO), 4);
  EXPECT_TRUE(TIER_INFO.at(0).is_undefined());
  EXPECT_EQ(joined(TIERS_UNLOCKED), "true true false false");
  EXPECT_EQ(TIER, Value(1));
  const std::vector<std::string> ids = {"mut_new_enemies",
                                        "mut_matchup_difficulty",
                                        "mut_enrage_timer",
                                        "mut_consumable_cost_increase",
                                        "mut_consumable_drops_banned",
                                        "mut_dude_whisperer_cost_increase",
                                        "mut_food_endgame",
                                        "mut_consumable_drop_rate_reduction",
                                        "mut_business_dude_return_time",
                                        "mut_smuggler_endgame"};
  ASSERT_EQ(engine::array_length(TIER_MUTATOR_IDS), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(str(TIER_MUTATOR_IDS.at(static_cast<int64_t>(i))), ids[i]);
    const Value m = tier_mutator_get(Value(ids[i]));
    ASSERT_TRUE(engine::struct_cast<TierMutator>(m)) << ids[i];
    EXPECT_EQ(str(m["text"]), "tier_mutator_" + ids[i]);
  }
  // The registry keeps the placeholder unfilled, because the number differs by tier.
  EXPECT_EQ(loctext("tier_mutator_mut_enrage_timer"),
            "Enemies become stronger every {variables|value} seconds.");
  // The sort key is the default prefix, a slash and the text's own key.
  EXPECT_EQ(str(engine::struct_get(LOCTEXT->info, "tier_mutator_mut_new_enemies")["sort_key"]),
            "tiers/tier_mutator_mut_new_enemies");
  EXPECT_TRUE(tier_mutator_get("mut_unknown").is_undefined());
  // Building the registry again (a second start-up) lists every mutator once.
  init_tiers();
  // The count stays at ten, where a list that was merely appended to would hold twenty.
  EXPECT_EQ(engine::array_length(TIER_MUTATOR_IDS), ids.size());
  EXPECT_EQ(str(LOCTEXT->sort_key_default), "tiers");
}

TEST_F(Tiers, EachTierHasItsWinningRoundIconAndMutatorsWithTheTierBelowInherited) {
  // Tier 3's list is the complete one, with what it inherits. Its enrage timer of 10 replaces tier
  // 2's 20, while the last three entries carry tier 2's values unchanged.
  const struct {
    double tier, winning_round;
    std::map<std::string, double> mutators;
  } cases[] = {
      {1, 105, {}},
      {2,
       110,
       {{"mut_consumable_cost_increase", 1},
        {"mut_dude_whisperer_cost_increase", 0.5},
        {"mut_enrage_timer", 20},
        {"mut_new_enemies", 1},
        {"mut_food_endgame", 1}}},
      {3,
       115,
       {{"mut_consumable_drop_rate_reduction", 0.5},
        {"mut_enrage_timer", 10},
        {"mut_business_dude_return_time", 3},
        {"mut_new_enemies", 1},
        {"mut_smuggler_endgame", 1},
        {"mut_consumable_cost_increase", 1},
        {"mut_dude_whisperer_cost_increase", 0.5},
        {"mut_food_endgame", 1}}},
  };
  std::vector<Value> icons;
  for (const auto& c : cases) {
    const Value tier = TIER_INFO.at(static_cast<int64_t>(c.tier));
    ASSERT_TRUE(engine::struct_cast<TierInfo>(tier)) << c.tier;
    EXPECT_EQ(tier["tier_number"], Value(c.tier));
    EXPECT_EQ(tier["winning_round"], Value(c.winning_round));
    EXPECT_EQ(gold_star_round(c.tier), Value(c.winning_round));
    EXPECT_EQ(mutators_of(c.tier), c.mutators) << c.tier;
    EXPECT_TRUE(tier_get_icon(c.tier).same(tier["icon"]));
    EXPECT_NE(tier["icon"], Value(-1)) << c.tier;
    // Comparing with the icons of the tiers before is enough to cover all pairs.
    for (const Value& other : icons) EXPECT_NE(tier["icon"], other) << c.tier;
    icons.push_back(tier["icon"]);
  }
  // A tier built without a winning round or mutators gets 105 and an empty record.
  const Value bare = Value(engine::struct_new<TierInfo>(Value(1), Value(-1)));
  EXPECT_EQ(bare["winning_round"], Value(105));
  EXPECT_EQ(engine::struct_names_count(bare["mutators"]), 0);
}

TEST_F(Tiers, EveryMutatorReaderSeesItsTiersValueAndZeroWhereTheTierSetsNone) {
  // Tier 1 has no enrage timer, so its interval reads 0. Tier 2 raises the training cost by 0.5,
  // so 50 becomes 50 * 1.5 = 75, and tier 3 inherits that increase.
  const struct {
    double tier, enrage, training_cost;
  } cases[] = {{1, 0, 50}, {2, 20, 75}, {3, 10, 75}};
  init_economy();
  for (const auto& c : cases) {
    TIER = c.tier;
    EXPECT_EQ(combat_enrage_interval(), c.enrage) << c.tier;
    EXPECT_EQ(dude_training_get_cost("knight"), c.training_cost) << c.tier;
  }
}

TEST_F(Tiers, SettingTheTierClampsItAndSelectsThatTiersCollectibles) {
  // Numbers outside 1 to 3 go to the nearest end: 0 and -3 give 1, and 5 gives 3.
  const struct { double asked, tier; } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
  for (const auto& c : cases) {
    tier_set(c.asked);
    EXPECT_EQ(TIER, Value(c.tier)) << c.asked;
    // Identity is checked, not equality: COLLECTIBLES must be the tier's own map, so that a record
    // written through one is seen through the other.
    EXPECT_TRUE(COLLECTIBLES.same(COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(c.tier))))
        << c.asked;
  }
  // The loop left the tier at 3, so a result of 1 shows that text selects tier 1 and does not
  // leave the tier as it was.
  tier_set(Value("two"));
  EXPECT_EQ(TIER, Value(1));
}

}  // namespace
}  // namespace skirmada::testing

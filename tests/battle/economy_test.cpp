// Payouts, relic and training prices, and spending cash.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/items/relics.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Gives the price tests known tier, relic and coupon globals; the teardown puts the relic tables
// and the week back, since these globals outlive a single test.
class Economy : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    init_tiers();
    TIER = 1;
    // With this list empty no relic starts out discounted; a test has to push an id itself.
    COUPON_RELICS = engine::array_create(0);
    RELICS_OWNED = engine::struct_create();
    engine::struct_set(RELICS, "r_plain", engine::struct_create());
    engine::struct_set(RELICS, "r_pricey", engine::struct_create({{"cost_modifier", 1.5}}));
    const Value coupon_vars = engine::struct_create({{"discount", 0.25}});
    engine::struct_set(
        RELICS, "r_coupon",
        engine::struct_create({{"effects", engine::struct_create({{"variables", coupon_vars}})}}));
    // The same variables are registered in two places, inside the relic's effects and here under
    // its id.
    engine::struct_set(RELIC_VARIABLES, "r_coupon", coupon_vars);
  }
  void TearDown() override {
    RELICS = engine::struct_create();
    RELIC_VARIABLES = engine::struct_create();
    RELICS_OWNED = engine::struct_create();
    WEEK = 1;
    ZuvovTest::TearDown();
  }
};

TEST_F(Economy, ConstantsAndPayouts) {
  EXPECT_EQ(DUDE_RECRUITMENT_BASE_COST, Value(400));
  EXPECT_EQ(RELIC_BASE_COST, Value(500));
  EXPECT_EQ(ITEM_BASE_COST, Value(50));
  EXPECT_EQ(DUDE_TRAINING_COST, Value(50));
  const struct {
    double round, payout;
  } cases[] = {{1, 100},  {2, 101},  {19, 118},  {20, 298}, {21, 120},
               {40, 348}, {99, 198}, {100, 498}, {101, 500}};
  // The expected values fit 99 + round, so 19 gives 118; rounds 20, 40, 100 and 101 pay 2.5 times
  // that as a whole number: 119 x 2.5 = 297.5 becomes 298.
  for (const auto& c : cases) EXPECT_EQ(matchup_get_payout(c.round), c.payout) << c.round;
  // A false second argument leaves out the 2.5 multiple, 99 + 20 = 119, while an undefined one
  // acts as if it were omitted.
  EXPECT_EQ(matchup_get_payout(20, false), 119);
  EXPECT_EQ(matchup_get_payout(20, Value()), 298);
}

TEST_F(Economy, RelicPricesFollowTheRoundTheModifierAndTheCoupon) {
  const struct {
    double week, price;
  } cases[] = {{1, 486}, {5, 500}, {20, 553}, {59, 689}, {60, 693}, {61, 701}, {100, 1101}};
  for (const auto& c : cases) {
    WEEK = c.week;
    EXPECT_EQ(relic_get_cost("r_plain"), c.price) << c.week;
  }
  // The loop left the week at 100, and the prices below build on week 20's 553.
  WEEK = 20;
  // 553 x 1.5 is 829.5, so 829 fits a modifier applied before the price is rounded.
  EXPECT_EQ(relic_get_cost("r_pricey"), 829);
  engine::array_push(COUPON_RELICS, Value("r_plain"));
  EXPECT_FALSE(relic_is_discounted_by_coupon("r_plain"));  // listed, but no coupon owned
  EXPECT_EQ(relic_get_cost("r_plain"), 553);
  // The discount needs both the listing and an owned coupon: 553 x 0.75 = 414.75, charged as 415.
  engine::struct_set(RELICS_OWNED, "r_coupon", true);
  EXPECT_TRUE(relic_is_discounted_by_coupon("r_plain"));
  EXPECT_FALSE(relic_is_discounted_by_coupon("r_pricey"));
  EXPECT_EQ(relic_get_cost("r_plain"), 415);
}

TEST_F(Economy, TrainingPricesCountTheTypesDudesAndTheTiersMutator) {
  EXPECT_EQ(dude_training_get_cost("farmer"), 50);
  // Each farmer on the roster adds 2 to the base of 50.
  generate("farmer", 1);
  EXPECT_EQ(dude_training_get_cost("farmer"), 52);
  generate("farmer", 1);
  EXPECT_EQ(dude_training_get_cost("farmer"), 54);
  // The index must match the TIER chosen in the set-up; 0.5 is a share added to 1.
  engine::struct_set(TIER_INFO.at(1)["mutators"], "mut_dude_whisperer_cost_increase", 0.5);
  EXPECT_EQ(dude_training_get_cost("farmer"), 81);  // ceil(54 x 1.5)
}

TEST_F(Economy, SpendingTakesPositiveAmountsOnly) {
  CASH = 100;
  // Starting from an empty struct lets the count below show that refused amounts record no
  // statistic.
  RUN_STATS = engine::struct_create();
  EXPECT_EQ(cash_spend(0), Value(false));
  EXPECT_EQ(cash_spend(-5, Value(), "food_spending"), Value(false));
  EXPECT_EQ(CASH, Value(100));
  EXPECT_EQ(engine::struct_names_count(RUN_STATS), 0);
  EXPECT_TRUE(cash_spend(30, Value(), "food_spending").is_undefined());
  EXPECT_EQ(CASH, Value(70));
  EXPECT_EQ(engine::struct_get(RUN_STATS, "food_spending"), Value(30));
  cash_spend(200, false);  // no event; cash may go below zero
  EXPECT_EQ(CASH, Value(-130));
}

}  // namespace
}  // namespace skirmada::testing

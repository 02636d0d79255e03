// The merchant's state through the run save: a visit saved halfway is restored by a new launch,
// and a save without the shop's keys loads the run reset's values.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/meta/best_runs.h"
#include "src/ranch/ranch_shop.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "tests/run/run_save_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Builds a stock on round 10, edits the shop globals by hand, saves, and loads them back after a
// crash. The state is compared as JSON text taken before the crash, since the globals themselves
// are what the load rewrites. A second load then uses the same file with four keys removed.
class RanchShopSave : public RunSaveTest {};

TEST_F(RanchShopSave, AVisitSavedHalfwayComesBackWithItsStockAndMarks) {
  load_global_progress();
  new_run_start("classic", 1);
  BEST_RUN = 20;
  WEEK = 10;
  ranch_shop_populate();
  ASSERT_EQ(engine::array_length(RANCH_SHOP_ITEMS), 4);
  // Entries 0 and 2 are marked while 1 and 3 are not, so a load that lost or shifted the marks
  // would change the JSON.
  engine::struct_set(RANCH_SHOP_ITEMS.at(0), "purchased", true);
  engine::struct_set(RANCH_SHOP_ITEMS.at(2), "purchased", true);
  COUPON_RELICS = engine::array_of({RANCH_SHOP_ITEMS.at(1)["value"]});
  SHOP_REROLLS_USED = 2;
  SHOP_NEXT_REROLL_FREE = true;
  FREE_DUDE_JUICE_ACQUIRED = true;
  const std::string stock = engine::json_stringify(RANCH_SHOP_ITEMS);
  const std::string coupons = engine::json_stringify(COUPON_RELICS);
  save_progress();
  crash();
  load_global_progress();
  load_progress();
  EXPECT_EQ(WEEK, Value(10));
  EXPECT_EQ(engine::json_stringify(RANCH_SHOP_ITEMS), stock);
  EXPECT_EQ(engine::json_stringify(COUPON_RELICS), coupons);
  EXPECT_EQ(SHOP_REROLLS_USED, Value(2));
  EXPECT_TRUE(static_cast<bool>(SHOP_NEXT_REROLL_FREE));
  EXPECT_TRUE(static_cast<bool>(FREE_DUDE_JUICE_ACQUIRED));
  // Two restocks used would cost 75, so a price of 0 shows that the loaded free flag reaches the
  // price.
  EXPECT_EQ(shop_get_reroll_cost(), 0);
  EXPECT_EQ(ranch_shop_item_get_name(RANCH_SHOP_ITEMS.at(3)).empty(), false);

  // The same save without the shop's keys: the reset's values.
  Value data = engine::json_parse(read("Game/save_data.json"));
  for (const char* key :
       {"ranch_shop_items", "shop_rerolls_used", "shop_next_reroll_free", "coupon_relics"}) {
    engine::struct_remove(data, key);
  }
  put("Game/save_data.json", engine::json_stringify(data));
  crash();
  load_global_progress();
  load_progress();
  // The round still comes from the file, which shows that the zeros below are defaults for absent
  // keys and not the result of a load that failed.
  EXPECT_EQ(WEEK, Value(10));
  EXPECT_EQ(engine::array_length(RANCH_SHOP_ITEMS), 0);
  EXPECT_EQ(engine::array_length(COUPON_RELICS), 0);
  EXPECT_EQ(SHOP_REROLLS_USED, Value(0));
  EXPECT_FALSE(static_cast<bool>(SHOP_NEXT_REROLL_FREE));
}

}  // namespace
}  // namespace skirmada::testing

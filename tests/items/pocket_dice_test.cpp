// The Pocket Dice used from the real activation flow after the real start-up: which open screen
// is rerolled when several are, the shop's free restock, and the Loaded Dice's keep roll (never
// the Mobius Strip's).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/gameplay_frames.h"
#include "src/meta/achievement_progress.h"
#include "src/ranch/ranch_shop.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class PocketDice : public ::testing::Test {
 protected:
  void SetUp() override {
    consumables_launch();
    WEEK = 10;  // a merchant's round
    ranch_shop_populate();
    ASSERT_GT(engine::array_length(RANCH_SHOP_ITEMS), 0);
    GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
  }
  void TearDown() override {
    relics_clear();
    consumables_clear();
    engine::engine_reset();
  }
  // Stand-ins for the screens' root frames: the dice look only at which exist.
  static void open(std::initializer_list<const char*> screens) {
    for (const char* id : screens) tl_parse(engine::struct_create({{"id", Value(id)}}));
  }
  static std::string shop() { return engine::json_stringify(RANCH_SHOP_ITEMS); }
  static double owned() { return consumable_get_num_owned("cons_pocket_dice"); }
};

TEST_F(PocketDice, WithNoScreenOpenTheyAreRefusedAndKept) {
  consumable_acquire("cons_pocket_dice", 2);
  EXPECT_EQ(_consumable_activate("cons_pocket_dice"), Value(false));
  EXPECT_EQ(owned(), 2);
}

TEST_F(PocketDice, TheFlyersGoBeforeTheShopAndTheShopBeforeTheStash) {
  consumable_acquire("cons_pocket_dice", 5);
  const double stock_progress = achievement_progress_get_value("out_of_stock");
  const Value rerolls = SHOP_REROLLS_USED;
  // Flyers and shop open: only the flyers; the stock stays.
  open({"flyer_chooser_ui", "ranch_shop_ui"});
  const std::string before = shop();
  _consumable_activate("cons_pocket_dice");
  EXPECT_EQ(shop(), before);
  EXPECT_EQ(achievement_progress_get_value("out_of_stock"), stock_progress);
  EXPECT_EQ(owned(), 4);
  // Shop and a relic stash: the shop restocks for free, counted for the achievement only.
  tl_destroy("flyer_chooser_ui");
  open({"relic_chooser_ui"});
  bool changed = false;
  for (int i = 0; i < 3 && !changed; ++i) {
    _consumable_activate("cons_pocket_dice");
    changed = shop() != before;
  }
  EXPECT_TRUE(changed);
  EXPECT_GE(achievement_progress_get_value("out_of_stock"), stock_progress + 1);
  EXPECT_EQ(SHOP_REROLLS_USED, rerolls);
}

TEST_F(PocketDice, TheLoadedDiceMayKeepThemButTheMobiusStripNever) {
  consumable_acquire("cons_pocket_dice", 5);
  open({"flyer_chooser_ui"});
  relic_acquire("mobius_strip");
  relic_get_variables("mobius_strip").set("non_consume_chance", 1);
  const double start = owned();
  _consumable_activate("cons_pocket_dice");
  EXPECT_EQ(owned(), start - 1);
  relic_acquire("loaded_dice");  // grants two more
  const double with_relic = owned();
  relic_get_variables("loaded_dice").set("non_consume_chance", 1);
  _consumable_activate("cons_pocket_dice");
  EXPECT_EQ(owned(), with_relic);
  int flashed = 0;
  for (const Value& id : engine::array_items(GAMEPLAY_FRAME_FLASHES)) {
    flashed += id == Value("loaded_dice");
  }
  EXPECT_EQ(flashed, 1);
  relic_get_variables("loaded_dice").set("non_consume_chance", 0);
  _consumable_activate("cons_pocket_dice");
  EXPECT_EQ(owned(), with_relic - 1);
}

}  // namespace
}  // namespace skirmada::testing

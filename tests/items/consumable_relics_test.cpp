// The consumable and shop relics after the real start-up: pickups grant their consumables, the
// round start rebuilds their buff definitions, the Mobius Strip may spare a consumable in
// battle, and the Loyalty Card lowers the restock price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Acquires relics in the state the real start-up leaves and reads the results from the shared
// globals: the owned stock, the relic variables, the reroll counters and the cooldown timer. SetUp
// launches first and attaches the event listener last, because the listener is itself a frame in
// the started interface. The listener appends to `events` in the order of emission, so a test
// clears the vector just before the action it wants to watch. TearDown empties relics and stock
// before it resets the engine.
class ConsumableRelics : public ::testing::Test {
 protected:
  void SetUp() override {
    consumables_launch();
    SHOP_REROLLS_USED = 0;
    SHOP_NEXT_REROLL_FREE = false;
    // The Mobius Strip test compares this array's length with its own count, so it has to start at
    // zero.
    GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
    consumables_listen(events, {"consumable_acquired", "consumable_used", "relic_acquire",
                                "consumable_purchased"});
  }
  void TearDown() override {
    relics_clear();
    consumables_clear();
    SHOP_REROLLS_USED = 0;
    SHOP_NEXT_REROLL_FREE = false;
    engine::engine_reset();
  }
  // A consumable with no stock has no key in the struct, so undefined reads as 0.
  static double owned(const char* id) {
    const Value n = engine::struct_get(CONSUMABLES_OWNED, id);
    return n.is_undefined() ? 0 : n.number();
  }
  std::vector<std::string> events;
};

TEST_F(ConsumableRelics, EveryPickupGrantsTwoOfItsConsumable) {
  // The relics pile up over the loop, but no consumable appears twice, so each count stays exactly
  // 2.
  const struct {
    const char *relic, *consumable;
  } cases[] = {{"pumpkin_latte", "health_potion"}, {"dudeplicator", "clumpy_potion"},
               {"fairy_ring", "socialism_potion"}, {"loaded_dice", "cons_pocket_dice"},
               {"mobius_strip", "dude_juice"},     {"r_cosmic_geode", "meteor"},
               {"r_ion_storm", "lightning_potion"}};
  for (const auto& c : cases) {
    relic_acquire(c.relic);
    EXPECT_EQ(owned(c.consumable), 2) << c.relic;
  }
  relic_acquire("loyalty_card");
  relic_acquire("r_cosmic_geode");  // again: two more
  EXPECT_EQ(owned("meteor"), 4);
  events.clear();
  relic_acquire("loaded_dice");
  // The grant is announced before the relic itself, and two dice make a single
  // consumable_acquired.
  EXPECT_EQ(events, (std::vector<std::string>{"consumable_acquired", "relic_acquire",
                                              "consumable_purchased"}));
  consumables_clear();
  EXPECT_EQ(owned("meteor"), 0);
}

TEST_F(ConsumableRelics, EachRoundStartBuildsANewBuffDefinition) {
  relic_acquire("r_cosmic_geode");
  relic_acquire("pumpkin_latte");
  // The pickup alone leaves the definition empty; its fields come with the first on_round_start.
  EXPECT_TRUE(
      engine::struct_get_names_list(relic_get_variables("r_cosmic_geode")["buff_struct"]).empty());
  gameplay_callback_emit("on_round_start");
  const Value geode = relic_get_variables("r_cosmic_geode")["buff_struct"];
  EXPECT_EQ(geode["id"], Value("r_cosmic_geode"));
  EXPECT_EQ(geode["duration"], Value(6));
  EXPECT_EQ(geode["stack_max"], Value(1));
  EXPECT_EQ(geode["stats"]["vulnerability"], Value(0.5));
  const Value latte = relic_get_variables("pumpkin_latte")["buff_struct"];
  EXPECT_EQ(latte["stats"]["toughness"], Value(0.2));
  EXPECT_EQ(latte["duration"], Value(5));
  gameplay_callback_emit("on_round_start");
  // same() compares identity, so a struct with equal fields is not enough: the second round start
  // has to put a new one in place of the one kept in `geode`.
  EXPECT_FALSE(relic_get_variables("r_cosmic_geode")["buff_struct"].same(geode));
}

TEST_F(ConsumableRelics, RestockPrices) {
  // Without the card the price is 25 x (used + 1); the card takes one step off, so 3 used gives 75
  // instead of 100. The free flag makes it 0 in both cases.
  const struct {
    double used;
    bool card, free;
    double price;
  } cases[] = {{0, false, false, 25}, {1, false, false, 50}, {2, false, false, 75},
               {0, true, false, 0},   {1, true, false, 25},  {3, true, false, 75},
               {2, false, true, 0},   {2, true, true, 0}};
  for (const auto& c : cases) {
    relics_clear();
    if (c.card) relic_acquire("loyalty_card");
    SHOP_REROLLS_USED = c.used;
    SHOP_NEXT_REROLL_FREE = c.free;
    EXPECT_EQ(shop_get_reroll_cost(), c.price) << c.used << c.card << c.free;
  }
}

TEST_F(ConsumableRelics, TheMobiusStripSparesOnlyInBattle) {
  relic_acquire("mobius_strip");
  // Fifty outlast the 10 uses at the ranch and the 30 in battle. An empty stock also returns
  // false, so running out would be counted as a spared meteor.
  consumable_acquire("meteor", 50);
  consumable_acquire("cons_pocket_dice", 50);
  // At the ranch nothing is spared.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(consumable_consume("meteor"));
  EXPECT_EQ(owned("meteor"), 40);
  engine::room_goto(room_battle());
  engine::game_frames(1);
  ASSERT_EQ(engine::room(), room_battle());
  // Seeding after the room change keeps earlier random draws from shifting the rolls counted
  // below.
  engine::random_set_seed(99);
  int spared = 0;
  for (int i = 0; i < 30; ++i) {
    events.clear();
    CONSUMABLE_COOLDOWN_TIMER = 0;
    const bool used = consumable_consume("meteor");
    // The timer was zeroed in this pass, so the 3 comes from this very use, whether it was spared
    // or not.
    EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(3));
    if (!used) {
      ++spared;
      EXPECT_TRUE(events.empty());
    } else {
      EXPECT_EQ(events, std::vector<std::string>{"consumable_used"});
    }
  }
  // With 8 spared, for example, 22 are spent and 18 remain.
  EXPECT_EQ(owned("meteor"), 40 - (30 - spared));
  EXPECT_GT(spared, 2);
  EXPECT_LT(spared, 20);
  EXPECT_EQ(engine::array_length(GAMEPLAY_FRAME_FLASHES), static_cast<size_t>(spared));
  // The pocket dice are never spared.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(consumable_consume("cons_pocket_dice"));
  EXPECT_EQ(owned("cons_pocket_dice"), 30);
  consumables_clear();
  EXPECT_FALSE(consumable_consume("meteor"));
}

}  // namespace
}  // namespace skirmada::testing

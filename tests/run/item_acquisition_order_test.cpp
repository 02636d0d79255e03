// The item acquisition order: the three adders, the re-sync with the relics of accepted
// scavenger offers, and the backfill of a list that came back empty.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/scavenger_offers.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the single list that records in which order relics, trinkets and food were gained. The
// tests fill the shared globals directly, call an adder, the scavenger re-sync or the backfill,
// and compare the list as a short text such as "relic:a food:f". The re-sync also reorders the
// separate relic list, so both are checked together. All of these globals are cleared before and
// after each test, because they outlive it.
class ItemAcquisitionOrder : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Clearing comes after the base setup, so whatever that setup put into these globals is gone
    // when the test starts.
    clear();
  }
  void TearDown() override {
    clear();
    RunTest::TearDown();
  }
  static void clear() {
    // Every list gets a new array instead of being emptied in place, so a value held from an
    // earlier test is not touched.
    ITEM_ACQUISITION_ORDER = engine::array_create(0);
    RELIC_ACQUISITION_ORDER = engine::array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
    TRINKETS_EQUIPPED = engine::struct_create();
    TRINKET_IDS_OWNED = engine::array_create(0);
    FOOD = engine::struct_create();
    FOOD_IDS = engine::array_create(0);
  }
  static Value ids(std::initializer_list<const char*> list) {
    const Value out = engine::array_create(0);
    for (const char* s : list) engine::array_push(out, Value(s));
    return out;
  }
  // "relic:a", "trinket:t" or "food:f" entries.
  static void set_items(std::initializer_list<const char*> list) {
    ITEM_ACQUISITION_ORDER = engine::array_create(0);
    // Copying each entry into a std::string gives the loop find and substr, which a plain
    // character pointer lacks.
    for (const std::string s : list) {
      // The text is split at the first colon: "relic:a" gives the type relic and the id a.
      // AcquiredItem takes the id first and the type second, the reverse of the written order.
      const auto colon = s.find(':');
      engine::array_push(ITEM_ACQUISITION_ORDER,
                         Value(engine::struct_new<AcquiredItem>(Value(s.substr(colon + 1)),
                                                                Value(s.substr(0, colon)))));
    }
  }
  // The reverse of set_items: entries are written as type:id with one space between them, so an
  // empty list gives an empty string.
  static std::string items() {
    std::string out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(ITEM_ACQUISITION_ORDER));
         ++i) {
      const Value e = ITEM_ACQUISITION_ORDER.at(i);
      out += (i ? " " : "") + str(e["type"]) + ":" + str(e["id"]);
    }
    return out;
  }
  // The offers carry just the gained relic and the accepted flag, in the order given, which
  // matters for the relic list.
  static void accept(std::initializer_list<const char*> gains) {
    SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
    for (const char* g : gains) {
      engine::array_push(SCAVENGER_OFFERS_ACCEPTED,
                         engine::struct_create({{"relic_to_gain", g}, {"accepted", true}}));
    }
  }
};

TEST_F(ItemAcquisitionOrder, TheAddersAppendEntriesWithTheWielderOrTheFoodRecord) {
  relic_add_to_item_acquisition_order("r_a");
  // The wielder has to be set before the adder runs, because the adder looks it up at that moment
  // and stores it in the entry.
  engine::struct_set(TRINKETS_EQUIPPED, "t_ring", "knight");
  trinket_add_to_item_acquisition_order("t_ring");
  trinket_add_to_item_acquisition_order("t_loose");
  const Value meal = engine::struct_create({{"id", "ab12"}, {"type", "burger"}});
  food_add_to_item_acquisition_order(meal);
  EXPECT_EQ(items(), "relic:r_a trinket:t_ring trinket:t_loose food:ab12");
  const Value ring = ITEM_ACQUISITION_ORDER.at(1), loose = ITEM_ACQUISITION_ORDER.at(2);
  EXPECT_EQ(ring["dude_type"], Value("knight"));
  // A trinket nobody wears still has the dude_type key, with undefined in it. A relic entry has no
  // such key at all, as checked below.
  EXPECT_TRUE(engine::struct_exists(loose, "dude_type"));
  EXPECT_TRUE(loose["dude_type"].is_undefined());
  // The entry holds the food record itself and not a copy, so later changes to the meal are
  // visible through it.
  EXPECT_TRUE(ITEM_ACQUISITION_ORDER.at(3)["food"].same(meal));
  EXPECT_FALSE(engine::struct_exists(ITEM_ACQUISITION_ORDER.at(0), "dude_type"));
  EXPECT_FALSE(engine::struct_exists(ITEM_ACQUISITION_ORDER.at(0), "food"));
  // A later rebinding does not change the entry: it records the wielder when it was made.
  engine::struct_set(TRINKETS_EQUIPPED, "t_ring", "mage");
  EXPECT_EQ(ring["dude_type"], Value("knight"));
}

TEST_F(ItemAcquisitionOrder, TheResyncMovesTheGainedRelicsToTheEndsOfBothLists) {
  // The two lists are reordered differently. With relics g2 a g1 and offers g1 then g2, each gain
  // in turn goes to the end of the relics, giving a g1 g2. The items are split into those that
  // stay and those that move, each part in its old order, so g2 still comes before g1.
  const struct {
    const char* name;
    std::initializer_list<const char*> relics, items, gains;
    const char *relics_after, *items_after;
  } cases[] = {
      {"no offers", {"a", "g", "b"}, {"relic:a", "relic:g"}, {}, "a g b", "relic:a relic:g"},
      {"one offer",
       {"a", "g", "b"},
       {"relic:a", "relic:g", "trinket:t", "relic:b"},
       {"g"},
       "a b g",
       "relic:a trinket:t relic:b relic:g"},
      {"two offers keep offer order in the relics and their own order in the items",
       {"g2", "a", "g1"},
       {"relic:g2", "relic:a", "relic:g1", "food:f"},
       {"g1", "g2"},
       "a g1 g2",
       "relic:a food:f relic:g2 relic:g1"},
      {"a relic to gain missing from the relic order is appended there only",
       {"a"},
       {"relic:a"},
       {"g"},
       "a g",
       "relic:a"},
      {"duplicates: once in the relics, every entry moved in order",
       {"g", "a", "g"},
       {"relic:g", "relic:a", "relic:g"},
       {"g"},
       "a g",
       "relic:a relic:g relic:g"},
      {"a trinket of the same id stays",
       {"g", "a"},
       {"trinket:g", "relic:g", "relic:a"},
       {"g"},
       "a g",
       "trinket:g relic:a relic:g"},
  };
  for (const auto& c : cases) {
    RELIC_ACQUISITION_ORDER = ids(c.relics);
    set_items(c.items);
    accept(c.gains);
    // Both arrays are held before the call so that same() can show they were changed in place.
    // Code that keeps a reference to either list would otherwise go on seeing the old order.
    const Value relics = RELIC_ACQUISITION_ORDER, held = ITEM_ACQUISITION_ORDER;
    item_acquisition_order_refresh_scavenger();
    EXPECT_EQ(joined(RELIC_ACQUISITION_ORDER), c.relics_after) << c.name;
    EXPECT_EQ(items(), c.items_after) << c.name;
    EXPECT_TRUE(RELIC_ACQUISITION_ORDER.same(relics) && ITEM_ACQUISITION_ORDER.same(held))
        << c.name << ": the lists change in place";
    // Running the re-sync again must change nothing, because the gained relics already stand at
    // the ends in the right order.
    item_acquisition_order_refresh_scavenger();
    EXPECT_EQ(joined(RELIC_ACQUISITION_ORDER), c.relics_after) << c.name << " (twice)";
    EXPECT_EQ(items(), c.items_after) << c.name << " (twice)";
  }
  SCAVENGER_OFFERS_ACCEPTED = Value();  // not an array: nothing to do
  item_acquisition_order_refresh_scavenger();
  // The items are still those left by the last case in the loop.
  EXPECT_EQ(items(), "trinket:g relic:a relic:g");
}

TEST_F(ItemAcquisitionOrder, TheBackfillRebuildsAnEmptyListByKindAndLeavesAFullOneAlone) {
  RELIC_ACQUISITION_ORDER = ids({"r1", "r2"});
  TRINKET_IDS_OWNED = ids({"t1"});
  engine::struct_set(TRINKETS_EQUIPPED, "t1", "archer");
  const Value meal = engine::struct_create({{"id", "f1"}, {"type", "salad"}});
  engine::struct_set(FOOD, "f1", meal);
  FOOD_IDS = ids({"f1", "gone"});  // "gone" has no record: skipped
  // A single entry is enough to stop the backfill, even though r2, t1 and f1 are missing from the
  // list.
  set_items({"relic:r1"});
  item_acquisition_order_backfill();
  EXPECT_EQ(items(), "relic:r1");
  set_items({});
  item_acquisition_order_backfill();
  // The true order across the kinds is not known any more, so the rebuilt list puts relics first,
  // then trinkets, then food, each in the order of its own id list.
  EXPECT_EQ(items(), "relic:r1 relic:r2 trinket:t1 food:f1");
  // The rebuilt trinket entry takes its wielder from the current equipment, just as the adder
  // does.
  EXPECT_EQ(ITEM_ACQUISITION_ORDER.at(2)["dude_type"], Value("archer"));
  EXPECT_TRUE(ITEM_ACQUISITION_ORDER.at(3)["food"].same(meal));
}

}  // namespace
}  // namespace skirmada::testing

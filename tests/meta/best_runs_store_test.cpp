// The best-run store: places per tier, replacing a run's record, displacing the weakest unpinned
// record of a full tier (by round or by a newer build), pins, sort strings, the rebuilds after a
// load and after a store, migration, run ids and the snapshot of the current run.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"

using namespace engine;
using namespace skirmada;

namespace {

class BestRunStore : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_tiers_ = TIER_INFO;
    TIER_INFO = array_of({0, 0, 0, 0});  // the tier table's four entries, 0 unused
    BEST_RUN = 0;
    BEST_RUNS = struct_create();
    best_runs_ordered_refresh();
    TIER = 1;
  }
  void TearDown() override {
    BEST_RUN = 0;
    BEST_RUNS = struct_create();
    TIER_INFO = saved_tiers_;
    best_runs_ordered_refresh();
    TIER = 1;
  }
  // A record as the global save gives it back.
  static Value record(const std::string& id, double round, const char* build = "001000",
                      bool pinned = false, double tier = 1) {
    return struct_create({{"id", id},
                          {"best_round", round},
                          {"pinned", pinned},
                          {"rank", tier},
                          {"version_string", "v1.0"},
                          {"version_sort_string", build},
                          {"sort_string", ""}});
  }
  // Stores the records as a load does.
  static void load(const std::vector<Value>& records) {
    BEST_RUNS = struct_create();
    for (const Value& r : records) struct_set(BEST_RUNS, engine::string(r["id"]), r);
    best_runs_ordered_refresh();
  }
  static std::vector<std::string> listed(int tier) {
    std::vector<std::string> ids;
    const Value list = BEST_RUNS_ORDERED.at(tier);
    for (size_t i = 0; i < array_length(list); ++i) {
      ids.push_back(engine::string(list.at(int64_t(i))["id"]));
    }
    return ids;
  }
  // A full tier 1 of 30 runs "r10" .. "r39", rounds 10 .. 39 on build 1.0; the last listed is r10.
  static void full_tier(const std::vector<std::string>& pinned = {}) {
    std::vector<Value> records;
    for (int round = 10; round < 40; ++round) {
      const std::string id = "r" + std::to_string(round);
      bool pin = false;
      for (const std::string& p : pinned) pin |= p == id;
      records.push_back(record(id, round, "001000", pin));
    }
    load(records);
  }
  Value saved_tiers_;
};

TEST_F(BestRunStore, AFreePlaceTakesTheNewRunInOrderAndRaisesTheBestRound) {
  std::vector<Value> records;
  for (int i = 0; i < 12; ++i) records.push_back(record("a" + std::to_string(i), 10 + 2 * i));
  load(records);
  EXPECT_EQ(BEST_RUN, Value(32));
  const Value list = BEST_RUNS_ORDERED.at(1);
  best_run_save(record("new", 17));
  EXPECT_EQ(BEST_RUNS_ORDERED.at(1), list);  // the same list object, refilled in place
  ASSERT_EQ(array_length(list), 13u);
  EXPECT_EQ(listed(1)[7], "a4");
  EXPECT_EQ(listed(1)[8], "new");  // between rounds 18 and 16
  EXPECT_EQ(BEST_RUN, Value(32));
  best_run_save(record("top", 57));
  EXPECT_EQ(listed(1)[0], "top");
  EXPECT_EQ(BEST_RUN, Value(57));
  // The lists hold the stored records themselves.
  EXPECT_EQ(list.at(0), struct_get(BEST_RUNS, "top"));
}

TEST_F(BestRunStore, TheSameRunReplacesItsRecordKeepingItsPinAndNeverGoesBack) {
  full_tier({"r10"});
  // The run of r10 wins again in its full tier: one record, its pin kept.
  Value next = record("r10", 11);
  struct_set(next, "pinned", best_run_is_pinned("r10"));
  best_run_save(next);
  EXPECT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 30u);
  EXPECT_EQ(struct_get(BEST_RUNS, "r10")["best_round"], Value(11));
  EXPECT_TRUE(best_run_is_pinned("r10"));
  // An equal round replaces too; a lower one leaves the record.
  const Value equal = record("r20", 20);
  best_run_save(equal);
  EXPECT_EQ(struct_get(BEST_RUNS, "r20"), equal);
  const Value before = struct_get(BEST_RUNS, "r30");
  best_run_save(record("r30", 29));
  EXPECT_EQ(struct_get(BEST_RUNS, "r30"), before);
  EXPECT_EQ(before["best_round"], Value(30));
}

TEST_F(BestRunStore, AFullTierGivesUpItsWeakestUnpinnedPlaceByRoundOrByANewerBuild) {
  struct Case {
    const char* name;
    std::vector<std::string> pinned;
    double round;
    const char* build;
    const char* displaced;  // nullptr: the new run is not stored
  };
  // The weakest record r10 is made round 40 where a case says so below.
  const Case cases[] = {
      {"a tie displaces", {}, 10, "001000", "r10"},
      {"lower does not", {}, 9, "001000", nullptr},
      {"a newer build with round 3", {}, 3, "001001", "r10"},
      {"an older build with a lower round", {}, 3, "000009", nullptr},
      {"two pinned last: the third from the end", {"r10", "r11"}, 12, "001000", "r12"},
      {"third from the end, lower", {"r10", "r11"}, 11, "001000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    full_tier(c.pinned);
    best_run_save(record("new", c.round, c.build));
    ASSERT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 30u);
    EXPECT_EQ(struct_exists(BEST_RUNS, "new"), c.displaced != nullptr);
    if (c.displaced) {
      EXPECT_FALSE(struct_exists(BEST_RUNS, c.displaced));
      for (const std::string& id : listed(1)) EXPECT_NE(id, c.displaced);
    }
    EXPECT_EQ(struct_names_count(BEST_RUNS), 30u);
  }
  // Rounds 40 and 39 against a weakest round of 40.
  for (const auto& [round, stored] : {std::pair{40.0, true}, std::pair{39.0, false}}) {
    std::vector<Value> records;
    for (int i = 0; i < 30; ++i) records.push_back(record("b" + std::to_string(i), 40 + i));
    load(records);
    best_run_save(record("new", round));
    EXPECT_EQ(struct_exists(BEST_RUNS, "new"), stored) << round;
  }
}

TEST_F(BestRunStore, AllThirtyPinnedTakeNoNewRunAndTheBestRoundStays) {
  std::vector<std::string> all;
  for (int round = 10; round < 40; ++round) all.push_back("r" + std::to_string(round));
  full_tier(all);
  best_run_save(record("new", 80, "009000"));
  EXPECT_FALSE(struct_exists(BEST_RUNS, "new"));
  EXPECT_EQ(BEST_RUN, Value(39));
  // Pins flip through the store; an unknown id changes nothing.
  best_run_toggle_pinned("r15");
  EXPECT_FALSE(best_run_is_pinned("r15"));
  best_run_toggle_pinned("nobody");
  EXPECT_FALSE(best_run_is_pinned("nobody"));
  EXPECT_FALSE(struct_exists(BEST_RUNS, "nobody"));
}

TEST_F(BestRunStore, SortStringsPutNewerBuildsFirstThenHigherRounds) {
  Value old = record("old", 105);
  Value newer = record("newer", 12, "001001");
  Value none = struct_create({{"id", "none"}, {"best_round", 7}});  // no rank, no build
  Value big = record("big", 12345);
  load({old, none, newer, big});
  EXPECT_EQ(newer["sort_string"], Value("001001_0012"));
  EXPECT_EQ(big["sort_string"], Value("001000_12345"));
  EXPECT_EQ(none["sort_string"], Value("000000_0007"));
  EXPECT_EQ(none["version_string"], Value("v0.0"));
  EXPECT_EQ(listed(1), (std::vector<std::string>{"newer", "big", "old", "none"}));
}

TEST_F(BestRunStore, ALoadListsThirtyKeepsAllAndTheNextStoreListsEveryOne) {
  std::vector<Value> records;
  for (int i = 0; i < 35; ++i) records.push_back(record("c" + std::to_string(i), 100 + i));
  records.push_back(record("stray", 500, "001000", false, 7));  // a tier without a list
  load(records);
  EXPECT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 30u);
  EXPECT_EQ(listed(1).front(), "c34");
  EXPECT_EQ(listed(1).back(), "c5");
  EXPECT_EQ(struct_names_count(BEST_RUNS), 36u);
  EXPECT_EQ(BEST_RUN, Value(134));  // the stray counts nowhere but stays stored
  EXPECT_TRUE(struct_exists(BEST_RUNS, "stray"));
  best_run_save(record("c34", 200));
  EXPECT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 35u);
}

TEST_F(BestRunStore, MigrationRunIdsAndTheSnapshot) {
  const Value old = struct_create({{"relics", array_of({"r1", "r2"})}, {"items", array_of({"x"})}});
  best_run_validate_data(old);
  EXPECT_FALSE(struct_exists(old, "relics"));
  ASSERT_EQ(array_length(old["items"]), 2u);
  EXPECT_EQ(old["items"].at(1), Value("r2"));
  for (int i = 0; i < 200; ++i) {
    const std::string id = engine::string(run_generate_random_id());
    ASSERT_EQ(id.size(), 5u);
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(id[0]))) << id;
    EXPECT_FALSE(struct_exists(BEST_RUNS, id));
    struct_set(BEST_RUNS, id, struct_create());
  }
  // The snapshot: copies of the roster and trinkets, ids of relics and trinkets, 0 otherwise.
  const Value saved_build = BUILD_VERSION;
  BUILD_VERSION = "1.12.5-rc.3";
  CURRENT_RUN_ID = "zz999";
  WEEK = 9;
  TIER = 3;
  ROSTER_ORDER = array_of({"basic"});
  TRINKETS_EQUIPPED = struct_create({{"t1", "basic"}});
  ITEM_ACQUISITION_ORDER = array_of({Value(struct_new<AcquiredItem>("r1", "relic")),
                                     Value(struct_new<AcquiredItem>("t1", "trinket")),
                                     Value(struct_new<AcquiredItem>("q", "other"))});
  const Value snap(struct_new<BestRunInfo>());
  array_push(ROSTER_ORDER, "knight");
  struct_set(TRINKETS_EQUIPPED, "t2", "knight");
  EXPECT_EQ(snap["id"], Value("zz999"));
  EXPECT_EQ(snap["best_round"], Value(9));
  EXPECT_EQ(snap["rank"], Value(3));
  EXPECT_EQ(snap["version_string"], Value("v1.12"));
  EXPECT_EQ(snap["version_sort_string"], Value("001012"));
  EXPECT_EQ(array_length(snap["dude_type_roster"]), 1u);
  EXPECT_EQ(struct_names_count(snap["trinkets_equipped"]), 1u);
  ASSERT_EQ(array_length(snap["items"]), 3u);
  EXPECT_EQ(snap["items"].at(0), Value("r1"));
  EXPECT_EQ(snap["items"].at(1), Value("t1"));
  EXPECT_EQ(snap["items"].at(2), Value(0));
  BUILD_VERSION = saved_build;
  CURRENT_RUN_ID = "";
  WEEK = 1;
  ROSTER_ORDER = array_create(0);
  TRINKETS_EQUIPPED = struct_create();
  ITEM_ACQUISITION_ORDER = array_create(0);
}

}  // namespace

// The offer pool, the run pool and the stash draws over a small registry of test relics: the
// early-run set and every filter of the pool in its order, the scavenger's promised and lent
// relics, and stashes drawn under a fixed seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_offers.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/ranch/scavenger.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/game_globals.h"
#include "tests/items/relics_fixture.h"

namespace skirmada::testing {
namespace {

using engine::array_of;
using engine::struct_create;
using engine::Value;
using Ids = std::vector<std::string>;

const Ids kEarly = {"motivational_poster", "healthcare", "winged_shoes"};

class RelicOffers : public RelicsTest {
 protected:
  void SetUp() override {
    RelicsTest::SetUp();
    saved_best_run = BEST_RUN;
    DEVELOPER_MODE = false;
    FLYERS_POSTED = engine::array_create(0);
    WEEK = 3;
    BEST_RUN = 0;
    // The early-run set first, then one relic for each filter of the pool.
    for (const std::string& id : kEarly) relic(id.c_str());
    relic("plain");
    relic("dev", struct_create({{"developer", true}}));
    relic("prize", struct_create({{"promoter", true}}));
    relic("shop_only", struct_create({{"free", false}}));
    relic("late", struct_create({{"requirements", struct_create({{"week", 10}})}}));
    relic("veteran", struct_create({{"requirements", struct_create({{"best_run", 30}})}}));
    relic("needs_ninja",
          struct_create({{"requirements", struct_create({{"dude_types", "ninja"}})}}));
    relic("owned");
    relic("lent");
    relic("promised");
    RELICS_OWNED = struct_create({{"owned", true}});
    SCAVENGER_OFFERS_ACCEPTED = array_of({offer("promised", {"lent"})});
  }
  void TearDown() override {
    DEVELOPER_MODE = false;
    BEST_RUN = saved_best_run;
    WEEK = 1;
    FLYERS_POSTED = engine::array_create(0);
    RelicsTest::TearDown();
  }
  static Value offer(const char* gain, const Ids& borrow) {
    const Value o = Value(engine::struct_new<ScavengerOffer>());
    o.set("relic_to_gain", gain);
    for (const std::string& id : borrow) engine::array_push(o["relics_to_borrow"], Value(id));
    return o;
  }
  Value saved_best_run;
};

TEST_F(RelicOffers, ThePoolFollowsTheEarlySetAndEveryFilterInOrder) {
  const Ids filtered = {"motivational_poster", "healthcare", "winged_shoes", "plain", "shop_only"};
  struct Case {
    const char* name;
    double week, best_run;
    bool free_only, promoter, developer;
    const char* posted;  // a flyer posted, or null
    Ids expected;
  };
  const Case cases[] = {
      {"week 2, best run 14: the early set", 2, 14, false, false, false, nullptr, kEarly},
      {"the early set ignores the promoter flag", 1, 0, true, true, false, nullptr, kEarly},
      {"week 2, best run 15: filtered", 2, 15, false, false, false, nullptr, filtered},
      {"week 3, best run 14: filtered", 3, 14, false, false, false, nullptr, filtered},
      {"free only leaves out the shop relic",
       3,
       14,
       true,
       false,
       false,
       nullptr,
       {"motivational_poster", "healthcare", "winged_shoes", "plain"}},
      {"a promoter pool holds only promoter relics", 3, 14, true, true, false, nullptr, {"prize"}},
      {"developer mode lets the developer relic in",
       3,
       14,
       false,
       false,
       true,
       nullptr,
       {"motivational_poster", "healthcare", "winged_shoes", "plain", "dev", "shop_only"}},
      {"week window and best run are tested",
       10,
       30,
       false,
       false,
       false,
       nullptr,
       {"motivational_poster", "healthcare", "winged_shoes", "plain", "shop_only", "late",
        "veteran"}},
      {"a posted flyer meets its presence requirement",
       3,
       14,
       false,
       false,
       false,
       "ninja",
       {"motivational_poster", "healthcare", "winged_shoes", "plain", "shop_only", "needs_ninja"}},
  };
  for (const Case& c : cases) {
    WEEK = c.week;  // the requirements read the run's round
    BEST_RUN = c.best_run;
    DEVELOPER_MODE = c.developer;
    FLYERS_POSTED = c.posted ? array_of({c.posted}) : engine::array_create(0);
    EXPECT_EQ(strings(relics_get_available_ids(c.week, c.free_only, c.promoter)), c.expected)
        << c.name;
  }
}

TEST_F(RelicOffers, TheEarlySetKeepsItsOwnedAndItsScavengersRelics) {
  BEST_RUN = 14;
  SCAVENGER_OFFERS_ACCEPTED = array_of({offer("winged_shoes", {"motivational_poster"})});
  struct Case {
    double week;
    Ids owned;
  };
  const Case cases[] = {
      {1, {"healthcare"}}, {2, {"healthcare"}}, {2, {"motivational_poster"}}, {1, kEarly}};
  const std::set<std::string> early(kEarly.begin(), kEarly.end());
  for (const Case& c : cases) {
    WEEK = c.week;
    RELICS_OWNED = struct_create();
    for (const std::string& id : c.owned) engine::struct_set(RELICS_OWNED, id, true);
    EXPECT_EQ(strings(relics_get_available_ids()), kEarly) << "week " << c.week;
    EXPECT_EQ(strings(relics_get_available_ids(c.week, true, true)), kEarly)
        << "promoter pool, week " << c.week;
    // Every stash of those weeks is the three in some order; the stash screen replaces the
    // owned ones when it shows them.
    for (int draw = 0; draw < 10; ++draw) {
      const Ids stash = strings(relics_get_stash_contents());
      EXPECT_EQ(std::set<std::string>(stash.begin(), stash.end()), early) << "week " << c.week;
      EXPECT_EQ(stash.size(), 3u);
    }
  }
  // Each call answers an array of its own.
  engine::array_push(relics_get_available_ids(), Value("plain"));
  EXPECT_EQ(strings(relics_get_available_ids()), kEarly);
  RELICS_OWNED = struct_create({{"healthcare", true}});
  // An undefined week is WEEK; past the early weeks the same relics are filtered out.
  WEEK = 3;
  EXPECT_EQ(strings(relics_get_available_ids()),
            Ids({"plain", "shop_only", "owned", "lent", "promised"}));
}

TEST_F(RelicOffers, ScavengerTestsNameThePromisedAndTheLentRelics) {
  EXPECT_TRUE(relic_is_in_scavenger("promised"));
  EXPECT_TRUE(relic_is_in_scavenger("lent"));
  EXPECT_FALSE(relic_is_in_scavenger("owned"));
  EXPECT_FALSE(relic_is_in_scavenger("plain"));
  SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
  EXPECT_FALSE(relic_is_in_scavenger("promised"));
}

TEST_F(RelicOffers, TheRunPoolIgnoresOwnershipAndProgressButNotPresence) {
  struct Case {
    const char* id;
    bool developer;
    bool expected;
  };
  const Case cases[] = {{"owned", false, true},     {"lent", false, true},
                        {"late", false, true},      {"veteran", false, true},
                        {"shop_only", false, true}, {"prize", false, false},
                        {"prize", true, false},     {"dev", false, false},
                        {"dev", true, true},        {"needs_ninja", false, false}};
  for (const Case& c : cases) {
    DEVELOPER_MODE = c.developer;
    EXPECT_EQ(relic_is_in_run_pool(c.id), c.expected) << c.id << " developer " << c.developer;
  }
  FLYERS_POSTED = array_of({"ninja"});
  EXPECT_TRUE(relic_is_in_run_pool("needs_ninja"));
}

TEST_F(RelicOffers, StashesAreUpToThreeDistinctDrawsFromTheFreePool) {
  // The free pool at week 3: the early set, "plain" (shop_only is not free).
  const std::set<std::string> pool = {"motivational_poster", "healthcare", "winged_shoes", "plain"};
  engine::random_set_seed(5);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    const Ids stash = strings(relics_get_stash_contents());
    ASSERT_EQ(stash.size(), 3u);
    EXPECT_EQ(std::set<std::string>(stash.begin(), stash.end()).size(), 3u);
    for (const std::string& id : stash) {
      EXPECT_TRUE(pool.count(id)) << id;
      seen.insert(id);
    }
  }
  EXPECT_EQ(seen, pool);  // every relic of the pool turns up
  // Draw order: each draw is one uniform index into what is left.
  engine::random_set_seed(9);
  Ids expected;
  {
    Ids left = {"motivational_poster", "healthcare", "winged_shoes", "plain"};
    for (int k = 0; k < 3; ++k) {
      const auto at = static_cast<size_t>(engine::irandom(static_cast<double>(left.size() - 1)));
      expected.push_back(left[at]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  engine::random_set_seed(9);
  EXPECT_EQ(strings(relics_get_stash_contents()), expected);
}

TEST_F(RelicOffers, StashesFromOnePoolDrawAsFreshStashesAlongAChain) {
  // The early set, and week 3's free pool past it; each stash leaves out the one before.
  for (const double week : {1.0, 3.0}) {
    WEEK = week;
    for (int seed = 0; seed < 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << "week " << week << " seed " << seed);
      std::vector<Ids> fresh, reused;
      engine::random_set_seed(seed);
      Value previous = array_of({"healthcare", "no_such_relic"});
      for (int i = 0; i < 6; ++i) {
        previous = relics_get_stash_contents(previous);
        fresh.push_back(strings(previous));
      }
      engine::random_set_seed(seed);
      const Value pool = relics_stash_pool();
      const Ids before = strings(pool);
      previous = array_of({"healthcare", "no_such_relic"});
      for (int i = 0; i < 6; ++i) {
        previous = relics_draw_stash(pool, previous);
        reused.push_back(strings(previous));
      }
      EXPECT_EQ(reused, fresh);
      EXPECT_EQ(strings(pool), before);  // the pool is left as it was
      EXPECT_EQ(strings(relics_draw_stash(pool)).size(), 3u);
    }
  }
}

TEST_F(RelicOffers, ExclusionsShortenTheStash) {
  // Two ids left: a stash of two.
  const Ids two = strings(relics_get_stash_contents(array_of({"healthcare", "plain"})));
  EXPECT_EQ(std::set<std::string>(two.begin(), two.end()),
            std::set<std::string>({"motivational_poster", "winged_shoes"}));
  // In the early weeks the pool is the early set: excluding it leaves nothing.
  WEEK = 1;
  EXPECT_TRUE(strings(relics_get_stash_contents(
                          array_of({"motivational_poster", "healthcare", "winged_shoes"})))
                  .empty());
  // Ids that are not in the pool are ignored.
  EXPECT_EQ(strings(relics_get_stash_contents(array_of({"no_such_relic"}))).size(), 3u);
}

}  // namespace
}  // namespace skirmada::testing

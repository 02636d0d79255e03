// The merchant's stock, its restock price, entry names and prices, and the scavenger's offers,
// over the real relic and consumable registries after the real start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/economy.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/run/new_run_start.h"
#include "src/screens/relic_offers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude_type.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Drives the merchant and the scavenger through global state: a test sets the round, the owned
// relics and the flags, calls a populate function, then reads the global stock or offer arrays.
// The round has to be set first, because both the shop schedule and the pool of available relics
// depend on it. Random picks are checked by repeating builds, either for a rule that must hold on
// each pass or for a share within a margin. The scavenger tests extend the merchant fixture and so
// share its reset and its ways of owning relics.
std::vector<std::string> strings_of(const Value& a) {
  std::vector<std::string> out;
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
    out.push_back(engine::string(a.at(i)));
  }
  return out;
}

class RanchShop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The launch comes first, so the values set below it are the ones the test starts from. A best
    // run of 0 also keeps the early relic pool down to the starters, and tests that need more
    // raise it.
    consumables_launch();
    BEST_RUN = 0;
    SHOP_REROLLS_USED = 0;
    SHOP_NEXT_REROLL_FREE = false;
    FREE_DUDE_JUICE_ACQUIRED = false;
    SCAVENGER_OFFERS = engine::array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
    engine::random_set_seed(4711);
  }
  void TearDown() override {
    relics_clear();
    consumables_clear();
    // Round 1 is no shop round, so populating there empties the stock and the coupon list. The
    // free flag survives such a call, which is why SetUp clears it itself.
    WEEK = 1;
    ranch_shop_populate();
    SCAVENGER_OFFERS = engine::array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
    engine::engine_reset();
  }
  // Owns every relic available at the round but the first `keep` of them.
  static void leave_available(int keep) {
    // The pool is read once, before anything is marked, so the indexes stay valid while ownership
    // grows. With keep 1 and a pool of ten ids, entries 1 to 9 become owned and entry 0 remains.
    const Value pool = relics_get_available_ids(WEEK);
    for (int64_t i = keep; i < static_cast<int64_t>(engine::array_length(pool)); ++i) {
      engine::struct_set(RELICS_OWNED, engine::string(pool.at(i)), true);
    }
  }
  // Owns a relic by its key alone, with one tuning variable.
  static void own_with(const char* id, const char* variable, double value) {
    engine::struct_set(RELICS_OWNED, id, true);
    // This replaces the relic's whole variable struct, so a second call for the same id drops the
    // variable set by the first.
    engine::struct_set(RELIC_VARIABLES, id, engine::struct_create({{variable, value}}));
  }
  static std::vector<std::string> kinds() {
    std::vector<std::string> out;
    // Kinds are listed in stock order, so comparing the result checks which slot holds what and
    // not just how many of each there are.
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++i) {
      out.push_back(engine::string(RANCH_SHOP_ITEMS.at(i)["type"]));
    }
    return out;
  }
};

TEST_F(RanchShop, OffShopRoundsTheStockAndCouponListEmptyAndTheFreeFlagStays) {
  // Rounds 4, 6 and 11 sit right beside the shop rounds 5 and 10, so a schedule that is off by one
  // shows here.
  for (int week : {1, 4, 6, 11}) {
    WEEK = week;
    // A leftover coupon and a set flag are planted on each pass, because the call must clear the
    // first and leave the second alone.
    COUPON_RELICS = engine::array_of({"x"});
    SHOP_NEXT_REROLL_FREE = true;
    ranch_shop_populate();
    EXPECT_EQ(engine::array_length(RANCH_SHOP_ITEMS), 0) << week;
    EXPECT_EQ(engine::array_length(COUPON_RELICS), 0) << week;
    EXPECT_TRUE(static_cast<bool>(SHOP_NEXT_REROLL_FREE)) << week;
    EXPECT_FALSE(ranch_shop_can_spawn()) << week;
  }
}

TEST_F(RanchShop, AShopStockLeadsWithDudeJuiceAndTradesMissingRelicsForConsumables) {
  const struct {
    int week, relics_available;
    std::vector<std::string> kinds;
  } cases[] = {
      {5, 99, {"consumable", "relic", "relic", "consumable"}},
      {10, 99, {"consumable", "relic", "relic", "consumable"}},
      {10, 1, {"consumable", "relic", "consumable", "consumable"}},
      {15, 0, {"consumable", "consumable", "consumable", "consumable"}},
  };
  for (const auto& c : cases) {
    // Ownership marked for the previous case would shrink this one's pool, so it starts empty
    // again.
    RELICS_OWNED = engine::struct_create();
    WEEK = c.week;
    // A count of 99 means the pool is left as it is. With 1 available, slot 1 gets that relic and
    // slot 2 falls back to a consumable, giving one relic and three consumables.
    if (c.relics_available < 99) leave_available(c.relics_available);
    ranch_shop_populate();
    ASSERT_TRUE(ranch_shop_can_spawn());
    EXPECT_EQ(kinds(), c.kinds) << c.week << " " << c.relics_available;
    EXPECT_EQ(RANCH_SHOP_ITEMS.at(0)["value"], Value("dude_juice"));
    std::set<std::string> ids;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++i) {
      const Value entry = RANCH_SHOP_ITEMS.at(i);
      EXPECT_FALSE(static_cast<bool>(entry["purchased"]));
      // The insert reports false for an id already in the set, which catches a repeat among relics
      // and consumables alike.
      EXPECT_TRUE(ids.insert(engine::string(entry["value"])).second) << "twice in one stock";
      if (i > 0) {
        EXPECT_NE(entry["value"], Value("dude_juice"));
      }
      if (entry["type"] == Value("relic")) {
        EXPECT_FALSE(relic_owned(entry["value"]));
        EXPECT_FALSE(ranch_shop_item_get_name(entry).empty());
      }
    }
  }
}

TEST_F(RanchShop, NoPocketDiceOnTheFirstShopButLaterItCanCome) {
  bool seen_later = false;
  for (int n = 0; n < 200; ++n) {
    leave_available(0);  // three consumables a stock: the dice shows sooner
    WEEK = 5;
    ranch_shop_populate();
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++i) {
      EXPECT_NE(RANCH_SHOP_ITEMS.at(i)["value"], Value("cons_pocket_dice"));
    }
    WEEK = 10;
    ranch_shop_populate();
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++i) {
      // One sighting over the 200 passes is enough here, while the check for round 5 must hold for
      // each entry of each pass.
      seen_later = seen_later || RANCH_SHOP_ITEMS.at(i)["value"] == Value("cons_pocket_dice");
    }
  }
  EXPECT_TRUE(seen_later);
}

TEST_F(RanchShop, ARestockOffersNoRelicOfTheStockItReplaces) {
  WEEK = 10;
  for (int n = 0; n < 50; ++n) {
    ranch_shop_populate();
    std::set<std::string> before;
    // Slots 1 and 2 are the relic slots on round 10 while enough relics are available. Slots 0 and
    // 3 hold consumables, which the restock may offer again.
    for (int64_t i = 1; i < 3; ++i) before.insert(engine::string(RANCH_SHOP_ITEMS.at(i)["value"]));
    // The mark alone does not make the relic owned, so its absence from the next stock has to come
    // from the record of the replaced stock, which keeps the mark too.
    engine::struct_set(RANCH_SHOP_ITEMS.at(1), "purchased", true);
    ranch_shop_populate(true);
    EXPECT_EQ(engine::array_length(RANCH_SHOP_REROLL_PREVIOUS_ITEMS), 4);
    EXPECT_TRUE(static_cast<bool>(RANCH_SHOP_REROLL_PREVIOUS_ITEMS.at(1)["purchased"]));
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++i) {
      const Value entry = RANCH_SHOP_ITEMS.at(i);
      if (entry["type"] == Value("relic")) {
        EXPECT_EQ(before.count(engine::string(entry["value"])), 0u);
      }
    }
  }
  // With exactly two relics available the restock has none to offer: juice and 3 consumables.
  leave_available(2);
  ranch_shop_populate();
  ranch_shop_populate(true);
  EXPECT_EQ(kinds(),
            (std::vector<std::string>{"consumable", "consumable", "consumable", "consumable"}));
}

TEST_F(RanchShop, TheBoxersAndCouponRollOnEveryBuildWithTheirChances) {
  WEEK = 10;
  own_with("r_heart_boxers", "free_restock_chance", 0.25);
  own_with("r_coupon", "chance", 0.1);
  int free_builds = 0, coupons = 0, relics = 0;
  const int builds = 2000;
  for (int n = 0; n < builds; ++n) {
    // Odd passes are restocks and even ones first builds, so both ways of building count towards
    // the same shares.
    ranch_shop_populate(n % 2 == 1);
    // The flag has to be rolled afresh on each build. If a true value were kept from one build to
    // the next, the share would climb towards 1 instead of staying near 0.25.
    if (static_cast<bool>(SHOP_NEXT_REROLL_FREE)) ++free_builds;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(COUPON_RELICS)); ++i) {
      bool stocked = false;
      for (int64_t j = 0; j < static_cast<int64_t>(engine::array_length(RANCH_SHOP_ITEMS)); ++j) {
        stocked = stocked || RANCH_SHOP_ITEMS.at(j)["value"] == COUPON_RELICS.at(i);
      }
      EXPECT_TRUE(stocked);
    }
    coupons += static_cast<int>(engine::array_length(COUPON_RELICS));
    for (const std::string& k : kinds()) relics += k == "relic";
  }
  // For 2000 builds the standard deviation is the root of 0.25 * 0.75 / 2000, about 0.0097, so the
  // margin of 0.04 is roughly four of them.
  EXPECT_NEAR(free_builds / static_cast<double>(builds), 0.25, 0.04);
  // The coupon chance applies to each stocked relic, so the divisor is the number of relic entries
  // and not the number of builds.
  EXPECT_NEAR(coupons / static_cast<double>(relics), 0.1, 0.025);
  // Without the relics there are no rolls' effects: the flag is cleared, nothing is on sale.
  relics_clear();
  // Set to true beforehand so that the check below sees the build clear it.
  SHOP_NEXT_REROLL_FREE = true;
  ranch_shop_populate();
  EXPECT_FALSE(static_cast<bool>(SHOP_NEXT_REROLL_FREE));
  EXPECT_EQ(engine::array_length(COUPON_RELICS), 0);
}

TEST_F(RanchShop, TheRestockPriceTable) {
  const struct {
    int used;
    bool card, free;
    double price;
  } cases[] = {{0, false, false, 25}, {1, false, false, 50}, {2, false, false, 75},
               {0, true, false, 0},   {1, true, false, 25},  {2, true, false, 50},
               {3, false, true, 0},   {0, true, true, 0}};
  // The price is 25 for each restock used plus 25 for the next, and the card takes one step off:
  // two used with the card is 75 - 25 = 50. The free flag beats both and gives 0, even with three
  // used.
  for (const auto& c : cases) {
    relics_clear();
    if (c.card) relic_acquire("loyalty_card");
    SHOP_REROLLS_USED = c.used;
    SHOP_NEXT_REROLL_FREE = c.free;
    EXPECT_EQ(shop_get_reroll_cost(), c.price) << c.used << c.card << c.free;
  }
}

TEST_F(RanchShop, AWonBattleStartsTheRestockPriceOver) {
  WEEK = 30;
  SHOP_REROLLS_USED = 3;
  SHOP_NEXT_REROLL_FREE = true;
  // Spawning the victory screen is enough to reset the count and the flag; no advance is needed.
  // The price of 25 is that of a first restock without the card.
  victory_ui_spawn();
  EXPECT_EQ(SHOP_REROLLS_USED, Value(0));
  EXPECT_FALSE(static_cast<bool>(SHOP_NEXT_REROLL_FREE));
  EXPECT_EQ(shop_get_reroll_cost(), 25);
}

TEST_F(RanchShop, TheRoundFinishEntersTheNextRoundAndStocksItsVisitorsOnce) {
  struct Case {
    const char* what;
    double round;
    bool custom, promoter;
    double next;
    size_t stock, offers;
  } cases[] = {
      {"into a shop round", 4, false, false, 5, 4, 0},
      {"into the scavenger's round", 25, false, false, 26, 0, 2},
      {"off both", 6, false, false, 7, 0, 0},
      {"custom battle", 4, true, false, 4, 0, 0},
      {"promoter fight", 4, false, true, 4, 0, 0},
  };
  BEST_RUN = 20;
  for (const Case& c : cases) {
    relics_clear();
    // Three owned relics give the scavenger enough to borrow for two offers, since each offer
    // borrows a different one.
    for (const char* id : {"healthcare", "winged_shoes", "motivational_poster"}) relic_acquire(id);
    WEEK = c.round;
    CUSTOM_MATCHUP_MODE = c.custom;
    PROMOTER_FIGHTING = c.promoter;
    // Both arrays are emptied so that the counts below come from this case and not from the one
    // before.
    RANCH_SHOP_ITEMS = engine::array_create(0);
    SCAVENGER_OFFERS = engine::array_create(0);
    victory_ui_spawn();
    // The claim, then past each chooser the round opens, to the chain's end.
    victory_ui_advance();
    // The step limit ends the loop even if a screen keeps opening another, so such a fault fails
    // the checks below instead of hanging the test.
    for (int step = 0; step < 3 && tl_exists(VICTORY_UI_TLID_CURRENT); ++step) {
      victory_ui_advance();
    }
    // Custom and promoter battles stay on round 4 and stock nothing, although a normal win there
    // leads into shop round 5.
    EXPECT_EQ(WEEK, Value(c.next)) << c.what;
    EXPECT_EQ(engine::array_length(RANCH_SHOP_ITEMS), c.stock) << c.what;
    EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS), c.offers) << c.what;
  }
  // TearDown does not touch these two modes, so they are put back here for the tests that follow.
  CUSTOM_MATCHUP_MODE = false;
  PROMOTER_FIGHTING = false;
}

TEST_F(RanchShop, EntryPricesFollowTheFreeJuiceAndTheCoupon) {
  WEEK = 10;
  const Value juice = ranch_shop_item_create("consumable", "dude_juice");
  EXPECT_EQ(ranch_shop_item_get_cost(juice), 0);
  // The entry is the same one priced above; its cost is worked out on each call from the flag, so
  // the price changes without a new entry.
  FREE_DUDE_JUICE_ACQUIRED = true;
  EXPECT_EQ(ranch_shop_item_get_cost(juice), consumable_get_cost("dude_juice"));
  EXPECT_GT(ranch_shop_item_get_cost(juice), 0);
  EXPECT_EQ(ranch_shop_item_get_name(juice), consumable_get_name("dude_juice"));

  const Value id = relics_get_available_ids(WEEK).at(0);
  const Value relic = ranch_shop_item_create("relic", id);
  // Taken before the coupon relic is owned, so it serves as the undiscounted price for the
  // comparison.
  const double full = ranch_shop_item_get_cost(relic);
  own_with("r_coupon", "discount", 0.5);
  COUPON_RELICS = engine::array_of({id});
  EXPECT_LT(ranch_shop_item_get_cost(relic), full);
  EXPECT_EQ(ranch_shop_item_get_name(relic), relic_get_name(id));
  EXPECT_EQ(ranch_shop_item_get_name(ranch_shop_item_create("dude", "x")), "");
}

TEST_F(RanchShop, TheMerchantAndScavengerTextsAreRegistered) {
  EXPECT_EQ(loctext("merchant_forgot_dude_juice"), "You forgot your free Dude Juice!");
  EXPECT_EQ(loctext("merchant_button_get"), "GET");
  EXPECT_EQ(loctext("item_type_dude"), "Dude");
  EXPECT_EQ(loctext("scavenger_prompt_cant_fight"),
            "Can't fight during Scavenger Dude negotiations!");
  EXPECT_EQ(loctext("button_scavenger_claim"), "DUDE. Thanks!");
}

TEST_F(RanchShop, TheStarterRelicsAreTheOnlyOnesEarlyInAFreshProfile) {
  EXPECT_EQ(strings_of(relics_get_available_ids(2)),
            (std::vector<std::string>{"motivational_poster", "healthcare", "winged_shoes"}));
  // The round is still 2, so the larger pool comes from the best run alone.
  BEST_RUN = 15;
  EXPECT_GT(engine::array_length(relics_get_available_ids(2)), 3);
  const Value pool = relics_get_available_ids(30);
  const Value lent = pool.at(0), promised = pool.at(1);
  // An accepted deal holds back both the borrowed relic and the promised one, so neither can turn
  // up elsewhere as available.
  SCAVENGER_OFFERS_ACCEPTED =
      engine::array_of({engine::struct_create({{"relics_to_borrow", engine::array_of({lent})},
                                               {"relic_to_gain", promised},
                                               {"accepted", true}})});
  const std::vector<std::string> after = strings_of(relics_get_available_ids(30));
  for (const Value& gone : {lent, promised}) {
    EXPECT_EQ(std::count(after.begin(), after.end(), engine::string(gone)), 0);
  }
  // The pool shrinks by exactly two, which shows that the deal hides no other relic.
  EXPECT_EQ(after.size() + 2, engine::array_length(pool));
}

class Scavenger : public RanchShop {
 protected:
  // Acquires the first n relics available now, in that order.
  static void own(int n) {
    // Acquiring a relic removes it from what is available, so ids are read from a list taken
    // beforehand; asking again each time would shift the indexes. The pool must hold at least n
    // entries.
    const Value pool = relics_get_available_ids(WEEK);
    for (int i = 0; i < n; ++i) relic_acquire(pool.at(i));
  }
};

TEST_F(Scavenger, OffersOnScavengerRoundsOnlyAndAcceptedOnesStay) {
  WEEK = 26;
  own(3);
  // The kept deal borrows nothing, so it leaves the borrowing pool alone and serves just to show
  // that populating does not clear accepted deals.
  const Value kept = engine::struct_create({{"relics_to_borrow", engine::array_create(0)}});
  SCAVENGER_OFFERS_ACCEPTED = engine::array_of({kept});
  const struct {
    int week;
    double offers;
  } cases[] = {{26, 2}, {27, 0}, {37, 0}, {46, 2}, {86, 2}, {100, 0}, {106, 0}};
  // Rounds 26, 46 and 86 lie whole steps of 20 from 26 and bring offers. Round 106 does too but
  // brings none, so the visits have an upper end.
  for (const auto& c : cases) {
    WEEK = c.week;
    scavenger_populate();
    EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS), c.offers) << c.week;
    EXPECT_EQ(scavenger_can_spawn(), c.offers == 2) << c.week;
  }
  EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS_ACCEPTED), 1);
}

TEST_F(Scavenger, TwoOffersBorrowAndPromiseDifferentRelics) {
  WEEK = 26;
  own(3);
  WEEK = 26;
  // The picks are random, so fifty draws give a clash between the two offers many chances to
  // appear.
  for (int n = 0; n < 50; ++n) {
    scavenger_populate();
    ASSERT_EQ(engine::array_length(SCAVENGER_OFFERS), 2);
    const Value a = SCAVENGER_OFFERS.at(0), b = SCAVENGER_OFFERS.at(1);
    EXPECT_NE(a["relic_to_gain"], b["relic_to_gain"]);
    ASSERT_EQ(engine::array_length(a["relics_to_borrow"]), 1);
    EXPECT_NE(a["relics_to_borrow"].at(0), b["relics_to_borrow"].at(0));
    for (const Value& o : {a, b}) {
      // What is borrowed must be owned already and what is promised must not be, so one relic can
      // never stand on both sides of a deal.
      EXPECT_TRUE(relic_owned(o["relics_to_borrow"].at(0)));
      EXPECT_FALSE(relic_owned(o["relic_to_gain"]));
      EXPECT_FALSE(static_cast<bool>(o["accepted"]));
    }
  }
}

TEST_F(Scavenger, ClassRelicsArePromisedFirstThenTheOthers) {
  WEEK = 26;
  own(2);
  const Value pool = relics_get_available_ids(WEEK);
  ASSERT_GE(engine::array_length(pool), 3);
  ASSERT_GT(engine::array_length(DUDE_TYPE_IDS), 0);
  const std::string type = engine::string(DUDE_TYPE_IDS.at(0));
  // Make exactly one relic of the pool a class relic; the others carry no class group.
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(pool)); ++i) {
    // The change is made on the registry's own relic, so the offers built below see the new
    // groups.
    engine::struct_set(relic_get(pool.at(i)), "groups",
                       engine::array_of({i == 1 ? Value(type) : Value("universal")}));
  }
  for (int n = 0; n < 20; ++n) {
    scavenger_populate();
    ASSERT_EQ(engine::array_length(SCAVENGER_OFFERS), 2);
    // The single class relic goes to the first offer on each pass. With no other class relic left,
    // the second offer has to take one of the others.
    EXPECT_EQ(SCAVENGER_OFFERS.at(0)["relic_to_gain"], pool.at(1));
    EXPECT_NE(SCAVENGER_OFFERS.at(1)["relic_to_gain"], pool.at(1));
  }
}

TEST_F(Scavenger, ShortPoolsRecordOnlyCompleteOffers) {
  WEEK = 26;
  // One relic owned: only the first offer can borrow.
  relic_acquire("loyalty_card");
  scavenger_populate();
  ASSERT_EQ(engine::array_length(SCAVENGER_OFFERS), 1);
  EXPECT_EQ(SCAVENGER_OFFERS.at(0)["relics_to_borrow"].at(0), Value("loyalty_card"));
  // A visit needs both offers, so a single complete one is recorded but the scavenger does not
  // appear.
  EXPECT_FALSE(scavenger_can_spawn());
  // None owned: nothing to borrow, no offer.
  relics_clear();
  scavenger_populate();
  EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS), 0);
  // Plenty owned, one relic left to gain: one offer.
  own(2);
  // Here the borrowing side has plenty and the promise side runs short: the first offer takes the
  // one relic left to gain, and the second, having none, is not recorded.
  leave_available(1);
  scavenger_populate();
  EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS), 1);
  EXPECT_FALSE(scavenger_can_spawn());
  // Nothing left to gain: no offer.
  leave_available(0);
  scavenger_populate();
  EXPECT_EQ(engine::array_length(SCAVENGER_OFFERS), 0);
}

}  // namespace
}  // namespace skirmada::testing

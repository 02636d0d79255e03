// The round schedule for rounds -20 to 120: every predicate against the run's fixed table, with
// each tier mutator and game mode that changes it, the promoter's match and the default round.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

using namespace engine;
using namespace skirmada;

namespace {

using Predicate = std::function<bool(double)>;

// Both ends count when the step lands on them: every(5, 120, 5) gives 5, 10 and so on up to 120,
// 24 rounds. The step must be above 0 or the loop never ends.
std::set<double> every(double from, double to, double step) {
  std::set<double> s;
  for (double r = from; r <= to; r += step) s.insert(r);
  return s;
}

// The first set comes in by value, so it can be filled and returned without touching the caller's;
// a round in both is kept once. For free relics, 5 single rounds and the 9 tens from 20 to 100
// make 14.
std::set<double> join(std::set<double> a, const std::set<double>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

class RoundSchedule : public ::testing::Test {
 protected:
  // The globals are saved before set_mutators replaces TIER_INFO and TIER. TearDown reads them
  // back by position, so both must keep the same order.
  void SetUp() override {
    saved_ = {TIER_INFO, TIER, GAME_MODE, ENSEMBLE_FLYERS_POSTED, PROMOTER_FIGHTING, WEEK};
    set_mutators(struct_create());
    GAME_MODE = "classic";
    ENSEMBLE_FLYERS_POSTED = array_create(0);
    PROMOTER_FIGHTING = false;
  }
  void TearDown() override {
    TIER_INFO = saved_[0];
    TIER = saved_[1];
    GAME_MODE = saved_[2];
    ENSEMBLE_FLYERS_POSTED = saved_[3];
    PROMOTER_FIGHTING = saved_[4];
    WEEK = saved_[5];
  }
  // The tests' tier 2 with these mutators, the current tier.
  static void set_mutators(const Value& mutators) {
    // The index is the tier: slot 0 is undefined, slot 1 has no mutators and slot 2 has the given
    // ones, so TIER = 2 picks the mutators under test.
    TIER_INFO = array_of({Value(), struct_create({{"mutators", struct_create()}}),
                          struct_create({{"mutators", mutators}})});
    TIER = 2;
  }
  // The rounds from -20 to 120 for which the predicate holds.
  static std::set<double> rounds(const Predicate& p) {
    std::set<double> s;
    // Starting below zero catches a predicate that accepts 0 or a negative multiple such as -20;
    // no row of the classic table expects a round under 1.
    for (double r = -20; r <= 120; ++r) {
      if (p(r)) s.insert(r);
    }
    return s;
  }
  std::vector<Value> saved_;
};

struct Row {
  const char* name;
  Predicate predicate;
  std::set<double> expected;
};

// The whole schedule of a classic run on a tier without mutators.
std::vector<Row> classic_table() {
  // The sets are literal rounds, not sums of the waits, so a changed wait shows as a failed row.
  // The returns follow the first visits: smuggler 42 + 10 = 52, trainer 29 + 5 = 34, scavenger 26
  // + 11 = 37, business 38 + 15 = 53.
  return {
      {"boss", [](double r) { return round_has_boss(r); },
       join({20, 40, 60, 80}, every(100, 120, 1))},
      {"free trinket", [](double r) { return round_has_free_trinket(r); }, {20, 40, 60, 80, 100}},
      {"free relic", [](double r) { return round_has_free_relic(r); },
       join({2, 8, 11, 13, 18}, every(20, 100, 10))},
      {"flyer", [](double r) { return round_has_flyer(r); }, {1, 3, 6, 9, 17}},
      {"shop", [](double r) { return round_has_shop(r); }, every(5, 120, 5)},
      {"promoter", [](double r) { return round_has_promoter(r); }, {22, 62}},
      {"food", [](double r) { return round_has_food(r); }, {32, 72}},
      {"smuggler", [](double r) { return round_has_smuggler(r); }, {42, 82}},
      {"smuggler returns", [](double r) { return round_has_returning_smuggler(r); }, {52, 92}},
      {"dude trainer", [](double r) { return round_has_dude_trainer(r); }, {29, 49, 69, 89, 109}},
      {"trained dudes return",
       [](double r) { return round_has_returning_trained_zuvov(r); },
       {34, 54, 74, 94, 114}},
      {"scavenger", [](double r) { return round_has_scavenger(r); }, {26, 46, 66, 86}},
      {"scavenger returns",
       [](double r) { return round_has_returning_scavenger(r); },
       {37, 57, 77, 97}},
      {"business", [](double r) { return round_has_business(r); }, {38, 58, 78}},
      {"business returns", [](double r) { return round_has_returning_business(r); }, {53, 73, 93}},
  };
}

TEST_F(RoundSchedule, TheClassicRunFromRoundMinusTwentyTo120) {
  EXPECT_EQ(ROUNDS_PER_BOSS, Value(20));
  EXPECT_EQ(ROUNDS_PER_SHOP, Value(5));
  EXPECT_EQ(array_length(FLYER_ROUNDS), 5);
  EXPECT_EQ(array_length(RELIC_ROUNDS), 5);
  EXPECT_EQ(smuggler_dude_get_num_rounds(), 10);
  EXPECT_EQ(scavenger_dude_get_num_rounds(), 11);
  EXPECT_EQ(dude_trainer_get_num_rounds(), 5);
  EXPECT_EQ(business_dude_get_num_rounds(), 15);
  // Comparing whole sets makes an extra round fail as surely as a missing one.
  for (const Row& row : classic_table()) {
    EXPECT_EQ(rounds(row.predicate), row.expected) << row.name;
  }
}

TEST_F(RoundSchedule, TierMutatorsAddTheEndgameVisitsAndDelayTheBusinessDude) {
  // The row text must equal a name in classic_table(), because the loop below finds the predicate
  // by it.
  struct Case {
    const char* mutator;
    Value value;
    const char* row;
    std::set<double> expected;
  };
  // The smuggler's added visit in round 102 brings its own return, 102 + 10 = 112. The business
  // value of 3 lengthens the wait from 15 to 18, so 38 + 18 = 56, while the first visits stay
  // where they were.
  const std::vector<Case> cases = {
      {"mut_food_endgame", true, "food", {32, 72, 107}},
      {"mut_food_endgame", false, "food", {32, 72}},  // present but false: not set
      {"mut_smuggler_endgame", true, "smuggler", {42, 82, 102}},
      {"mut_smuggler_endgame", true, "smuggler returns", {52, 92, 112}},
      {"mut_business_dude_return_time", 3, "business returns", {56, 76, 96}},
      {"mut_business_dude_return_time", 3, "business", {38, 58, 78}},
  };
  for (const Case& c : cases) {
    // Each case replaces the whole mutator struct, so nothing carries over from the case before.
    set_mutators(struct_create({{c.mutator, c.value}}));
    for (const Row& row : classic_table()) {
      if (std::string(row.name) != c.row) continue;
      EXPECT_EQ(rounds(row.predicate), c.expected) << c.mutator << " " << c.row;
    }
  }
  set_mutators(struct_create({{"mut_business_dude_return_time", 3}}));
  EXPECT_EQ(business_dude_get_num_rounds(), 18);
  // A tier outside the table, or one without mutators, sets nothing.
  TIER = 7;
  EXPECT_EQ(business_dude_get_num_rounds(), 15);
  EXPECT_FALSE(round_has_food(107));
}

TEST_F(RoundSchedule, FlyersByGameMode) {
  const auto flyers = [] { return rounds([](double r) { return round_has_flyer(r); }); };
  GAME_MODE = "daily_challenge";
  EXPECT_TRUE(flyers().empty());
  GAME_MODE = "rematch";
  EXPECT_TRUE(flyers().empty());
  GAME_MODE = "custom";
  EXPECT_EQ(flyers(), (std::set<double>{1, 3, 6, 9, 17}));
  // Each posted ensemble flyer uses up one flyer round from the front: two take 1 and 3 and leave
  // 6, 9 and 17, and five leave none.
  ENSEMBLE_FLYERS_POSTED = array_of({"knight", "wizard"});
  EXPECT_EQ(flyers(), (std::set<double>{6, 9, 17}));
  ENSEMBLE_FLYERS_POSTED = array_of({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(flyers().empty());
  GAME_MODE = "classic";  // the posted ensemble flyers count only in ensemble mode
  EXPECT_EQ(flyers(), (std::set<double>{1, 3, 6, 9, 17}));
}

TEST_F(RoundSchedule, ThePromotersMatchAndTheDefaultRound) {
  PROMOTER_FIGHTING = true;
  EXPECT_TRUE(rounds([](double r) { return round_has_free_relic(r); }).empty());
  EXPECT_TRUE(round_has_free_trinket(20));  // only relics stop
  PROMOTER_FIGHTING = false;
  struct Case {
    double week;
    bool boss, trinket, shop, promoter, trainer;
  };
  // Round 101 has a boss because every round from 100 on does, and 105 adds the shop as a multiple
  // of 5. Round 0 is a multiple of both 20 and 5 and must still give nothing.
  for (const Case& c :
       {Case{20, true, true, true, false, false}, Case{22, false, false, false, true, false},
        Case{101, true, false, false, false, false}, Case{105, true, false, true, false, false},
        Case{109, true, false, false, false, true}, Case{0, false, false, false, false, false}}) {
    WEEK = c.week;
    EXPECT_EQ(round_has_boss(), c.boss) << c.week;
    EXPECT_EQ(round_has_free_trinket(), c.trinket) << c.week;
    EXPECT_EQ(round_has_shop(), c.shop) << c.week;
    EXPECT_EQ(round_has_promoter(), c.promoter) << c.week;
    EXPECT_EQ(round_has_dude_trainer(), c.trainer) << c.week;
    EXPECT_EQ(round_has_free_relic(WEEK), c.week == 20) << c.week;
  }
  WEEK = 3;
  EXPECT_TRUE(round_has_flyer());
  EXPECT_FALSE(round_has_returning_smuggler());  // asks about round -7
}

}  // namespace

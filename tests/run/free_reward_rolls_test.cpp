// The free-reward rolls under a fixed seed: which tests end a roll before it draws, how many
// numbers each roll takes from the generator, and the chances, counts and ids of the drops.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumables.h"
#include "src/ranch/promoter.h"
#include "src/run/free_reward_rolls.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

using namespace engine;
using namespace skirmada;

namespace {

class FreeRewardRolls : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {TIER_INFO, TIER, PROMOTER_FIGHTING, WEEK, CONSUMABLE_IDS};
    set_mutators(struct_create());
    PROMOTER_FIGHTING = false;
    CONSUMABLE_IDS = array_of({"c_a", "c_b", "c_c", "c_d"});
  }
  void TearDown() override {
    TIER_INFO = saved_[0];
    TIER = saved_[1];
    PROMOTER_FIGHTING = saved_[2];
    WEEK = saved_[3];
    CONSUMABLE_IDS = saved_[4];
  }
  static void set_mutators(const Value& mutators) {
    TIER_INFO = array_of({Value(), struct_create({{"mutators", mutators}})});
    TIER = 1;
  }
  // How many numbers the roll took from the generator: the next number after it is compared
  // with the numbers a freshly seeded generator gives.
  template <class F>
  static int draws(F roll, double seed = 99) {
    random_set_seed(seed);
    roll();
    const double next = random(1);
    for (int n = 0; n < 8; ++n) {
      random_set_seed(seed);
      for (int i = 0; i < n; ++i) random(1);
      if (random(1) == next) return n;
    }
    return -1;
  }
  std::vector<Value> saved_;
};

TEST_F(FreeRewardRolls, AFreeDudeFromRoundSixToEightyEight) {
  struct Case {
    double week;
    bool promoter;
    int draws;
  };
  for (const Case& c : {Case{1, false, 0}, Case{5, false, 0}, Case{6, false, 1}, Case{88, false, 1},
                        Case{89, false, 0}, Case{120, false, 0}, Case{30, true, 0}}) {
    WEEK = c.week;
    PROMOTER_FIGHTING = c.promoter;
    EXPECT_EQ(draws([] { roll_for_free_zuvov(); }), c.draws) << c.week;
    if (c.draws == 0) {
      for (int i = 0; i < 50; ++i) EXPECT_FALSE(roll_for_free_zuvov()) << c.week;
    }
  }
  PROMOTER_FIGHTING = false;
  WEEK = 40;
  random_set_seed(5);
  int free = 0;
  for (int i = 0; i < 20000; ++i) free += roll_for_free_zuvov() ? 1 : 0;
  EXPECT_NEAR(free / 20000.0, 0.15, 0.01);
}

TEST_F(FreeRewardRolls, ConsumablesEndBeforeOrAfterTheirDraw) {
  struct Case {
    const char* name;
    double week;
    bool promoter;
    Value mutators;
    int draws;  // when the roll fails or ends empty
  };
  const Case cases[] = {
      {"before round 5", 4, false, struct_create(), 0},
      {"banned", 50, false, struct_create({{"mut_consumable_drops_banned", true}}), 0},
      {"banned, before round 5", 2, false, struct_create({{"mut_consumable_drops_banned", true}}),
       0},
      {"a reduction of 1: a chance of 0", 50, false,
       struct_create({{"mut_consumable_drop_rate_reduction", 1}}), 0},
      {"the promoter's match draws the chance", 50, true, struct_create(), 1},
  };
  for (const Case& c : cases) {
    WEEK = c.week;
    PROMOTER_FIGHTING = c.promoter;
    set_mutators(c.mutators);
    EXPECT_EQ(draws([] { roll_for_free_consumables(); }), c.draws) << c.name;
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ(array_length(roll_for_free_consumables()), 0) << c.name;
    }
  }
  // With no consumable registered a drop holds nothing rather than undefined ids.
  PROMOTER_FIGHTING = false;
  set_mutators(struct_create());
  WEEK = 50;
  CONSUMABLE_IDS = array_create(0);
  random_set_seed(3);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(array_length(roll_for_free_consumables()), 0);
  CONSUMABLE_IDS = array_of({"c_a", "c_b", "c_c", "c_d"});
  // A banned flag that is present but false bans nothing.
  PROMOTER_FIGHTING = false;
  set_mutators(struct_create({{"mut_consumable_drops_banned", false}}));
  WEEK = 5;
  int dropped = 0;
  random_set_seed(3);
  for (int i = 0; i < 1000; ++i) dropped += array_length(roll_for_free_consumables()) > 0;
  EXPECT_GT(dropped, 150);
}

TEST_F(FreeRewardRolls, DropChanceCountsAndIds) {
  struct Case {
    double week, reduction, chance;
  };
  for (const Case& c : {Case{5, 0, 0.2}, Case{150, 0, 0.2}, Case{50, 0.5, 0.1}}) {
    WEEK = c.week;
    set_mutators(struct_create({{"mut_consumable_drop_rate_reduction", c.reduction}}));
    random_set_seed(17);
    const int tries = 40000;
    int drops = 0, repeats = 0;
    std::map<double, int> counts;
    std::set<std::string> ids;
    for (int i = 0; i < tries; ++i) {
      const Value list = roll_for_free_consumables();
      const double n = array_length(list);
      if (n == 0) continue;
      ++drops;
      ++counts[n];
      std::set<std::string> once;
      for (double k = 0; k < n; ++k) {
        ids.insert(list[k].str());
        once.insert(list[k].str());
      }
      if (once.size() < n) ++repeats;
    }
    SCOPED_TRACE(c.week);
    EXPECT_NEAR(static_cast<double>(drops) / tries, c.chance, 0.01);
    EXPECT_NEAR(static_cast<double>(counts[1]) / drops, 0.8, 0.03);
    EXPECT_NEAR(static_cast<double>(counts[2]) / drops, 0.15, 0.03);
    EXPECT_NEAR(static_cast<double>(counts[3]) / drops, 0.05, 0.02);
    EXPECT_EQ(counts.size(), 3u);  // never more than three
    EXPECT_EQ(ids, (std::set<std::string>{"c_a", "c_b", "c_c", "c_d"}));
    EXPECT_GT(repeats, 0);  // the same id may drop twice
  }
  // A drop of n consumables takes the chance, the count and one draw per id.
  WEEK = 50;
  set_mutators(struct_create());
  for (double seed = 1; seed < 400; ++seed) {
    random_set_seed(seed);
    const double n = array_length(roll_for_free_consumables());
    if (n == 0) continue;
    EXPECT_EQ(draws([] { roll_for_free_consumables(); }, seed), 2 + n) << seed;
  }
}

}  // namespace

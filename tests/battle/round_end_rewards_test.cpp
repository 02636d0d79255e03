// The round-end reward pre-roll: the record's keys by round (promoter's match, flyer, recruit,
// relic and boss rounds), the relic-driven entries, the draw order under a fixed seed and the
// two echo lines.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/log/echo.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/free_reward_rolls.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the record that round_end_rewards_populate leaves in ROUND_END_REWARDS, as a function of
// the round, the globals and the random seed. The fixture swaps the globals it reads for small
// known tables, captures the debug output and puts the old values back afterwards. Tests adjust
// those globals, call roll to set the round, seed the generator and populate, then compare key
// lists or JSON text. Chances are set to 0 or 1, or many seeds are tried, so that no expectation
// hangs on one lucky draw.
class RoundEndRewards : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown restores these by position, so an entry added, removed or moved here needs the same
    // change there. SetUp then assigns new arrays and structs instead of editing the saved ones.
    saved_ = {TIER_INFO,        TIER,          PROMOTER_FIGHTING, WEEK,
              CONSUMABLE_IDS,   FLYERS_POSTED, RELICS_OWNED,      RELIC_VARIABLES,
              DUDE_IDS_BY_TYPE, GAME_MODE,     ROUND_END_REWARDS, DUDE_TYPES};
    // Slot 0 is left undefined so that TIER = 1 indexes the entry without mutators.
    TIER_INFO = array_of({Value(), struct_create({{"mutators", struct_create()}})});
    TIER = 1;
    PROMOTER_FIGHTING = false;
    GAME_MODE = "classic";
    CONSUMABLE_IDS = array_of({"c_a", "c_b", "c_c"});
    FLYERS_POSTED = array_create(0);
    RELICS_OWNED = struct_create();
    RELIC_VARIABLES = struct_create();
    DUDE_IDS_BY_TYPE = struct_create();
    DUDE_TYPES = struct_create();
    for (const char* id : {"knight", "wizard"}) {
      struct_set(DUDE_TYPES, id, struct_create({{"id", id}}));
    }
    // The sink captures this fixture, so TearDown must clear it before the object is destroyed;
    // otherwise a later debug line would write into a dead lines_.
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    echo_enable();
  }
  void TearDown() override {
    echo_disable();
    set_debug_message_sink({});
    TIER_INFO = saved_[0];
    TIER = saved_[1];
    PROMOTER_FIGHTING = saved_[2];
    WEEK = saved_[3];
    CONSUMABLE_IDS = saved_[4];
    FLYERS_POSTED = saved_[5];
    RELICS_OWNED = saved_[6];
    RELIC_VARIABLES = saved_[7];
    DUDE_IDS_BY_TYPE = saved_[8];
    GAME_MODE = saved_[9];
    ROUND_END_REWARDS = saved_[10];
    DUDE_TYPES = saved_[11];
  }
  // Names come back as an ordered list, and the tests compare it as a vector, so the order in
  // which entries are added to the record matters too.
  static std::vector<std::string> keys() { return struct_get_names_list(ROUND_END_REWARDS); }
  // Seeding right before populating makes each call independent of earlier draws: the same round,
  // seed and globals give the same record.
  static Value roll(double week, double seed = 7) {
    WEEK = week;
    random_set_seed(seed);
    round_end_rewards_populate();
    return ROUND_END_REWARDS;
  }
  // A chain is 20 successive offers, each an array of its own. A failed ASSERT here leaves only
  // this helper, and the calling test goes on.
  static void expect_chain(const Value& chain) {
    ASSERT_TRUE(chain.is_array());
    EXPECT_EQ(array_length(chain), 20);
    for (const Value& entry : array_items(chain)) EXPECT_TRUE(entry.is_array());
  }
  std::vector<Value> saved_;
  std::vector<std::string> lines_;
};

TEST_F(RoundEndRewards, TheRecordsShapeByRound) {
  ROUND_END_REWARDS = struct_create({{"stale", 1}});
  PROMOTER_FIGHTING = true;
  roll(22);
  EXPECT_TRUE(keys().empty());  // the old record is dropped, nothing is rolled
  // The heading and the record are echoed as two separate lines, the record last; an empty record
  // still prints as {}.
  ASSERT_GE(lines_.size(), 2u);
  EXPECT_NE(lines_[lines_.size() - 2].find("Round End Rewards:"), std::string::npos);
  EXPECT_NE(lines_.back().find("{}"), std::string::npos);
  PROMOTER_FIGHTING = false;

  struct Case {
    double week;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {1, {"regular_dude", "consumables", "flyers"}},
      {3, {"regular_dude", "consumables", "flyers"}},
      {4, {"regular_dude", "consumables", "zuvov"}},
      {8, {"regular_dude", "consumables", "zuvov", "relics"}},
      {17, {"regular_dude", "consumables", "flyers"}},
      {50, {"regular_dude", "consumables", "zuvov", "relics"}},
      {101, {"regular_dude", "consumables", "zuvov"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    const Value r = roll(c.week);
    EXPECT_EQ(keys(), c.keys);
    EXPECT_TRUE(r["regular_dude"].is_bool());
    EXPECT_TRUE(r["consumables"].is_array());
    if (struct_exists(r, "flyers")) expect_chain(r["flyers"]);
    if (struct_exists(r, "relics")) expect_chain(r["relics"]);
    // The log shows the record as it was rolled.
    EXPECT_EQ(lines_.back().find(json_stringify(r)) != std::string::npos, true);
  }
  // In ensemble mode the flyers the run began with use up the first flyer rounds.
  GAME_MODE = "custom";
  ENSEMBLE_FLYERS_POSTED = array_of({"knight"});
  roll(1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"regular_dude", "consumables", "zuvov"}));
  // Emptied by hand because the fixture neither saves nor resets this global.
  ENSEMBLE_FLYERS_POSTED = array_create(0);
}

TEST_F(RoundEndRewards, RecruitsAreUpToTwoDistinctRecruitableTypes) {
  // With no flyer posted the pool falls back to "basic" alone, even though DUDE_TYPES holds only
  // knight and wizard, and the list is one long instead of two.
  EXPECT_EQ(json_stringify(roll(4)["zuvov"]), "[\"basic\"]");
  // The second "knight" must not let one roll recruit the same type twice.
  FLYERS_POSTED = array_of({"knight", "wizard", "knight"});
  std::set<std::string> seen;
  // Two distinct picks from a pool of two give both types each time; if "basic" were still in the
  // pool, sixty seeds would almost surely turn it up.
  for (double seed = 1; seed <= 60; ++seed) {
    const Value zuvov = roll(4, seed)["zuvov"];
    ASSERT_EQ(array_length(zuvov), 2);
    EXPECT_NE(zuvov[0], zuvov[1]);
    for (const Value& t : array_items(zuvov)) seen.insert(t.str());
  }
  // Once a flyer is posted the regular dude is no longer recruited.
  EXPECT_EQ(seen, (std::set<std::string>{"knight", "wizard"}));
}

TEST_F(RoundEndRewards, TheFinanceDudesAndTheVault) {
  struct_set(RELICS_OWNED, "r_nft", true);
  struct_set(RELICS_OWNED, "r_vault", true);
  struct_set(DUDE_IDS_BY_TYPE, "finance", array_of({"dude_7", "dude_9"}));
  // Amounts are stored as positive numbers, and the record holds a [loss, gain] pair per dude with
  // the loss negated. The two chances are rolled separately: 1 and 0 give [-4,0], 0 and 1 give
  // [0,6], 1 and 1 give [-4,6].
  const auto nft = [](double loss, double gain) {
    struct_set(RELIC_VARIABLES, "r_nft",
               struct_create({{"loss_chance", loss},
                              {"gain_chance", gain},
                              {"loss_amount", 4},
                              {"gain_amount", 6}}));
  };
  struct_set(RELIC_VARIABLES, "r_vault", struct_create({{"chance", 1}}));
  nft(1, 0);
  Value r = roll(4);
  EXPECT_EQ(keys(),
            (std::vector<std::string>{"regular_dude", "consumables", "zuvov", "nft", "vault"}));
  EXPECT_EQ(json_stringify(r["nft"]), "{\"dude_7\":[-4,0],\"dude_9\":[-4,0]}");
  EXPECT_EQ(r["vault"], Value(true));
  nft(0, 1);
  struct_set(RELIC_VARIABLES, "r_vault", struct_create({{"chance", 0}}));
  r = roll(4);
  EXPECT_EQ(json_stringify(r["nft"]), "{\"dude_7\":[0,6],\"dude_9\":[0,6]}");
  EXPECT_EQ(r["vault"], Value(false));
  nft(1, 1);
  EXPECT_EQ(json_stringify(roll(4)["nft"]), "{\"dude_7\":[-4,6],\"dude_9\":[-4,6]}");
  // No finance dude: an empty record.
  DUDE_IDS_BY_TYPE = struct_create();
  EXPECT_EQ(json_stringify(roll(4)["nft"]), "{}");
}

TEST_F(RoundEndRewards, TheBossRoundsTrinketChainLeavesOutTheOfferBefore) {
  // These two globals are outside the fixture's saved set, so the test keeps and restores them
  // itself.
  const Value saved_ids = TRINKET_IDS, saved_equipped = TRINKETS_EQUIPPED;
  // Seven ids are enough for the exclusion: after an offer of three, four remain to fill the next
  // three places.
  TRINKET_IDS = array_of({"t1", "t2", "t3", "t4", "t5", "t6", "t7"});
  TRINKETS_EQUIPPED = struct_create();
  const Value r = roll(20);
  EXPECT_EQ(keys(), (std::vector<std::string>{"regular_dude", "consumables", "zuvov", "relics",
                                              "trinkets"}));
  expect_chain(r["trinkets"]);
  std::set<std::string> previous, seen;
  for (const Value& offer : array_items(r["trinkets"])) {
    std::set<std::string> ids;
    for (const Value& id : array_items(offer)) {
      ids.insert(id.str());
      seen.insert(id.str());
      EXPECT_EQ(previous.count(id.str()), 0u) << id.str();
    }
    EXPECT_EQ(ids.size(), 3u);  // three distinct options, none from the offer before
    previous = ids;
  }
  // Only the offer directly before is excluded, so ids return later. Two offers cover at most 3 +
  // 3 = 6 ids, and the seventh can appear from the third offer on.
  EXPECT_EQ(seen.size(), 7u);
  // Round 101 is a boss round without a free trinket.
  roll(101);
  EXPECT_FALSE(struct_exists(ROUND_END_REWARDS, "trinkets"));
  TRINKET_IDS = saved_ids;
  TRINKETS_EQUIPPED = saved_equipped;
}

TEST_F(RoundEndRewards, TheSameSeedRollsTheSameRecordFreeDudeFirst) {
  // Round 50 draws the free dude, the consumables and the recruits.
  FLYERS_POSTED = array_of({"knight", "wizard"});
  for (double seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const std::string once = json_stringify(roll(50, seed));
    EXPECT_EQ(json_stringify(roll(50, seed)), once);
    // Replays the first draws by hand from the same seed: free dude, then consumables. If populate
    // drew anything before or between them, the results would drift apart for some seeds. The roll
    // below seeds again, so these calls don't disturb it.
    random_set_seed(seed);
    const bool dude = roll_for_free_zuvov();
    const Value consumables = roll_for_free_consumables();
    const Value r = roll(50, seed);
    EXPECT_EQ(r["regular_dude"], Value(dude));
    EXPECT_EQ(json_stringify(r["consumables"]), json_stringify(consumables));
  }
}

}  // namespace

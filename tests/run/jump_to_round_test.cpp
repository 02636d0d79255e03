// The developer's jump to a round from the real start-up at the main menu: a fresh classic run
// on the tier at the round, the earlier rounds' rewards replayed, the round's own left out, its
// cash and dude juice, the ranch entered; whatever the run before it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/run/game_modes.h"
#include "src/run/jump_to_round.h"
#include "src/run/progress_clear.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

class JumpToRound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    random_set_seed(11);
    // What a reset leaves, to tell the jump's own gifts from it.
    progress_clear();
    reset_relics_ = struct_names_count(RELICS_OWNED);
    reset_juice_ = juice();
  }
  void TearDown() override {
    GAME_MODE = "classic";
    CUSTOM_MATCHUP_MODE = false;
    TIER = 1;
    WEEK = 1;
    t::started_screen_close();
  }
  // A run that is nothing like a fresh one: another mode, the sandbox on, late, rich, a big
  // roster with a trinket, and a popup open.
  static void mess_up_the_run() {
    GAME_MODE = "daily_challenge";
    CUSTOM_MATCHUP_MODE = true;
    WEEK = 57;
    CASH = 98765;
    for (int i = 0; i < 4; ++i) dude_generate("basic");
    popup_tooltip_spawn(struct_create({{"id", "some_popup"}, {"size", 100}}));
    ASSERT_TRUE(popup_tooltip_exists());
  }
  static double juice() {
    const Value n = CONSUMABLES_OWNED["dude_juice"];
    return n.is_undefined() ? 0 : real(n);
  }
  static double dudes() { return static_cast<double>(array_length(DUDE_IDS)); }
  static double tally(const char* type) {
    const Value n = DUDE_TALLY[type];
    return n.is_undefined() ? 0 : real(n);
  }
  static int count_rounds(double below, bool (*has)(const Value&)) {
    int n = 0;
    for (double r = 1; r < below; ++r) n += has(r) ? 1 : 0;
    return n;
  }
  OffscreenPlatform platform_;
  double reset_relics_ = 0, reset_juice_ = 0;
};

TEST_F(JumpToRound, RoundOneIsAFreshClassicRunWithTheStartGiftsInTheRanch) {
  ASSERT_NO_FATAL_FAILURE(mess_up_the_run());
  jump_to_round(1, 3);
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_EQ(GAME_MODE, Value("classic"));
  EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(false));
  EXPECT_EQ(TIER, Value(3));
  EXPECT_EQ(WEEK, Value(1));
  EXPECT_EQ(CASH, Value(520));
  // Nothing replayed: the one regular dude, the coupon, five dude juice, no flyer.
  EXPECT_EQ(dudes(), 1);
  EXPECT_EQ(tally("basic"), 1);
  EXPECT_EQ(RELICS_OWNED["r_coupon"], Value(true));
  EXPECT_EQ(struct_names_count(RELICS_OWNED), reset_relics_ + 1);
  EXPECT_EQ(juice(), reset_juice_ + 5);
  EXPECT_EQ(array_length(FLYERS_POSTED), 0u);
  EXPECT_EQ(struct_names_count(DUDE_TYPE_TRINKETS), 0u);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  game_frames(3);
  EXPECT_EQ(WEEK, Value(1));
}

TEST_F(JumpToRound, RoundTwoRecruitsTheFlyerOfRoundOne) {
  // Over many jumps: always one posted type and its one recruit; the extra regular dude in
  // roughly 15 in 100.
  int extras = 0;
  constexpr int kJumps = 60;
  for (int i = 0; i < kJumps; ++i) {
    jump_to_round(2, 1);
    ASSERT_EQ(array_length(FLYERS_POSTED), 1u) << i;
    const std::string posted = engine::string(FLYERS_POSTED.at(0));
    ASSERT_NE(posted, "basic");
    EXPECT_EQ(tally(posted.c_str()), 1) << posted;
    const double basics = tally("basic");
    ASSERT_TRUE(basics == 1 || basics == 2) << basics;
    extras += basics == 2 ? 1 : 0;
    EXPECT_EQ(dudes(), 1 + 1 + (basics - 1));
    EXPECT_EQ(CASH, Value(540));
    // Round 1's merchant-free, relic-free: the coupon alone.
    EXPECT_EQ(struct_names_count(RELICS_OWNED), reset_relics_ + 1);
  }
  EXPECT_GE(extras, 2);
  EXPECT_LE(extras, 20);
}

TEST_F(JumpToRound, CashFollowsTheRoundAlone) {
  struct Case {
    double round, cash;
  };
  for (const Case& c : {Case{10, 700}, Case{50, 1500}, Case{133, 3160}}) {
    CASH = 123456;
    jump_to_round(c.round, 2);
    EXPECT_EQ(CASH, Value(c.cash)) << c.round;
    EXPECT_EQ(WEEK, Value(c.round));
    EXPECT_EQ(TIER, Value(2));
  }
}

TEST_F(JumpToRound, TheReplayGivesEachEarlierRoundsRewardsAndNotTheTargetsOwn) {
  // Round 40 is a boss round with a free trinket, a free relic and a merchant: none of them is
  // given for it.
  const double target = 40;
  ASSERT_TRUE(round_has_free_trinket(target));
  ASSERT_TRUE(round_has_free_relic(target));
  ASSERT_TRUE(round_has_shop(target));
  jump_to_round(target, 1);
  // Flyers: one per flyer round below; recruits: one per replayed round.
  const int flyers = count_rounds(target, [](const Value& r) { return round_has_flyer(r); });
  EXPECT_EQ(static_cast<int>(array_length(FLYERS_POSTED)), flyers);
  const double basics = tally("basic");
  std::set<std::string> posted;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(FLYERS_POSTED)); ++i) {
    posted.insert(engine::string(FLYERS_POSTED.at(i)));
  }
  double recruited = 0;
  for (const std::string& p : posted) recruited += tally(p.c_str());
  EXPECT_EQ(recruited, target - 1);
  EXPECT_EQ(dudes(), 1 + (target - 1) + (basics - 1));
  // Relics: the coupon, one to three per merchant round, one per free-relic round.
  const int shops = count_rounds(target, [](const Value& r) { return round_has_shop(r); });
  const int free = count_rounds(target, [](const Value& r) { return round_has_free_relic(r); });
  const double won = struct_names_count(RELICS_OWNED) - reset_relics_ - 1;
  EXPECT_GE(won, shops + free);
  EXPECT_LE(won, 3 * shops + free);
  // Trinkets: round 20's only, on the earliest non-regular type in roster order.
  ASSERT_EQ(struct_names_count(DUDE_TYPE_TRINKETS), 1u);
  Value first_other;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    if (ROSTER_ORDER.at(i) != Value("basic")) {
      first_other = ROSTER_ORDER.at(i);
      break;
    }
  }
  EXPECT_TRUE(struct_exists(DUDE_TYPE_TRINKETS, engine::string(first_other)));
  // Five dude juice, and whatever consumables the replayed relics granted when picked up.
  EXPECT_GE(juice(), reset_juice_ + 5);
  EXPECT_EQ(CASH, Value(1300));
  // Food: one meal per food round below, each to a different non-regular type.
  const int meals = count_rounds(target, [](const Value& r) { return round_has_food(r); });
  ASSERT_GT(meals, 0);
  ASSERT_EQ(static_cast<int>(array_length(FOOD_IDS)), meals);
  std::set<std::string> fed;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(FOOD_IDS)); ++i) {
    const Value meal = food_get(FOOD_IDS.at(i));
    ASSERT_TRUE(meal.is_struct_value());
    EXPECT_NE(meal["dude_type"], Value("basic"));
    EXPECT_TRUE(array_contains(FOOD_TYPE_IDS, meal["type"]));
    fed.insert(engine::string(meal["dude_type"]));
  }
  EXPECT_EQ(static_cast<int>(fed.size()), meals);
}

TEST_F(JumpToRound, FreeTrinketsGoDownTheRosterToTheEarliestTypeWithout) {
  // Rounds 20, 40, 60 and 80 give trinkets; past the fifth flyer there are more types than
  // trinkets, so the wearers are the first non-regular types of the roster, in order.
  jump_to_round(100, 1);
  const int trinket_rounds =
      count_rounds(100, [](const Value& r) { return round_has_free_trinket(r); });
  ASSERT_EQ(trinket_rounds, 4);
  std::vector<std::string> others;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    if (ROSTER_ORDER.at(i) != Value("basic")) others.push_back(engine::string(ROSTER_ORDER.at(i)));
  }
  ASSERT_GE(others.size(), 4u);
  EXPECT_EQ(struct_names_count(DUDE_TYPE_TRINKETS), 4u);
  for (size_t i = 0; i < others.size(); ++i) {
    EXPECT_EQ(struct_exists(DUDE_TYPE_TRINKETS, others[i]), i < 4) << others[i];
  }
  EXPECT_FALSE(struct_exists(DUDE_TYPE_TRINKETS, "basic"));
}

TEST_F(JumpToRound, AJumpThrowsThePreviousRunAway) {
  jump_to_round(30, 2);
  const double relics_at_30 = struct_names_count(RELICS_OWNED);
  ASSERT_GT(relics_at_30, reset_relics_ + 1);
  jump_to_round(1, 1);
  EXPECT_EQ(dudes(), 1);
  EXPECT_EQ(struct_names_count(RELICS_OWNED), reset_relics_ + 1);
  EXPECT_EQ(array_length(FLYERS_POSTED), 0u);
  EXPECT_EQ(struct_names_count(DUDE_TYPE_TRINKETS), 0u);
  EXPECT_EQ(juice(), reset_juice_ + 5);
  EXPECT_EQ(TIER, Value(1));
}

}  // namespace

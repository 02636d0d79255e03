// The finance dudes' earnings at the end of a battle fought from the ranch of the real start-up:
// the Dividend of every finance dude after a win, knocked-out ones too, none after a loss, and the
// NFT's rolled gains and losses settled before it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/items/relics.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/screens/round_end_road.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

class FinanceVictoryRoad : public skirmada::testing::RoundEndRoad {
 protected:
  static Value knocked_out_finance_dude() {
    const Value d = dude_generate("finance");
    d.set("hp", 0);
    d.set("hp_percent", 0);
    d.set("knockout_rounds", 3);
    return d;
  }
  static double bonus(const char* id) {
    const Value entry = struct_get(VICTORY_CASH_BONUS, id);
    return entry.is_undefined() ? 0 : real(entry["amount"]);
  }
};

TEST_F(FinanceVictoryRoad, ThreeFinanceDudesOneKnockedOutEarnNineAfterAWin) {
  double earned_before = 0;
  ASSERT_NO_FATAL_FAILURE(fight(2, 3, 1, struct_create(), [&] {
    dude_generate("finance");
    dude_generate("finance");
    knocked_out_finance_dude();
    earned_before = real(run_stat_get_value("collateral_earnings"));
  }));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  EXPECT_EQ(CASH, Value(cash_ + 100 + 9));
  EXPECT_EQ(real(run_stat_get_value("collateral_earnings")) - earned_before, 9);
  const Value line = struct_get(VICTORY_CASH_BONUS, "finance");
  ASSERT_TRUE(line.is_struct_value());
  EXPECT_EQ(line["amount"], Value(9));
  EXPECT_EQ(line["sprite"], dude_type_get_icon("finance"));
  // The victory screen lists it under the payout, with the finance dude's icon.
  EXPECT_TRUE(skirmada::testing::started_screen_save("skirmada_finance_victory", "victory.png"));
  game_frames(30);
  EXPECT_EQ(CASH, Value(cash_ + 100 + 9));  // paid once
}

TEST_F(FinanceVictoryRoad, ALostBattlePaysNoDividend) {
  double earned_before = 0;
  ASSERT_NO_FATAL_FAILURE(fight(2, 4, 1, struct_create(), [&] {
    dude_generate("finance");
    earned_before = real(run_stat_get_value("collateral_earnings"));
  }));
  ASSERT_EQ(GAMEPLAY_STATE, Value(5));
  EXPECT_EQ(real(run_stat_get_value("collateral_earnings")), earned_before);
  EXPECT_EQ(bonus("finance"), 0);
}

// The NFT's pairs were rolled with the round's rewards (given here); the knocked-out dude forfeits
// his, and the net result stands on one line, settled before the Dividend is paid.
TEST_F(FinanceVictoryRoad, TheNftSettlesOnlyTheConsciousDudesPairBeforeTheDividend) {
  const Value rewards = struct_create();  // filled once the dudes exist; the same record is used
  double earned = 0, costs = 0;
  ASSERT_NO_FATAL_FAILURE(fight(2, 3, 1, rewards, [&] {
    const Value up = dude_generate("finance");
    const Value down = knocked_out_finance_dude();
    relic_acquire("r_nft");
    const Value nft = struct_create();
    struct_set(nft, engine::string(up["id"]), array_of({-100, 200}));
    struct_set(nft, engine::string(down["id"]), array_of({0, 200}));
    struct_set(rewards, "nft", nft);
    earned = real(run_stat_get_value("nft_earnings"));
    costs = real(run_stat_get_value("nft_costs"));
  }));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  EXPECT_EQ(real(run_stat_get_value("nft_earnings")) - earned, 200);
  EXPECT_EQ(real(run_stat_get_value("nft_costs")) - costs, 100);
  EXPECT_EQ(bonus("r_nft"), 100);
  EXPECT_EQ(bonus("finance"), 6);
  EXPECT_EQ(CASH, Value(cash_ + 100 + 200 - 100 + 6));
}

}  // namespace

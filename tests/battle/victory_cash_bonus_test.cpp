// The battle's extra earnings: summing by id, and the victory screen's panel of the lines that
// are not zero, two to a row in id order. From the real start-up, headless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs the bonus registry and its panel inside a launched game. Each test starts with a pinned
// clock, a completed launch and an empty VICTORY_CASH_BONUS, the global that
// victory_cash_bonus_increment adds to and victory_cash_bonus_frame turns into a panel struct. The
// rows helper reduces that panel to its amount texts so a layout can be compared in one line. The
// last test plays the other side, starting a real matchup and looking at what it leaves in the
// registry.
class VictoryCashBonuses : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pinned before the launch, so code that asks for the date during start-up already gets the
    // fixed value.
    date_set_clock([] { return 1740830400.0; });
    skirmada::testing::fresh_launch();
    // A failed ASSERT in SetUp skips the test body, so no test runs in a game that did not reach
    // this room. TearDown still runs.
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    VICTORY_CASH_BONUS = struct_create();
    DARK_UI_MODE = false;
  }
  void TearDown() override {
    // The clock is process-wide, so the pinned one is taken out before the next test.
    date_set_clock({});
    engine_reset();
  }
  static Value icon(const char* name) { return asset_get_index(name); }
  // The ids of the icons in the panel's rows, row by row, and the amount texts beside them.
  static std::vector<std::vector<std::string>> rows(const Value& panel) {
    std::vector<std::vector<std::string>> out;
    const Value cells = panel["cells"];
    for (int r = 0; r < array_length(cells); ++r) {
      std::vector<std::string> row;
      const Value line = cells[r]["cells"];
      for (int c = 0; c < array_length(line); ++c) {
        // A line holds two cells: the icon at index 0 and the amount at index 1. Only the text is
        // collected here.
        row.push_back(string(line[c]["cells"][1]["renderers"]["text"]));
      }
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(VictoryCashBonuses, IncrementsSumByIdAndKeepTheFirstSprite) {
  victory_cash_bonus_increment("r_nft", icon("r_nft"), 120);
  // Adds to the existing entry: 120 - 45 = 75. The r_vault sprite passed here is ignored, as the
  // check below shows.
  victory_cash_bonus_increment("r_nft", icon("r_vault"), -45);
  victory_cash_bonus_increment("finance", icon("finance"), 7.5);
  ASSERT_EQ(struct_names_count(VICTORY_CASH_BONUS), 2);
  const Value nft = struct_get(VICTORY_CASH_BONUS, "r_nft");
  EXPECT_EQ(nft["id"], Value("r_nft"));
  EXPECT_EQ(nft["sprite"], icon("r_nft"));
  EXPECT_EQ(nft["amount"], Value(75));
  EXPECT_EQ(struct_get(VICTORY_CASH_BONUS, "finance")["amount"], Value(7.5));
}

TEST_F(VictoryCashBonuses, NothingOrOnlyZerosShowNoPanel) {
  EXPECT_TRUE(victory_cash_bonus_frame().is_undefined());
  victory_cash_bonus_increment("r_vault", icon("r_vault"), 200);
  // The sum decides, not the number of bookings: 200 - 200 = 0 hides the line although it was
  // booked twice.
  victory_cash_bonus_increment("r_vault", icon("r_vault"), -200);
  victory_cash_bonus_increment("finance", icon("finance"), 0);
  EXPECT_TRUE(victory_cash_bonus_frame().is_undefined());
}

TEST_F(VictoryCashBonuses, ShownLinesGoTwoToARowInIdOrderWithoutGaps) {
  // Registered out of order; the zero line between them takes no place.
  victory_cash_bonus_increment("r_vault", icon("r_vault"), 30);
  victory_cash_bonus_increment("r_nft", icon("r_nft"), 0);
  // A negative amount is shown like a positive one; only zero hides a line.
  victory_cash_bonus_increment("r_life_insurance", icon("r_life_insurance"), -50);
  victory_cash_bonus_increment("finance", icon("finance"), 140);
  const Value panel = victory_cash_bonus_frame();
  ASSERT_TRUE(panel.is_struct_value());
  EXPECT_EQ(panel["size"][0], Value(900));
  EXPECT_EQ(panel["size"][1], Value(-1));
  EXPECT_EQ(panel["cells_type"], Value("column"));
  // Sorted by id the lines are finance 140, r_life_insurance -50, r_nft 0 and r_vault 30. Without
  // the zero line, 30 moves up to start the second row.
  EXPECT_EQ(rows(panel), (std::vector<std::vector<std::string>>{
                             {cash_to_text(140), cash_to_text(-50)}, {cash_to_text(30)}}));
  const Value first = panel["cells"][0]["cells"][0];
  EXPECT_EQ(first["cells"][0]["renderers"]["sprite"], icon("finance"));
  EXPECT_EQ(first["cells"][0]["size"], Value(80));
  EXPECT_EQ(first["size"][0], Value(0));
  EXPECT_EQ(first["size"][1], Value(100));
  EXPECT_FALSE(struct_exists(panel["cells"][0], "cells_type"));
  // With all four lines shown, the fourth completes the second row.
  victory_cash_bonus_increment("r_nft", icon("r_nft"), 5);
  // r_nft now sums to 0 + 5 and sorts before r_vault, so 5 takes the first place of the second row
  // and pushes 30 to the second.
  EXPECT_EQ(rows(victory_cash_bonus_frame()),
            (std::vector<std::vector<std::string>>{{cash_to_text(140), cash_to_text(-50)},
                                                   {cash_to_text(5), cash_to_text(30)}}));
}

// A new battle starts with no bonus, whatever the last one earned.
TEST_F(VictoryCashBonuses, ABattleStartsWithAnEmptyRegistry) {
  victory_cash_bonus_increment("finance", icon("finance"), 99);
  // The roster is emptied and given one fresh dude, so the battle does not depend on what the
  // launch put there.
  zuvov_clear();
  dude_generate("basic");
  ROUND_END_REWARDS = struct_create();
  matchup_begin(struct_create({{"enemies", struct_create({{"toddler", 2}})},
                               {"arena_modifiers", array_create(0)},
                               {"payout", 0}}));
  // The room change takes effect while a frame runs, so room() is read only after this one.
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_EQ(struct_names_count(VICTORY_CASH_BONUS), 0);
  // Leaves the battle room before TearDown resets the engine.
  room_goto(room_user_transition());
  game_frames(1);
}

}  // namespace

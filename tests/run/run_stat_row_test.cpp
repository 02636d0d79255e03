// The rows of the run statistics: which statistics get one, their rounding (an exact half to the
// even whole number), indentation, colours and line, and the collector's depth-first walk with
// its empty entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/ranch/cash_tracker.h"
#include "src/run/run_stat_row.h"
#include "src/startup/game_globals.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Puts amounts into RUN_STATS, asks for rows and reads the returned layout structs back. A row
// holds two cells, the indentation and then a content cell with name, line and amount in that
// order; the static helpers rely on these positions. Most tests write RUN_STATS directly, which
// leaves the parents' amounts alone, while the collector's test goes through run_stat_increment.
// DARK_UI_MODE is a global that outlives a test, so TearDown resets it.
class RunStatRow : public RunTest {
 protected:
  void TearDown() override {
    DARK_UI_MODE = false;
    RunTest::TearDown();
  }
  static Value content(const Value& row) { return row["cells"].at(1); }
  static Value cell(const Value& row, int i) { return content(row)["cells"].at(i); }
  static std::string amount(const Value& row) { return str(cell(row, 2)["renderers"]["text"]); }
};

TEST_F(RunStatRow, OnlyAmountsThatRoundAwayFromZeroGetARowButTheRootsAlways) {
  struct Case {
    const char* id;
    double value;
    bool row;
    const char* shown;
  } cases[] = {{"relic_spending", 0.4, false, ""},    {"reroll_spending", 0.6, true, "$1"},
               {"fight_winnings", -0.4, false, ""},   {"vault_earnings", 12.5, true, "$12"},
               {"vault_earnings", 13.5, true, "$14"}, {"relic_spending", 0.5, false, ""},
               {"reroll_spending", 1.5, true, "$2"},  {"fight_winnings", -0.5, false, ""},
               {"total_earnings", 0, true, "$0"},     {"money_spent", 0, true, "$0"}};
  for (const Case& c : cases) {
    RUN_STATS = engine::struct_create();
    // A zero case stores nothing, so the roots are read with their key absent from the struct.
    if (c.value != 0) engine::struct_set(RUN_STATS, c.id, c.value);
    const Value row = run_stat_row(c.id, 1, run_stat_get(c.id)["depth"]);
    ASSERT_EQ(row.is_struct_value(), c.row) << c.id;
    if (!c.row) continue;
    EXPECT_EQ(amount(row), c.shown) << c.id;
    EXPECT_EQ(str(cell(row, 0)["renderers"]["text"]), run_stat_get_name(c.id));
  }
}

TEST_F(RunStatRow, IndentationGrowsWithDepthAndScale) {
  engine::struct_set(RUN_STATS, "nft_costs", 3);
  engine::struct_set(RUN_STATS, "relic_spending", 3);
  // A root has no gap, but the cell stays as an undefined entry so that the content keeps index 1.
  EXPECT_TRUE(run_stat_row("money_spent", 1)["cells"].at(0).is_undefined());
  // The width is 40 per level times the scale, rounded half to even: 1.3 at depth 1 gives 52, and
  // 0.15625 at depth 2 gives 12.5, so 12.
  struct Case {
    double scale, depth, width;
  } cases[] = {{1, 2, 80},   {0.5, 2, 40},    {1, 1, 40},
               {1.3, 1, 52}, {0.3125, 1, 12}, {0.15625, 2, 12}};
  for (const Case& c : cases) {
    const Value gap = run_stat_row("nft_costs", c.scale, c.depth)["cells"].at(0);
    ASSERT_TRUE(gap.is_struct_value());
    EXPECT_EQ(gap["name"], Value("Indentation Gap"));
    EXPECT_EQ(gap["size"].at(0), Value(c.width)) << c.scale << " " << c.depth;
    EXPECT_EQ(gap["size"].at(1), Value(10));
  }
  // The depth argument shapes only the row: nft_costs was also indented as depth 1 above, yet
  // stays registered at 2.
  EXPECT_EQ(run_stat_get("nft_costs")["depth"], Value(2));
  // The text grows with the scale too.
  const Value small = cell(run_stat_row("relic_spending", 0.5, 1), 0)["renderers"]["scale"];
  const Value large = cell(run_stat_row("relic_spending", 1, 1), 0)["renderers"]["scale"];
  EXPECT_DOUBLE_EQ(real(large), 2 * real(small));
  EXPECT_DOUBLE_EQ(real(large), real(FONT_HEADER_BASE_SCALE) * 0.6);
}

TEST_F(RunStatRow, ParentsAreGoldLeavesCreamAndTheLineFollowsTheDarkMode) {
  // Without an amount, the statistics below the roots would return no row to take a colour from.
  for (const char* id :
       {"money_spent", "total_earnings", "finance_dude_costs", "finance_dude_earnings", "nft_costs",
        "fight_winnings", "relic_spending"}) {
    engine::struct_set(RUN_STATS, id, 5);
  }
  for (const char* id :
       {"money_spent", "total_earnings", "finance_dude_costs", "finance_dude_earnings"}) {
    const Value row = run_stat_row(id, 1);
    EXPECT_EQ(cell(row, 0)["renderers"]["color"], Value(0x21A0E4)) << id;
    EXPECT_EQ(cell(row, 2)["renderers"]["color"], Value(0x21A0E4)) << id;
  }
  // Having children decides the colour, not the depth: relic_spending is cream at depth 1, where
  // finance_dude_costs is gold.
  for (const char* id : {"nft_costs", "fight_winnings", "relic_spending"}) {
    EXPECT_EQ(cell(run_stat_row(id, 1), 0)["renderers"]["color"], Value(0xD3E9F8)) << id;
  }
  for (bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    const Value line = cell(run_stat_row("relic_spending", 1), 1);
    EXPECT_EQ(line["renderers"]["type"], Value("line"));
    EXPECT_EQ(line["renderers"]["width"], Value(4));
    EXPECT_EQ(line["renderers"]["color"], Value(dark ? 0x272727 : 0x280D9D));
  }
}

TEST_F(RunStatRow, TheCollectorWalksTheTreeAndKeepsAnEntryForEveryStatistic) {
  run_stat_increment("relic_spending", 30);
  const Value rows = _get_run_stat_rows_recursive("money_spent", 1);
  // money_spent, relic_spending, then its eight other children and nft_costs below the last.
  ASSERT_EQ(engine::array_length(rows), 11);
  // Only relic_spending was incremented; the root shows $30 because the increment also adds to the
  // parent.
  EXPECT_EQ(amount(rows.at(0)), "$30");
  EXPECT_EQ(str(cell(rows.at(1), 0)["renderers"]["text"]), run_stat_get_name("relic_spending"));
  // Zero amounts leave undefined entries instead of shortening the array, so code that reads it
  // must expect them.
  for (int64_t i = 2; i < 11; ++i) EXPECT_TRUE(rows.at(i).is_undefined()) << i;
  // Appended to the array it is given, after what it holds.
  const Value both = _get_run_stat_rows_recursive(
      "money_spent", 1, _get_run_stat_rows_recursive("total_earnings", 1));
  // The inner call runs first and yields nine entries, total_earnings with four children and four
  // grandchildren, so money_spent begins at index 9.
  EXPECT_EQ(str(cell(both.at(0), 0)["renderers"]["text"]), run_stat_get_name("total_earnings"));
}

}  // namespace
}  // namespace skirmada::testing

// The cash tracker of the ranch's top bar from the real start-up: its cells and colours, the
// figure following the cash and a change of language, the breakdown on hover and, larger, on a
// click.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/run_stats.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CashTrackerBar : public RanchScreen {
 protected:
  void TearDown() override {
    DARK_UI_MODE = false;
    RanchScreen::TearDown();
  }
};

TEST_F(CashTrackerBar, TwoCashIconsFrameTheFigureOnTheTopBarsPanel) {
  struct Case {
    bool dark;
    double fill;
  };
  for (const Case& c : {Case{false, 2883781}, Case{true, 4276545}}) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    const Value f = cash_tracker_frame();
    EXPECT_EQ(f["id"], Value("cash_tracker"));
    EXPECT_EQ(f["size"].at(0), Value(-1));
    EXPECT_EQ(f["size"].at(1), RANCH_TOP_BAR_HEIGHT);
    EXPECT_EQ(f["padding"], Value(20));
    EXPECT_EQ(f["cells_gap"], Value(10));
    EXPECT_EQ(f["interactive"], Value(true));
    EXPECT_EQ(f["renderers"].at(0)["main_color"], Value(c.fill));
    EXPECT_EQ(f["renderers"].at(0)["border_color"], Value(2203876));
    ASSERT_EQ(array_length(f["cells"]), 3u);
    const Value left = f["cells"].at(0)["renderers"].at(0);
    const Value right = f["cells"].at(2)["renderers"].at(0);
    EXPECT_EQ(left["sprite"], asset_get_index("sp_cash"));
    EXPECT_EQ(right["sprite"], asset_get_index("sp_cash"));
    EXPECT_EQ(left["scale"], Value(0.33));
    EXPECT_EQ(right["scale"].at(0), Value(-0.33));
    EXPECT_EQ(right["scale"].at(1), Value(0.33));
  }
}

TEST_F(CashTrackerBar, TheFigureFollowsTheCashAndTheLanguagesFontAndTheBreakdownOpens) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(3, false));
  game_frames(90);
  ASSERT_TRUE(tl_exists("cash_tracker"));
  const Value figure = tl_get_cells("cash_tracker").at(1)["id"];
  const Value renderer = tl_get_frame(figure)["renderers"].at(0);
  const Value args[] = {tl_get_frame(figure)};
  CASH = 1234;
  EXPECT_EQ(method_call(renderer["text"], Args(args)), Value(cash_to_text(1234)));
  CASH = 7;
  EXPECT_EQ(method_call(renderer["text"], Args(args)), Value(cash_to_text(7)));
  // A language change sets the header font and scale again.
  struct_set(renderer, "font", -1);
  struct_set(renderer, "scale", 0.1);
  tl_event_emit("language_change");
  EXPECT_EQ(renderer["font"], FONT_HEADER);
  EXPECT_EQ(renderer["scale"], FONT_HEADER_BASE_SCALE);

  // The pointer over it opens the breakdown; a click opens it at 1.2, 1320 wide.
  const TrellaneBox& b = edge("cash_tracker");
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click("cash_tracker");
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  const Value popup = POPUP_TOOLTIP_STACK.at(popups);
  const Value content = tl_get_cells(popup).at(0)["id"];
  EXPECT_NEAR(real(edge(content.str()).right) - real(edge(content.str()).left), 1320, 1);
}

// The statistics as the player reads them in the breakdown: an exact half shows the even whole
// dollar, and a statistic of half a dollar has no row of its own.
TEST_F(CashTrackerBar, TheBreakdownRoundsExactHalvesToTheEvenDollar) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(3, false));
  game_frames(30);
  RUN_STATS = struct_create();
  run_stat_increment("vault_earnings", 12.5);
  run_stat_increment("fight_winnings", 3.5);
  run_stat_increment("relic_spending", 0.5);
  run_stat_increment("reroll_spending", 2);
  const TrellaneBox& b = edge("cash_tracker");
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  // Each row's name and its amount, in the order the rows stand.
  std::vector<std::pair<std::string, std::string>> rows;
  std::function<void(const Value&)> walk = [&](const Value& id) {
    const Value cells = tl_get_cells(id);
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      const Value inner = tl_get_cells(c["id"]);
      if (array_length(inner) == 3) {
        const Value name = tl_get_frame(inner.at(0)["id"])["renderers"].at(0)["text"];
        const Value amount = tl_get_frame(inner.at(2)["id"])["renderers"].at(0)["text"];
        if (name.is_string() && amount.is_string()) {
          rows.emplace_back(name.str(), amount.str());
          continue;
        }
      }
      walk(c["id"]);
    }
  };
  walk(Value("mouseover_tooltip"));
  using Row = std::pair<std::string, std::string>;
  const std::vector<Row> expected = {
      {run_stat_get_name("total_earnings"), "$16"}, {run_stat_get_name("fight_winnings"), "$4"},
      {run_stat_get_name("vault_earnings"), "$12"}, {run_stat_get_name("money_spent"), "$2"},
      {run_stat_get_name("reroll_spending"), "$2"},
  };
  EXPECT_EQ(rows, expected);
}

}  // namespace

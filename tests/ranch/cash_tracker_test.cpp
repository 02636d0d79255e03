// The cash tracker of the ranch's top bar from the real start-up: its cells and colours, the
// figure following the cash and a change of language, the breakdown on hover and, larger, on a
// click.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/ranch_sidebar_sizes.h"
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

}  // namespace

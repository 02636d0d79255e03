// A merchant round from the program's real start-up, headless, with the fixed frame time and a
// fixed seed: a new run at round 5 enters the ranch with its visitor due; the merchant opens half
// a second later, not before; a FIGHT! pressed with the mouse is refused with the shopping toast;
// the merchant's DISMISS saves the flag false and brings the summon button, whose press calls
// the merchant back; the picture of the screen is saved and read back; back saves and leaves for
// the main menu, where back asks to quit and back again presses "Nevermind!".

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using RanchRoad = RanchScreen;

bool near_rgb(uint32_t a, uint32_t b, int tolerance = 6) {
  for (int shift : {0, 8, 16}) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(x - y) > tolerance) return false;
  }
  return true;
}

TEST_F(RanchRoad, AMerchantRoundFromEnteringTheRanchToTheQuitPrompt) {
  enter_ranch(5, true);
  FREE_DUDE_JUICE_ACQUIRED = true;  // the first shop lets the merchant go once it is taken
  const double opened_at = real(TRELLANEFRAMES->total_seconds);
  // The merchant's opener waits half a second of UI clock.
  ASSERT_TRUE(game_run_until([] { return tl_exists("ranch_shop_ui"); }, 60));
  EXPECT_NEAR(real(TRELLANEFRAMES->total_seconds) - opened_at, 0.5, 1.0 / 30);

  // FIGHT! is refused while the shop is open.
  const std::string fight = fight_button(0);
  ASSERT_TRUE(tl_exists(Value(fight)));
  click(fight);
  EXPECT_EQ(room(), room_ranch());
  ASSERT_EQ(toasts_shown().size(), 1u);
  EXPECT_EQ(toasts_shown()[0].text, "Can't fight while shopping!");

  // DISMISS: the flag false in memory and on disk, and the summon button in its place.
  game_frames(20);  // the button takes presses half a second after its creation
  click(dismiss_button_of("ranch_shop_ui"));
  EXPECT_FALSE(tl_exists("ranch_shop_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  EXPECT_EQ(saved_popup_flag(), Value(false));
  ASSERT_TRUE(tl_exists("button_ranch_popup_summon"));
  ASSERT_FALSE(toasts_shown().empty());  // the refusal is still on screen

  // The picture: the sidebar's fill and its gold line, the summon button, the top-right frame
  // and the toast's shadow.
  game_frame();
  ASSERT_TRUE(started_screen_save("skirmada_ranch_road", "ranch_road.png"));
  const TrellaneBox& sidebar = edge("ranch_left_sidebar");
  const double right = real(sidebar.right);
  EXPECT_TRUE(near_rgb(gui_pixel(right - 8, GUIHEIGHT - 40), backbuffer_rgb(2883781)))
      << std::hex << gui_pixel(right - 8, GUIHEIGHT - 40);
  EXPECT_TRUE(near_rgb(gui_pixel(right + 2, GUIHEIGHT - 40), backbuffer_rgb(2203876)))
      << std::hex << gui_pixel(right + 2, GUIHEIGHT - 40);
  const TrellaneBox& summon = edge("button_ranch_popup_summon");
  EXPECT_NE(gui_pixel(real(summon.xcenter), real(summon.ycenter)),
            gui_pixel(real(summon.right) + 30, real(summon.ycenter)));
  const TrellaneBox& topright = edge("topright_gameplay_frame");
  // The run map strip makes it wide; it still stays clear of the left sidebar.
  EXPECT_GT(real(topright.left), right);
  EXPECT_LE(real(topright.right), GUIWIDTH);
  // The run map strip, then (no tier badge on tier 1) the cash tracker.
  const std::string cash = cell_id(Value(cell_id("topright_gameplay_frame", 0)), 1);
  ASSERT_EQ(cash, "cash_tracker");
  EXPECT_TRUE(near_rgb(gui_pixel(real(edge(cash).xcenter), real(edge(cash).top) + 12),
                       backbuffer_rgb(2883781)));
  const Value toast = tl_get_cells("infostream_container").at(0);
  const TrellaneBox& shade = box(toast["edge"]);
  // Over the sidebar the toast's shadow is darker than the sidebar around it.
  const uint32_t under = gui_pixel(4, real(shade.ycenter));
  EXPECT_LT(under & 0xFF0000, backbuffer_rgb(2883781) & 0xFF0000) << std::hex << under;

  // The cash tracker's breakdown under the pointer: the run's statistics as rows.
  run_stat_increment("fight_winnings", 25);
  run_stat_increment("relic_spending", 12);
  input_inject_mouse_move_gui(0, real(edge(cash).xcenter), real(edge(cash).ycenter));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mouseover_tooltip"); }, 30));
  game_frames(20);
  ASSERT_TRUE(started_screen_save("skirmada_ranch_road", "ranch_cash_breakdown.png"));
  input_inject_mouse_move_gui(0, 10, 10);
  game_frames(5);

  // The summon button calls the merchant back.
  click("button_ranch_popup_summon");
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  EXPECT_TRUE(tl_exists("ranch_shop_ui"));
  EXPECT_FALSE(tl_exists("button_ranch_popup_summon"));

  // Back: the run is saved and the main menu entered.
  press_back();
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 5));
  EXPECT_EQ(saved_popup_flag(), Value(true));
  EXPECT_FALSE(tl_exists("ranch_ui"));
  ASSERT_TRUE(tl_exists("mainmenu_ui"));

  // Back on the main menu asks to quit; back again presses "Nevermind!".
  press_back();
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(tl_get_frame(Value(dialog_header_id()))["renderers"].at(1)["text"],
            Value("QUIT GAME?"));
  game_frames(20);  // past the buttons' cooldown
  press_back();
  game_frames(10);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  EXPECT_FALSE(game_ended());
}

}  // namespace

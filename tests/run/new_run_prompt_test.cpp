// The new-run prompt after the program's real start-up, headless, drawn offscreen, its dialog
// pressed by injected mouse and keyboard events: round 1 and the battle room start at once; in
// the main menu a run beyond round 1 asks "BEGIN ANEW?", whose buttons close the dialog, start
// the run, or show the run's collectible changes first and start it from their CONTINUE. The
// dialog's picture is saved as a PNG for a look.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu_liminal_frame.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class NewRunPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    // The game's own sizing: the dialog is laid out for the 3840-wide GUI.
    exact_screen_end();
    resolution_set();
    random_set_seed(5);
    NEW_RUN_START_CALLS = 0;
    MAINMENU_LIMINAL_FRAME_SPAWNS = 0;
    RUN_END_COLLECTIBLES_UI_SPAWNS = 0;
    NEW_RUN_INFO = undefined;
    GAME_MODE = "classic";
    tier_set(1);
    WEEK = 1;
  }
  void TearDown() override {
    WEEK = 1;
    CUSTOM_MATCHUP_MODE = false;
    collectible_changes_reset();
    started_screen_close();
  }
  static void go_to(const char* room_name) {
    const Value target = room_get_index(room_name);
    room_goto(target);
    ASSERT_TRUE(game_run_until([target] { return room() == target; }, 5));
  }
  // The main menu with its frame and a run beyond round 1.
  static void in_main_menu_mid_run() {
    go_to("rm_mainmenu");
    // The main menu's room builds its screen on entering.
    ASSERT_TRUE(tl_exists("mainmenu_ui"));
    WEEK = 12;
  }
  static const TrellaneBox& edge(const std::string& id) { return box(tl_frame(Value(id))->edge); }
  // Player 0's mouse clicks the frame's centre.
  static void click(const std::string& id) {
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
  }
  static std::string text_of(const std::string& id) {
    const Value r = tl_frame(Value(id))->renderers;
    const Value one = r.is_array() ? r.at(static_cast<int64_t>(array_length(r)) - 1) : r;
    return engine::string(struct_cast<TrellaneTextRenderer>(one)->text);
  }
  OffscreenPlatform platform_;
};

TEST_F(NewRunPrompt, NothingAtStakeStartsTheRunAtOnce) {
  const struct {
    const char* room;
    double week;
  } cases[] = {{"rm_mainmenu", 1}, {"rm_battle", 1}, {"rm_battle", 40}};
  for (const auto& c : cases) {
    go_to(c.room);
    WEEK = c.week;
    tl_parse(def({{"id", "Popup Tooltip 0"}, {"size", pair(100, 100)}}));
    array_push(POPUP_TOOLTIP_STACK, Value("Popup Tooltip 0"));
    NEW_RUN_START_CALLS = 0;
    new_run_prompt("daily_challenge", 2);
    game_frame();
    EXPECT_EQ(NEW_RUN_START_CALLS, 1) << c.room << " " << c.week;
    EXPECT_FALSE(tl_exists("skd_confirmation_window")) << c.room;
    EXPECT_FALSE(tl_exists("Popup Tooltip 0")) << c.room;
    EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
    EXPECT_EQ(GAME_MODE, Value("daily_challenge"));
    EXPECT_EQ(TIER, Value(2));
    tier_set(1);
  }
}

TEST_F(NewRunPrompt, TheDialogAsksAndNevermindOrBackLeaveTheRunAsItWas) {
  in_main_menu_mid_run();
  new_run_prompt("rematch", 2);
  game_frames(3);
  ASSERT_TRUE(tl_exists("skd_confirmation_window"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 0);
  EXPECT_EQ(text_of(dialog_header_id()), "BEGIN ANEW?");
  EXPECT_EQ(text_of(dialog_body_id()).rfind("You have a run already in progress.", 0), 0u);
  EXPECT_EQ(text_of(dialog_button_id(0)), "Nevermind!");
  EXPECT_EQ(text_of(dialog_button_id(1)), "Scrap it! New run!");
  const Value vars = tl_get_frame(Value(dialog_button_id(1)))["properties"]["variables"];
  EXPECT_EQ(vars["game_mode"], Value("rematch"));
  EXPECT_EQ(vars["tier_number"], Value(2));
  // The dialog over the main menu, as the player sees it: modal, centred and inside the screen.
  EXPECT_EQ(tl_takeover_get_current_id(), Value("skd_confirmation_window"));
  const TrellaneBox& window = edge("skd_confirmation_window");
  EXPECT_NEAR(num(window.xcenter), GUI_XCENTER, 1);
  EXPECT_NEAR(num(window.ycenter), GUI_YCENTER, 1);
  EXPECT_GT(num(window.left), 0);
  EXPECT_LT(num(window.right), GUIWIDTH);
  for (const std::string& part : {dialog_body_id(), dialog_button_id(1)}) {
    EXPECT_GE(num(edge(part).left), num(window.left)) << part;
    EXPECT_LE(num(edge(part).bottom), num(window.bottom)) << part;
  }
  EXPECT_TRUE(started_screen_save("skirmada_new_run_prompt", "new_run_prompt.png"));

  game_frames(15);  // past the dialog buttons' cooldown

  click(dialog_button_id(0));
  EXPECT_FALSE(tl_exists("skd_confirmation_window"));
  EXPECT_TRUE(tl_exists("mainmenu_ui"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 0);
  EXPECT_EQ(TIER, Value(1));
  EXPECT_TRUE(NEW_RUN_INFO.is_undefined());

  // The back input presses "Nevermind!" too.
  new_run_prompt("rematch", 2);
  game_frames(20);  // past the dialog buttons' cooldown
  ASSERT_TRUE(tl_exists("skd_confirmation_window"));
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frames(15);
  EXPECT_FALSE(tl_exists("skd_confirmation_window"));
  EXPECT_TRUE(tl_exists("mainmenu_ui"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 0);
  EXPECT_EQ(TIER, Value(1));
}

TEST_F(NewRunPrompt, ScrappingTheRunStartsTheChosenOne) {
  in_main_menu_mid_run();
  CUSTOM_MATCHUP_MODE = true;
  new_run_prompt("rematch", 3);
  game_frames(3);
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(1));
  EXPECT_FALSE(tl_exists("skd_confirmation_window"));
  EXPECT_FALSE(tl_exists("mainmenu_ui"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 1);
  EXPECT_EQ(GAME_MODE, Value("rematch"));
  EXPECT_EQ(TIER, Value(3));
  EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(false));
  EXPECT_EQ(MAINMENU_LIMINAL_FRAME_SPAWNS, 0);
  // In another room (the ranch) the run starts the same way, with no main menu to leave.
  go_to("rm_ranch");
  WEEK = 12;
  new_run_prompt("classic", 1);
  game_frames(3);
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(1));
  EXPECT_EQ(NEW_RUN_START_CALLS, 2);
  EXPECT_EQ(TIER, Value(1));
}

TEST_F(NewRunPrompt, WithCollectibleChangesTheRunWaitsBehindTheirScreen) {
  in_main_menu_mid_run();
  struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), "knight", def({{"discovered", true}}));
  new_run_prompt("custom", 2);
  game_frames(3);
  game_frames(15);  // past the dialog buttons' cooldown
  // The question waits over the menu with the changes in place.
  EXPECT_EQ(room_get_name(room()), "rm_mainmenu");
  EXPECT_TRUE(run_has_collectible_changes());
  click(dialog_button_id(1));
  EXPECT_EQ(NEW_RUN_START_CALLS, 0);
  EXPECT_EQ(MAINMENU_LIMINAL_FRAME_SPAWNS, 1);
  EXPECT_TRUE(tl_exists("mainmenu_liminal_frame"));
  EXPECT_FALSE(tl_exists("mainmenu_ui"));
  EXPECT_EQ(RUN_END_COLLECTIBLES_UI_SPAWNS, 1);
  ASSERT_TRUE(struct_cast<NewRunInfo>(NEW_RUN_INFO));
  EXPECT_EQ(NEW_RUN_INFO["game_mode"], Value("custom"));
  EXPECT_EQ(NEW_RUN_INFO["tier"], Value(2));
  // The screen's last cell is its row of buttons, here CONTINUE alone.
  const Value cells = tl_get_cells("run_end_collectibles_ui");
  ASSERT_TRUE(cells.is_array());
  const Value buttons = tl_get_cells(cells.at(static_cast<int64_t>(array_length(cells)) - 1)["id"]);
  ASSERT_EQ(array_length(buttons), 1);
  const std::string continue_id = engine::string(buttons.at(0)["id"]);
  const Value label = tl_frame(Value(continue_id))->renderers.at(1)["text"];
  EXPECT_EQ(engine::string(label.is_method() ? method_call(label, Args()) : label), "CONTINUE");
  game_frames(40);  // the panel's opening and the button's cooldown
  click(continue_id);
  EXPECT_FALSE(tl_exists("run_end_collectibles_ui"));
  EXPECT_EQ(NEW_RUN_START_CALLS, 1);
  EXPECT_EQ(GAME_MODE, Value("custom"));
  EXPECT_EQ(TIER, Value(2));
  EXPECT_TRUE(NEW_RUN_INFO.is_undefined());
}

}  // namespace

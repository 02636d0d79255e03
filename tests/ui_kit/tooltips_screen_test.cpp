// The hover tooltip and the popup stack on the program's real start-up, headless, on a 1920 x
// 1080 offscreen window, driven by injected mouse input: where the tooltip stands for cursors in
// each quarter and on the centre lines, when it ends, and how popups open, stack, close on a
// press outside and leave the stack. One picture of a tooltip over a popup is saved as a PNG.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/time/ql_delta_time.h"
#include "src/run/new_run_start.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/tooltips.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kPanel = 0x503020, kCard = 0x30A0F0;

class TooltipScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1920, 1080));
    random_set_seed(3);
    POPUP_TOOLTIP_STACK = array_create(0);
    POPUP_ANIMATIONS_ENABLED = false;
  }
  void TearDown() override {
    popup_tooltips_clear_all();
    mouseover_tooltip_despawn();
    POPUP_ANIMATIONS_ENABLED = true;
    started_screen_close();
  }
  static Value card(double w, double h) {
    return def({{"size", pair(w, h)}, {"renderers", def({{"color", kCard}})}});
  }
  static Value tip(const Value& content, const Value& size = undefined,
                   const Value& associated = undefined) {
    return mouseover_tooltip_spawn(content, size, associated);
  }
  static void mouse(double x, double y) { input_inject_mouse_move_gui(0, x, y); }
  static void click() {
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frame();
  }
  static const TrellaneBox& edge(const Value& id) { return box(tl_frame(id)->edge); }
  static Value top_id() {
    return POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1));
  }
  OffscreenPlatform platform_;
};

TEST_F(TooltipScreen, TooltipSitsBesideTheCursorFacingTheCentre) {
  struct Case {
    double x, y, height;
    double origin_x, origin_y;
    double left, top;  // expected edges of the placed tooltip
  };
  const Case cases[] = {
      {100, 100, 200, 0, 0, 200, 100},           // right of the cursor, below it
      {1800, 1000, 200, 1, 1, 1775 - 300, 800},  // left of it, above it
      {960, 300, 200, 1, 0, 935 - 300, 300},     // on the vertical centre line: left
      {300, 540, 200, 0, 0, 400, 540},           // on the horizontal centre line: below
      {300, 500, 400, 0, 0, 400, 500},          {300, 800, 400, 0, 1, 400, 400},
      {300, 900, 1000, 0, 1, 400, 5},   // too tall to sit above the cursor: kept 5 px off the top
      {300, 300, 1000, 0, 0, 400, 75},  // kept 5 px off the bottom
  };
  for (const Case& c : cases) {
    mouse(c.x, c.y);
    game_frame();
    EXPECT_TRUE(tip(card(300, c.height)).is_undefined());
    game_frames(2);
    ASSERT_TRUE(tl_exists("mouseover_tooltip"));
    const Value tip = tl_get_frame("mouseover_tooltip");
    EXPECT_EQ(num(tip["priority"]), 100);
    EXPECT_EQ(at(tip["origin"], 0), c.origin_x) << c.x << "," << c.y;
    EXPECT_EQ(at(tip["origin"], 1), c.origin_y) << c.x << "," << c.y;
    EXPECT_NEAR(num(edge("mouseover_tooltip").left), c.left, 0.51) << c.x << "," << c.y;
    EXPECT_NEAR(num(edge("mouseover_tooltip").top), c.top, 0.51) << c.x << "," << c.y;
  }
  // The side stays for the tooltip's life when the cursor crosses the centre.
  mouse(100, 100);
  game_frame();
  tip(card(300, 200));
  mouse(1500, 900);
  game_frames(2);
  EXPECT_EQ(at(tl_get_frame("mouseover_tooltip")["origin"], 0), 0);
  EXPECT_NEAR(num(edge("mouseover_tooltip").left), 1600, 0.51);
  EXPECT_NEAR(num(edge("mouseover_tooltip").top), 1080 - 200 - 5, 0.51);
  // Just right of the middle, a wide tooltip still opens leftward, over the ranch's roster
  // sidebar along the left edge too, though the right has room for it.
  tl_parse(
      def({{"id", "ranch_left_sidebar"}, {"position", pair(250, 540)}, {"size", pair(500, 1080)}}));
  mouse(1000, 300);
  game_frame();
  tip(card(600, 200));
  game_frames(2);
  EXPECT_EQ(at(tl_get_frame("mouseover_tooltip")["origin"], 0), 1);
  EXPECT_NEAR(num(edge("mouseover_tooltip").left), 1000 - 25 - 600, 0.51);
  EXPECT_LT(num(edge("mouseover_tooltip").left), num(edge("ranch_left_sidebar").right));
}

TEST_F(TooltipScreen, TooltipEndsOffItsFrameAndIsRefusedDuringScreenshots) {
  tl_parse(def({{"id", "owner"},
                {"position", pair(400, 400)},
                {"size", pair(300, 300)},
                {"padding", 100},
                {"interactive", true},
                {"renderers", def({{"color", kPanel}})},
                {"cells", arr({def({{"id", "owner_child"},
                                    {"size", pair(100, 100)},
                                    {"interactive", true},
                                    {"renderers", def({{"color", kCard}})}})})}}));
  mouse(280, 280);
  game_frames(2);
  tip(card(200, 100), undefined, "owner");
  tip(card(200, 100), undefined, "owner");  // replaces the first
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_EQ(tl_get_frame("mouseover_tooltip")["properties"]["associated_tlid"], Value("owner"));
  mouse(400, 400);  // over the child
  game_frames(2);
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));

  // Without a frame of its own it stays until replaced or despawned.
  mouse(1000, 1000);
  game_frame();
  tip(card(200, 100));
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  mouseover_tooltip_despawn();
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  mouseover_tooltip_despawn();  // nothing to despawn

  // An automatic screenshot run shows none.
  AUTO_SCREENSHOTTING = true;
  EXPECT_EQ(mouseover_tooltip_spawn(card(200, 100)), Value(false));
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  AUTO_SCREENSHOTTING = false;
}

// The start-up leaves no screenshot run behind (the screen is sized exactly all the same): a
// hover shows its tooltip, and a battle runs at its speed, not the crawl of a screenshot run.
TEST_F(TooltipScreen, AfterTheStartUpTooltipsShowAndBattlesRunAsForAPlayer) {
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
  EXPECT_EQ(display_get_gui_width(), 1920);
  EXPECT_EQ(display_get_gui_height(), 1080);
  mouse(500, 500);
  game_frames(2);
  EXPECT_NE(mouseover_tooltip_spawn(card(200, 100)), Value(false));
  game_frames(2);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  mouseover_tooltip_despawn();
  new_run_start("classic", 1);
  ROUND_END_REWARDS = struct_create();
  matchup_begin(struct_create({{"enemies", struct_create({{"toddler", 1}})},
                               {"arena_modifiers", array_create(0)},
                               {"payout", 0}}));
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 5));
  act_transition_dismiss();
  game_frames(5);
  EXPECT_GT(SPD.number(), 0.5);
  // Its fight begins and ends within a few seconds of play.
  EXPECT_TRUE(game_run_until([] { return GAMEPLAY_STATE >= Value(2); }, 60 * 60));
  EXPECT_EQ(display_get_gui_width(), 1920);
}

TEST_F(TooltipScreen, PopupsStackAndCloseOnALaterPressOutside) {
  mouse(200, 200);
  game_frame();
  tip(card(200, 100));
  popup_tooltip_spawn(card(600, 400));
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));  // a popup closes the hover tooltip
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  const Value first = top_id();
  EXPECT_EQ(tl_get_frame(first)["name"], Value("Popup Tooltip 0"));
  EXPECT_EQ(num(tl_get_frame(first)["priority"]), 80);
  EXPECT_EQ(tl_takeover_get_current_id(), first);
  game_frames(2);
  EXPECT_NEAR(num(edge(first).xcenter), 960, 0.51);
  EXPECT_NEAR(num(edge(first).ycenter), 540, 0.51);

  // Content that takes over input itself still lets a press outside close the popup.
  popup_tooltip_spawn(
      def({{"size", pair(300, 200)}, {"takeover", true}, {"renderers", def({{"color", kPanel}})}}));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  const Value second = top_id();
  EXPECT_EQ(tl_get_frame(second)["name"], Value("Popup Tooltip 1"));
  EXPECT_EQ(num(tl_get_frame(second)["priority"]), 81);
  EXPECT_EQ(tl_takeover_get_current_id(), second);
  game_frames(2);

  // A press within 0.2 s of the opening does not count; one at 0.3 s closes only the top.
  click();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  game_frames(12);
  // A press on the border counts as inside.
  mouse(num(edge(second).left), num(edge(second).top));
  game_frame();
  click();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  mouse(200, 200);
  game_frame();
  click();
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  EXPECT_FALSE(tl_exists(second));
  EXPECT_EQ(top_id(), first);
  EXPECT_EQ(tl_takeover_get_current_id(), first);
  click();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_FALSE(tl_exists(first));
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_TRUE(popup_tooltip_destroyable().is_undefined());

  popup_tooltip_spawn(card(100, 100));
  EXPECT_EQ(tl_get_frame(top_id())["name"], Value("Popup Tooltip 0"));
  popup_tooltip_destroy_top();
  popup_tooltip_destroy_top();  // an empty stack: nothing
}

TEST_F(TooltipScreen, PopupTimingFollowsTheUiClock) {
  const struct {
    int frames;  // 1/60 s each before the press
    bool closes;
  } cases[] = {{6, false}, {18, true}};
  for (const auto& c : cases) {
    popup_tooltip_spawn(card(300, 300));
    mouse(100, 100);
    game_frames(c.frames - 1);
    click();
    EXPECT_EQ(popup_tooltip_exists(), !c.closes) << c.frames;
    popup_tooltips_clear_all();
  }
}

TEST_F(TooltipScreen, KeptPopupsStaleIdsClearingAndResize) {
  popup_tooltip_spawn(card(300, 300), pair(600, -1), false);
  const Value kept = top_id();
  game_frames(2);
  EXPECT_NEAR(num(edge(kept).width), 600, 0.51);
  EXPECT_NEAR(num(edge(kept).height), 300, 0.51);
  game_frames(20);
  mouse(100, 100);
  game_frame();
  click();
  EXPECT_TRUE(popup_tooltip_exists());
  EXPECT_EQ(popup_tooltip_destroyable(), Value(false));

  popup_tooltip_spawn(card(200, 200));
  popup_tooltip_spawn(card(100, 100));
  EXPECT_EQ(popup_tooltip_destroyable(), Value(true));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 3u);
  const Value ids = array_create(0);
  for (int i = 0; i < 3; ++i) array_push(ids, POPUP_TOOLTIP_STACK.at(i));

  // Every open popup moves to the new centre.
  GUI_XCENTER = 700;
  GUI_YCENTER = 400;
  tl_event_emit("resolution_change");
  game_frames(2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(num(edge(ids.at(i)).xcenter), 700, 0.51) << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(num(edge(ids.at(i)).ycenter), 400, 0.51) << i;
  GUI_XCENTER = 960;
  GUI_YCENTER = 540;

  mouse(200, 200);
  game_frame();
  tip(card(250, 120));
  game_frames(2);
  EXPECT_TRUE(started_screen_save("skirmada_tooltips", "tooltip_over_popups.png"));

  popup_tooltips_clear_all();
  EXPECT_FALSE(popup_tooltip_exists());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tl_exists(ids.at(i))) << i;

  // A popup frame destroyed by another route counts as closed.
  popup_tooltip_spawn(card(100, 100));
  tl_destroy(top_id());
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);

  // On an empty stack there is nothing to close and no top to ask about.
  popup_tooltip_destroy_top();
  popup_tooltips_clear_all();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_TRUE(popup_tooltip_destroyable().is_undefined());
}

}  // namespace

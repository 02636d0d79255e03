// The pad's confirm on the collection screen, from the program's real start-up at the game's own
// sizing: the player opens the collection with the mouse, then takes the pad. Its confirm on a
// frame of the scrolled left pane answers as a click does, once, also when that press is the one
// that makes the pad the player's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepads.h"
#include "src/run/global_save.h"
#include "src/run/tiers.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

// Silver stars on tier 1 (so the tier row stands) and one gold star.
constexpr const char* kSave =
    R"({"collectibles_by_tier":[{},{"vampire":{"silver_star":true},)"
    R"("knight":{"silver_star":true,"gold_star":true},"caboose":{"silver_star":true}},{},{}]})";

class GamepadCollectionRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::started_screen_open(platform_, 1280, 720, [] {
      t::started_screen_without_splash();
      const double f = file_text_open_write(global_save_file_location());
      file_text_write_string(f, kSave);
      file_text_close(f);
    }));
    t::exact_screen_end();
    resolution_set(1280, 820);  // the game's own sizing, on a display with room for the window
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
    game_frames(40);
    point_at("button_collections");
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    ASSERT_TRUE(game_run_until([] { return tl_exists("collections_ui"); }, 300));
    game_frames(40);
    pad_ = input_inject_gamepad_connect("Xbox Controller");
    game_frames(3);
  }
  void TearDown() override { t::started_screen_close(); }

  // The mouse goes to the frame's centre from elsewhere, so that it takes the pointer back.
  static void point_at(const std::string& id) {
    input_inject_mouse_move_gui(0, 20, GUI_YCENTER);
    game_frames(3);
    const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(Value(id))->edge);
    input_inject_mouse_move_gui(0, real(e.xcenter), real(e.ycenter));
    game_frames(3);
  }
  // A press as a hand gives it: down for a few frames, then time for what it opens.
  void press(double button, int frames = 4) {
    input_inject_gamepad_button(pad_, button, true);
    game_frames(frames);
    input_inject_gamepad_button(pad_, button, false);
    game_frames(30);
  }
  static std::string focused() {
    const Value id = tl_get_id_at_position(real(cursor_x(0)), real(cursor_y(0)));
    return id.is_string() ? id.str() : "";
  }
  static std::string tier_button(double tier) {
    const Trellane* block = struct_cast<Trellane>(tl_frame("silver_bar")->parent);
    const Trellane* row = struct_cast<Trellane>(block->cells.at(0));
    return engine::string(struct_cast<Trellane>(row->cells.at(tier - 1))->id);
  }
  // The unlocks screen stands once, over the collection, with the bar of the state selected.
  static void expect_unlocks_open_once(const char* state) {
    ASSERT_TRUE(tl_exists("unlocks_ui"));
    EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
    EXPECT_TRUE(tl_is_selected(Value("unlock_selector_" + std::string(state) + "_1")));
  }
  OffscreenPlatform platform_;
  double pad_ = -1;
};

// The pointer rests on a bar and the pad's confirm is the press that makes the pad the player's:
// the bar opens the unlocks screen as the mouse's click does; then, with the pad already the
// player's, its d-pad goes on to the next bar and the confirm opens that one.
TEST_F(GamepadCollectionRoad, TheConfirmThatTakesThePadOpensTheBarUnderIt) {
  struct Case {
    const char* bar;
    const char* state;
    const char* next_bar;  // below it, reached with the d-pad
    const char* next_state;
  };
  const Case cases[] = {{"discovered_bar", "discovered", nullptr, nullptr},
                        {"silver_bar", "silver_star", "gold_bar", "gold_star"},
                        {"gold_bar", "gold_star", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    point_at(c.bar);
    ASSERT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
    press(gp_face1);
    EXPECT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
    ASSERT_NO_FATAL_FAILURE(expect_unlocks_open_once(c.state));
    press(gp_face2);
    ASSERT_FALSE(tl_exists("unlocks_ui"));
    ASSERT_EQ(focused(), c.bar);
    if (c.next_bar == nullptr) continue;
    press(gp_padd);
    ASSERT_EQ(focused(), c.next_bar);
    press(gp_face1);
    ASSERT_NO_FATAL_FAILURE(expect_unlocks_open_once(c.next_state));
    press(gp_face2);
    ASSERT_FALSE(tl_exists("unlocks_ui"));
  }
}

// A tier button in the same pane answers the confirm that takes the pad as well, and the bars of
// the tier it rebuilds still open the unlocks screen after it.
TEST_F(GamepadCollectionRoad, TheConfirmThatTakesThePadSwitchesTheTierUnderIt) {
  ASSERT_EQ(TIER, Value(1));
  point_at(tier_button(2));
  press(gp_face1);
  EXPECT_EQ(TIER, Value(2));
  point_at("silver_bar");
  press(gp_face1);
  ASSERT_TRUE(tl_exists("unlocks_ui"));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  EXPECT_TRUE(tl_is_selected("unlock_selector_silver_star_2"));
}

// The d-pad walks the left pane's rows down, scrolling it along; along a row left and right go
// from cell to cell; and up walks the same way back, row by row, scrolling the pane up past the
// rows above the top one in view, to the bar it started from.
TEST_F(GamepadCollectionRoad, ThePadWalksTheScrolledPaneDownAlongAndBackUp) {
  point_at("gold_bar");
  // The right stick's nudge makes the pad the player's and moves no focus.
  input_inject_gamepad_axis(pad_, gp_axisrh, 0.9);
  game_frames(2);
  input_inject_gamepad_axis(pad_, gp_axisrh, 0);
  game_frames(30);
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  ASSERT_EQ(focused(), "gold_bar");
  // A tap, then the frames until the cursor has stood still for a few (a scroll settles).
  const auto tap = [this](double button) {
    input_inject_gamepad_button(pad_, button, true);
    game_frames(2);
    input_inject_gamepad_button(pad_, button, false);
    double x = -1, y = -1;
    for (int still = 0, i = 0; still < 4 && i < 60; ++i) {
      game_frame();
      still = real(cursor_x(0)) == x && real(cursor_y(0)) == y ? still + 1 : 0;
      x = real(cursor_x(0));
      y = real(cursor_y(0));
    }
  };
  const auto centre = [](const std::string& id) {
    const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(Value(id))->edge);
    return std::make_pair(real(e.xcenter), real(e.ycenter));
  };
  // Down through the trinkets into the relics, several screens' worth.
  std::vector<std::string> down = {"gold_bar"};
  for (int i = 0; i < 16; ++i) {
    tap(gp_padd);
    ASSERT_NE(focused(), down.back());
    down.push_back(focused());
  }
  EXPECT_LT(centre("gold_bar").second, 0);  // scrolled out of view above
  const std::string at = down.back();
  {
    SCOPED_TRACE("along the row");
    tap(gp_padl);
    const std::string left = focused();
    ASSERT_NE(left, at);
    EXPECT_EQ(centre(left).second, centre(at).second);
    EXPECT_LT(centre(left).first, centre(at).first);
    tap(gp_padr);
    ASSERT_EQ(focused(), at);
  }
  for (size_t k = down.size() - 1; k-- > 0;) {
    tap(gp_padu);
    ASSERT_EQ(focused(), down[k]) << "up from " << down[k + 1];
  }
  EXPECT_GT(centre("gold_bar").second, 0);
}

}  // namespace

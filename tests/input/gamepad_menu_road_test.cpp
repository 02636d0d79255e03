// A gamepad player from the program's real start-up, headless, at the game's own sizing: the
// pad arrives while the main menu stands and becomes the player's at its first press; its d-pad
// moves the focus over the menu's buttons, face button 2 goes back (the quit dialog, then out of
// it) and face button 1 presses NEW RUN, which opens the ranch.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ds.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

constexpr const char* kPictures = "skirmada_gamepad_menu";

class GamepadMenuRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        t::started_screen_open(platform_, 1280, 720, t::started_screen_without_splash));
    t::exact_screen_end();
    resolution_set(1280, 820);  // the game's own sizing, on a display with room for the window
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
    game_frames(40);
  }
  void TearDown() override { t::started_screen_close(); }

  void press(double button) {
    input_inject_gamepad_button(pad_, button, true);
    game_frame();
    input_inject_gamepad_button(pad_, button, false);
    game_frames(12);
  }
  // The id of the frame the focus rests on ("" for none).
  static std::string focused() {
    const Value id = tl_get_id_at_position(real(cursor_x(0)), real(cursor_y(0)));
    return id.is_string() ? id.str() : "";
  }
  OffscreenPlatform platform_;
  double pad_ = -1;
};

TEST_F(GamepadMenuRoad, APadPressedOnceMovesTheFocusGoesBackAndPressesNewRun) {
  ASSERT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  // The pointer rests in the middle of the screen, where the pad's cursor then starts.
  input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
  game_frames(3);
  pad_ = input_inject_gamepad_connect("Xbox Controller");
  game_frames(3);
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));  // plugged in, not yet the player's
  press(gp_start);
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_EQ(ds_list_find_value(ACTIVE_GAMEPADS, 0), Value(pad_));
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(1));
  game_frames(20);
  // The focus comes to rest on the button nearest to the screen's centre.
  ASSERT_EQ(focused(), "button_play");
  press(gp_padd);
  EXPECT_EQ(focused(), "button_collections");
  press(gp_padd);  // further down, a button of the corner's icon row
  const std::string corner = focused();
  EXPECT_NE(corner, "button_collections");
  EXPECT_FALSE(corner.empty());
  press(gp_padl);  // to its left, the menu's buttons again
  EXPECT_EQ(focused(), "button_collections");
  press(gp_padu);
  EXPECT_EQ(focused(), "button_play");
  EXPECT_TRUE(t::started_screen_save(kPictures, "main_menu_pad_focus.png"));

  // Back asks whether to quit; the focus goes into the dialog, and back again closes it.
  press(gp_face2);
  ASSERT_TRUE(skd_confirmation_exists());
  game_frames(20);
  const std::string in_dialog = focused();
  EXPECT_FALSE(in_dialog.empty());
  EXPECT_NE(in_dialog, "button_play");
  EXPECT_TRUE(t::started_screen_save(kPictures, "quit_dialog_pad_focus.png"));
  press(gp_face2);
  game_frames(20);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));

  if (focused() != "button_play") press(gp_padu);
  ASSERT_EQ(focused(), "button_play");
  press(gp_face1);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
  game_frames(40);
  EXPECT_TRUE(t::started_screen_save(kPictures, "ranch_after_pad.png"));
  // The ranch takes the focus over as well.
  EXPECT_FALSE(focused().empty());
}

}  // namespace

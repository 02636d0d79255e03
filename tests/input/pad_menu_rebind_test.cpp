// Rebinding an action on the pad from the real start-up: the buttons that work the menus (the
// confirm, back and the d-pad, laid on the interface actions every frame) are held by those
// actions, which cannot be rebound on the pad, so a rebind onto one of them is refused and the
// button keeps driving its menu action alone; any other button is free to take.

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/o_init.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;

namespace {

class PadMenuRebind : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    engine::detail::display_window_focus(true);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    pad_ = input_inject_gamepad_connect("Xbox Wireless Controller");
    game_frames(3);
    // A shoulder press wakes the pad: from here on the player is on the pad.
    press(gp_shoulderl);
    ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  }
  void TearDown() override {
    skirmada::testing::toasts_clear();
    GAMEPAD_ACTIVE = false;
    engine_reset();
  }
  static bool pressed(const char* id) { return real(input_get_state(id)) == InputState::pressed; }
  // The button pressed for a frame: whether each of the two actions was pressed in it.
  std::pair<bool, bool> press(double button, const char* a = "gameplay_pause",
                              const char* b = "cursor_press") {
    input_inject_gamepad_button(pad_, button, true);
    game_frame();
    const std::pair<bool, bool> out{pressed(a), pressed(b)};
    input_inject_gamepad_button(pad_, button, false);
    game_frames(3);
    return out;
  }
  double pad_ = -1;
};

TEST_F(PadMenuRebind, AMenuButtonIsRefusedAndKeepsDrivingItsMenuActionAlone) {
  struct Case {
    double button;
    const char* menu_action;
  };
  const Case cases[] = {{gp_face1, "cursor_press"}, {gp_face2, "back"},   {gp_padu, "ui_up"},
                        {gp_padd, "ui_down"},       {gp_padl, "ui_left"}, {gp_padr, "ui_right"}};
  const double pause_button = real(input_get_gamepad_key("gameplay_pause"));
  ASSERT_EQ(pause_button, gp_face3);
  for (const Case& c : cases) {
    skirmada::testing::toasts_clear();
    // As the rebinder asks once it has caught the button: with its messages shown.
    EXPECT_FALSE(input_rebind_gamepad("gameplay_pause", c.button, true)) << c.menu_action;
    EXPECT_EQ(real(input_get_gamepad_key("gameplay_pause")), pause_button) << c.menu_action;
    EXPECT_EQ(real(input_get_gamepad_key(c.menu_action)), -1) << c.menu_action;
    bool refused = false;
    for (const auto& t : skirmada::testing::toasts_shown()) {
      refused = refused || t.text == "That button cannot be bound to this action.";
    }
    EXPECT_TRUE(refused) << c.menu_action;
    const auto [pause, menu] = press(c.button, "gameplay_pause", c.menu_action);
    EXPECT_FALSE(pause) << c.menu_action;
    EXPECT_TRUE(menu) << c.menu_action;
  }
  // A button that works no menu is taken, and from then on pauses without confirming.
  EXPECT_TRUE(input_rebind_gamepad("gameplay_pause", gp_shoulderr, true));
  EXPECT_EQ(real(input_get_gamepad_key("gameplay_pause")), gp_shoulderr);
  EXPECT_EQ(press(gp_shoulderr), std::make_pair(true, false));
  EXPECT_EQ(press(gp_face1), std::make_pair(false, true));
}

}  // namespace

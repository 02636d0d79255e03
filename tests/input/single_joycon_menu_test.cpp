// The menus on a Switch from the real start-up: a single Joy-Con has no d-pad of its own, so
// while one feeds the player the menu directions stay silent, whatever would drive them, and
// its face buttons still confirm; a Joy-Con pair works the menus with its d-pad.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

class SwitchMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    engine::detail::display_window_focus(true);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    // From here on a Switch: the desktop's placeholder for the keyboard player goes, as the
    // Switch's connection handling never lists one.
    platform_set_os_type(os_switch);
    ds_list_clear(ACTIVE_GAMEPADS);
  }
  void TearDown() override {
    platform_set_os_type(Value());
    engine_reset();
    engine::detail::display_window_focus(true);
  }
  static double state(const char* id) { return real(input_get_state(id)); }
  // The state of the action in the frame in which the button goes down.
  static double on_pad(double pad, double button, const char* id) {
    input_inject_gamepad_button(pad, button, true);
    game_frame();
    const double s = state(id);
    input_inject_gamepad_button(pad, button, false);
    game_frames(2);
    return s;
  }
  static double on_key(double key, const char* id) {
    input_inject_key_down(key);
    game_frame();
    const double s = state(id);
    input_inject_key_up(key);
    game_frames(2);
    return s;
  }
};

TEST_F(SwitchMenus, ASingleJoyConSilencesTheMenuDirectionsAndAPairDrivesThem) {
  struct Case {
    const char* controller;
    bool single;
  };
  const Case cases[] = {{"Joy-Con (R)", true}, {"Joy-Con (L)", true}, {"Joy-Con", false}};
  for (const Case& c : cases) {
    const double pad = input_inject_gamepad_connect(c.controller);
    game_frames(3);
    ASSERT_EQ(ds_list_find_value(ACTIVE_GAMEPADS, 0), Value(pad)) << c.controller;
    const double moved = c.single ? InputState::none : InputState::pressed;
    const std::pair<double, const char*> directions[] = {
        {gp_padu, "ui_up"}, {gp_padd, "ui_down"}, {gp_padl, "ui_left"}, {gp_padr, "ui_right"}};
    for (const auto& [button, id] : directions) {
      EXPECT_EQ(on_pad(pad, button, id), moved) << c.controller << " " << id;
    }
    // The keyboard in its own input mode: silenced as well while a single Joy-Con plays.
    TRELLANEFRAMES->input_mode = 0;
    EXPECT_EQ(on_key(vk_up, "ui_up"), moved) << c.controller << " keyboard";
    // The confirm button (face button 2 on the Switch) is no d-pad button.
    EXPECT_EQ(on_pad(pad, gp_face2, "cursor_press"), InputState::pressed) << c.controller;
    input_inject_gamepad_disconnect(pad);
    game_frames(3);
    ASSERT_TRUE(ds_list_empty(ACTIVE_GAMEPADS)) << c.controller;
  }
}

}  // namespace

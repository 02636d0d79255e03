/*
 * Checks that the button queries find a player's gamepad through its position in ACTIVE_GAMEPADS,
 * with injected button changes taking effect at the next input_frame_begin.
 */
#include "src/input/gamepad/gamepad_hotkeys.h"

#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using GamepadHotkeys = InputTables;

TEST_F(GamepadHotkeys, APlayersButtonsAreThoseOfTheGamepadAtItsPosition) {
  engine_reset();
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1));  // no gamepad listed
  EXPECT_FALSE(gamepad_hotkey_released(gp_face1));
  const double a = input_inject_gamepad_connect("Pad A");
  const double b = input_inject_gamepad_connect("Pad B");
  // Pad B is listed first although it connected second, so position 0 has to lead to B through the
  // list and not through connection order.
  ds_list_add(ACTIVE_GAMEPADS, b);
  ds_list_add(ACTIVE_GAMEPADS, -1);
  input_inject_gamepad_button(a, gp_face2, true);
  input_inject_gamepad_button(b, gp_face1, true);
  input_frame_begin();
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1));
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, false, 0, false));
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, true));
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face2));            // pad A feeds nobody
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1, false, 1));  // position 1 holds -1
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1, false, 2));  // no position 2
  // Nothing changes before this second frame, so the press no longer counts as new, while passing
  // true still reports the button as held.
  input_frame_begin();
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1));
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, true));
  input_inject_gamepad_button(b, gp_face1, false);
  input_frame_begin();
  EXPECT_TRUE(gamepad_hotkey_released(gp_face1));
  // The position is the second argument here, but the third for gamepad_hotkey_pressed.
  EXPECT_FALSE(gamepad_hotkey_released(gp_face1, 1));
  EXPECT_FALSE(gamepad_hotkey_released(gp_face1, 2));
  engine_reset();
}

}  // namespace

#include "src/input/gamepad/gamepad_hotkeys.h"

#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/io/environment.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/joycon_scrollmod_held.h"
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
  input_frame_begin();
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1));
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, true));
  input_inject_gamepad_button(b, gp_face1, false);
  input_frame_begin();
  EXPECT_TRUE(gamepad_hotkey_released(gp_face1));
  EXPECT_FALSE(gamepad_hotkey_released(gp_face1, 1));
  EXPECT_FALSE(gamepad_hotkey_released(gp_face1, 2));
  engine_reset();
}

// Two pads listed as players 0 and 1, a third connected but not listed.
class GamepadQueries : public InputTables {
 protected:
  void SetUp() override {
    engine_reset();
    InputTables::SetUp();
    p0 = input_inject_gamepad_connect("Pad 0");
    p1 = input_inject_gamepad_connect("Pad 1");
    unlisted = input_inject_gamepad_connect("Pad 2");
    ds_list_add(ACTIVE_GAMEPADS, p0, p1);
  }
  void TearDown() override {
    engine_reset();
    InputTables::TearDown();
  }
  void hold(double slot, std::initializer_list<double> buttons) {
    for (double b : buttons) input_inject_gamepad_button(slot, b, true);
  }
  void release(double slot, std::initializer_list<double> buttons) {
    for (double b : buttons) input_inject_gamepad_button(slot, b, false);
  }
  double p0 = -1, p1 = -1, unlisted = -1;
};

TEST_F(GamepadQueries, TheFirstBindableButtonGoesByPlayerThenByTable) {
  GAMEPAD_ACTIVE = true;
  hold(p0, {gp_face3, gp_padu});
  input_frame_begin();
  EXPECT_EQ(get_gamepad_button_press(), gp_face3);  // face buttons before the d-pad
  EXPECT_EQ(get_gamepad_button_held(), gp_face3);
  EXPECT_EQ(get_gamepad_button_release(), -1);
  release(p0, {gp_face3, gp_padu});
  hold(p0, {gp_padd});
  hold(p1, {gp_face1});
  input_frame_begin();
  EXPECT_EQ(get_gamepad_button_press(), gp_padd);  // player order before button order
  EXPECT_EQ(get_gamepad_button_release(), gp_face3);
  hold(unlisted, {gp_face2});
  input_frame_begin();
  EXPECT_EQ(get_gamepad_button_press(), -1);  // held now, nothing pressed; pad 2 is nobody's
  EXPECT_EQ(get_gamepad_button_held(), gp_padd);
  // The table's order: shoulder and trigger of the left, then of the right.
  release(p0, {gp_padd});
  release(p1, {gp_face1});
  input_inject_gamepad_axis(p1, gp_shoulderrb, 1);
  hold(p1, {gp_shoulderl, gp_stickr});
  input_frame_begin();
  EXPECT_EQ(get_gamepad_button_press(), gp_shoulderl);
  // Outside gamepad mode they answer -1, while the any-pad queries still report.
  GAMEPAD_ACTIVE = false;
  EXPECT_EQ(get_gamepad_button_press(), -1);
  EXPECT_EQ(get_gamepad_button_held(), -1);
  EXPECT_EQ(gamepad_button_pressed(gp_shoulderl), Value(true));
}

TEST_F(GamepadQueries, AnyPadQueriesAreRawAndUndefinedWhenNoPadReports) {
  // A remap of face 1 to face 2 under the current style reaches the hotkey queries only.
  const Value remap = ds_map_create();
  ds_map_set(remap, gp_face1, gp_face2);
  ds_map_add_map(GAMEPAD_KEY_REMAPS, GAMEPAD_STYLE, remap);
  hold(p1, {gp_face1});
  hold(unlisted, {gp_face4});
  input_frame_begin();
  EXPECT_EQ(gamepad_button_pressed(gp_face1), Value(true));
  EXPECT_TRUE(gamepad_button_pressed(gp_face2).is_undefined());
  EXPECT_TRUE(gamepad_button_pressed(gp_face4).is_undefined());        // device 2 is not listed
  EXPECT_EQ(gamepad_button_pressed(gp_face4, unlisted), Value(true));  // but asked directly
  EXPECT_EQ(gamepad_button_pressed(gp_face1, p0), Value(false));
  EXPECT_FALSE(gamepad_hotkey_pressed(gp_face1, false, 1));  // reads face 2
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, false, 1, false));
  hold(p1, {gp_face2});
  release(p1, {gp_face1});
  input_frame_begin();
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, false, 1));
  EXPECT_TRUE(gamepad_hotkey_pressed(gp_face1, true, 1));
  EXPECT_EQ(gamepad_button_released(gp_face1), Value(true));
  EXPECT_TRUE(gamepad_button_released(gp_face2).is_undefined());
  release(p1, {gp_face2});
  input_frame_begin();
  EXPECT_TRUE(gamepad_hotkey_released(gp_face1, 1));  // face 2 came up
}

TEST_F(GamepadQueries, AxesAreRawAndTheDpadOverridesThem) {
  struct Case {
    const char* what;
    double player, h, v;
    Value dpad;
    std::initializer_list<double> held;
    double x, y;
  };
  input_inject_gamepad_axis(p0, gp_axislh, 0.7);
  input_inject_gamepad_axis(p0, gp_axislv, 0.1);
  input_inject_gamepad_axis(p0, gp_axisrv, -0.15);  // below any dead zone of ours: still raw
  const Case cases[] = {
      {"left stick", 0, gp_axislh, gp_axislv, undefined, {}, 0.7, 0.1},
      {"right stick", 0, gp_axisrh, gp_axisrv, undefined, {}, 0, -0.15},
      {"d-pad right wins its axis", 0, gp_axislh, gp_axislv, true, {gp_padr}, 1, 0.1},
      {"d-pad ignored without the flag", 0, gp_axislh, gp_axislv, false, {gp_padr}, 0.7, 0.1},
      {"up beats down", 0, -1, -1, true, {gp_padu, gp_padd}, 0, -1},
      {"left beats right", 0, -1, -1, true, {gp_padl, gp_padr}, -1, 0},
      {"d-pad alone at rest", 0, -1, -1, true, {}, 0, 0},
      {"a player without a stick moved", 1, gp_axislh, gp_axislv, true, {}, 0, 0},
      {"a player beyond the list", 2, gp_axislh, gp_axislv, true, {gp_padu}, 0, 0},
  };
  for (const Case& c : cases) {
    for (double b : {gp_padu, gp_padd, gp_padl, gp_padr}) input_inject_gamepad_button(p0, b, false);
    for (double b : c.held) input_inject_gamepad_button(p0, b, true);
    input_frame_begin();
    const Value xy = get_gamepad_axis(c.player, c.h, c.v, c.dpad);
    EXPECT_DOUBLE_EQ(real(xy.at(0)), c.x) << c.what;
    EXPECT_DOUBLE_EQ(real(xy.at(1)), c.y) << c.what;
  }
}

TEST_F(GamepadQueries, TheScrollModifierNeedsASingleJoyConOnSwitch) {
  input_inject_gamepad_axis(p0, gp_shoulderlb, 1);
  input_frame_begin();
  GAMEPAD_ACTIVE = true;
  EXPECT_FALSE(joycon_scrollmod_held(0));  // desktop
  platform_set_os_type(os_switch);
  EXPECT_FALSE(joycon_scrollmod_held(0));  // two Joy-Cons together
  ds_map_set(JOYCON_MODES, p0, 8);
  EXPECT_TRUE(joycon_scrollmod_held(0));
  EXPECT_FALSE(joycon_scrollmod_held(1));
  GAMEPAD_ACTIVE = false;
  EXPECT_FALSE(joycon_scrollmod_held(0));
}

}  // namespace

// The gamepad globals after init_gamepad, and the per-player queries over them.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/io/environment.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/joycon_is_split.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using GamepadState = InputTables;

TEST_F(GamepadState, InitGamepadMakesEveryGlobal) {
  CURSOR_LAST_X = 5;
  GAMEPAD_ACTIVE = true;
  GAMEPAD_DEADZONE = 0.7;
  const Value old_list = ACTIVE_GAMEPADS;
  init_gamepad();
  EXPECT_FALSE(ds_exists(old_list, ds_type_list));  // the earlier list is gone
  EXPECT_EQ(CURSOR_LAST_X, Value(-1));
  EXPECT_EQ(CURSOR_LAST_Y, Value(-1));
  EXPECT_EQ(GAMEPAD_DEADZONE, Value(0.2));
  EXPECT_EQ(GAMEPAD_ACTIVE, Value(false));
  ASSERT_TRUE(ds_exists(ACTIVE_GAMEPADS, ds_type_list));
  EXPECT_TRUE(ds_list_empty(ACTIVE_GAMEPADS));
  EXPECT_TRUE(GAMEPAD_STYLE.is_int64());
  EXPECT_EQ(GAMEPAD_STYLE, Value(GAMEPAD_STYLE_XBOX));
  for (const Value* map : {&JOYCON_MODES, &GAMEPAD_KEY_REMAPS}) {
    ASSERT_TRUE(ds_exists(*map, ds_type_map));
    EXPECT_TRUE(ds_map_empty(*map));
  }
  // Colours for the face buttons of styles 0 and 1 only.
  EXPECT_EQ(ds_map_size(GAMEPAD_BUTTON_COLORS), 2);
  // Five glyph slots: four distinct empty maps, the last two the same.
  ASSERT_EQ(array_length(GAMEPAD_SPRITES_FOR_PLATFORMS), 5);
  for (double i = 0; i < 4; ++i) {
    const Value map = array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, i);
    ASSERT_TRUE(ds_exists(map, ds_type_map)) << i;
    EXPECT_TRUE(ds_map_empty(map));
    for (double k = 0; k < i; ++k) EXPECT_NE(map, array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, k));
  }
  EXPECT_EQ(array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 4),
            array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 3));
  EXPECT_EQ(GAMEPAD_SPRITES, array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 0));
}

TEST_F(GamepadState, TheStartingStyleIsTheRealPlatformsOne) {
  struct Case {
    double os, test_mode, style;
  };
  const Case cases[] = {
      {os_linux, 0, GAMEPAD_STYLE_XBOX},    {os_windows, 0, GAMEPAD_STYLE_XBOX},
      {os_switch, 0, GAMEPAD_STYLE_SWITCH}, {os_ps4, 0, GAMEPAD_STYLE_PLAYSTATION},
      {os_xboxone, 0, GAMEPAD_STYLE_XBOX},  {os_android, 0, GAMEPAD_STYLE_XBOX},
      {os_linux, 6, GAMEPAD_STYLE_XBOX},  // the platform test mode does not count
      {os_linux, 8, GAMEPAD_STYLE_XBOX},
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    init_gamepad();
    EXPECT_EQ(GAMEPAD_STYLE, Value(c.style)) << c.os << " " << c.test_mode;
    EXPECT_EQ(GAMEPAD_SPRITES, array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, c.style));
  }
}

TEST_F(GamepadState, APlayerUsesAGamepadWhenItsEntryHoldsOne) {
  EXPECT_FALSE(player_using_gamepad(0));  // empty list on desktop
  ds_list_add(ACTIVE_GAMEPADS, -1, 2);
  EXPECT_FALSE(player_using_gamepad(0));
  EXPECT_TRUE(player_using_gamepad(1));
  EXPECT_FALSE(player_using_gamepad(5));
  clear_active_gamepads();
  EXPECT_TRUE(ds_list_empty(ACTIVE_GAMEPADS));
  // Every console answers true, even with no list entry; the test mode does not make one.
  for (double os : {os_switch, os_xboxone, os_ps4}) {
    platform_set_os_type(os);
    EXPECT_TRUE(player_using_gamepad(0)) << os;
    EXPECT_TRUE(player_using_gamepad(3)) << os;
  }
  platform_set_os_type(os_linux);
  PLATFORM_TEST_MODE = 7;
  EXPECT_FALSE(player_using_gamepad(0));
}

TEST_F(GamepadState, AJoyConIsSplitAloneOnARealSwitchInGamepadMode) {
  ds_list_add(ACTIVE_GAMEPADS, 0, 1, 2);
  ds_map_set(JOYCON_MODES, 0, 8);
  ds_map_set(JOYCON_MODES, 1, 16);
  ds_map_set(JOYCON_MODES, 2, 2);  // Pro Controller; device 3 has no entry: two Joy-Cons
  struct Case {
    double os, test_mode;
    bool gamepad_mode;
    double player;
    bool split;
  };
  const Case cases[] = {
      {os_switch, 0, true, 0, true},   {os_switch, 0, true, 1, true},
      {os_switch, 0, true, 2, false},  {os_switch, 0, true, 3, false},  // beyond the list
      {os_switch, 0, false, 0, false}, {os_linux, 0, true, 0, false},
      {os_linux, 6, true, 0, false},  // a stand-in Switch is no real one
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    GAMEPAD_ACTIVE = c.gamepad_mode;
    EXPECT_EQ(joycon_is_split(c.player), c.split)
        << c.os << " " << c.gamepad_mode << " " << c.player;
  }
  platform_set_os_type(os_switch);
  ds_list_add(ACTIVE_GAMEPADS, 3);
  EXPECT_FALSE(joycon_is_split(3));  // no entry counts as two Joy-Cons together
}

}  // namespace

/*
 * Checks the read-only questions asked about registered actions and input devices, along with the
 * setters that lock an action against rebinding. Actions are registered in groups first, since the
 * answers come from their records, from the group tree or from the glyph map of the current
 * gamepad style. The input mode is read from the UI registry, which may not exist yet. Device
 * queries instead depend on injected events, which count only once a frame has begun.
 */
#include "src/input/actions/input_getters.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using InputGetters = InputTables;

// The two queries are not symmetrical. The keyboard one reads only the record's flag, which
// registration raises for an action without a key; the gamepad one also needs a button. That is
// why "enter", with no button and no raised gamepad flag, is still not gamepad-rebindable.
TEST_F(InputGetters, RebindabilityDiffersBetweenKeyboardAndGamepad) {
  input_group_create("g", "g");
  struct Case {
    const char* id;
    Value keyboard, gamepad, rebindable;
    bool keyboard_ok, gamepad_ok;
  };
  const Case cases[] = {
      {"none", undefined, undefined, undefined, false, false},
      {"escape", 27, 32769, undefined, false, true},
      {"enter", 13, undefined, undefined, true, false},
      {"both", 13, 32769, undefined, true, true},
      {"locked", 13, 32769, false, false, false},
  };
  for (const Case& c : cases) {
    input_create(c.id, c.id, "g", c.keyboard, c.gamepad, undefined, c.rebindable);
    EXPECT_EQ(input_is_keyboard_rebindable(c.id), c.keyboard_ok) << c.id;
    EXPECT_EQ(input_is_gamepad_rebindable(c.id), c.gamepad_ok) << c.id;
  }
  // An unflagged action without a key is keyboard-rebindable: the key itself is not tested.
  auto& h = static_cast<InputHandler&>(input_get("none").struct_ref());
  // The reference reaches the registered record itself, so clearing the flag here is what the
  // query below sees.
  h.keyboard_non_rebindable = false;
  EXPECT_TRUE(input_is_keyboard_rebindable("none"));
  // The setters only raise the flags.
  input_set_keyboard_non_rebindable("enter");
  EXPECT_FALSE(input_is_keyboard_rebindable("enter"));
  // Accepts a single id as well as an array of ids, the form used in the next test.
  inputs_set_gamepad_non_rebindable("both");
  EXPECT_FALSE(input_is_gamepad_rebindable("both"));
  EXPECT_TRUE(input_is_gamepad_rebindable("escape"));
  EXPECT_EQ(input_get_group("both"), "g");
  EXPECT_EQ(input_get_keyboard_key("both"), Value(13));
  EXPECT_EQ(input_get_gamepad_key("enter"), Value(-1));
  EXPECT_FALSE(input_is_hidden("both"));
}

TEST_F(InputGetters, GroupFlaggingCoversTheWholeSubtree) {
  input_group_create("top", "top");
  input_group_create("mid", "mid", "top");
  input_group_create("leaf", "leaf", "mid");
  input_group_create("side", "side");
  input_create("m", "m", "mid", 13, 32769);
  input_create("l", "l", "leaf", 13, 32770);
  input_create("s", "s", "side", 13, 32771);
  input_create("t", "t", "top", 13, 32772);
  // The action of the parent group is locked by its own id, since flagging "mid" concerns that
  // group and those below it. "side" is the control that must stay rebindable.
  inputs_set_gamepad_non_rebindable(array_of({"t"}));
  input_group_set_gamepad_non_rebindable("mid");  // a group without actions of its own would do
  EXPECT_FALSE(input_is_gamepad_rebindable("m"));
  EXPECT_FALSE(input_is_gamepad_rebindable("l"));
  EXPECT_FALSE(input_is_gamepad_rebindable("t"));
  EXPECT_TRUE(input_is_gamepad_rebindable("s"));
  input_group_create("empty", "empty");
  input_group_create("under", "under", "empty");
  input_create("u", "u", "under", 13, 32769);
  // The walk must go on through a group that has no actions, or "u" one level down would stay
  // rebindable.
  input_group_set_gamepad_non_rebindable("empty");
  EXPECT_FALSE(input_is_gamepad_rebindable("u"));
}

TEST_F(InputGetters, GlyphsComeFromTheSpriteMapOrAreMinusOne) {
  input_group_create("g", "g");
  input_create("pad", "pad", "g", 13, 32771);
  input_create("nopad", "nopad", "g", 13);
  input_create("other", "other", "g", 13, 32772);
  ds_map_add(GAMEPAD_SPRITES, 32771, 57);
  ds_map_add(GAMEPAD_SPRITES, -1, 99);  // never looked at for an action without a button
  EXPECT_EQ(input_get_gamepad_sprite("pad"), Value(57));
  EXPECT_EQ(input_get_gamepad_sprite("nopad"), Value(-1));
  EXPECT_EQ(input_get_gamepad_sprite("other"), Value(-1));
  // A null entry counts as no glyph, so callers have a single value, -1, to test for.
  ds_map_add(GAMEPAD_SPRITES, 32772, pointer_null);
  EXPECT_EQ(input_get_gamepad_sprite("other"), Value(-1));
}

TEST_F(InputGetters, InputModesReadTheUiRegistry) {
  struct Case {
    double mode;
    bool keyboard, touch;
  };
  // Mode 1 is neither keyboard nor touch, and neither is -1, so a false answer from one query does
  // not imply the other.
  const Case cases[] = {{-1, false, false}, {0, true, false}, {1, false, false}, {2, false, true}};
  for (const Case& c : cases) {
    set_mode(c.mode);
    EXPECT_EQ(using_keyboard(), c.keyboard) << c.mode;
    EXPECT_EQ(using_touchscreen(), c.touch) << c.mode;
    EXPECT_EQ(using_touchscreen(false), c.touch) << c.mode;
  }
  // Before the registry exists there is no mode yet.
  TRELLANEFRAMES = nullptr;
  EXPECT_FALSE(using_keyboard());
  EXPECT_FALSE(using_touchscreen());
  EXPECT_FALSE(cursor_is_locked());
}

TEST_F(InputGetters, DeviceQueriesAskTheEngine) {
  // The devices' events of one frame, applied as the frame applies them.
  engine_reset();
  input_inject_mouse_wheel(1);
  input_inject_mouse_wheel(-1);
  input_inject_key_down(vk_space);
  input_inject_mouse_move(0, 30, 40);
  input_frame_begin();
  EXPECT_EQ(mouse_wheel(), 1);  // up is asked first
  EXPECT_TRUE(keyboard_check_anykey_pressed());
  EXPECT_TRUE(keyboard_check_anykey());
  EXPECT_FALSE(keyboard_check_anykey_released());
  const Value a = device_mouse_gui_xy(0);
  EXPECT_EQ(a["x"], Value(device_mouse_x_to_gui(0)));
  EXPECT_EQ(a["y"], Value(device_mouse_y_to_gui(0)));
  // Writing to the returned struct must not leak into later answers: the next call gives a
  // different struct with the real position, not x = 1000.
  struct_set(a, "x", 1000);
  EXPECT_FALSE(device_mouse_gui_xy(0).same(a));
  EXPECT_EQ(device_mouse_gui_xy(0)["x"], Value(device_mouse_x_to_gui(0)));
  input_inject_mouse_wheel(-1);
  input_inject_key_up(vk_space);
  input_frame_begin();
  EXPECT_EQ(mouse_wheel(), -1);
  EXPECT_TRUE(keyboard_check_anykey_released());
  EXPECT_FALSE(keyboard_check_anykey());
  // A frame without wheel events reads 0, so wheel movement lasts for one frame and is not carried
  // over.
  input_frame_begin();
  EXPECT_EQ(mouse_wheel(), 0);
  engine_reset();
}

}  // namespace

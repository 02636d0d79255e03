// The gamepad activation routine: pads handed to players, lost pads dropped, gamepad mode
// switched on by a pad and off by the mouse or a key. Each frame applies the injected device
// events and runs the routine once, as the input object's step does.

#include "src/input/gamepad/gamepad_activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "src/ui_kit/o_confirmation_window.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Activation : public InputTables {
 protected:
  void SetUp() override {
    engine_reset();
    InputTables::SetUp();
    engine::detail::display_window_focus(true);
  }
  void TearDown() override {
    engine_reset();
    SCREEN_MODE = 1;
    InputTables::TearDown();
  }
  void players(double n) { input_tables_reset(n); }
  // One frame of device events, then the routine.
  void frame() {
    input_frame_begin();
    check_show_gamepad();
  }
  std::string list() { return str(ds_list_to_text()); }
  Value ds_list_to_text() {
    std::string s = "[";
    for (double i = 0; i < ds_list_size(ACTIVE_GAMEPADS); ++i) {
      s += (i > 0 ? "," : "") + str(ds_list_find_value(ACTIVE_GAMEPADS, i));
    }
    return s + "]";
  }
  void set_list(std::initializer_list<double> devices) {
    ds_list_clear(ACTIVE_GAMEPADS);
    for (double d : devices) ds_list_add(ACTIVE_GAMEPADS, d);
  }
  // Connects pads until one sits in the slot; the last takes the description.
  double connect_up_to(double slot, const char* description = "Xbox Controller") {
    double s = -1;
    while (s < slot) s = input_inject_gamepad_connect(s + 1 == slot ? description : "Pad");
    return s;
  }
  void tap(double slot, double button) {
    input_inject_gamepad_button(slot, button, true);
    frame();
    input_inject_gamepad_button(slot, button, false);
  }
  bool active() { return static_cast<bool>(GAMEPAD_ACTIVE); }
};

TEST_F(Activation, AnEmptyListGetsOneMouseAndKeyboardPlayer) {
  frame();
  EXPECT_EQ(list(), "[-1]");
  EXPECT_FALSE(active());
  EXPECT_EQ(CURSOR_LAST_X, Value(0));  // the pointer position is remembered
  EXPECT_EQ(CURSOR_LAST_Y, Value(0));
}

TEST_F(Activation, APressingPadTakesPlayerZerosEmptyPlace) {
  const double pad = connect_up_to(3, "DualSense Wireless Controller");
  frame();
  tap(pad, gp_face1);
  EXPECT_EQ(list(), "[3]");
  EXPECT_EQ(GAMEPAD_STYLE, Value(GAMEPAD_STYLE_PLAYSTATION));  // the new pad's glyphs
  EXPECT_TRUE(active());
  frame();  // nothing pressed: player 0 keeps its pad, and gamepad mode stays
  EXPECT_EQ(list(), "[3]");
  EXPECT_TRUE(active());
}

TEST_F(Activation, WhichControlsWakeAPad) {
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  struct Case {
    const char* what;
    double code;  // a button, or an axis or trigger with its value
    double value;
    bool wakes;
  };
  const Case cases[] = {
      {"face 1", gp_face1, 1, true},
      {"face 4", gp_face4, 1, true},
      {"start", gp_start, 1, true},
      {"select", gp_select, 1, true},
      {"left shoulder", gp_shoulderl, 1, true},
      {"right shoulder", gp_shoulderr, 1, true},
      {"left trigger", gp_shoulderlb, 1, true},
      {"right trigger", gp_shoulderrb, 1, true},
      {"left stick 0.5", gp_axislh, 0.5, true},
      {"right stick -0.5", gp_axisrv, -0.5, true},
      {"left stick 0.49", gp_axislv, 0.49, false},
      {"d-pad up", gp_padu, 1, false},
      {"d-pad left", gp_padl, 1, false},
      {"stick press", gp_stickl, 1, false},
  };
  for (const Case& c : cases) {
    set_list({-1});
    GAMEPAD_ACTIVE = false;
    const bool axis = c.code >= gp_axislh || c.code == gp_shoulderlb || c.code == gp_shoulderrb;
    if (axis) {
      input_inject_gamepad_axis(pad, c.code, c.value);
    } else {
      input_inject_gamepad_button(pad, c.code, true);
    }
    frame();
    EXPECT_EQ(active(), c.wakes) << c.what;
    EXPECT_EQ(list(), c.wakes ? "[0]" : "[-1]") << c.what;
    if (axis) {
      input_inject_gamepad_axis(pad, c.code, 0);
    } else {
      input_inject_gamepad_button(pad, c.code, false);
    }
    frame();
  }
  // A stick resting at 0.49 on every axis does not wake the pad.
  set_list({-1});
  for (double a : {gp_axislh, gp_axislv, gp_axisrh, gp_axisrv}) {
    input_inject_gamepad_axis(pad, a, 0.49);
  }
  frame();
  EXPECT_FALSE(active());
}

TEST_F(Activation, AListedPadOrAFullListKeepsThePlayers) {
  connect_up_to(3);
  frame();
  // One player slot, taken by device 1: device 3 wakes gamepad mode but is not added.
  set_list({1});
  tap(3, gp_face1);
  EXPECT_EQ(list(), "[1]");
  EXPECT_TRUE(active());
  // Two slots: device 3 joins as player 1; then the list is full.
  players(2);
  frame();
  set_list({1});
  tap(3, gp_face1);
  EXPECT_EQ(list(), "[1,3]");
  tap(2, gp_face1);
  EXPECT_EQ(list(), "[1,3]");
  tap(1, gp_start);  // already listed
  EXPECT_EQ(list(), "[1,3]");
  // Two pads in one frame: the first takes the empty place, the second the free slot.
  set_list({-1});
  input_inject_gamepad_button(2, gp_face2, true);
  input_inject_gamepad_button(0, gp_face2, true);
  frame();
  EXPECT_EQ(list(), "[0,2]");
}

TEST_F(Activation, LostPadsAreDroppedFromTheLastPlayerDown) {
  players(3);
  connect_up_to(2);
  set_list({0, 1, 2});
  frame();
  input_inject_gamepad_disconnect(2);
  input_inject_gamepad_disconnect(0);
  DebugCapture capture;
  frame();
  std::vector<std::string> messages;
  for (const std::string& l : capture.lines) messages.push_back(echo_message(l));
  EXPECT_EQ(messages, (std::vector<std::string>{"Lost gamepad! 2 ", "Lost gamepad! 0 "}));
  EXPECT_EQ(list(), "[1]");  // device 1 is now player 0
  EXPECT_TRUE(active());
  input_inject_gamepad_disconnect(1);
  frame();
  EXPECT_EQ(list(), "[-1]");
  EXPECT_FALSE(active());
}

TEST_F(Activation, TheMouseOrAKeyGivesPlayerZeroBack) {
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  input_inject_mouse_move_gui(0, 100, 100);
  frame();
  tap(pad, gp_face1);
  ASSERT_EQ(list(), "[0]");
  ASSERT_TRUE(active());
  static_cast<Cursor&>(cursor_get(0).struct_ref()).set_position(1000, 600);

  // One pixel is not enough, but it is remembered.
  input_inject_mouse_move_gui(0, 101, 100);
  frame();
  EXPECT_TRUE(active());
  EXPECT_EQ(CURSOR_LAST_X, Value(101));
  input_inject_mouse_move_gui(0, 101, 101);
  frame();
  EXPECT_TRUE(active());
  EXPECT_EQ(CURSOR_LAST_Y, Value(101));

  // Two pixels: player 0 goes back to the mouse, the system pointer jumps to the drawn cursor
  // (display pixels: the GUI scaled by display width / GUIWIDTH outside windowed mode).
  input_inject_mouse_move_gui(0, 103, 101);
  frame();
  EXPECT_EQ(list(), "[-1]");
  EXPECT_FALSE(active());
  const double scale = display_get_width() / GUIWIDTH;
  EXPECT_DOUBLE_EQ(window_mouse_get_x() + window_get_x(), 1000 * scale);
  EXPECT_DOUBLE_EQ(window_mouse_get_y() + window_get_y(), 600 * scale);
  EXPECT_EQ(CURSOR_LAST_X, Value(1000 * scale));  // display pixels, until the next step
  frame();
  EXPECT_EQ(CURSOR_LAST_X, Value(103));

  // A key press does it too, unless the on-screen keyboard shows; in windowed mode the
  // pointer lands over the cursor in a window centred on the display.
  SCREEN_MODE = 0;
  for (bool keyboard_shown : {true, false}) {
    frame();
    tap(pad, gp_face1);
    ASSERT_EQ(list(), "[0]");
    TRELLANEFRAMES->set("virtual_keyboard_active", keyboard_shown);
    input_inject_key_down(vk_space);
    frame();
    input_inject_key_up(vk_space);
    EXPECT_EQ(active(), keyboard_shown) << keyboard_shown;
    EXPECT_EQ(list(), keyboard_shown ? "[0]" : "[-1]") << keyboard_shown;
  }
  EXPECT_DOUBLE_EQ(window_mouse_get_x() + window_get_x(),
                   1000 + (display_get_width() - view_wport[0]) * 0.5);
  EXPECT_EQ(CURSOR_LAST_X, Value(1000));

  // Without window focus the pointer stays where it is, but player 0 still goes back.
  TRELLANEFRAMES->set("virtual_keyboard_active", false);
  tap(pad, gp_face1);
  engine::detail::display_window_focus(false);
  const double before = window_mouse_get_x();
  input_inject_mouse_move_gui(0, 300, 300);
  frame();
  EXPECT_EQ(list(), "[-1]");
  EXPECT_EQ(window_mouse_get_x(), before);
  EXPECT_EQ(CURSOR_LAST_X, Value(300));
}

TEST_F(Activation, WithTwoPlayersTheSecondKeepsItsPad) {
  players(2);
  connect_up_to(1);
  set_list({0, 1});
  frame();
  EXPECT_TRUE(active());
  input_inject_mouse_move_gui(0, 50, 0);
  frame();
  EXPECT_EQ(list(), "[-1,1]");
  EXPECT_FALSE(active());  // player 0 has no pad
}

TEST_F(Activation, ConsolesStayInGamepadMode) {
  struct Case {
    double os, test_mode;
  };
  for (const Case c : {Case{os_xboxone, 0}, Case{os_ps4, 0}, Case{os_linux, 7}}) {
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    init_gamepad();
    for (int i = 0; i < 3; ++i) {
      input_inject_mouse_move_gui(0, 40.0 * i, 0);
      if (i == 2) input_inject_key_down(vk_space);
      frame();
      EXPECT_TRUE(active()) << c.os << " " << c.test_mode << " " << i;
    }
    input_inject_key_up(vk_space);
  }
}

TEST_F(Activation, OnSwitchListedPadsWakeGamepadModeAndATouchEndsIt) {
  engine_reset();
  registration_table_run();
  const Value rm = room_register("rm_activation_switch", 640, 480);
  game_start(rm);
  platform_set_os_type(os_switch);
  players(2);
  const double pro = input_inject_gamepad_connect("Pro Controller");
  input_inject_gamepad_connect("Joy-Con (R)");
  frame();
  EXPECT_EQ(list(), "[]");  // no placeholder on Switch
  set_list({0});
  input_inject_gamepad_axis(pro, gp_axislh, 0.49);
  frame();
  EXPECT_FALSE(active());
  tap(pro, gp_padd);  // the d-pad counts on Switch
  EXPECT_TRUE(active());
  input_inject_mouse_button_down(0, mb_left);
  frame();
  input_inject_mouse_button_up(0, mb_left);
  EXPECT_FALSE(active());
  input_inject_gamepad_axis(pro, gp_axislh, 0.5);
  frame();
  EXPECT_TRUE(active());
  input_inject_gamepad_axis(pro, gp_axislh, 0);

  // Start on device 0 drops it when a second player is listed, unless a dialog is open, and
  // adds it when it is not listed and a slot is free.
  set_list({0, 1});
  ALWAYS_ON_TOP = ds_list_create();  // as the common start-up makes it
  const Value dialog = instance_create_depth(0, 0, 0, o_confirmation_window_object());
  tap(pro, gp_start);
  EXPECT_EQ(list(), "[0,1]");
  instance_destroy(dialog);
  tap(pro, gp_start);
  EXPECT_EQ(list(), "[1]");
  tap(pro, gp_start);
  EXPECT_EQ(list(), "[1,0]");
  // A lost pad stays listed: the connection events keep the Switch's list.
  input_inject_gamepad_disconnect(1);
  frame();
  EXPECT_EQ(list(), "[1,0]");
}

}  // namespace

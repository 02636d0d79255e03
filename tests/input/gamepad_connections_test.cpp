// Gamepads that the platform reports attached and lost: on a Switch the input object's System
// event keeps the player's controller, the controller kinds, the support applet and the console
// mode changes; elsewhere an arriving gamepad waits for its first press.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepad_connections.h"
#include "src/platform/switch_layer.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

namespace {

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

class GamepadConnections : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    switch_layer_stand_in(SwitchStandIn{});
  }
  void TearDown() override {
    switch_layer_stand_in(std::nullopt);
    InputWorld::TearDown();
  }
  // How often the console was asked to open its controller-support applet.
  static int applet_shown() {
    int n = 0;
    for (const std::string& call : switch_layer_stand_in_get()->calls) {
      n += call == "controller_support_show" ? 1 : 0;
    }
    return n;
  }
  void on_switch_console() { platform_set_os_type(21); }
  // The System event as the platform gives it, handled at once.
  void event(const std::string& type, double slot) {
    gamepad_connection_event(object(),
                             struct_create({{"event_type", Value(type)}, {"pad_index", slot}}));
  }
  std::string list() { return str(ds_list_to_text()); }
  Value ds_list_to_text() {
    std::string text;
    for (double i = 0; i < ds_list_size(ACTIVE_GAMEPADS); ++i) {
      text += (i ? "," : "") + str(ds_list_find_value(ACTIVE_GAMEPADS, i));
    }
    return Value(text);
  }
  Value mode(double slot) { return ds_map_find_value(JOYCON_MODES, slot); }
  void cursor_to(double x, double y) { struct_cast<Cursor>(cursor_get(0))->set_position(x, y); }
  bool cursor_centred() {
    return cursor_x(0) == Value(GUI_XCENTER) && cursor_y(0) == Value(GUI_YCENTER);
  }
  static bool logged(const DebugCapture& c, const std::string& text) {
    for (const std::string& line : c.lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(GamepadConnections, OnSwitchTheFirstControllerIsTheOnlyOneAndItsLossOpensTheApplet) {
  on_switch_console();
  const double handheld = input_inject_gamepad_connect("Handheld");   // slot 0
  const double pro = input_inject_gamepad_connect("Pro Controller");  // slot 1
  const double left = input_inject_gamepad_connect("Joy-Con (L)");    // slot 2
  step();
  ds_list_clear(ACTIVE_GAMEPADS);
  switch_layer_stand_in_get()->calls.clear();
  object().popup_cooldown = 0;

  DebugCapture capture;
  cursor_to(5, 5);
  event("gamepad discovered", pro);
  EXPECT_EQ(list(), "1");
  EXPECT_EQ(mode(pro), Value(2));
  EXPECT_EQ(applet_shown(), 1);
  EXPECT_EQ(object().popup_cooldown, Value(5));
  EXPECT_TRUE(cursor_centred());
  EXPECT_TRUE(logged(capture, "New Gamepad [1] - Pro Controller"));
  EXPECT_TRUE(logged(capture, "Got system feedback:"));

  // A newcomer while the player has a controller: its kind is kept, it feeds nobody, and the
  // applet waits for its cooldown.
  event("gamepad discovered", left);
  EXPECT_EQ(list(), "1");
  EXPECT_EQ(mode(left), Value(8));
  EXPECT_EQ(applet_shown(), 1);
  // The handheld controls never open the applet and, beside another slot, slot 0 goes.
  step(5);
  EXPECT_EQ(object().popup_cooldown, Value(0));
  event("gamepad discovered", handheld);
  EXPECT_EQ(applet_shown(), 1);
  EXPECT_EQ(mode(handheld), Value(1));
  EXPECT_EQ(list(), "1");

  // Losing the player's controller: logged by the name it arrived with (the platform has
  // forgotten it by the time it reports the loss), forgotten, the applet opens; slot 0, still
  // connected, takes its place.
  capture.lines.clear();
  input_inject_gamepad_disconnect(pro);
  step();
  EXPECT_TRUE(logged(capture, "Destroying controller: Pro Controller in slot 1"));
  EXPECT_TRUE(mode(pro).is_undefined());
  EXPECT_EQ(applet_shown(), 2);
  EXPECT_EQ(list(), "0");
  // A loss of a slot that feeds nobody changes nothing but the tail: its kind stays.
  event("gamepad lost", left);
  EXPECT_EQ(mode(left), Value(8));
  EXPECT_EQ(applet_shown(), 2);
  EXPECT_EQ(list(), "0");
}

TEST_F(GamepadConnections, OnSwitchAJoyConPairReportingAgainOnlyEchoes) {
  on_switch_console();
  input_inject_gamepad_connect("Handheld");
  const double pair = input_inject_gamepad_connect("Joy-Con");
  step();
  ds_list_clear(ACTIVE_GAMEPADS);
  event("gamepad discovered", pair);
  ASSERT_EQ(list(), "1");
  ASSERT_EQ(mode(pair), Value(4));
  const int shown = applet_shown();
  cursor_to(5, 5);
  DebugCapture capture;
  event("gamepad discovered", pair);
  EXPECT_TRUE(logged(capture, "Registered as joy-con. Connecting to existing!"));
  EXPECT_FALSE(cursor_centred());
  EXPECT_EQ(applet_shown(), shown);
  // With another recorded mode the discovery runs whole: the tail recentres the cursor.
  ds_map_replace(JOYCON_MODES, pair, 16);
  event("gamepad discovered", pair);
  EXPECT_TRUE(cursor_centred());
  EXPECT_EQ(mode(pair), Value(4));
  EXPECT_EQ(list(), "1");
}

TEST_F(GamepadConnections, OnSwitchConsoleModeChangesReapplyTheSettingsAndLaterTheResolution) {
  on_switch_console();
  event("operation mode changed", 0);
  EXPECT_EQ(object().resolution_reset_timer, Value(10));
  step(4);
  EXPECT_EQ(object().resolution_reset_timer, Value(6));
  event("operation mode changed", 0);  // the delay starts again
  EXPECT_EQ(object().resolution_reset_timer, Value(10));
  step(10);
  EXPECT_EQ(object().resolution_reset_timer, Value(0));
  event("performance mode changed", 0);
  EXPECT_EQ(object().resolution_reset_timer, Value(0));
  // Without "pad_index" nothing is handled or logged, whatever the type.
  DebugCapture capture;
  gamepad_connection_event(object(), struct_create({{"event_type", "operation mode changed"}}));
  EXPECT_EQ(object().resolution_reset_timer, Value(0));
  EXPECT_TRUE(capture.lines.empty());
}

TEST_F(GamepadConnections, ElsewhereAnArrivingGamepadWaitsForItsFirstPress) {
  step();  // the activation routine leaves [-1]
  ASSERT_EQ(list(), "-1");
  cursor_to(5, 5);
  DebugCapture capture;
  const double first = input_inject_gamepad_connect("Xbox Controller");
  step(3);
  // Plugged in, the gamepad takes no player's place: the game stays on mouse and keyboard.
  EXPECT_EQ(list(), "-1");
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_FALSE(cursor_centred());
  EXPECT_EQ(applet_shown(), 0);
  EXPECT_TRUE(ds_map_empty(JOYCON_MODES));
  EXPECT_FALSE(logged(capture, "New Gamepad"));
  // Its first press seats it.
  input_inject_gamepad_button(first, gp_face1, true);
  step();
  input_inject_gamepad_button(first, gp_face1, false);
  step();
  EXPECT_EQ(list(), str(first));
  EXPECT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  // The Switch test mode on a desktop is no Switch here: a second gamepad is only a device.
  PLATFORM_TEST_MODE = 6;
  input_inject_gamepad_connect("Pro Controller");
  step();
  EXPECT_EQ(list(), str(first));
  EXPECT_EQ(applet_shown(), 0);
  EXPECT_TRUE(ds_map_empty(JOYCON_MODES));
}

}  // namespace

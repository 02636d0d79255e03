#include "src/input/actions/o_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/world/object.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/onscreen/o_joystick.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kFrame = 1.0 / 60;

// What a device does in the frame under test: nothing, goes down, stays down (since the frame
// before), comes up (after being down the frame before), or goes down and up within the frame.
enum class Phase { Idle, Pressed, Held, Released, Tapped };

// An input object over two test actions: "act" (Enter, fallback Space, face button 1, left
// mouse button) and "bs" (Backspace alone).
class InputObject : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    set_mode(0);
    input_group_create("g", "g");
    input_create("act", "act", "g", vk_enter, gp_face1, mb_left, undefined, undefined, vk_space);
    input_create("bs", "bs", "g", vk_backspace);
    input_group_set_active_state("g");
  }
  void TearDown() override {
    GUIWIDTH = 3840;
    GUIHEIGHT = 2160;
    GUI_XCENTER = 1920;
    GUI_YCENTER = 1080;
    InputWorld::TearDown();
  }

  InputHandler& rec(const char* id) {
    return static_cast<InputHandler&>(input_get(id).struct_ref());
  }
  double state(const char* id, size_t p = 0) { return real(rec(id).state_at(p)); }
  double timer(const char* id, size_t p = 0) { return real(rec(id).press_timer_at(p)); }

  // Queues one device's events for a frame: `first` is the frame before the one under test.
  static void device(Phase phase, bool first, const std::function<void(bool)>& set) {
    if (first) {
      if (phase == Phase::Held || phase == Phase::Released) set(true);
      return;
    }
    if (phase == Phase::Pressed || phase == Phase::Tapped) set(true);
    if (phase == Phase::Released || phase == Phase::Tapped) set(false);
  }
  void run_phases(Phase key, Phase fallback, Phase pad, Phase mouse, double slot) {
    for (bool first : {true, false}) {
      // A key press gives player 0 back to the keyboard (the gamepad activation of the step):
      // each frame starts with the pad feeding player 0 again.
      engine::ds_list_replace(ACTIVE_GAMEPADS, 0, slot);
      device(key, first,
             [](bool d) { d ? input_inject_key_down(vk_enter) : input_inject_key_up(vk_enter); });
      device(fallback, first,
             [](bool d) { d ? input_inject_key_down(vk_space) : input_inject_key_up(vk_space); });
      device(pad, first, [slot](bool d) { input_inject_gamepad_button(slot, gp_face1, d); });
      device(mouse, first, [](bool d) {
        d ? input_inject_mouse_button_down(0, mb_left) : input_inject_mouse_button_up(0, mb_left);
      });
      step();
    }
  }
  // Lets every device go and forgets what the actions hold.
  void release_all(double slot) {
    input_inject_key_up(vk_enter);
    input_inject_key_up(vk_space);
    input_inject_key_up(vk_backspace);
    input_inject_gamepad_button(slot, gp_face1, false);
    input_inject_mouse_button_up(0, mb_left);
    step(2);
    input_clear_all();
  }
  // A key press in this frame of "act", through Enter.
  void press_enter() {
    input_inject_key_down(vk_enter);
    step();
  }
};

TEST_F(InputObject, CreationSetsTheCountdownsAndDepth) {
  EXPECT_EQ(object().resolution_reset_timer, Value(0));
  EXPECT_EQ(object().popup_cooldown, Value(0));
  EXPECT_EQ(object().depth, -10000);
  EXPECT_TRUE(object().persistent);
  EXPECT_EQ(variable_instance_get(input_id, "popup_cooldown"), Value(0));
}

TEST_F(InputObject, TheRulesRankPressedOverHeldOverReleased) {
  const double slot = add_pad();
  using P = Phase;
  struct Case {
    const char* what;
    double mode;
    Phase key, fallback, pad, mouse;
    double state;
  };
  const Case cases[] = {
      {"nothing", 0, P::Idle, P::Idle, P::Idle, P::Idle, InputState::none},
      {"key pressed", 0, P::Pressed, P::Idle, P::Idle, P::Idle, InputState::pressed},
      {"key held", 0, P::Held, P::Idle, P::Idle, P::Idle, InputState::held},
      {"key released", 0, P::Released, P::Idle, P::Idle, P::Idle, InputState::released},
      {"key tapped", 0, P::Tapped, P::Idle, P::Idle, P::Idle, InputState::pressed},
      {"fallback pressed", 0, P::Idle, P::Pressed, P::Idle, P::Idle, InputState::pressed},
      {"key pressed, fallback held", 0, P::Pressed, P::Held, P::Idle, P::Idle, InputState::pressed},
      {"key released, fallback held", 0, P::Released, P::Held, P::Idle, P::Idle, InputState::held},
      {"key held, pad released", 0, P::Held, P::Idle, P::Released, P::Idle, InputState::held},
      {"pad pressed, mouse held", 0, P::Idle, P::Idle, P::Pressed, P::Held, InputState::pressed},
      {"mouse pressed", 0, P::Idle, P::Idle, P::Idle, P::Pressed, InputState::pressed},
      {"mouse held", 0, P::Idle, P::Idle, P::Idle, P::Held, InputState::held},
      {"mouse released, key released", 0, P::Released, P::Idle, P::Idle, P::Released,
       InputState::released},
      {"pad released", 0, P::Idle, P::Idle, P::Released, P::Idle, InputState::released},
      // The keyboard counts only in the keyboard-and-mouse mode; the pad and mouse in any.
      {"gamepad mode: key pressed", 1, P::Pressed, P::Idle, P::Idle, P::Idle, InputState::none},
      {"gamepad mode: key held", 1, P::Held, P::Held, P::Idle, P::Idle, InputState::none},
      {"gamepad mode: pad pressed", 1, P::Held, P::Idle, P::Pressed, P::Idle, InputState::pressed},
      {"gamepad mode: mouse held", 1, P::Idle, P::Idle, P::Idle, P::Held, InputState::held},
      {"no mode yet: key pressed", -1, P::Pressed, P::Idle, P::Idle, P::Idle, InputState::none},
      {"touch mode: Enter pressed", 2, P::Pressed, P::Idle, P::Idle, P::Idle, InputState::none},
      {"touch mode: pad held", 2, P::Idle, P::Idle, P::Held, P::Idle, InputState::held},
  };
  for (const Case& c : cases) {
    set_mode(c.mode);
    run_phases(c.key, c.fallback, c.pad, c.mouse, slot);
    EXPECT_EQ(state("act"), c.state) << c.what;
    // Pressed starts the buffer, held leaves it running, released ends it.
    if (c.state == InputState::pressed) {
      EXPECT_DOUBLE_EQ(timer("act"), 0.2) << c.what;
    }
    if (c.state == InputState::released) {
      EXPECT_EQ(timer("act"), 0) << c.what;
    }
    release_all(slot);
  }
}

TEST_F(InputObject, TouchModeTakesOnlyABackspaceBinding) {
  set_mode(2);
  input_inject_key_down(vk_backspace);
  input_inject_key_down(vk_enter);
  step();
  EXPECT_EQ(state("bs"), InputState::pressed);
  EXPECT_EQ(state("act"), InputState::none);
  // The fallback of "act" is no Backspace binding either.
  rec("act").keyboard_fallback = vk_backspace;
  input_inject_key_up(vk_backspace);
  step();
  input_inject_key_down(vk_backspace);
  step();
  EXPECT_EQ(state("act"), InputState::none);
  EXPECT_EQ(state("bs"), InputState::pressed);
}

TEST_F(InputObject, APressBuffersForAFifthOfASecondUntilTheRelease) {
  // Held down: the buffer runs from the press, first lowered in the next frame.
  press_enter();
  EXPECT_EQ(state("act"), InputState::pressed);
  EXPECT_DOUBLE_EQ(timer("act"), 0.2);
  step();
  EXPECT_EQ(state("act"), InputState::held);
  EXPECT_NEAR(timer("act"), 0.2 - kFrame, 1e-12);
  EXPECT_TRUE(input_pressed("act", true));
  EXPECT_FALSE(input_pressed("act"));
  step(3);
  EXPECT_NEAR(timer("act"), 0.2 - 4 * kFrame, 1e-12);
  input_inject_key_up(vk_enter);
  step();
  EXPECT_EQ(state("act"), InputState::released);
  EXPECT_EQ(timer("act"), 0);
  EXPECT_FALSE(input_pressed("act", true));
  step();
  EXPECT_EQ(state("act"), InputState::none);

  // Held past the buffer: it runs down to 0 and stays there.
  press_enter();
  step(13);
  EXPECT_EQ(state("act"), InputState::held);
  EXPECT_FALSE(input_pressed("act", true));
  EXPECT_GE(timer("act"), 0);
  input_inject_key_up(vk_enter);
  step(2);

  // A tap within one frame: pressed, then none, and the buffer answers for 0.2 s.
  input_inject_key_down(vk_enter);
  input_inject_key_up(vk_enter);
  step();
  EXPECT_EQ(state("act"), InputState::pressed);
  std::vector<bool> buffered;
  for (int i = 0; i < 13; ++i) {
    step();
    EXPECT_EQ(state("act"), InputState::none) << i;
    buffered.push_back(input_pressed("act", true));
  }
  // 0.2 s is twelve frames: true in the eleven frames after the tap, then over.
  EXPECT_EQ(buffered, std::vector<bool>({true, true, true, true, true, true, true, true, true, true,
                                         true, false, false}));
}

TEST_F(InputObject, TheIdleTimerGrowsByTheRawFrameTimeUntilActivity) {
  INPUT_IDLE_TIMER = 0;
  step(3);
  EXPECT_NEAR(real(INPUT_IDLE_TIMER), 3 * kFrame, 1e-12);
  press_enter();
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  step();  // held
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  input_inject_key_up(vk_enter);
  step();  // released
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  step();  // none
  EXPECT_NEAR(real(INPUT_IDLE_TIMER), kFrame, 1e-12);
}

TEST_F(InputObject, TheVirtualInputStandsAsItIsOnChannelZero) {
  const Value virtual_act = struct_create({{"state", InputState::released}});
  struct_set(TRELLANEFRAMES->virtual_inputs, "act", virtual_act);
  press_enter();
  // Released overrides the physical press; the buffer is not touched.
  EXPECT_EQ(state("act"), InputState::released);
  EXPECT_EQ(timer("act"), 0);
  rec("act").press_timer_at(0) = 0.1;
  struct_set(virtual_act, "state", InputState::held);
  step();
  EXPECT_EQ(state("act"), InputState::held);
  EXPECT_NEAR(timer("act"), 0.1 - kFrame, 1e-12);
  struct_set(virtual_act, "state", InputState::pressed);
  rec("act").press_timer_at(0) = 0;
  INPUT_IDLE_TIMER = 4;
  step();
  EXPECT_EQ(state("act"), InputState::pressed);
  EXPECT_EQ(timer("act"), 0);  // no buffer started
  EXPECT_EQ(INPUT_IDLE_TIMER, Value(0));
  // A virtual state of none leaves the devices to decide.
  struct_set(virtual_act, "state", InputState::none);
  step();
  EXPECT_EQ(state("act"), InputState::held);
}

TEST_F(InputObject, ChannelsReadTheirOwnGamepadAndOnlyChannelZeroTheRest) {
  input_tables_reset(2);
  set_mode(0);
  input_group_create("g", "g");
  input_create("act", "act", "g", vk_enter, gp_face1, mb_left);
  input_group_set_active_state("g");
  const double pad0 = add_pad();
  const double pad1 = add_pad("PS4 Controller");
  struct_set(TRELLANEFRAMES->virtual_inputs, "act", struct_create({{"state", 2}}));
  input_inject_gamepad_button(pad1, gp_face1, true);
  input_inject_mouse_button_down(0, mb_left);
  step();
  // Channel 0: the virtual input; channel 1: its own pad, not the mouse or the virtual input.
  EXPECT_EQ(state("act", 0), InputState::held);
  EXPECT_EQ(state("act", 1), InputState::pressed);
  struct_remove(TRELLANEFRAMES->virtual_inputs, "act");
  input_inject_mouse_button_up(0, mb_left);
  input_inject_gamepad_button(pad1, gp_face1, false);
  input_inject_key_down(vk_enter);
  step();
  EXPECT_EQ(state("act", 0), InputState::pressed);
  EXPECT_EQ(state("act", 1), InputState::released);
  // A temporary override replaces the binding of one player only.
  input_gamepad_set_temporary_override(1, "act", gp_face2);
  input_inject_gamepad_button(pad0, gp_face2, true);
  input_inject_gamepad_button(pad1, gp_face2, true);
  step();
  EXPECT_EQ(state("act", 1), InputState::pressed);
  EXPECT_EQ(state("act", 0), InputState::held);  // Enter, not face button 2
  // An entry below 0 is no device.
  ds_list_replace(ACTIVE_GAMEPADS, 1, -1);
  step();
  EXPECT_EQ(state("act", 1), InputState::none);
}

TEST_F(InputObject, OnePlayerSlotNeverPollsASecondGamepad) {
  add_pad();
  const double second = add_pad();
  input_inject_gamepad_button(second, gp_face1, true);
  step();
  EXPECT_EQ(num_input_channels(), 1);
  EXPECT_EQ(state("act"), InputState::none);
  // With no gamepad at all, the keyboard still drives channel 0.
  ds_list_clear(ACTIVE_GAMEPADS);
  press_enter();
  EXPECT_EQ(state("act"), InputState::pressed);
}

TEST_F(InputObject, PermissionsFollowTheRealAndTheEmulatedPlatform) {
  struct Case {
    const char* what;
    double os;
    double test_mode;
    bool steam_deck;
    bool mouse;         // a mouse binding counts
    bool window_focus;  // an unfocused window stops polling
  };
  const Case cases[] = {
      {"Linux", os_linux, 0, false, true, true},
      {"Windows", os_windows, 0, false, true, true},
      {"macOS", os_macosx, 0, false, true, true},
      {"Steam Deck", os_windows, 0, true, false, false},
      {"Android", os_android, 0, false, true, false},
      {"iOS", os_ios, 0, false, false, false},
      {"Switch", os_switch, 0, false, false, false},
      // Under a test mode the mouse follows the real system, the focus rule the emulated one.
      {"Linux emulating Switch", os_linux, 6, false, true, false},
      {"Switch emulating Windows", os_switch, 1, false, false, true},
      {"Linux emulating Android", os_linux, 4, false, true, false},
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    steam_layer_stand_in(SteamStandIn{false, Value::int64(0), c.steam_deck});
    input_inject_mouse_button_down(0, mb_left);
    step();
    EXPECT_EQ(state("act"), c.mouse ? InputState::pressed : InputState::none) << c.what;
    input_inject_mouse_button_up(0, mb_left);
    step(2);
    // Enter held while the window has no focus.
    input_inject_key_down(vk_enter);
    engine::detail::display_window_focus(false);
    step();
    EXPECT_EQ(state("act"), c.window_focus ? InputState::none : InputState::pressed) << c.what;
    engine::detail::display_window_focus(true);
    input_inject_key_up(vk_enter);
    step(2);
  }
}

TEST_F(InputObject, LostFocusClearsEveryActionEachFrame) {
  const double slot = add_pad();
  input_inject_gamepad_axis(slot, gp_axislh, 0.9);
  press_enter();
  input_gamepad_set_temporary_override(0, "act", gp_face4);
  EXPECT_EQ(state("act"), InputState::pressed);
  EXPECT_NEAR(real(skirmada::detail::joystick_at(0, 0)->x), 0.9, 1e-12);
  for (int focus_case = 0; focus_case < 2; ++focus_case) {
    if (focus_case == 0) {
      engine::detail::display_window_focus(false);  // the window
    } else {
      TRELLANEFRAMES->focus_frame = "some_frame";  // a UI frame, on every platform
      platform_set_os_type(os_android);
    }
    INPUT_IDLE_TIMER = 0;
    for (int i = 0; i < 3; ++i) {
      step();
      EXPECT_EQ(state("act"), InputState::none) << focus_case;
      EXPECT_EQ(timer("act"), 0) << focus_case;
      EXPECT_EQ(rec("act").gamepad_override_at(0), Value(-1)) << focus_case;
      Joystick* j = skirmada::detail::joystick_at(0, 0);
      EXPECT_EQ(j->x, Value(0)) << focus_case;
      EXPECT_EQ(j->distance, Value(0)) << focus_case;
    }
    EXPECT_NEAR(real(INPUT_IDLE_TIMER), 3 * kFrame, 1e-12);
    // Back in focus, the key still down reads held at once.
    engine::detail::display_window_focus(true);
    TRELLANEFRAMES->focus_frame = undefined;
    step();
    EXPECT_EQ(state("act"), InputState::held) << focus_case;
    EXPECT_NEAR(real(skirmada::detail::joystick_at(0, 0)->x), 0.9, 1e-12);
  }
}

TEST_F(InputObject, SticksComeFromTheGamepadThenTheTouchStick) {
  Joystick* left = skirmada::detail::joystick_at(0, 0);
  Joystick* right = skirmada::detail::joystick_at(0, 1);
  step();
  EXPECT_EQ(left->distance, Value(0));  // no gamepad: every field 0
  const double slot = add_pad();
  input_inject_gamepad_axis(slot, gp_axislh, 0.6);
  input_inject_gamepad_axis(slot, gp_axislv, -0.8);
  input_inject_gamepad_axis(slot, gp_axisrh, -1);
  step();
  EXPECT_NEAR(real(left->x), 0.6, 1e-12);
  EXPECT_NEAR(real(left->y), -0.8, 1e-12);
  EXPECT_NEAR(real(left->direction), std::atan2(0.8, 0.6) * 180 / M_PI, 1e-4);
  EXPECT_NEAR(real(right->direction), 180, 1e-9);
  EXPECT_NEAR(real(right->distance), 1, 1e-12);

  const Value touch = instance_create_depth(0, 0, 0, o_joystick_object());
  auto* t = instance_get<o_joystick>(touch);
  t->stick = 0;
  t->my_gamepad_slot = 0;
  struct Case {
    double click_device;
    bool deadzone;
    double joy_x;
    double left_x;
  };
  const Case cases[] = {
      {-1, true, 0.5, 0.6},  // not touched: the gamepad stands
      {1, true, 0.5, 0.5},   // touched beyond the dead zone: the touch stick wins
      {1, true, 0.1, 0.6},   // below the dead zone it writes nothing
      {1, false, 0.1, 0.1},  // without the dead zone it always wins
      {0, false, -0.3, -0.3},
  };
  for (const Case& c : cases) {
    t->click_device = c.click_device;
    t->using_deadzone = c.deadzone;
    t->joy_x = c.joy_x;
    t->joy_y = 0;
    step();
    EXPECT_NEAR(real(left->x), c.left_x, 1e-12) << c.click_device << " " << c.joy_x;
  }
  // The touch stick has no square gate: its distance is the deflection (measured in single
  // precision, as the engine measures distances). Its own step lets it go without a pointer,
  // so it is held again first.
  t->click_device = 1;
  t->joy_x = 0.5;
  t->joy_y = 0.5;
  step();
  EXPECT_NEAR(real(left->distance), std::sqrt(0.5), 1e-6);
  // A gamepad that goes away leaves nothing behind: the readings are reset every frame.
  input_inject_gamepad_disconnect(slot);
  ds_list_clear(ACTIVE_GAMEPADS);
  instance_destroy(touch);
  step();
  EXPECT_EQ(left->x, Value(0));
  EXPECT_EQ(right->distance, Value(0));
}

TEST_F(InputObject, CountdownsCountBeginSteps) {
  // resolution_set gives the GUI centre its value again; 0 shows that it has not run.
  GUI_XCENTER = 0;
  object().resolution_reset_timer = 10;
  step(9);
  EXPECT_EQ(GUI_XCENTER, 0);
  step();
  EXPECT_EQ(GUI_XCENTER, 1920);  // resolution_set ran in the tenth begin step
  EXPECT_EQ(object().resolution_reset_timer, Value(0));
  GUI_XCENTER = 0;
  step(5);
  EXPECT_EQ(GUI_XCENTER, 0);  // and only once
  object().resolution_reset_timer = 0.5;
  step();
  EXPECT_EQ(GUI_XCENTER, 1920);
  EXPECT_EQ(object().resolution_reset_timer, Value(-0.5));
  GUI_XCENTER = 0;
  step();
  EXPECT_EQ(GUI_XCENTER, 0);

  object().popup_cooldown = 5;
  step(4);
  EXPECT_EQ(object().popup_cooldown, Value(1));
  step();
  EXPECT_EQ(object().popup_cooldown, Value(0));
  step(3);
  EXPECT_EQ(object().popup_cooldown, Value(0));
  object().popup_cooldown = 0.5;
  step();
  EXPECT_EQ(object().popup_cooldown, Value(0));
}

TEST_F(InputObject, ASingleJoyConSilencesTheDpadActionsOnSwitch) {
  input_create("dpad", "dpad", "g", vk_up, gp_padu);
  input_create("face", "face", "g", vk_right, gp_face2);
  input_set_active("dpad", true);
  input_set_active("face", true);
  const double slot = add_pad("Joy-Con (R)");
  struct Case {
    const char* what;
    double os, test_mode;
    Value mode;
    bool silenced;
  };
  const Case cases[] = {
      {"right Joy-Con", os_switch, 0, 16, true},
      {"left Joy-Con", os_switch, 0, 8, true},
      {"Joy-Con pair", os_switch, 0, 4, false},
      {"Pro Controller", os_switch, 0, 2, false},
      {"no recorded mode", os_switch, 0, undefined, false},
      {"emulated Switch", os_linux, 6, 16, true},
      {"not on Switch", os_linux, 0, 16, false},
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    ds_map_clear(JOYCON_MODES);
    if (!c.mode.is_undefined()) ds_map_set(JOYCON_MODES, slot, c.mode);
    // The keyboard and a virtual input would drive it, and it has an override.
    set_mode(0);
    input_gamepad_set_temporary_override(0, "dpad", gp_face3);
    input_inject_key_down(vk_up);
    input_inject_key_down(vk_right);
    step();
    EXPECT_EQ(state("dpad"), c.silenced ? InputState::none : InputState::pressed) << c.what;
    EXPECT_EQ(timer("dpad"), c.silenced ? 0 : 0.2) << c.what;
    EXPECT_EQ(rec("dpad").gamepad_override_at(0), Value(c.silenced ? -1 : gp_face3)) << c.what;
    EXPECT_EQ(state("face"), InputState::pressed) << c.what;
    struct_set(TRELLANEFRAMES->virtual_inputs, "dpad", struct_create({{"state", 2}}));
    step();
    EXPECT_EQ(state("dpad"), c.silenced ? InputState::none : InputState::held) << c.what;
    struct_remove(TRELLANEFRAMES->virtual_inputs, "dpad");
    input_inject_key_up(vk_up);
    input_inject_key_up(vk_right);
    step(2);
    input_clear_all();
  }
}

}  // namespace

// The button object of the object layer and its helpers: its set-up, how presses from every
// source register, the step's gates (cooldown, takeover, modal window, focus), holds with their
// accelerating repeat, activation with its delayed action, and the helpers that find, fire and
// configure buttons.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/buttons/ql_interface_items.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/button_confirmation.h"
#include "src/ui_kit/o_confirmation_window.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Buttons : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    set_mode(0);
    skd_input_group_create("ui_main", "Interface");
    skd_input_create("accept", "Accept", vk_enter, gp_face1);
    input_group_set_active_state("ui_main", true);
    step(61);  // a second of frames: the frame rate is measured (60)
  }
  // A confirmation-kind button at (x, y), 300 x 80, ready to read input, that counts its
  // actions and the frame of each.
  button_confirmation& counting(double x = 320, double y = 240) {
    const Value id = instance_create_depth(x, y, 0, button_confirmation_object());
    auto& b = *instance_get<button_confirmation>(id);
    b.click_cooldown = 0;
    b.callback = function_value([this](const Value&, Args) {
      frames.push_back(game_frame_count());
      return Value();
    });
    return b;
  }
  static o_button& plain(double x = 320, double y = 240) {
    o_button& b = *instance_get<o_button>(instance_create_depth(x, y, 0, o_button_object()));
    b.click_cooldown = 0;
    return b;
  }
  static void mouse_at(double x, double y) { input_inject_mouse_move_gui(0, x, y); }
  static void press(double device = 0) { input_inject_mouse_button_down(device, mb_left); }
  static void release(double device = 0) { input_inject_mouse_button_up(device, mb_left); }
  std::vector<int64_t> frames;  // the frames in which a counting button acted
};

TEST_F(Buttons, ANewButtonIsIdleTheSizeOfItsSpriteAndCoolsDownFirst) {
  o_button& b = *instance_get<o_button>(instance_create_depth(0, 0, 0, o_button_object()));
  EXPECT_EQ(b.scale, Value(1));
  EXPECT_EQ(b.click_cooldown, Value(0.1));
  EXPECT_EQ(b.hold_maxtime, Value(0));
  EXPECT_TRUE(static_cast<bool>(b.can_highlight));
  EXPECT_EQ(b.width, Value(b.sprite_width()));
  EXPECT_EQ(b.height, Value(b.sprite_height()));
  EXPECT_GT(b.sprite_width(), 5);
  EXPECT_NE(b.my_sound, Value(-1));
  for (const Value* source : {&b.holding_gamepad_id, &b.holding_input_channel, &b.holding_cursor_id,
                              &b.holding_device_id}) {
    EXPECT_EQ(*source, Value(-1));
  }
  EXPECT_FALSE(static_cast<bool>(b.is_confirmation_button));
  EXPECT_TRUE(static_cast<bool>(counting().is_confirmation_button));
  EXPECT_EQ(b.get_activation_steps(), 6);  // 0.1 s at 60 frames a second
  b.button_activation_time = 0.25;
  EXPECT_EQ(b.get_activation_steps(), 15);
  // Never 0, which would be an alarm that never goes off.
  b.button_activation_time = 0;
  EXPECT_EQ(b.get_activation_steps(), 1);
}

TEST_F(Buttons, RegistrationsClickOrHoldAndTheLastSourceIsTheOneHeld) {
  o_button& b = plain();
  b.hold_maxtime = -1;
  b.register_press(0);
  EXPECT_TRUE(static_cast<bool>(b.clicked));
  EXPECT_FALSE(static_cast<bool>(b.holding));
  b.clicked = false;
  b.hold_maxtime = 0.5;
  b.register_press(0);
  EXPECT_TRUE(static_cast<bool>(b.holding));
  EXPECT_FALSE(static_cast<bool>(b.clicked));
  b._button_register_input_press(1);
  b._button_register_mouse_device_click(0);
  EXPECT_EQ(b.holding_input_channel, Value(-1));
  EXPECT_EQ(b.holding_device_id, Value(0));
  EXPECT_EQ(b.input_channel_clicked, Value(0));
  // hold_begin: nothing without a hold time; else a fresh hold with no source.
  b.hold_maxtime = 0;
  b.holding = false;
  EXPECT_FALSE(b.hold_begin());
  EXPECT_FALSE(static_cast<bool>(b.holding));
  b.hold_maxtime = 1;
  b._button_register_gamepad_press(2);
  EXPECT_TRUE(b.hold_begin());
  EXPECT_EQ(b.holding_gamepad_id, Value(-1));
  EXPECT_TRUE(static_cast<bool>(b.holding));
}

TEST_F(Buttons, AClickActsOneActivationDelayLaterAndTheCooldownBlocksTheNext) {
  button_confirmation& b = counting();
  mouse_at(320, 240);
  step();
  press();
  press(1);  // a second device in the same frame still makes one activation
  step();
  const int64_t pressed_in = game_frame_count();
  release();
  release(1);
  EXPECT_TRUE(static_cast<bool>(b.pressed));
  EXPECT_NEAR(b.scale.number(), 0.9, 1e-9);
  EXPECT_EQ(b.click_cooldown, Value(0.1));
  EXPECT_FALSE(button_activate(b.id));  // too soon
  step(10);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0] - pressed_in, 6);
  EXPECT_GT(b.scale.number(), 0.95);  // easing back to 1
  EXPECT_LT(b.scale.number(), 1);
  // The cooldown has run out: the next activation works.
  EXPECT_TRUE(button_activate(b.id));
}

// A click sound still playing from the last click is cut off and started again, not layered
// under a second copy; the press is heard at once, before its action.
TEST_F(Buttons, AClickRestartsItsSoundRatherThanLayeringIt) {
  button_confirmation& b = counting();
  ASSERT_NE(b.my_sound, Value(-1));
  const double earlier = audio_play_sound(b.my_sound, 0, false);
  ASSERT_TRUE(audio_is_playing(Value(earlier)));
  mouse_at(320, 240);
  step();
  press();
  step();
  release();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(audio_is_playing(Value(earlier)));
  EXPECT_TRUE(audio_is_playing(b.my_sound));
  // A button without a sound stops nothing.
  const Value click = b.my_sound;
  b.my_sound = -1;
  b.click_cooldown = 0;
  const double other = audio_play_sound(click, 0, false);
  ASSERT_TRUE(button_activate(b.id));
  EXPECT_TRUE(audio_is_playing(Value(other)));
}

TEST_F(Buttons, TheCooldownAllowsActivationOnlyWithinTheToleranceOfZero) {
  o_button& b = plain();
  const struct {
    double cooldown;
    bool fires;
  } cases[] = {{0, true}, {0.000005, true}, {0.01, false}, {-0.3, true}};
  for (const auto& c : cases) {
    b.click_cooldown = c.cooldown;
    EXPECT_EQ(button_can_activate(b.id), c.fires) << c.cooldown;
  }
  b.click_cooldown = 0;
  b.active = false;
  EXPECT_FALSE(button_can_activate(b.id));
  EXPECT_FALSE(button_can_activate(Value(noone)));
  EXPECT_FALSE(button_activate(Value(noone)));
}

TEST_F(Buttons, KeysPadsAndActionsPressByInputMode) {
  button_confirmation& b = counting();
  b.my_hotkey = 69;  // E
  const auto hit = [&](const std::function<void()>& down, const std::function<void()>& up) {
    frames.clear();
    b.click_cooldown = 0;
    down();
    step();
    up();
    step(10);
    return frames.size();
  };
  const auto key = [](double vk) {
    return std::pair{[vk] { input_inject_key_down(vk); }, [vk] { input_inject_key_up(vk); }};
  };
  auto [e_down, e_up] = key(69);
  EXPECT_EQ(hit(e_down, e_up), 1u);  // keyboard mode
  set_mode(1);
  EXPECT_EQ(hit(e_down, e_up), 0u);  // gamepad mode: the hotkey is not read
  set_mode(2);
  EXPECT_EQ(hit(e_down, e_up), 0u);  // touch: only backspace counts
  b.my_hotkey = vk_backspace;
  auto [bs_down, bs_up] = key(vk_backspace);
  EXPECT_EQ(hit(bs_down, bs_up), 1u);
  set_mode(0);
  b.my_hotkey = -1;
  // The input action on channel 0.
  b.input_id = "accept";
  auto [enter_down, enter_up] = key(vk_enter);
  EXPECT_EQ(hit(enter_down, enter_up), 1u);
  b.input_id = -1;
  // A gamepad button on the pad in slot 0.
  const double pad = add_pad();
  b.gamepad_key = gp_face2;
  EXPECT_EQ(hit([pad] { input_inject_gamepad_button(pad, gp_face2, true); },
                [pad] { input_inject_gamepad_button(pad, gp_face2, false); }),
            1u);
}

TEST_F(Buttons, TheStepIsSilentInCooldownTakeoverModalWindowAndUnfocusedWindow) {
  button_confirmation& own = counting(320, 100);
  o_button& other = plain(320, 300);
  // A UI takeover keeps the cooldown at 0.1 s at least, so nothing fires while it lasts.
  TRELLANEFRAMES->takeover_stack = array_of({"someone"});
  mouse_at(320, 100);
  step();
  press();
  step();
  release();
  step(3);
  EXPECT_TRUE(frames.empty());
  EXPECT_GT(own.click_cooldown.number(), 0.05);
  TRELLANEFRAMES->takeover_stack = array_create(0);
  step(8);  // 0.1 s of steps after the takeover
  press();
  step();
  release();
  step(8);
  EXPECT_EQ(frames.size(), 1u);

  // A modal window: the other button keeps its click and resets its hold; the window's own
  // button still works. The window itself switches the other off, so switch it back on to see
  // the step's own gate.
  frames.clear();
  const Value window = instance_create_depth(0, 0, 0, o_confirmation_window_object());
  interface_items_set_active(instance_get<o_confirmation_window>(window)->elements_deactivated);
  own.click_cooldown = 0;
  other.click_cooldown = 0;
  other.hold_maxtime = 1;
  other.holding = true;
  other.holding_device_id = 0;
  other.clicked = true;
  step();
  EXPECT_TRUE(static_cast<bool>(other.clicked));
  EXPECT_FALSE(static_cast<bool>(other.holding));
  EXPECT_FALSE(static_cast<bool>(other.pressed));
  mouse_at(320, 100);
  step();
  press();
  step();
  release();
  step(8);
  EXPECT_EQ(frames.size(), 1u);
  // Its press closed the window, and every button waits before it reads input again.
  EXPECT_FALSE(instance_exists(window));
  EXPECT_GT(other.click_cooldown.number(), 0.1);

  // On a desktop with the window unfocused a key-reading button does nothing at all.
  other.click_cooldown = 0;
  other.holding = false;
  other.clicked = true;
  engine::detail::display_window_focus(false);
  step();
  EXPECT_TRUE(static_cast<bool>(other.clicked));
  EXPECT_FALSE(static_cast<bool>(other.pressed));
  engine::detail::display_window_focus(true);
  step();
  EXPECT_TRUE(static_cast<bool>(other.pressed));
  EXPECT_FALSE(static_cast<bool>(other.clicked));
}

// The focus gate comes before the hold: a key-reading button's running hold stands still while
// the window has no focus (neither timed nor reset) and goes on where it stopped once focus is
// back; a button that reads no keys has no such gate, and its hold completes meanwhile.
TEST_F(Buttons, AnUnfocusedWindowFreezesTheRunningHoldOfAKeyReadingButton) {
  struct Case {
    const char* what;
    bool read_key_presses;
    size_t actions_unfocused;
  };
  const Case cases[] = {{"reads keys", true, 0}, {"reads no keys", false, 1}};
  for (const Case& c : cases) {
    frames.clear();
    button_confirmation& b = counting();
    b.read_key_presses = c.read_key_presses;
    button_set_hold(b.id, 0.5);
    mouse_at(320, 240);
    step();
    press();
    step(6);
    ASSERT_TRUE(static_cast<bool>(b.holding)) << c.what;
    const double timer = b.hold_timer.number();  // 0.1 s
    engine::detail::display_window_focus(false);
    step(60);  // a second, twice the hold time
    EXPECT_EQ(frames.size(), c.actions_unfocused) << c.what;
    if (c.read_key_presses) {
      EXPECT_NEAR(b.hold_timer.number(), timer, 1e-9) << c.what;
      EXPECT_TRUE(static_cast<bool>(b.holding)) << c.what;
      // With focus back the remaining 0.4 s of the hold (24 steps) are timed.
      engine::detail::display_window_focus(true);
      step(22);
      EXPECT_TRUE(frames.empty()) << c.what;
      step(4);
      EXPECT_EQ(frames.size(), 1u) << c.what;
    }
    engine::detail::display_window_focus(true);
    release();
    step(10);
    instance_destroy(b.id);
  }
}

TEST_F(Buttons, HoldsCompleteOnceOrRepeatFasterAndEndOnReleaseOrSlidingOff) {
  button_confirmation& b = counting();
  mouse_at(320, 240);
  step();
  // 1 s without repeat, released after 0.9 s: nothing, hold cleared, no cooldown.
  button_set_hold(b.id, 1);
  press();
  step(54);
  EXPECT_TRUE(static_cast<bool>(b.holding));
  EXPECT_LE(b.scale.number(), 0.95);
  EXPECT_NEAR(b.hold_progress.number(), 0.9, 1e-6);
  release();
  step();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(static_cast<bool>(b.holding));
  EXPECT_EQ(b.holding_device_id, Value(-1));
  EXPECT_LE(b.click_cooldown.number(), 0);
  // Held for the whole second: one action at once (no delay), pressed, cooldown; no second.
  press();
  const int64_t start = game_frame_count() + 1;
  step(90);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0] - start, 59);  // the 60th step of the hold
  EXPECT_TRUE(static_cast<bool>(b.pressed));
  release();
  step();
  // A repeating hold of 0.5 s with the derived change and floor: 0.5, 0.9, 1.2, 1.4, 1.5, 1.6.
  frames.clear();
  b.click_cooldown = 0;
  button_set_hold(b.id, 0.5, true);
  press();
  const int64_t from = game_frame_count() + 1;
  step(100);
  release();
  step();
  ASSERT_GE(frames.size(), 6u);
  const double expected[] = {0.5, 0.9, 1.2, 1.4, 1.5, 1.6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR((frames[i] - from + 1) / 60.0, expected[i], 1.5 / 60) << i;
  }
  // A mouse hold that slides off the button ends without an action.
  frames.clear();
  button_set_hold(b.id, 0.5);
  b.click_cooldown = 0;
  press();
  step(10);
  EXPECT_TRUE(static_cast<bool>(b.holding));
  mouse_at(600, 20);
  step(40);
  release();
  step();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(static_cast<bool>(b.holding));
}

TEST_F(Buttons, AnInactiveButtonResetsItsHoldClearsItsClickAndStillEases) {
  o_button& b = plain();
  b.active = false;
  b.scale = 0.5;
  b.holding = true;
  b.clicked = true;
  step();
  EXPECT_FALSE(static_cast<bool>(b.holding));
  EXPECT_FALSE(static_cast<bool>(b.clicked));
  EXPECT_GT(b.scale.number(), 0.5);
}

TEST_F(Buttons, AScrollersRegionClipsTheHitRegionEveryStep) {
  button_confirmation& b = counting(320, 240);
  // The region as [[left, right], [top, bottom]]: the left half of the room.
  b.qlscroller_bounds =
      struct_create({{"screen_region", array_of({array_of({0, 320}), array_of({0, 480})})}});
  mouse_at(400, 240);  // in the button's box, right of the region
  step();
  press();
  step();
  release();
  step(8);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(b.detection_bounds["right"], Value(320));
  mouse_at(300, 240);
  step();
  press();
  step();
  release();
  step(8);
  EXPECT_EQ(frames.size(), 1u);
  // During a cooldown too: the region moved while the button cools down clips it at once, so a
  // point it no longer covers finds nothing.
  b.click_cooldown = 1;
  array_set(b.qlscroller_bounds["screen_region"].at(0), 0, 330.0);
  step();
  EXPECT_EQ(b.detection_bounds["left"], Value(330));
  EXPECT_EQ(get_button_at_pos(300, 240), Value(noone));
  // And a button bound in its first cooldown is clipped from its first step.
  const Value fresh = instance_create_depth(320, 400, 0, o_button_object());
  button_assign_qlscroller_bounds(fresh, b.qlscroller_bounds);
  ASSERT_GT(instance_get<o_button>(fresh)->click_cooldown.number(), 0);
  step();
  EXPECT_EQ(instance_get<o_button>(fresh)->detection_bounds["left"], Value(330));
}

TEST_F(Buttons, HelpersFindFireAndConfigureButtons) {
  o_button& b = plain(100, 100);
  // A non-button item in front hides the button behind it.
  auto& cover = *instance_get<o_interface_item>(
      instance_create_depth(100, 100, -10, o_interface_item_object()));
  cover.width = 50;
  cover.height = 50;
  EXPECT_EQ(get_button_at_pos(100, 100), Value(noone));
  EXPECT_EQ(get_interface_item_at_pos(100, 100), cover.id);
  cover.active = false;
  EXPECT_EQ(get_button_at_pos(100, 100), b.id);
  // A pointer device over a cooling button: true, though it does not fire.
  b.click_cooldown = 0.05;
  mouse_at(100, 100);
  step();
  b.click_cooldown = 0.05;
  EXPECT_TRUE(device_check_for_button_click(0));
  EXPECT_FALSE(static_cast<bool>(b.pressed));
  EXPECT_FALSE(device_check_for_button_click(-1));
  // At a position: fires once; a pressed button is left alone.
  b.click_cooldown = 0;
  EXPECT_TRUE(button_activate_at_pos(100, 100));
  b.click_cooldown = 0;
  EXPECT_FALSE(button_activate_at_pos(100, 100));
  EXPECT_FALSE(button_activate_at_pos(-500, -500));
  // Hold settings and their defaults.
  button_set_hold(b.id, 2);
  EXPECT_EQ(b.hold_maxtime, Value(2));
  EXPECT_FALSE(static_cast<bool>(b.hold_continuous_enabled));
  EXPECT_EQ(b.hold_continuous_time_change, Value(-0.4));
  EXPECT_EQ(b.hold_continuous_min_seconds, Value(0.4));
  button_set_hold(b.id, 2, true, undefined, 1);
  EXPECT_EQ(b.hold_continuous_time_change, Value(-0.4));
  EXPECT_EQ(b.hold_continuous_min_seconds, Value(1));
  // Scroller links refuse what is not a record and write nothing then.
  for (const auto& link : {button_assign_qlscroller_listener, button_assign_qlscroller_bounds}) {
    try {
      link(b.id, 5);
      ADD_FAILURE() << "a link to what is no record was taken";
    } catch (const EngineThrow& e) {
      EXPECT_EQ(string(e.value()), "Error: Assertion failed.");
    }
  }
  EXPECT_EQ(b.qlscroller_listener, Value(-1));
  EXPECT_EQ(b.qlscroller_bounds, Value(-1));
  EXPECT_TRUE(static_cast<bool>(b.read_clicks));
  const Value scroller = struct_create();
  button_assign_qlscroller_listener(b.id, scroller);
  button_assign_qlscroller_bounds(b.id, scroller);
  EXPECT_FALSE(static_cast<bool>(b.read_clicks));
  EXPECT_TRUE(b.qlscroller_listener.same(scroller));
  EXPECT_TRUE(b.qlscroller_bounds.same(scroller));
}

TEST_F(Buttons, AGamepadPressArmsTheActionFromTheFirstPadOrFromEveryPad) {
  button_confirmation& b = counting();
  const double first = add_pad(), second = add_pad();
  const auto press_on = [&](std::initializer_list<double> pads, bool all) {
    frames.clear();
    b.scale = 1;
    b.alarm[0] = -1;
    for (double p : pads) input_inject_gamepad_button(p, gp_face1, true);
    // Run in the button's scope during the frame in which the pads report the press.
    call_later(1, time_source_units_frames, method(b.id, [all](const Value&, Args) {
                 activate_button_on_gamepad(gp_face1, undefined, all);
                 return Value();
               }));
    step();
    for (double p : pads) input_inject_gamepad_button(p, gp_face1, false);
    const double armed = b.alarm[0];
    step(10);
    return armed;
  };
  EXPECT_EQ(press_on({second}, false), -1);  // only the first pad is looked at
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(press_on({second}, true), 5);  // armed with 6, counted once
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(press_on({first}, false), 5);
  b.active = false;
  EXPECT_EQ(press_on({first}, true), -1);  // an inactive button ignores it
  // No pads at all: nothing, and no failure.
  b.active = true;
  ds_list_clear(ACTIVE_GAMEPADS);
  EXPECT_EQ(press_on({}, true), -1);
}

}  // namespace

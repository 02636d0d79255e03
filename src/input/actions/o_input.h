#pragma once
// The input object: the one persistent instance that turns the devices into the per-player
// states of the active input actions, in its begin step, every frame:
//  1. INPUT_IDLE_TIMER grows by the raw frame time (delta_time in seconds, uncapped);
//  2. focus: lost on a desktop system whose window has no focus, and on every system while a
//     UI frame holds the focus;
//  3. every stick reading is set to 0, then, when focused, written from the gamepads of
//     ACTIVE_GAMEPADS and then from the touched on-screen sticks, and y inverted when the
//     setting "y_invert" says so;
//  4. when focused, every active action is polled on every channel (below); otherwise every
//     active action is cleared;
//  5. on Switch, actions bound to a d-pad button are cleared while a single Joy-Con feeds a
//     player, and the gamepad glyphs are refreshed;
//  6. the resolution countdown (resolution_set in the begin step that takes it to 0 or below)
//     and the popup cooldown (never below 0) count one begin step down.
// Its step runs the gamepad activation (check_show_gamepad) once, on every platform: it hands
// pressing gamepads to players, drops lost ones and switches gamepad mode on and off. Its System
// asynchronous event seats gamepads as the platform reports them (gamepad_connection_event).
//
// Polling an action on channel p: its press buffer runs down by the frame time; then the first
// rule that holds sets the state: the on-screen virtual input's state (channel 0, when it is
// not none, as it stands and with the buffer untouched); pressed (with a fresh buffer) when a
// binding went down; held when one is down; released (buffer ended) when one came up; else
// none. The keyboard (key and fallback key) and the mouse count on channel 0 only; the
// keyboard only in the keyboard-and-mouse input mode, or in touch mode for an action bound to
// Backspace; the mouse only on a real desktop system or Android. Each channel reads the
// gamepad at its position of ACTIVE_GAMEPADS, through the action's gamepad override when set.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_input : public engine::Instance {
 public:
  // Begin steps left until resolution_set runs again; 0 when nothing is pending.
  engine::Value resolution_reset_timer = 0;
  // Begin steps left before the controller-support popup may show again.
  engine::Value popup_cooldown = 0;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  // Gamepads attached and detached, and console mode changes (gamepad_connection_event).
  void on_async_system() override;
  // Print Screen or a Steam request saves a screenshot (screenshot_capture_frame).
  void on_draw_gui_end() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_input_register();
// The registered object; the engine's error before o_input_register has run.
engine::Value o_input_object();

}  // namespace skirmada

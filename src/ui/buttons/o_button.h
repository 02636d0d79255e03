#pragma once
// o_button: the parent object of the push buttons of the object layer, an interface item the
// size of its sprite that reads its own input and draws itself in the GUI layer.
//
// A press comes from an input action on a channel, a gamepad button on a pad slot, the keyboard
// hotkey, a mouse device (0 or 1) or a game cursor; the drawn cursor and a drag scroller the
// button listens to register presses too. With no hold time a press is a click: the button
// activates at the end of its step (its action runs in its alarm-0 event one activation delay
// later). With a hold time the press starts a hold that follows its one source; once it has
// lasted its interval the action runs at once, and a repeating hold starts again with an
// interval changed by hold_continuous_time_change, never below hold_continuous_min_seconds.
//
// A button reads nothing while it is inactive, during its click cooldown (0.1 s at creation and
// after an activation; at least 0.1 s while a UI takeover is open), while a modal confirmation
// window exists (unless it is one of that window's buttons) and, for key presses on a desktop,
// while the game window lacks focus (a running hold then stands still). What the button does is
// left to its child objects' alarm-0 events.

#include "engine/core/value.h"
#include "src/ui/buttons/o_interface_item.h"

namespace skirmada {

class o_button : public o_interface_item {
 public:
  engine::Value is_confirmation_button = false;
  engine::Value scale = 1.0;           // press feedback, multiplied into the drawn scale
  engine::Value my_sound = -1.0;       // played on activation and on a completed hold; -1 none
  engine::Value clicked = false;       // a click registered in this step
  engine::Value pressed = false;       // set by an activation, never cleared
  engine::Value click_cooldown = 0.1;  // seconds; no input is read while above 0
  engine::Value input_id = -1.0;       // the input action that presses the button, or -1
  engine::Value gamepad_key = -1.0;    // the gamepad button (before the style's remap), or -1
  engine::Value my_hotkey = -1.0;      // the keyboard key, or -1
  engine::Value qlscroller_listener = -1.0;       // the scroller that hands its taps to the button
  engine::Value qlscroller_bounds = -1.0;         // the scroller whose region clips the hit region
  engine::Value read_clicks = true;               // mouse devices and game cursors press the button
  engine::Value read_key_presses = true;          // actions, pads and the hotkey press it
  engine::Value input_channel_only_first = true;  // only channel 0 and pad slot 0 are read
  engine::Value input_channel_clicked = 0.0;      // the channel of the latest press
  engine::Value button_activation_time = 0.1;     // seconds: the action's delay and cooldown
  engine::Value hold_maxtime = 0.0;  // seconds a press must be held; 0 or less: a plain click
  engine::Value hold_continuous_enabled = false;
  engine::Value hold_continuous_time_change = 0.0;
  engine::Value hold_continuous_min_seconds = 0.0;
  // The hold state.
  engine::Value holding = false;
  engine::Value hold_timer = 0.0;
  engine::Value hold_progress = 0.0;
  engine::Value repeat_hold_count = 0.0;
  engine::Value holding_keyboard = false;
  engine::Value holding_gamepad_id = -1.0;
  engine::Value holding_input_channel = -1.0;
  engine::Value holding_cursor_id = -1.0;
  engine::Value holding_device_id = -1.0;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The activation delay in frames: button_activation_time times the measured frame rate,
  // rounded up, and at least 1.
  virtual double get_activation_steps() const;
  // Records a press from the channel: a hold when hold_maxtime is above 0, else a click.
  virtual void register_press(const engine::Value& channel);
  // Clears the hold state: not holding, timer, progress and repeats 0, no source.
  virtual void hold_reset();
  // With a hold time: a fresh hold without a source, and true; otherwise false.
  virtual bool hold_begin();
  // A press from the keyboard hotkey, a mouse device, a channel's input action, a game cursor
  // or a gamepad slot, which becomes the hold's source.
  void _button_register_keyboard_press();
  void _button_register_mouse_device_click(const engine::Value& device);
  void _button_register_input_press(const engine::Value& channel);
  void _button_register_cursor_click(const engine::Value& channel);
  void _button_register_gamepad_press(const engine::Value& slot);

 private:
  void read_presses();
  void advance_hold(double seconds);
  bool hold_source_held() const;
  bool hit_here(double px, double py) const;
};

engine::Value o_button_register();
engine::Value o_button_object();

}  // namespace skirmada

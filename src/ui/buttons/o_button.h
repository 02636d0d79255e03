#pragma once
// o_button: the button parent object, an interface item that registers presses from mouse
// devices and game cursors (or, when linked to a scroller, from that scroller's taps), either as
// a click or, with a hold time, as the start of a hold. Its step counts the click cooldown down;
// a button fires only once the cooldown is over.

#include "engine/core/value.h"
#include "src/ui/buttons/o_interface_item.h"

namespace skirmada {

class o_button : public o_interface_item {
 public:
  engine::Value click_cooldown = 0.1;          // seconds before the button may fire
  engine::Value button_activation_time = 0.1;  // seconds
  engine::Value scale = 1.0;
  engine::Value pressed = false;
  engine::Value clicked = false;  // a press was registered while no hold is configured
  engine::Value my_sound = -1.0;  // the sound of an activation; -1 none
  engine::Value read_clicks = true;
  engine::Value qlscroller_listener = -1.0;  // the scroller that hands its taps to the button
  engine::Value qlscroller_bounds = -1.0;
  engine::Value input_channel_clicked = 0.0;
  engine::Value hold_maxtime = 0.0;  // seconds a press must be held to fire; 0 a plain click
  engine::Value hold_continuous_enabled = false;
  engine::Value hold_continuous_time_change = 0.0;
  engine::Value hold_continuous_min_seconds = 0.0;
  // The hold state.
  engine::Value holding = false;
  engine::Value holding_this_frame = false;
  engine::Value hold_timer = 0.0;
  engine::Value hold_progress = 0.0;
  engine::Value repeat_hold_count = 0.0;
  engine::Value holding_cursor_id = -1.0;
  engine::Value holding_device_id = -1.0;

  void on_create() override;
  void on_step() override;

  // Clears the hold state: not holding, timer, progress and repeats 0, no source.
  void hold_reset();
  // Records a press from the channel: a hold when hold_maxtime is above 0, else a click.
  void register_press(const engine::Value& channel);
  // A press from an engine mouse or touch device, which becomes the hold's source.
  void _button_register_mouse_device_click(const engine::Value& device);
  // A press from a channel's game cursor (-1 is stored like any channel).
  void _button_register_cursor_click(const engine::Value& channel);
};

engine::Value o_button_register();
engine::Value o_button_object();

}  // namespace skirmada

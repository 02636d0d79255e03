#include "src/ui/buttons/o_button.h"

#include "engine/world/object.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

void o_button::on_create() {
  o_interface_item::on_create();
  image_speed = 0;
  hold_reset();
}

void o_button::on_step() { click_cooldown -= SECONDS_SINCE_UPDATE; }

void o_button::hold_reset() {
  holding = false;
  holding_this_frame = false;
  hold_timer = 0.0;
  hold_progress = 0.0;
  repeat_hold_count = 0.0;
  holding_cursor_id = -1.0;
  holding_device_id = -1.0;
}

void o_button::register_press(const Value& channel) {
  input_channel_clicked = channel;
  hold_reset();
  if (hold_maxtime > Value(0)) {
    holding = true;
    holding_this_frame = true;
  } else {
    clicked = true;
  }
}

void o_button::_button_register_mouse_device_click(const Value& device) {
  register_press(device);
  holding_device_id = device;
}

void o_button::_button_register_cursor_click(const Value& channel) {
  register_press(channel);
  holding_cursor_id = channel;
}

Value o_button_register() {
  return object_register<o_button, o_interface_item>(
      "o_button", {.vars = {ENGINE_VAR(o_button, click_cooldown),
                            ENGINE_VAR(o_button, button_activation_time),
                            ENGINE_VAR(o_button, scale),
                            ENGINE_VAR(o_button, pressed),
                            ENGINE_VAR(o_button, clicked),
                            ENGINE_VAR(o_button, my_sound),
                            ENGINE_VAR(o_button, read_clicks),
                            ENGINE_VAR(o_button, qlscroller_listener),
                            ENGINE_VAR(o_button, qlscroller_bounds),
                            ENGINE_VAR(o_button, input_channel_clicked),
                            ENGINE_VAR(o_button, hold_maxtime),
                            ENGINE_VAR(o_button, hold_continuous_enabled),
                            ENGINE_VAR(o_button, hold_continuous_time_change),
                            ENGINE_VAR(o_button, hold_continuous_min_seconds),
                            ENGINE_VAR(o_button, holding),
                            ENGINE_VAR(o_button, holding_this_frame),
                            ENGINE_VAR(o_button, hold_timer),
                            ENGINE_VAR(o_button, hold_progress),
                            ENGINE_VAR(o_button, repeat_hold_count),
                            ENGINE_VAR(o_button, holding_cursor_id),
                            ENGINE_VAR(o_button, holding_device_id)}});
}

Value o_button_object() { return object_of<o_button>(); }

}  // namespace skirmada

/*
 * Turns input from several sources into one click or one timed hold per button, and draws the
 * button with a small shrink as feedback. Each step first applies the things that block input,
 * then reads presses, advances a running hold and finally activates a pending click. Every press
 * goes through register_press, which clears the previous hold state and sets either clicked or
 * holding; the caller then notes the source in one of the holding_ fields. A hold lives only as
 * long as that source stays held, and completing it runs the alarm-0 event directly, whereas a
 * click goes through button_activate.
 */
#include "src/ui/buttons/o_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ds.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/sprite.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/event.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/audio/qlorypack_audio.h"
#include "src/core/instances/object_types.h"
#include "src/graphics/easing.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/joycon_is_split.h"
#include "src/platform/platform_checks.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/buttons/ql_interface_items.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui_kit/button_confirmation.h"
#include "src/ui_kit/o_confirmation_window.h"

namespace skirmada {

using namespace engine;

namespace {

bool is_dpad(const Value& key) {
  return key == Value(gp_padd) || key == Value(gp_padl) || key == Value(gp_padu) ||
         key == Value(gp_padr);
}

}  // namespace

void o_button::on_create() {
  o_interface_item::on_create();
  // Decided once from the object's ancestry; on_step uses it to let a confirmation window's own
  // buttons work while that window blocks the others.
  is_confirmation_button = parent_heirarchy_contains(button_confirmation_object(), object_index);
  // A sprite that is already set is kept. The fallback has to come before width and height, which
  // are taken from the sprite.
  if (sprite_index == Value(-1)) sprite_index = asset_get_index("sp_ui_button");
  scale = 1.0;
  can_highlight = true;
  highlighted = false;
  my_sound = asset_get_index("snd_button_click");
  image_speed = 0;
  width = sprite_width();
  height = sprite_height();
  radius = 0.0;
  dynamic_shape = false;
  dynamic_coords = 0.0;
  active = true;
  hold_reset();
}

double o_button::get_activation_steps() const {
  // At least one step: an alarm of 0 never goes off, so a click made before the frame rate is
  // measured (or with no activation time) would be lost.
  return std::max(1.0, std::ceil(button_activation_time.number() * fps()));
}

void o_button::register_press(const Value& channel) {
  input_channel_clicked = channel;
  // Comes before holding is set, because the reset clears it. It also wipes the sources, so
  // callers must note theirs after this method returns.
  hold_reset();
  if (hold_maxtime > Value(0)) {
    holding = true;
  } else {
    clicked = true;
  }
}

void o_button::hold_reset() {
  holding = false;
  hold_timer = 0.0;
  hold_progress = 0.0;
  repeat_hold_count = 0.0;
  holding_keyboard = false;
  holding_gamepad_id = -1.0;
  holding_input_channel = -1.0;
  holding_cursor_id = -1.0;
  holding_device_id = -1.0;
}

// The caller has to set a source before the next step, since advance_hold drops a hold that has
// none.
bool o_button::hold_begin() {
  if (!(hold_maxtime > Value(0))) return false;
  hold_reset();
  holding = true;
  return true;
}

void o_button::_button_register_keyboard_press() {
  // The keyboard has no channel of its own, so its presses count as channel 0; mouse devices do
  // the same.
  register_press(0.0);
  holding_keyboard = true;
}

void o_button::_button_register_mouse_device_click(const Value& device) {
  register_press(0.0);
  holding_device_id = device;
}

void o_button::_button_register_input_press(const Value& channel) {
  register_press(channel);
  holding_input_channel = channel;
}

void o_button::_button_register_cursor_click(const Value& channel) {
  register_press(channel);
  holding_cursor_id = channel;
}

void o_button::_button_register_gamepad_press(const Value& slot) {
  register_press(slot);
  holding_gamepad_id = slot;
}

bool o_button::hit_here(double px, double py) const {
  // Asks which item the interface finds at the point and does not test the button's own rectangle,
  // so where items overlap only the one returned is hit.
  return get_interface_item_at_pos(px, py) == Value(id);
}

void o_button::on_step() {
  // The frame time is given in microseconds.
  const double seconds = delta_time() / 1000000.0;
  // Brings the scale back towards 1 after a press has lowered it, on inactive buttons too.
  scale += tween(scale.number(), 1, 0.2);
  if (static_cast<bool>(active)) {
    // The scroller's region clips the hit region in every step, the cooldown's and a modal
    // window's included: the button is found under the pointer only where it shows.
    if (qlscroller_bounds.is_struct_value()) {
      const Value region = qlscroller_bounds["screen_region"];
      // The region is a pair of points, passed on as both x values and then both y values: [[10,
      // 20], [110, 220]] becomes 10, 110, 20, 220.
      interface_item_set_detection_bounds(id, region.at(0).at(0), region.at(1).at(0),
                                          region.at(0).at(1), region.at(1).at(1));
    }
    // Topped up in each step while a takeover is open, so input stays blocked until the cooldown
    // has run down after it closes.
    if (tl_takeover_exists()) click_cooldown = std::max(click_cooldown.number(), 0.1);
    if (click_cooldown > Value(0)) {
      // The step that brings the cooldown to 0 or below still reads nothing; input resumes in the
      // next one.
      click_cooldown -= seconds;
      hold_reset();
    } else {
      if (!static_cast<bool>(is_confirmation_button) &&
          instance_exists(o_confirmation_window_object())) {
        hold_reset();
        return;
      }
      // Without the window's focus a key-reading button stands still, a running hold with it:
      // neither timed nor reset, and its click kept for the next step that reads input.
      if (static_cast<bool>(read_key_presses) && on_desktop() && !window_has_focus()) return;
      // A running hold shuts out new presses, so its source cannot change midway. A press read
      // here is advanced or activated in this same step, because the two lines below follow it.
      if (!static_cast<bool>(holding)) read_presses();
      if (static_cast<bool>(holding)) advance_hold(seconds);
      if (static_cast<bool>(clicked)) button_activate(id);
    }
  } else {
    hold_reset();
  }
  // A click left over from a step spent in cooldown or inactive is dropped here and does not fire
  // later.
  clicked = false;
}

void o_button::read_presses() {
  const double channels = static_cast<bool>(input_channel_only_first) ? 1 : num_input_channels();
  if (static_cast<bool>(read_key_presses)) {
    if (input_id != Value(-1)) {
      // The loops do not stop at the first press. If several sources press in one step, the last
      // one registered becomes the channel and the hold's source, and there is still only one
      // click.
      for (double c = 0; c < channels; ++c) {
        if (input_pressed(input_id, false, c)) _button_register_input_press(c);
      }
    }
    // Checked in this order so that the list is queried only once its handle is a number and the
    // list exists.
    if (gamepad_key != Value(-1) && ACTIVE_GAMEPADS.is_numeric() &&
        ds_exists(ACTIVE_GAMEPADS, ds_type_list) && ds_list_size(ACTIVE_GAMEPADS) > 0) {
      const double last = static_cast<bool>(input_channel_only_first)
                              ? 0
                              : std::max(0.0, ds_list_size(ACTIVE_GAMEPADS) - 1);
      // The bound is inclusive: two pads give slots 0 and 1, or just slot 0 when only the first
      // channel is read.
      for (double slot = 0; slot <= last; ++slot) {
        // A slot with a split Joy-Con is passed over when the button's key is on the d-pad; its
        // other keys are still read.
        if (joycon_is_split(slot) && is_dpad(gamepad_key)) continue;
        if (gamepad_hotkey_pressed(gamepad_key, false, slot)) _button_register_gamepad_press(slot);
      }
    }
    if (my_hotkey != Value(-1) &&
        (using_keyboard() || (using_touchscreen() && my_hotkey == Value(vk_backspace))) &&
        keyboard_check_pressed(my_hotkey.number())) {
      _button_register_keyboard_press();
    }
  }
  if (static_cast<bool>(read_clicks)) {
    bool device_clicked = false;
    for (double device = 0; device < 2; ++device) {
      if (!device_mouse_check_button_pressed(device, mb_left)) continue;
      const Value at = device_mouse_gui_xy(device);
      if (hit_here(at["x"].number(), at["y"].number())) {
        _button_register_mouse_device_click(device);
        device_clicked = true;
      }
    }
    // Game cursors are tried only when no mouse device hit the button, so a cursor cannot take
    // over as source from a device in the same step.
    if (!device_clicked) {
      for (double c = 0; c < channels; ++c) {
        if (cursor_pressed(c) && hit_here(cursor_x(c).number(), cursor_y(c).number())) {
          _button_register_cursor_click(c);
        }
      }
    }
  }
}

// Input actions, pads and the hotkey only need to stay down. Cursors and mouse devices must also
// stay over the button, so sliding off it ends the hold. Without a source the result is false.
bool o_button::hold_source_held() const {
  if (holding_input_channel != Value(-1)) return input_held(input_id, holding_input_channel);
  if (holding_gamepad_id != Value(-1)) {
    return gamepad_hotkey_pressed(gamepad_key, true, holding_gamepad_id);
  }
  if (static_cast<bool>(holding_keyboard)) return keyboard_check(my_hotkey.number());
  if (holding_cursor_id != Value(-1)) {
    return cursor_held(holding_cursor_id) &&
           hit_here(cursor_x(holding_cursor_id).number(), cursor_y(holding_cursor_id).number());
  }
  if (holding_device_id != Value(-1)) {
    if (!device_mouse_check_button(holding_device_id.number(), mb_left)) return false;
    const Value at = device_mouse_gui_xy(holding_device_id);
    return hit_here(at["x"].number(), at["y"].number());
  }
  return false;
}

void o_button::advance_hold(double seconds) {
  if (!hold_source_held()) {
    hold_reset();
    return;
  }
  // Caps the scale after on_step has eased it towards 1, so the button stays shrunk for as long as
  // it is held.
  scale = std::min(scale.number(), 0.95);
  hold_timer += seconds;
  // With a hold time of 0.5, a change of -0.1 and a minimum of 0.2, successive repeats take 0.5,
  // 0.4, 0.3, 0.2 and then 0.2 seconds.
  const double interval = std::max(
      hold_continuous_min_seconds.number(),
      hold_maxtime.number() + repeat_hold_count.number() * hold_continuous_time_change.number());
  // An interval of 0 completes at once; a negative one never does.
  const double quotient = interval == 0 ? INFINITY : hold_timer.number() / interval;
  hold_progress = std::min(quotient, 1.0);
  if (!(hold_progress >= Value(1))) return;
  if (my_sound != Value(-1)) aud_play_sound(my_sound, false, 0, false);
  // Runs the action immediately, without the activation delay that a click has.
  event_perform(ev_alarm, 0);
  scale = std::min(scale.number(), 0.9);
  if (static_cast<bool>(hold_continuous_enabled)) {
    // The source is kept, so the next round begins without a new press. The timer restarts from 0,
    // and any time beyond the interval is not carried over.
    repeat_hold_count += 1;
    hold_timer = 0.0;
    hold_progress = 0.0;
  } else {
    pressed = true;
    // A single hold blocks input for the activation time and forgets its source, so holding on
    // does not run the action again.
    click_cooldown = button_activation_time;
    hold_reset();
  }
}

void o_button::on_draw_gui() {
  if (sprite_index == Value(-1)) return;
  // The press feedback is multiplied in only for drawing, which leaves image_xscale and
  // image_yscale unchanged. The rotation is fixed at 0.
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale * scale.number(),
                  image_yscale * scale.number(), 0, image_blend, image_alpha);
}

Value o_button_register() {
  // The parent given here matches the C++ base class. The list holds the fields that this class
  // adds, so a new field needs its own entry to be registered by name.
  return object_register<o_button, o_interface_item>(
      "o_button", {.vars = {ENGINE_VAR(o_button, is_confirmation_button),
                            ENGINE_VAR(o_button, scale),
                            ENGINE_VAR(o_button, my_sound),
                            ENGINE_VAR(o_button, clicked),
                            ENGINE_VAR(o_button, pressed),
                            ENGINE_VAR(o_button, click_cooldown),
                            ENGINE_VAR(o_button, input_id),
                            ENGINE_VAR(o_button, gamepad_key),
                            ENGINE_VAR(o_button, my_hotkey),
                            ENGINE_VAR(o_button, qlscroller_listener),
                            ENGINE_VAR(o_button, qlscroller_bounds),
                            ENGINE_VAR(o_button, read_clicks),
                            ENGINE_VAR(o_button, read_key_presses),
                            ENGINE_VAR(o_button, input_channel_only_first),
                            ENGINE_VAR(o_button, input_channel_clicked),
                            ENGINE_VAR(o_button, button_activation_time),
                            ENGINE_VAR(o_button, hold_maxtime),
                            ENGINE_VAR(o_button, hold_continuous_enabled),
                            ENGINE_VAR(o_button, hold_continuous_time_change),
                            ENGINE_VAR(o_button, hold_continuous_min_seconds),
                            ENGINE_VAR(o_button, holding),
                            ENGINE_VAR(o_button, hold_timer),
                            ENGINE_VAR(o_button, hold_progress),
                            ENGINE_VAR(o_button, repeat_hold_count),
                            ENGINE_VAR(o_button, holding_keyboard),
                            ENGINE_VAR(o_button, holding_gamepad_id),
                            ENGINE_VAR(o_button, holding_input_channel),
                            ENGINE_VAR(o_button, holding_cursor_id),
                            ENGINE_VAR(o_button, holding_device_id)}});
}

Value o_button_object() { return object_of<o_button>(); }

}  // namespace skirmada

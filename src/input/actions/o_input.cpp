#include "src/input/actions/o_input.h"

#include <algorithm>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/lists/exists.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/actions/screenshot_capture.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepad_connections.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_joystick.h"
#include "src/input/onscreen/set_joystick_input.h"
#include "src/platform/platform_checks.h"
#include "src/settings/setting_values.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/trellane_virtual_inputs.h"

namespace skirmada {

using namespace engine;

namespace {

// A binding as a code for the engine's queries: anything that is no number is no key.
double code_of(const Value& binding) { return binding.is_numeric() ? binding.number() : -1; }

double players() { return std::max(0.0, real(MAX_PLAYERS)); }

// A desktop system that is no Steam Deck, whatever system the Deck reports: only there does the
// window's focus gate the input and a mouse binding count.
bool real_desktop(const Value& test_mode = Value()) {
  return on_desktop(test_mode) && !on_steam_deck();
}

void reset_sticks() {
  for (double p = 0; p < players(); ++p) {
    for (double s = 0; s < 2; ++s) {
      if (Joystick* j = detail::joystick_at(p, s)) {
        j->direction = 0;
        j->distance = 0;
        j->x = 0;
        j->y = 0;
      }
    }
  }
}

void read_sticks() {
  const double pads = detail::active_gamepads_count();
  for (double i = 0; i < pads; ++i) {
    const double slot = detail::active_gamepad_slot(i);
    if (slot < 0) continue;
    set_joystick_input(gamepad_axis_value(slot, gp_axislh), gamepad_axis_value(slot, gp_axislv), 0,
                       i);
    set_joystick_input(gamepad_axis_value(slot, gp_axisrh), gamepad_axis_value(slot, gp_axisrv), 1,
                       i);
  }
  // Touch sticks come after the gamepads: where both write a stick, the touch stick stands.
  with<o_joystick>(o_joystick_object(), [](o_joystick& j) {
    if (j.click_device >= Value(0)) {
      set_joystick_input(j.joy_x, j.joy_y, j.stick, j.my_gamepad_slot, j.using_deadzone, false);
    }
  });
}

void invert_sticks_y() {
  if (!static_cast<bool>(setting_get_value("y_invert"))) return;
  for (double p = 0; p < players(); ++p) {
    for (double s = 0; s < 2; ++s) {
      if (Joystick* j = detail::joystick_at(p, s)) j->y = -j->y;
    }
  }
}

struct Permissions {
  bool mouse;     // a real desktop system or Android
  bool keyboard;  // the keyboard-and-mouse input mode
  bool touch;     // the touch input mode (Backspace only)
};

// The gamepad that feeds a channel this frame, as gamepad_hotkey_pressed and _released find it
// at the channel's position of ACTIVE_GAMEPADS (which changes only between frames).
struct ChannelPad {
  bool listed = false;  // ACTIVE_GAMEPADS has an entry at the position
  double slot = -1;
};

bool pad_pressed(const ChannelPad& c, const Value& button, bool held) {
  return c.listed && c.slot != -1 && detail::gamepad_slot_pressed(c.slot, code_of(button), held);
}

bool pad_released(const ChannelPad& c, const Value& button) {
  return c.listed && detail::gamepad_slot_released(c.slot, code_of(button));
}

void poll_action(const Value& id, InputHandler& h, const std::vector<ChannelPad>& pads,
                 double seconds, const Permissions& allow) {
  const size_t n = std::min(pads.size(), h.players());
  for (size_t p = 0; p < n; ++p) {
    Value& timer = h.press_timer_at(p);
    if (timer > Value(0)) timer = std::max(0.0, timer.number() - seconds);

    const Value& pad_override = h.gamepad_override_at(p);
    const Value pad = pad_override != Value(-1) ? pad_override : h.gamepad;
    const ChannelPad& gamepad = pads[p];
    const bool first = p == 0;
    const double key = code_of(h.keyboard), fallback = code_of(h.keyboard_fallback);
    const bool keys = first && (allow.keyboard || (allow.touch && key == 8));
    const bool mouse = first && allow.mouse && h.mouse.is_numeric() && h.mouse.number() >= 0;
    const double button = mouse ? h.mouse.number() : 0;

    const Value state = first ? tl_virtual_input_get_state(id) : Value(InputState::none);
    Value& out = h.state_at(p);
    if (first && state != Value(InputState::none)) {
      INPUT_IDLE_TIMER = 0;
      out = state;
    } else if ((keys && (keyboard_check_pressed(key) || keyboard_check_pressed(fallback))) ||
               pad_pressed(gamepad, pad, false) || (mouse && mouse_check_button_pressed(button))) {
      INPUT_IDLE_TIMER = 0;
      out = InputState::pressed;
      timer = INPUT_PRESS_BUFFER_SECONDS;
    } else if ((keys && (keyboard_check(key) || keyboard_check(fallback))) ||
               pad_pressed(gamepad, pad, true) || (mouse && mouse_check_button(button))) {
      INPUT_IDLE_TIMER = 0;
      out = InputState::held;
    } else if ((keys && (keyboard_check_released(key) || keyboard_check_released(fallback))) ||
               pad_released(gamepad, pad) || (mouse && mouse_check_button_released(button))) {
      INPUT_IDLE_TIMER = 0;
      out = InputState::released;
      timer = 0;
    } else {
      out = InputState::none;
    }
  }
}

void poll_actions(double seconds) {
  const double channels = num_input_channels();
  // Kept between frames so that polling allocates nothing once the channels are known.
  static std::vector<ChannelPad> pads;
  pads.assign(static_cast<size_t>(std::max(0.0, channels)), ChannelPad());
  const double listed = detail::active_gamepads_count();
  for (size_t p = 0; p < pads.size(); ++p) {
    pads[p].listed = static_cast<double>(p) < listed;
    if (pads[p].listed) pads[p].slot = detail::active_gamepad_slot(static_cast<double>(p));
  }
  const Permissions allow{real_desktop(false) || on_android(false), using_keyboard(),
                          using_touchscreen()};
  for (double k = 0; k < array_length(INPUTS_ACTIVE); ++k) {
    const Value id = array_get(INPUTS_ACTIVE, k);
    if (InputHandler* h = detail::input_record(id, "o_input")) {
      poll_action(id, *h, pads, seconds, allow);
    }
  }
}

bool is_dpad(const Value& button) {
  const double b = code_of(button);
  return b == gp_padu || b == gp_padd || b == gp_padl || b == gp_padr;
}

// A single Joy-Con has no d-pad of its own: while one feeds a player, the actions bound to a
// d-pad button report nothing. The interface actions' d-pad, laid on them as their pad menu
// buttons in place of a binding of their own, counts as their binding; other overrides do not.
void suppress_single_joycon_dpad() {
  std::vector<Value> dpad;
  for (const Value& id : array_items(INPUTS_ACTIVE)) {
    InputHandler* h = detail::input_record_quiet(id);
    if (h && (is_dpad(h->gamepad) || is_dpad(skd_pad_menu_button(id)))) dpad.push_back(id);
  }
  const bool modes = JOYCON_MODES.is_numeric() && ds_exists(JOYCON_MODES, ds_type_map);
  const double count = std::min(players(), detail::active_gamepads_count());
  for (double i = 0; i < count; ++i) {
    const Value slot = ds_list_find_value(ACTIVE_GAMEPADS, i);
    const Value mode =
        undefined_default(modes ? ds_map_find_value(JOYCON_MODES, slot) : undefined, 4);
    if (mode == Value(8) || mode == Value(16)) {
      for (const Value& id : dpad) input_clear(id);
    }
  }
}

}  // namespace

Value o_input_register() {
  return object_register<o_input>("o_input", {.depth = -10000,
                                              .persistent = true,
                                              .vars = {ENGINE_VAR(o_input, resolution_reset_timer),
                                                       ENGINE_VAR(o_input, popup_cooldown)}});
}

Value o_input_object() { return object_of<o_input>(); }

void o_input::on_create() {
  resolution_reset_timer = 0;
  depth = -10000;
  popup_cooldown = 0;
}

void o_input::on_begin_step() {
  const double seconds = delta_time() / 1000000;
  INPUT_IDLE_TIMER = INPUT_IDLE_TIMER + Value(seconds);

  bool focused = true;
  if (real_desktop() && !window_has_focus()) focused = false;
  if (tl_has_focus_frame()) focused = false;

  reset_sticks();
  if (focused) read_sticks();
  invert_sticks_y();

  if (focused) {
    skd_pad_menu_buttons_lay();
    poll_actions(seconds);
  } else {
    input_clear_all();
  }

  if (on_switch()) {
    suppress_single_joycon_dpad();
    ql_set_gamepad_sprites();
  }

  if (resolution_reset_timer > Value(0)) {
    resolution_reset_timer = resolution_reset_timer - Value(1);
    if (resolution_reset_timer <= Value(0)) resolution_set();
  }
  popup_cooldown = std::max(real(popup_cooldown) - 1, 0.0);
}

void o_input::on_step() { check_show_gamepad(); }

void o_input::on_async_system() { gamepad_connection_event(*this, async_load()); }

void o_input::on_draw_gui_end() { screenshot_capture_frame(); }

}  // namespace skirmada

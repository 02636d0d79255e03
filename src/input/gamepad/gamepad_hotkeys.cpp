#include "src/input/gamepad/gamepad_hotkeys.h"

#include "engine/core/array.h"
#include "engine/input/gamepad.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

namespace {

double player_of(const Value& player) { return player.is_undefined() ? 0 : real(player); }

// The remapped button as a code for the engine's queries (anything but a number is no button).
double remapped(double button) {
  const Value b = get_gpconfig_button(button);
  return b.is_numeric() ? b.number() : -1;
}

using ButtonQuery = bool (*)(double device, double button);

double first_bindable(ButtonQuery query) {
  if (!static_cast<bool>(GAMEPAD_ACTIVE)) return -1;
  const double pads = detail::active_gamepads_count();
  for (double i = 0; i < pads; ++i) {
    const double device = detail::active_gamepad_slot(i);
    if (device < 0) continue;
    for (double code : possible_inputs) {
      if (query(device, code)) return code;
    }
  }
  return -1;
}

Value any_pad(const Value& button, const Value& device, ButtonQuery query) {
  const double b = button.is_numeric() ? button.number() : -1;
  if (!device.is_undefined() && device != Value(-1)) return query(real(device), b);
  const double pads = detail::active_gamepads_count();
  for (double i = 0; i < pads; ++i) {
    const double d = detail::active_gamepad_slot(i);
    if (d >= 0 && query(d, b)) return true;
  }
  return undefined;
}

}  // namespace

bool gamepad_hotkey_pressed(const Value& button, const Value& held, const Value& player,
                            const Value& remap) {
  const double p = player_of(player);
  if (detail::active_gamepads_count() <= p) return false;
  const double slot = detail::active_gamepad_slot(p);
  if (slot == -1) return false;
  if (remap.is_undefined() || static_cast<bool>(remap)) {
    return detail::gamepad_slot_pressed(slot, real(button), static_cast<bool>(held));
  }
  return static_cast<bool>(held) ? gamepad_button_check(slot, real(button))
                                 : gamepad_button_check_pressed(slot, real(button));
}

bool gamepad_hotkey_released(const Value& button, const Value& player) {
  const double p = player_of(player);
  if (detail::active_gamepads_count() <= p) return false;
  return detail::gamepad_slot_released(detail::active_gamepad_slot(p), real(button));
}

Value get_gamepad_axis(const Value& player, const Value& horizontal_axis,
                       const Value& vertical_axis, const Value& use_dpad) {
  double x = 0, y = 0;
  const double p = player_of(player);
  if (detail::active_gamepads_count() > p) {
    const double device = detail::active_gamepad_slot(p);
    if (horizontal_axis != Value(-1)) x = gamepad_axis_value(device, real(horizontal_axis));
    if (vertical_axis != Value(-1)) y = gamepad_axis_value(device, real(vertical_axis));
    if (static_cast<bool>(use_dpad)) {
      if (gamepad_button_check(device, gp_padd)) y = 1;
      if (gamepad_button_check(device, gp_padu)) y = -1;
      if (gamepad_button_check(device, gp_padr)) x = 1;
      if (gamepad_button_check(device, gp_padl)) x = -1;
    }
  }
  return array_of({x, y});
}

double get_gamepad_button_press() { return first_bindable(gamepad_button_check_pressed); }
double get_gamepad_button_held() { return first_bindable(gamepad_button_check); }
double get_gamepad_button_release() { return first_bindable(gamepad_button_check_released); }

Value gamepad_button_pressed(const Value& button, const Value& device) {
  return any_pad(button, device, gamepad_button_check_pressed);
}

Value gamepad_button_released(const Value& button, const Value& device) {
  return any_pad(button, device, gamepad_button_check_released);
}

namespace detail {

bool gamepad_slot_pressed(double slot, double button, bool held) {
  const double b = remapped(button);
  return held ? gamepad_button_check(slot, b) : gamepad_button_check_pressed(slot, b);
}

bool gamepad_slot_released(double slot, double button) {
  return gamepad_button_check_released(slot, remapped(button));
}

}  // namespace detail

}  // namespace skirmada

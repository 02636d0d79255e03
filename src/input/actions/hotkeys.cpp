#include "src/input/actions/hotkeys.h"

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "src/core/data/struct_fields.h"
#include "src/input/actions/input_handler.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/settings/settings_log.h"

namespace skirmada {

using namespace engine;

namespace {

// The highest keyboard code: the engine's codes are the system's virtual-key codes, one byte.
constexpr double kKeyboardCodeMax = 255;

bool whole_number(const Value& v) {
  if (!(v.is_real() || v.is_int32() || v.is_int64())) return false;
  const double d = real(v);
  return std::isfinite(d) && d == std::floor(d);
}

// Whether a saved binding may be used: -1 (unbound), a keyboard key code, or a gamepad button
// or axis (or the action's own default, whatever it is).
bool keyboard_binding_valid(const Value& v) {
  return whole_number(v) && real(v) >= -1 && real(v) <= kKeyboardCodeMax;
}
bool gamepad_binding_valid(const Value& v, const Value& fallback) {
  if (v == fallback) return true;
  return whole_number(v) && (real(v) == -1 || (real(v) >= gp_face1 && real(v) <= gp_axisrv));
}

}  // namespace

Value hotkeys_to_save_struct() {
  const Value out = struct_create({{"_keyboard_layout", KEYBOARD_LAYOUT_CURRENT}});
  const double n = array_length(INPUT_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = INPUT_ORDER.at(i);
    InputHandler* input = detail::input_record_quiet(id);
    if (!input) continue;
    const Value entry = struct_create();
    if (input->keyboard != input->keyboard_default) struct_set(entry, "keyboard", input->keyboard);
    if (input->gamepad != input->gamepad_default) struct_set(entry, "gamepad", input->gamepad);
    if (!struct_is_empty(entry)) struct_set(out, string(id), entry);
  }
  return out;
}

void set_hotkeys_to_default(const Value& keyboard, const Value& gamepad) {
  const bool reset_keyboard = keyboard.is_undefined() || static_cast<bool>(keyboard);
  const bool reset_gamepad = gamepad.is_undefined() || static_cast<bool>(gamepad);
  const double n = array_length(INPUT_ORDER);
  for (double i = 0; i < n; ++i) {
    InputHandler* input = detail::input_record_quiet(INPUT_ORDER.at(i));
    if (!input) continue;
    if (reset_keyboard) input->keyboard = input->keyboard_default;
    if (reset_gamepad) input->gamepad = input->gamepad_default;
  }
  KEYBOARD_LAYOUT_CURRENT = "kbdus";
  keyboard_layout_refresh();
}

Value hotkeys_load(const Value& hotkeys) {
  set_hotkeys_to_default(true, true);
  if (!hotkeys.is_struct_value()) return false;
  // The defaults stand in the system's layout now; only the stored keys are codes of the stored
  // layout. The defaults' keys are noted, so that moving the stored keys from the stored layout
  // below does not move the defaults a second time.
  const Value system_layout = KEYBOARD_LAYOUT_CURRENT;
  const double n = array_length(INPUT_ORDER);
  std::vector<Value> defaults(static_cast<size_t>(n));
  std::vector<bool> stored(static_cast<size_t>(n), false);
  for (double i = 0; i < n; ++i) {
    if (InputHandler* input = detail::input_record_quiet(INPUT_ORDER.at(i))) {
      defaults[static_cast<size_t>(i)] = input->keyboard;
    }
  }
  const Value layout = struct_get(hotkeys, "_keyboard_layout");
  // Stored keys without a layout name (or with a name that is no text) are US-layout codes.
  KEYBOARD_LAYOUT_CURRENT = layout.is_string() ? layout : Value("kbdus");
  const Value stored_layout = KEYBOARD_LAYOUT_CURRENT;
  for (double i = 0; i < n; ++i) {
    const Value id = INPUT_ORDER.at(i);
    if (!struct_exists(hotkeys, string(id))) continue;
    InputHandler* input = detail::input_record_quiet(id);
    const Value entry = struct_get(hotkeys, string(id));
    if (!input || !entry.is_struct_value()) continue;
    // A value that is no key or button code (a file edited by hand) keeps that binding at its
    // default.
    const Value keyboard = struct_get(entry, "keyboard");
    if (keyboard_binding_valid(keyboard)) {
      input->keyboard = keyboard;
      stored[static_cast<size_t>(i)] = true;
    } else if (struct_exists(entry, "keyboard")) {
      settings_log("settings: the keyboard binding of " + string(id) + " (" + string(keyboard) +
                   ") is no key code; it keeps its default.");
    }
    const Value gamepad = struct_get(entry, "gamepad");
    if (gamepad_binding_valid(gamepad, input->gamepad_default)) {
      input->gamepad = gamepad;
    } else if (struct_exists(entry, "gamepad")) {
      settings_log("settings: the gamepad binding of " + string(id) + " (" + string(gamepad) +
                   ") is no button code; it keeps its default.");
    }
  }
  keyboard_layout_refresh();
  if (stored_layout != system_layout && KEYBOARD_LAYOUT_CURRENT == system_layout) {
    for (double i = 0; i < n; ++i) {
      InputHandler* input = detail::input_record_quiet(INPUT_ORDER.at(i));
      if (input && !stored[static_cast<size_t>(i)])
        input->keyboard = defaults[static_cast<size_t>(i)];
    }
  }
  return undefined;
}

}  // namespace skirmada

#include "src/input/actions/hotkeys.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/struct_fields.h"
#include "src/input/actions/input_handler.h"
#include "src/input/keyboard/keyboard_layouts.h"

namespace skirmada {

using namespace engine;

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
  const Value layout = struct_get(hotkeys, "_keyboard_layout");
  // Stored keys without a layout name (or with a name that is no text) are US-layout codes.
  KEYBOARD_LAYOUT_CURRENT = layout.is_string() ? layout : Value("kbdus");
  const double n = array_length(INPUT_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = INPUT_ORDER.at(i);
    if (!struct_exists(hotkeys, string(id))) continue;
    InputHandler* input = detail::input_record_quiet(id);
    const Value entry = struct_get(hotkeys, string(id));
    if (!input || !entry.is_struct_value()) continue;
    // A value that is no number (a file edited by hand) keeps that binding at its default.
    const Value keyboard = struct_get(entry, "keyboard");
    if (keyboard.is_real() || keyboard.is_int32() || keyboard.is_int64())
      input->keyboard = keyboard;
    const Value gamepad = struct_get(entry, "gamepad");
    if (gamepad.is_real() || gamepad.is_int32() || gamepad.is_int64()) input->gamepad = gamepad;
  }
  keyboard_layout_refresh();
  return undefined;
}

}  // namespace skirmada

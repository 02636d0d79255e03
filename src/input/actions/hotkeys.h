#pragma once
// The saved key bindings: the record the settings file keeps under "hotkeys" (the keyboard
// layout in use as `_keyboard_layout`, and per action that differs from its defaults its
// differing "keyboard" and "gamepad" bindings), and loading it back.

#include "engine/core/value.h"

namespace skirmada {

// The record of the current layout and of every binding that differs from its default.
engine::Value hotkeys_to_save_struct();
// Restores every binding to its default first; then, for a record, takes its layout (default
// "kbdus") and the bindings of every action of INPUT_ORDER it names (a missing or null binding
// keeps the default), and refreshes the keyboard layout. False for anything but a record.
engine::Value hotkeys_load(const engine::Value& hotkeys);
// Resets the keyboard (default true) and gamepad (default true) bindings of every action,
// makes "kbdus" the layout and refreshes it.
void set_hotkeys_to_default(const engine::Value& keyboard = engine::undefined,
                            const engine::Value& gamepad = engine::undefined);

}  // namespace skirmada

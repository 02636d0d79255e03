#pragma once
// Gamepads and keyboard layouts: the gamepad globals, the key-name tables and the keyboard
// layouts read from the included file "kblayouts/kblayouts.json". Glyphs, styles and remapping
// come with the input subsystem.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ACTIVE_GAMEPADS = engine::array_create(0);  // slots of connected pads
inline engine::Value GAMEPAD_ACTIVE = false;                     // the game is in gamepad mode
inline engine::Value GAMEPAD_DEADZONE = 0.2;
inline engine::Value KEYBOARD_LAYOUT_CURRENT = "kbdus";
inline engine::Value KEYBOARD_LAYOUTS = engine::struct_create();
inline engine::Value KEY_DISPLAYS = engine::struct_create();          // key code -> name
inline engine::Value GAMEPAD_KEY_DISPLAYS = engine::struct_create();  // button -> name

void init_gamepad();
// Reads the keyboard layouts (an empty table when the file is missing or broken).
void init_keyboard_layouts();
void setup_gamepad_key_displays();

}  // namespace skirmada

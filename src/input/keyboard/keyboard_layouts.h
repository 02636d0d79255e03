#pragma once
// The keyboard layout table and the key names. The derived tables and the key
// names come with the keyboard layouts; until then init_keyboard_layouts loads the layout file
// when it exists (an empty struct otherwise) and leaves the key names empty.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The parsed layout file; an empty struct when no layout table is loaded.
inline engine::Value KEYBOARD_LAYOUTS = engine::struct_create();
inline engine::Value KEYBOARD_LAYOUT_CURRENT = "kbdus";
// Key code -> the key's text name, and the font each name is drawn with.
inline engine::Value KEY_DISPLAYS = engine::struct_create();
inline engine::Value KEY_DISPLAY_FONTS = engine::struct_create();

// Runs once in the common start-up: loads "kblayouts/kblayouts.json".
void init_keyboard_layouts();
// On a real desktop or Android system, asks the desktop helper for the system's keyboard layout
// id and makes current the layout the table's "klidDrivers" names for it; an empty or unknown
// id keeps the layout. Converting the bindings to the new layout comes with the derived tables.
void keyboard_layout_refresh();

}  // namespace skirmada

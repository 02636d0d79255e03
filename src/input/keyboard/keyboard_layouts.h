#pragma once
// What the game knows about keyboards: the keyboard layout table, the key names and the fonts of
// the key names; and the switching of every keyboard binding to the system's layout by physical
// key.
//
// Key codes are the engine's keyboard codes (Windows virtual-key codes). The layout table
// "kblayouts/kblayouts.json" holds `scToVk` (layout -> scan-code key -> virtual-key code),
// `klidDrivers` (lower-case system layout id -> layout name) and `vkToGlyphOverrides` (layout ->
// decimal code -> label); `vkToSc`, the inverse of `scToVk`, is rebuilt at load. A code used as a
// member name is always its decimal text ("186").

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The parsed layout file plus `vkToSc`; an empty struct when no layout table is loaded.
inline engine::Value KEYBOARD_LAYOUTS = engine::struct_create();
// The layout in which every action's keyboard binding is expressed.
inline engine::Value KEYBOARD_LAYOUT_CURRENT = "kbdus";
// Decimal key code -> its display: a text or a sprite.
inline engine::Value KEY_DISPLAYS = engine::struct_create();
// Display text -> the font it is drawn in.
inline engine::Value KEY_DISPLAY_FONTS = engine::struct_create();

// Runs once in the common start-up. On a real desktop or Android system, loads the layout file
// when it exists (a file that does not parse leaves the table empty) and rebuilds `vkToSc`; on
// every system, adds the 102 key names (a code already named keeps its display).
void init_keyboard_layouts();
// Stores the key's display (replacing what was there) and, when a font is given, the font of
// that display.
void _key_display_set(const engine::Value& key, const engine::Value& display,
                      const engine::Value& font = engine::undefined);
// What to show for the key: the current layout's glyph override, else the key name; "--" when
// neither exists; a sprite as it is; a text key translated when the current language has it (in
// the current language with the flag on, else in English), otherwise the display as it stands.
engine::Value get_key_display(const engine::Value& key,
                              const engine::Value& language = engine::undefined);
// The font stored for the key's display, else FONT_HEADER.
engine::Value get_key_display_font(const engine::Value& key);

// The layout name the table gives for a system layout id (any case), or undefined.
engine::Value keyboard_klid_to_layout(const engine::Value& klid);
// On a real desktop or Android system, switches to the layout of the system's current layout id.
void keyboard_layout_refresh();
// Makes the layout current and moves every keyboard binding to the same physical key in it; then
// logs the bindings that now collide. Nothing happens for undefined or the current layout.
void keyboard_layout_set(const engine::Value& layout);
// The scan-code key of the code in the layout, and the code of the scan-code key in the layout;
// undefined where the table has none. Both assert that a layout table is loaded.
engine::Value _keyboard_vk_get_scancode(const engine::Value& vk, const engine::Value& layout);
engine::Value _keyboard_scancode_get_vk(const engine::Value& scancode, const engine::Value& layout);

}  // namespace skirmada

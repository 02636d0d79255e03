#pragma once
// The glyphs of keys and gamepad buttons: a key cap for each key whose name is a symbol (Enter,
// Space and the four arrows), and a button picture for every button of each controller style
// (Xbox, PlayStation, Switch, a single Joy-Con). The sprites are registered with the others;
// installing them puts the key caps into the key displays and the button pictures into each
// style's glyph map, so that the rebinding rows and the on-screen keyboard show them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"

namespace skirmada {

struct KeyGlyph {
  int code;               // the engine's key code
  std::string_view name;  // the sprite
  const char* label;
};
// The keys drawn as glyphs, in registration order.
const std::vector<KeyGlyph>& assets_key_glyphs();

// The gamepad buttons that have a glyph: 32769 (face button 1) to 32784 (d-pad right).
inline constexpr int ASSETS_PAD_GLYPH_FIRST = 32769, ASSETS_PAD_GLYPH_LAST = 32784;
inline constexpr int ASSETS_PAD_GLYPH_STYLES = 4;
// "sp_pad_" + style word ("xbox", "playstation", "switch", "joycon") + "_" + button word.
std::string assets_pad_glyph_name(int style, int code);

// The glyph sprites' facts, in registration order (key caps, then each style's buttons).
std::vector<engine::SpriteDef> assets_input_glyph_defs();

// Puts the key caps into KEY_DISPLAYS (under their codes) and the buttons into the glyph maps
// of GAMEPAD_SPRITES_FOR_PLATFORMS. Runs once the gamepads and the keyboard layouts are set up.
void assets_input_glyphs_install();

}  // namespace skirmada

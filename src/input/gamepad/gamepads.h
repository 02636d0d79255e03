#pragma once
// The gamepad state the rest of the game reads: which gamepad device feeds which player, whether
// the game is in gamepad mode, the stick dead zone, the controller glyph style and the tables
// kept per style. init_gamepad makes it all once at start-up, right after init_inputs.
//
// A device is one of the engine's gamepad slots (0 to 7); -1 stands for no gamepad (a player on
// mouse and keyboard). The containers are owned here for the whole run.

#include "engine/core/value.h"

namespace skirmada {

// The pointer position check_show_gamepad saw last (GUI pixels, rounded). -1 until it first
// runs.
inline engine::Value CURSOR_LAST_X = -1;
inline engine::Value CURSOR_LAST_Y = -1;
// The stick deflection below which a stick counts as centred; the stick readers apply it.
inline engine::Value GAMEPAD_DEADZONE = 0.2;
// True while the game is in gamepad mode. Written only by init_gamepad and check_show_gamepad.
inline engine::Value GAMEPAD_ACTIVE = false;
// ds_list by player: the entry at position p is the device that feeds player p, or -1. -1
// until init_gamepad.
inline engine::Value ACTIVE_GAMEPADS = -1;
// The controller glyph style (a 64-bit integer, GAMEPAD_STYLE_XBOX ... GAMEPAD_STYLE_JOYCON).
inline engine::Value GAMEPAD_STYLE = engine::Value::int64(0);
// The glyph map of the current style (gamepad code -> sprite): always the element of
// GAMEPAD_SPRITES_FOR_PLATFORMS at GAMEPAD_STYLE once init_gamepad has run; -1 before.
inline engine::Value GAMEPAD_SPRITES = -1;
// ds_map from a device to its Switch controller kind: 1 handheld, 2 Pro Controller, 4 two
// Joy-Cons together, 8 a left Joy-Con alone, 16 a right Joy-Con alone. A device without an
// entry counts as 4. -1 until init_gamepad.
inline engine::Value JOYCON_MODES = -1;
// ds_map from a style to a nested ds_map from gamepad code to colour. -1 until init_gamepad.
inline engine::Value GAMEPAD_BUTTON_COLORS = -1;
// ds_map from a style to a nested ds_map from gamepad code to gamepad code (none is
// registered). -1 until init_gamepad.
inline engine::Value GAMEPAD_KEY_REMAPS = -1;
// Array of five glyph maps indexed by style: slots 0 to 3 four distinct maps, slot 4 the same
// map as slot 3. -1 until init_gamepad.
inline engine::Value GAMEPAD_SPRITES_FOR_PLATFORMS = -1;

// In this order: the pointer memory -1, the dead zone 0.2, gamepad mode off; a new empty
// ACTIVE_GAMEPADS, style 0, no glyph map; new JOYCON_MODES, GAMEPAD_BUTTON_COLORS and
// GAMEPAD_KEY_REMAPS; the eight face-button colours of styles 0 and 1; the five glyph slots;
// then the style of the platform the build runs on (the real one, not the platform test mode):
// Switch on Switch, PlayStation on PlayStation 4, else Xbox; and that style's glyph map. The
// containers of an earlier call are destroyed.
void init_gamepad();

namespace detail {
// The size of ACTIVE_GAMEPADS, 0 before init_gamepad; and its entry at a position (-1 where
// it has none or holds no number).
double active_gamepads_count();
double active_gamepad_slot(double position);
// Whether the value names a live ds_map (a global before init_gamepad does not).
bool gamepad_map_ready(const engine::Value& map);
}  // namespace detail

}  // namespace skirmada

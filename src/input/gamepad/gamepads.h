#pragma once
// The gamepads that feed the players, as far as the input actions read them: the list of
// device slots by player, the Joy-Con modes, the glyph sprites and the stick dead zone.
//
// Detection of controller styles, glyph sets and the remapping of buttons per style come with
// the gamepad subsystem; until then no glyph is known and every button maps to itself.

#include "engine/core/value.h"

namespace skirmada {

// ds_list of gamepad device slots: the entry at position p feeds player p (below 0: none).
// -1 until init_gamepad.
inline engine::Value ACTIVE_GAMEPADS = -1;
// ds_map from a device slot to its controller mode: 1 handheld, 2 Pro Controller, 4 two
// Joy-Cons together, 8 left Joy-Con alone, 16 right Joy-Con alone. -1 until init_gamepad.
inline engine::Value JOYCON_MODES = -1;
// ds_map from a gamepad button constant to the glyph sprite of the controller style. -1 until
// init_gamepad.
inline engine::Value GAMEPAD_SPRITES = -1;
// True while the UI is driven by a gamepad.
inline engine::Value GAMEPAD_ACTIVE = false;
// The stick deflection below which a stick counts as centred.
inline engine::Value GAMEPAD_DEADZONE = 0.2;

// Makes ACTIVE_GAMEPADS, JOYCON_MODES and GAMEPAD_SPRITES empty (destroying those made by an
// earlier call), GAMEPAD_ACTIVE false and GAMEPAD_DEADZONE 0.2.
void init_gamepad();

// Chooses the glyph style and sprites for the platform and the first active gamepad. No glyph
// style is known yet, so GAMEPAD_SPRITES stays as it is.
void ql_set_gamepad_sprites();

namespace detail {
// The size of ACTIVE_GAMEPADS, 0 before init_gamepad; and its entry at a position (-1 where
// it has none).
double active_gamepads_count();
double active_gamepad_slot(double position);
}  // namespace detail

}  // namespace skirmada

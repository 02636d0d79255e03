#pragma once
// Controller styles: how a physical button looks and is named on an Xbox-style, a
// PlayStation-style or a Switch-style controller. The style is chosen from the platform, from
// Steam Input's controller type or from the connected pads' descriptions; glyph maps, button
// colours and button remaps are kept per style (the tables of gamepads.h). The buttons' text
// names are in gamepad_key_displays.h.
//
// Buttons are the engine's gamepad codes 32769 to 32788. A code that a table does not list has
// no colour (white), no remap (itself) and no glyph (nothing drawn); none of
// these operations reports an error. A style argument left out or undefined is GAMEPAD_STYLE at
// the moment of the call.

#include "engine/core/value.h"

namespace skirmada {

inline constexpr int64_t GAMEPAD_STYLE_XBOX = 0;
inline constexpr int64_t GAMEPAD_STYLE_PLAYSTATION = 1;
// A Switch Pro Controller or two Joy-Cons used together.
inline constexpr int64_t GAMEPAD_STYLE_SWITCH = 2;
// A single Joy-Con held sideways.
inline constexpr int64_t GAMEPAD_STYLE_JOYCON = 3;

// Chooses GAMEPAD_STYLE and points GAMEPAD_SPRITES at its glyph map. The first rule that
// applies decides:
//  1. on Switch: 2, or 3 when some player of ACTIVE_GAMEPADS uses a single Joy-Con;
//  2. on Xbox: 0;  3. on PlayStation 4: 1;
//  4. elsewhere: the first listed pad (in player order, -1 entries skipped) that yields a
//     description decides. With Steam and Steam Input's gamepad interface, the description
//     comes from Steam Input's controller type (5 "ps4", 12 "ps3", 13 "ps5"; 10, 8 and 9
//     "nintendo switch pro controller"; any other type none); otherwise it is the engine's
//     description in lower case. A description holding "playstation", "dualsense",
//     "dualshock", "ps4", "ps5" or "ps3" gives 1, else one holding "nintendo switch pro
//     controller" gives 2, else (and without a description) 0.
void ql_set_gamepad_sprites();

// Draws the glyph of the (remapped) code from the current style's glyph map, frame 0 at the
// sprite's origin, scaled, white, with the alpha; nothing when the map has none. A code below
// -1 draws nothing and answers false; every other call answers undefined.
engine::Value ql_draw_gamepad_sprite(const engine::Value& code, double x, double y, double scale,
                                     double alpha, const engine::Value& style = engine::undefined);

// The colour set for the code under the style, white (16777215) when none is.
double gamepad_button_color(const engine::Value& code,
                            const engine::Value& style = engine::undefined);
// Sets (replacing) the code's colour under the style, making the style's colour map first.
void gamepad_style_set_button_color(const engine::Value& style, const engine::Value& code,
                                    const engine::Value& colour);

// The code that the style's remap puts in the code's place; the code itself without a remap.
engine::Value get_gpconfig_button(const engine::Value& code,
                                  const engine::Value& style = engine::undefined);

}  // namespace skirmada

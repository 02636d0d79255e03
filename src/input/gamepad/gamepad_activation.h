#pragma once
// Which player has a gamepad, and the activation routine that hands gamepads to players and
// switches the game between gamepad mode and mouse-and-keyboard mode.

#include "engine/core/value.h"

namespace skirmada {

// True on a console (Switch, Xbox or PlayStation 4, the real platform); otherwise whether the
// player's entry of ACTIVE_GAMEPADS holds a device (an entry that does not exist counts as -1).
bool player_using_gamepad(const engine::Value& player);

// Empties ACTIVE_GAMEPADS.
void clear_active_gamepads();

// Once per step, from the input object's step. On a real Switch: in gamepad mode a touch (the
// primary pointer pressed) leaves it, and Start on device 0 adds device 0 as a player (when it
// is not listed and a player slot is free) or, with more than one player and no confirmation
// window open, drops it; out of gamepad mode a press of Start, Select, a face button or the
// d-pad, or a stick at 0.5 or more, on a listed device enters it. Elsewhere:
//  1. listed devices that are no longer connected are dropped, walking from the last player
//     ("Lost gamepad!" and the device are echoed); an empty list gets one -1;
//  2. every connected device 0 to 7 that presses Start, Select, a face button, a shoulder or a
//     trigger, or holds a stick at 0.5 or more, enters gamepad mode and, when it is not listed,
//     takes player 0's place if that holds -1 (refreshing the glyph style), else is added while
//     a player slot is free (both decided before any change);
//  3. in gamepad mode, a pointer move of 2 GUI pixels or more, or a key press while the
//     on-screen keyboard is hidden, on a desktop, mobile or Steam Deck system, gives player 0
//     back to mouse and keyboard (the system pointer jumps to the drawn cursor when the window
//     has focus) and leaves gamepad mode when player 0 was the only player; the pointer's
//     position is remembered whenever it moved;
//  4. gamepad mode ends as: always on on Xbox, else whether player 0 has a gamepad.
void check_show_gamepad();

}  // namespace skirmada

#pragma once
// The game's input actions as the rest of the game walks them: the table of actions by id, the
// active actions, the number of player slots and input channels, and the per-player game
// cursors and stick readings.
//
// No action is registered yet: INPUTS holds what code puts there (a record with a per-player
// `state` array and, optionally, a per-player `press_timer`), INPUTS_ACTIVE stays empty, and the
// channels follow the connected gamepads.

#include "engine/core/value.h"

namespace skirmada {

// Every action by id: a record whose `state` holds one press-cycle code per player (0 none,
// 1 pressed, 2 held, 3 released). Undefined until init_inputs.
inline engine::Value INPUTS;
// The ids of the active input actions, in the order of activation.
inline engine::Value INPUTS_ACTIVE;

// The number of player slots, the length of every per-player array; set by init_inputs.
inline engine::Value MAX_PLAYERS = 1;
// The game cursor of each player (Cursor), and two stick readings per player: JOYSTICKS
// [player][0] the left stick, [player][1] the right stick (Joystick). Made by init_inputs.
inline engine::Value CURSOR;
inline engine::Value JOYSTICKS;

// Sets MAX_PLAYERS (1 when undefined) and makes INPUTS, CURSOR and JOYSTICKS afresh: an empty
// table, one cursor at (0, 0) in state 0 and two centred sticks per player.
void init_inputs(const engine::Value& max_players = engine::undefined);

// The number of input channels: the number of active gamepads clamped to 1 .. MAX_PLAYERS;
// players count from 0 below it.
double num_input_channels();

}  // namespace skirmada

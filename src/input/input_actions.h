#pragma once
// The game's input actions: the player slots and the action table with its default keys, and
// the question whether an action is pressed this frame. Rebinding, gamepads, buffering, input
// modes and saved bindings come with the input subsystem; until then an action is pressed when
// one of its keyboard keys or its mouse button is.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

inline engine::Value MAX_PLAYERS = 1;
inline engine::Value CURSOR = engine::array_create(0);     // one UI cursor per player
inline engine::Value JOYSTICKS = engine::array_create(0);  // one virtual joystick per player
// Action id -> {id, name, group, keyboard, keyboard_fallback, gamepad, mouse}.
inline engine::Value INPUTS = engine::struct_create();
inline engine::Value INPUT_ORDER = engine::array_create(0);  // action ids in registration order
inline engine::Value INPUT_GROUPS_ACTIVE = engine::struct_create();  // group id -> bool
inline engine::Value SKD_INPUT_GROUP_CURRENT = "";

// Sets MAX_PLAYERS and makes one cursor and one virtual joystick record per player; empties the
// action table.
void init_inputs(const engine::Value& players);
// Registers the group "ui_main" and the game's sixteen actions with their default keys, then
// activates the group: its actions become INPUTS_ACTIVE.
void init_skd_inputs();

// The input object: one persistent instance that polls the actions each begin step.
class o_input : public engine::Instance {};

engine::Value o_input_register();
engine::Value o_input_object();

}  // namespace skirmada

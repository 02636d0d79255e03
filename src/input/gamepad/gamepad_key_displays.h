#pragma once
// The gamepad buttons' text names (Part 33.103). The names come with the gamepad styles; until
// then setup_gamepad_key_displays leaves the table empty.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Gamepad input code -> the button's text name; empty until the start-up fills it.
inline engine::Value GAMEPAD_KEY_DISPLAYS = engine::struct_create();

// Runs once in the common start-up, after init_gamepad and the keyboard layouts.
void setup_gamepad_key_displays();

}  // namespace skirmada

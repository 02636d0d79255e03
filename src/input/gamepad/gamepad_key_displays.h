#pragma once
// The gamepad buttons' text names, as prompts and the rebinding lists show them (not
// translated). On Switch ten buttons carry the Switch names.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Gamepad code (its decimal text, "32769") -> the button's name. Empty from the moment the
// program loads; the start-up fills it once.
inline engine::Value GAMEPAD_KEY_DISPLAYS = engine::struct_create();

// Stores (replacing) the 20 names: "L Stick" and "R Stick" for the axes, "A", "B", "X", "Y"
// for the face buttons, "Up", "Down", "Left", "Right", "Back", "LB", "LT", "RB", "RT", "St",
// "L Stick Press", "R Stick Press"; then, on Switch, "B", "A", "Y", "X", "R", "L", "ZR", "ZL",
// "+" and "-" in place of the face buttons, shoulders, triggers, Start and Select. Runs once
// in the common start-up, after init_gamepad and the keyboard layouts.
void setup_gamepad_key_displays();
// The code's name, "--" when it has none.
engine::Value get_gamepad_display(const engine::Value& code);

}  // namespace skirmada

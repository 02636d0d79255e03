#pragma once
// Gamepad button and stick queries by player (the device at the player's position of
// ACTIVE_GAMEPADS) or over every listed gamepad. Pressed means went down this step, held is
// down now, released came up this step, as the engine reports them; a player without an entry,
// or whose entry is -1, has nothing pressed and its sticks at rest.
//
// The hotkey queries look the button up through the current style's remap first
// (get_gpconfig_button); the other queries ask about the raw button.

#include "engine/core/value.h"

namespace skirmada {

// The buttons that can be bound, in the order in which the first-bindable-button queries try
// them: the face buttons, the d-pad (down, up, left, right), Select, Start, left shoulder and
// trigger, right shoulder and trigger, the stick presses.
inline constexpr double possible_inputs[] = {32769, 32770, 32771, 32772, 32782, 32781,
                                             32783, 32784, 32777, 32778, 32773, 32775,
                                             32774, 32776, 32779, 32780};

// False when ACTIVE_GAMEPADS has no entry at the player's position or the entry is -1;
// otherwise whether the (remapped, when remap is true) button went down this step, or with
// held true whether it is down. Defaults: held false, player 0, remap true.
bool gamepad_hotkey_pressed(const engine::Value& button,
                            const engine::Value& held = engine::undefined,
                            const engine::Value& player = engine::undefined,
                            const engine::Value& remap = engine::undefined);
// False when ACTIVE_GAMEPADS has no entry at the player's position; otherwise whether the
// remapped button came up this step. Default player 0.
bool gamepad_hotkey_released(const engine::Value& button,
                             const engine::Value& player = engine::undefined);

// [x, y] of the player's stick: the raw values of the horizontal and vertical axes (an axis
// code of -1 reads 0; no dead zone). With use_dpad true a held d-pad direction replaces its
// axis (down, then up, right, then left, so up and left win). [0, 0] for a player beyond the
// list.
engine::Value get_gamepad_axis(const engine::Value& player, const engine::Value& horizontal_axis,
                               const engine::Value& vertical_axis,
                               const engine::Value& use_dpad = engine::undefined);

// In gamepad mode, the first of possible_inputs that the first listed gamepad (in player order)
// reports pressed, held or released this step; -1 outside gamepad mode or when none does. The
// codes are raw.
double get_gamepad_button_press();
double get_gamepad_button_held();
double get_gamepad_button_release();

// With device -1 (the default): true when a listed gamepad reports the raw button pressed or
// released this step, undefined when none does. With a device index: the engine's answer for
// that device.
engine::Value gamepad_button_pressed(const engine::Value& button,
                                     const engine::Value& device = engine::undefined);
engine::Value gamepad_button_released(const engine::Value& button,
                                      const engine::Value& device = engine::undefined);

namespace detail {
// The two hotkey queries for a device slot already taken from ACTIVE_GAMEPADS (the input object
// takes each channel's slot once a frame): the button remapped, then the engine's check.
bool gamepad_slot_pressed(double slot, double button, bool held);
bool gamepad_slot_released(double slot, double button);
}  // namespace detail

}  // namespace skirmada

#pragma once
// The button helpers of the object layer: the button under a point, whether a button may fire,
// firing it (from code, a pointer device, a position or a gamepad button), hold-to-activate
// settings, and the links to the drag scroller that delivers a button's taps or clips its hit
// region.

#include "engine/core/value.h"

namespace skirmada {

// The interface item at the point when it is an o_button (or descends from one), else noone.
engine::Value get_button_at_pos(double x, double y);
// The button exists, is active and its click cooldown is over (0 or less); false for noone.
bool button_can_activate(const engine::Value& button);
// Fires the button when it may: scale 0.9, pressed, its sound, alarm 0 set to the activation
// delay, the cooldown restarted and the hold cleared. Whether it fired.
bool button_activate(const engine::Value& button);
// Fires the button under the pointer device's GUI position; true when a button lay there,
// whether it fired or not. False for a negative device.
bool device_check_for_button_click(double device);
// Fires the button at the point unless it has been pressed; false otherwise.
bool button_activate_at_pos(double x, double y);
// The hold time, repeat flag (false), per-repeat change (-0.2 x the hold time) and lower bound
// (0.2 x the hold time) of the button; an undefined argument takes its default.
void button_set_hold(const engine::Value& button, double hold_time,
                     const engine::Value& repeat = engine::undefined,
                     const engine::Value& change = engine::undefined,
                     const engine::Value& lower_bound = engine::undefined);
// Asserts that the scroller is a struct; the button then reads no clicks itself and listens to
// the scroller's taps.
void button_assign_qlscroller_listener(const engine::Value& button, const engine::Value& scroller);
// Asserts that the scroller is a struct; the button's hit region is then clipped to its region.
void button_assign_qlscroller_bounds(const engine::Value& button, const engine::Value& scroller);
// Run in a button's scope: when the first pad (every pad with all_pads) pressed the gamepad
// button this step (through the controller style's remap), the button's alarm 0 is set to its
// activation delay, its sound plays and it shrinks to 0.85, once per pad that pressed. Nothing
// for an inactive button or a code that maps to -1. The second argument is not read.
void activate_button_on_gamepad(const engine::Value& code,
                                const engine::Value& unused = engine::undefined,
                                const engine::Value& all_pads = engine::undefined);

}  // namespace skirmada

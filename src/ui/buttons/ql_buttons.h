#pragma once
// The button helpers that the scrollers use: the button under a point, whether a button may
// fire, and linking a button to the scroller that delivers its taps.

#include "engine/core/value.h"

namespace skirmada {

// The interface item at the point when it is an o_button (or descends from one), else noone.
engine::Value get_button_at_pos(double x, double y);
// The button exists, is active and its click cooldown is over (0 or less); false for noone.
bool button_can_activate(const engine::Value& button);
// Asserts that the scroller is a struct; the button then reads no clicks itself and listens to
// the scroller's taps.
void button_assign_qlscroller_listener(const engine::Value& button, const engine::Value& scroller);

}  // namespace skirmada

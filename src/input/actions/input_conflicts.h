#pragma once
// Collisions of bindings. Two actions collide when they share a key or a gamepad button (never
// -1) and the group of one is the group of the other or one of its ancestors. Each action is
// compared with every other member of its own group and of each ancestor group, so a pair in
// one group counts twice and a pair across a group and its ancestor once; the keyboard test
// comes first, and a pair that collides on both devices counts once, as a keyboard collision.

#include "engine/core/value.h"

namespace skirmada {

// Logs each collision of the current bindings and then "Found", the count, "overlapping
// inputs."; answers the count. Changes no binding.
double input_check_conflicts();
// Raises the engine's error report (abort) at the first overlap of the default bindings;
// answers 0 when there is none.
double input_check_default_overlaps();
// With a collision: logs it, puts every binding back to its default and answers true.
bool input_reset_if_conflicted();

}  // namespace skirmada

#pragma once
// The drawing toolkit's blend-mode switches.

namespace skirmada {

// Back to normal blending.
void blend_normal();
// Additive blending: drawing adds its colour to the screen.
void blend_additive();
// Source factor zero, destination factor inverse source colour: drawing multiplies the screen by
// (1 - the drawn colour).
void blend_subtract();

}  // namespace skirmada

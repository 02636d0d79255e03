#pragma once
// The drawing toolkit's blend-mode switches: each sets the blend state for everything drawn
// after it, until the next.

namespace skirmada {

// Back to normal blending: source alpha, inverse source alpha.
void blend_normal();
// Additive blending: drawing adds its colour, weighed by its alpha, to the screen.
void blend_additive();
// Source factor zero, destination factor inverse source colour: drawing multiplies the screen by
// (1 - the drawn colour).
void blend_subtract();
// Destination colour and zero: the screen times the drawn colour.
void blend_multiply();
// Destination colour and one: the screen brightened by itself times the drawn colour.
void blend_colorboost();

}  // namespace skirmada

#pragma once
// The drawing toolkit's blend-mode switches.

namespace skirmada {

// Back to normal blending.
void blend_normal();
// Source factor zero, destination factor inverse source colour: drawing multiplies the screen by
// (1 - the drawn colour).
void blend_subtract();

}  // namespace skirmada

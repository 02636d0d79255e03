#pragma once
// The service's logo, drawn wherever the client shows that it is at work.

#include "engine/core/value.h"

namespace skirmada {

// Draws the logo sprite centred at (x, y), scaled to `size` pixels wide, with the opacity;
// animated, it pulses gently over time.
void tandry_draw_logo(double x, double y, double size, double alpha = 1, bool animate = false);

}  // namespace skirmada

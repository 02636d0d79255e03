#pragma once
// The service's logo, drawn wherever the client shows that it is at work: still, or pulsing
// with three ghost copies that grow, turn and fade behind it on a two-second cycle of the
// engine's microsecond timer, so that every logo on screen pulses in step at any frame rate.

#include "engine/core/value.h"

namespace skirmada {

// The logo's renditions, narrowest first: the first one at least as wide as a requested width
// is drawn, and the first one when none is.
inline constexpr const char* TANDRY_LOGO_SPRITES[] = {"sp_tandry_logo_64", "sp_tandry_logo_128",
                                                      "sp_tandry_logo", "sp_tandry_logo_512"};

// The index in TANDRY_LOGO_SPRITES of the rendition drawn for the width.
int tandry_logo_rendition(double width);
// Draws the logo centred at (x, y), `width` GUI pixels wide, white, with the alpha; animated,
// the ghosts are drawn first, each at 1.4 times the logo's scale.
void tandry_draw_logo(double x, double y, double width, double alpha = 1, bool animate = false);

}  // namespace skirmada

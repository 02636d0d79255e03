#pragma once
// Filling everything that is visible: the GUI layer or the room view (camera 0's), with one
// colour at an alpha, through a fade envelope, or covered by one sprite.
//
// The optional arguments are defaults by count: they replace only an argument the call leaves
// out, so an explicit undefined is passed on (as a flag it counts as false).

#include "engine/core/value.h"

namespace skirmada {

// Fills the GUI layer (gui true, the default) or the room view, each widened by 5 units on
// every side, with the colour at the alpha; the draw alpha is 1 afterwards, whatever it was.
void draw_fullscreen_color(double alpha, double colour, const engine::Value& gui = true);
// Fills the GUI layer through a linear envelope of the time: rising over fade_in, held at 1
// over hold, falling over fade_out (a phase of no duration is skipped). True when it drew;
// false, drawing nothing, before time 0 and from the end of the fade-out on.
bool draw_fullscreen_color_fading(double colour, double time, double fade_in, double hold,
                                  double fade_out);
// Draws frame 0 of the sprite over the GUI layer (widened by 2 on every side) or the room view
// (by 5), its origin on the centre: scaled to cover the whole area with its aspect kept, or
// with stretch to fill it exactly. In the room view it is turned against the camera's angle.
// Changes no draw state.
void draw_fullscreen_sprite(const engine::Value& sprite, const engine::Value& alpha = 1,
                            const engine::Value& stretch = false, const engine::Value& gui = false,
                            const engine::Value& colour = 16777215);

}  // namespace skirmada

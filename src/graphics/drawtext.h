#pragma once
// Drawing text in the current font, with the font's vertical offset and an optional shadow.

#include "engine/core/value.h"

namespace skirmada {

// The colour with its red, green and blue each multiplied by the factor, clamped to 0..255.
double color_change(double colour, double factor);

// Draws the text once at (x, y + the current font's vertical offset times the scale), scaled
// by scale on both axes, turned by angle, in the colour at all four corners and the alpha.
void drawtext(double x, double y, engine::StrArg text, double scale, double angle, double colour,
              double alpha);

// Draws the text twice: first at (x, y + shadow offset) in the shadow colour, then at (x, y) in
// the colour. An undefined shadow offset is 2, an undefined shadow colour the colour at 35 %.
void shadowtext(double x, double y, engine::StrArg text, double xscale, double yscale, double angle,
                double colour, double alpha, const engine::Value& shadow_offset = engine::undefined,
                const engine::Value& shadow_colour = engine::undefined);

}  // namespace skirmada

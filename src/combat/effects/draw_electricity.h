#pragma once
// The electric bolt that battle effects draw between two points: a coloured bolt sprite under a
// white one, both stretched from the first point to the second.

#include "engine/core/value.h"

namespace skirmada {

// The length, in pixels, of the bolt sprites at scale 1.
inline constexpr double ELECTRICITY_SPRITE_LENGTH = 1958;

// With additive blending, the coloured sprite in the colour and then the white sprite in white,
// both at (x1, y1) turned toward (x2, y2), stretched horizontally to the points' distance (the
// distance / 1958, at least 0.01) and vertically by that stretch clamped to 0.8..1 times the
// vertical factor (a negative factor mirrors them); then normal blending again. Undefined
// sprites are the standard arc sprites (the white arc and its glow). Only the colour's low 24
// bits count.
void draw_electricity(double x1, double y1, double x2, double y2, double color,
                      double vertical_factor = 1,
                      const engine::Value& white_sprite = engine::undefined,
                      const engine::Value& colored_sprite = engine::undefined);
// The horizontal scale draw_electricity gives the bolt between points that far apart.
double electricity_horizontal_scale(double distance);
// The vertical scale draw_electricity gives the bolt between points that far apart.
double electricity_vertical_scale(double distance, double vertical_factor);

}  // namespace skirmada

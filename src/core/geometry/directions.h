#pragma once
// Directions between points and facing. Directions are degrees, 0 along +x and growing
// counter-clockwise on screen, where y grows downwards (90 points up the screen).

#include "engine/core/value.h"

namespace skirmada {

// The direction after stretching the plane by the two scales (each 1 when missing or
// undefined), in [0, 360). A scale of -1 mirrors across the other axis.
double direction_scale(double direction, const engine::Value& xscale = engine::undefined,
                       const engine::Value& yscale = engine::undefined);

// A new array [direction, distance] from the first point to the second.
engine::Value get_dirdist(double x1, double y1, double x2, double y2);

// The horizontal facing of a direction: -1 strictly inside (90, 270) by more than the engine's
// tolerance, 1 otherwise. The direction is not wrapped; undefined faces right.
double get_xscale_for_direction(const engine::Value& direction);

// The hypotenuse of a right triangle with legs a and b.
double hypotenuse_calculate(double a, double b);

}  // namespace skirmada

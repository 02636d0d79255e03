#pragma once
// The arena's squashed 2.5D ground: a screen offset (dx, dy) shows the ground offset
// (dx, dy / ratio). "Squish" goes from the ground to the screen, "unsquish" back. Directions are
// the engine's (degrees, counter-clockwise on screen, y down). The ratio is always an argument;
// nothing here reads a global or keeps state.

#include "engine/core/value.h"

namespace skirmada {

// Whether (x2, y2) lies within the ellipse around (x1, y1) of horizontal radius range and
// vertical radius range * ratio: dx^2 / range^2 + dy^2 / (range * ratio)^2 at most 1, a sum equal
// to 1 within the engine's tolerance counting as inside and a sum that is not a number as outside.
bool perspective_in_range(double x1, double y1, double x2, double y2, double range, double ratio);

// The on-screen length, along a screen direction, of a ground distance: distance x e, where
// e = ratio / sqrt(ratio^2 cos^2 d + sin^2 d) is the radius in that direction of the ellipse of
// half-axes 1 and ratio. Directions 0 and 180 give distance, 90 and 270 distance * ratio.
double perspective_squish_distance_in_direction(double distance, double direction, double ratio);
// The ground distance that an on-screen length along a screen direction shows: distance / e.
double perspective_unsquish_distance_in_direction(double distance, double direction, double ratio);
// The screen direction of a ground direction, and back; results in [0, 360).
double perspective_squish_direction(double direction, double ratio);
double perspective_unsquish_direction(double direction, double ratio);
// The screen direction from ground point 1 to ground point 2 (both y times ratio), and the
// ground direction between two screen points (both y divided by ratio).
double perspective_squish_xy_direction(double x1, double y1, double x2, double y2, double ratio);
double perspective_unsquish_xy_direction(double x1, double y1, double x2, double y2, double ratio);
// The screen distance between two ground points, and the ground distance between two screen
// points.
double perspective_squish_xy_distance(double x1, double y1, double x2, double y2, double ratio);
double perspective_unsquish_xy_distance(double x1, double y1, double x2, double y2, double ratio);
// The ground distance between two records that carry `x` and `y` (a Vec2, for instance).
double perspective_unsquish_vec2_distance(const engine::Value& a, const engine::Value& b,
                                          double ratio);

}  // namespace skirmada

#pragma once
// Easing from a start to a finish value by a progress clamped to 0..1.

namespace skirmada {

// Elastic ease-out over a duration of 1, period 0.3, amplitude the change, with no special case
// at the ends: it starts at start, overshoots and rings, and ends within a twentieth of a
// percent of the change from finish.
double ease_out_elastic_sf(double start, double finish, double progress);

}  // namespace skirmada

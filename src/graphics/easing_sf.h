#pragma once
// Easing curves in the start-finish-progress form: each runs from start at progress 0 to finish
// at progress 1. The six curves with a finish clamp the progress to 0..1 first; the bounce and
// the sine wave take a height or amplitude instead of a finish and do not clamp. ease_chain_sf
// strings several movements into one value.

#include "engine/core/value.h"

namespace skirmada {

double ease_in_quad_sf(double start, double finish, double progress);
double ease_in_cubic_sf(double start, double finish, double progress);
double ease_out_cubic_sf(double start, double finish, double progress);
double ease_in_back_sf(double start, double finish, double progress);
double ease_out_back_sf(double start, double finish, double progress);
// No early return: at progress 0 it gives start (up to rounding), at progress 1
// finish + (finish - start) * 2^-11; start for start = finish.
double ease_out_elastic_sf(double start, double finish, double progress);
// start + height * |sin(progress * pi)|: one hump per unit of progress.
double ease_bounce_sf(double start, double height, double progress);
// start + amplitude * sin(progress * 2 pi): one period per unit of progress.
double ease_sinewave_sf(double start, double amplitude, double progress);

// chain is an array of pairs [finish 1, progress 1, finish 2, progress 2, ...]; a value that is
// no array counts as empty. The last segment whose progress exceeds 0 decides: curve(the
// previous segment's finish, or start for the first, its finish, its progress unchanged). No
// segment begun gives start without calling the curve. A chain of odd length fails the
// assertion "Error: Assertion failed.". curve is a method taking (start, finish, progress).
double ease_chain_sf(const engine::Value& curve, double start, const engine::Value& chain);
double ease_chain_sf(double (*curve)(double, double, double), double start,
                     const engine::Value& chain);

}  // namespace skirmada

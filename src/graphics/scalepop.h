#pragma once
// The pop-in, hold and shrink-out scale curve of short-lived effects.

#include "engine/core/value.h"

namespace skirmada {

// With progress clamped to 0..1: below `grow` (a fraction of the life) the easing from `start` to
// `end` at progress / grow; from 1 - `shrink` on, linearly from `end` down to 0; in between `end`.
// The easing is a function (start, finish, progress); ease_out_elastic_sf when not given.
double scalepop(double progress, double grow = 0.5, double shrink = 0.1, double start = 0.5,
                double end = 1, double (*easing)(double, double, double) = nullptr);

}  // namespace skirmada

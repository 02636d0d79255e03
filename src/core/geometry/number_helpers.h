#pragma once
// Helpers on single numbers: snapping to a grid, flipping between two choices, evenness and
// stepping through a range with wrap-around. Equality and order are the engine's (tolerance
// 0.00001); nothing is validated, so a non-numeric argument raises the engine's arithmetic error.

#include "engine/core/value.h"

namespace skirmada {

// The point of the grid offset + k * step (k whole) nearest to value, halves going to the even
// k: offset + step * round((value - offset) / step). Without a third argument the offset is 0; a
// third argument is used as given (undefined raises the engine's error). No bound on k: 315 on
// a grid of 90 gives 360. A step of 0 gives NaN.
engine::Value round_to_nearest(const engine::Value& value, const engine::Value& step);
engine::Value round_to_nearest(const engine::Value& value, const engine::Value& step,
                               const engine::Value& offset);

// b when value equals a, otherwise a.
engine::Value toggle(const engine::Value& value, const engine::Value& a, const engine::Value& b);

// Whether n (read as a number by the engine's conversion, text included) leaves no remainder
// when divided by 2; exact, without the tolerance.
bool number_is_even(const engine::Value& n);

// value + amount, wrapped: below min lands exactly on max, above max exactly on min, however far
// it went. An amount of 0 returns value unchanged. A missing bound compares with nothing, so
// nothing wraps against it.
engine::Value increment_looping(const engine::Value& value, const engine::Value& amount,
                                const engine::Value& min = engine::undefined,
                                const engine::Value& max = engine::undefined);

}  // namespace skirmada

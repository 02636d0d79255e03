#pragma once
// Four-sided values (paddings, corner colours, line end points) in one checked shape: a pair of
// pairs [[a, b], [c, d]] of non-negative numbers.
//
// Accepted: undefined (four zeros); a method (returned itself, to be called and normalised
// later); a number n ([[n, n], [n, n]], unchecked); an array of one element (that element,
// normalised); of two ([h, v] gives [[h, h], [v, v]], and each element may itself be a pair or a
// one-element array holding a number or a pair); of four ([a, b, c, d] gives [[a, b], [c, d]]).
// Other lengths give four zeros. Every call builds new arrays; the values are kept as given.

#include "engine/core/value.h"

namespace skirmada {

// Fails an assertion for a value that is no array, method or number ("Must be an array, method,
// or real. Got"), for a pair of the wrong size ("Wrong number of values in array for padding.
// Required 2. Got") and for a result value that is no number at least 0 ("Value needs to be
// real and >= 0. Instead, got" ... "from full value:"); an element of a two-element array that
// is neither a number nor an array ends the game ("Something went wrong with FourPoints format.
// Got format: ").
engine::Value fourpoints(const engine::Value& input = engine::undefined);

}  // namespace skirmada

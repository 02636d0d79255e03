#pragma once
// Random picks from arrays through the engine's global generator: one element with equal
// chances, or an index or element with chances proportional to a parallel array of weights.
// Each call makes at most one draw.

#include "engine/core/value.h"

namespace skirmada {

// A uniformly chosen element, or the default when the array is empty or not an array (no draw).
engine::Value array_get_random(const engine::Value& array,
                               const engine::Value& fallback = engine::undefined);
// An index drawn with probability weight / total. A roll on a boundary belongs to the later
// index, so an index of weight 0 is never drawn. Weights summing to 0 give 0 without a draw.
double array_get_weighted_random_index(const engine::Value& weights);
// The element at array_get_weighted_random_index of the weights. Arrays of different lengths
// are a fatal error; two empty arrays give undefined.
engine::Value array_get_weighted_random_element(const engine::Value& elements,
                                                const engine::Value& weights);

}  // namespace skirmada

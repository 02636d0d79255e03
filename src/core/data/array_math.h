#pragma once
// Sums, products, means, maxima and medians of arrays of numbers. A value that is not an array
// counts as an empty array. None changes its input.

#include "engine/core/value.h"

namespace skirmada {

// The total of the elements (a real); 0 for an empty array.
engine::Value array_sum(const engine::Value& array);
// The product of the elements; 0 (not 1) for an empty array.
engine::Value array_product(const engine::Value& array);
// The total divided by the count; 0 for an empty array.
engine::Value array_mean(const engine::Value& array);
// The greatest element itself (the earliest among equals); 0 for an empty array.
engine::Value array_max(const engine::Value& array);
// The middle element of the sorted elements, or the mean of the two middle ones; undefined for
// an empty array.
engine::Value array_median(const engine::Value& array);

// total + element with the engine's addition on a number, where text that reads as a number
// adds as that number.
engine::Value _add_to_number(const engine::Value& total, const engine::Value& element);

}  // namespace skirmada

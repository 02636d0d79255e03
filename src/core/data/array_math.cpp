/*
 * Reduces an array to one value by walking it through array_get. Sums and means share
 * _add_to_number, so numeric text counts as a number there, while products apply the engine's
 * multiplication directly.
 */
#include "src/core/data/array_math.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

// Text is converted first, so 2 and "3" add up to 5.
Value _add_to_number(const Value& total, const Value& element) {
  if (element.is_string()) return total + Value(real(element));
  return total + element;
}

Value array_sum(const Value& array) {
  Value total = 0;
  for (double i = 0; i < array_length_safe(array); ++i) {
    total = _add_to_number(total, array_get(array, i));
  }
  return total;
}

Value array_product(const Value& array) {
  if (array_empty(array)) return 0;
  Value product = 1;
  for (double i = 0; i < array_length_safe(array); ++i) product = product * array_get(array, i);
  return product;
}

Value array_mean(const Value& array) {
  double n = array_length_safe(array);
  if (n == 0) return 0;
  Value total = 0;
  for (double i = 0; i < n; ++i) total = _add_to_number(total, array_get(array, i));
  return total / Value(n);
}

// engine::max yields only a plain number, so it serves to decide whether e wins, and best keeps
// the element itself.
Value array_max(const Value& array) {
  double n = array_length_safe(array);
  if (n == 0) return 0;
  Value best = array_get(array, 0);
  for (double i = 1; i < n; ++i) {
    Value e = array_get(array, i);
    // The engine's max keeps its first argument among equals, and a NaN maximum stays.
    const Value pair[] = {best, e};
    const double kept = engine::max(Args(pair, 2));
    const double current = best.number();
    if (kept != current && !(std::isnan(kept) && std::isnan(current))) best = e;
  }
  return best;
}

Value array_median(const Value& array) {
  double n = array_length_safe(array);
  if (n == 0) return undefined;
  if (n == 1) return array_get(array, 0);
  // Sorting happens on a clone, which leaves the caller's order alone.
  Value sorted = variable_clone(array);
  array_sort(sorted, true);
  // Four elements give m = 1.5, so indexes 1 and 2 are averaged: [1, 2, 4, 9] gives 3. Five give m
  // = 2, the middle one.
  double m = (n - 1) / 2;
  if (engine::floor(m) != m) {
    m = engine::floor(m);
    return (array_get(sorted, m) + array_get(sorted, m + 1)) / Value(2);
  }
  return array_get(sorted, m);
}

}  // namespace skirmada

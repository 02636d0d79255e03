/*
 * Picks elements at random, evenly or by weight; the weighted element pick draws an index from the
 * weights and uses it in the parallel array.
 */
#include "src/core/data/array_random.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_math.h"

namespace skirmada {

using namespace engine;

Value array_get_random(const Value& array, const Value& fallback) {
  if (!array.is_array() || array_empty(array)) return fallback;
  double n = array_length_safe(array);
  // irandom includes its upper limit, hence n - 1.
  return array_get(array, irandom(n - 1));
}

// Walks the running sum until it passes the roll. With weights [1, 2, 3], a roll of 2.5 passes 0
// and 1 but not 3, giving index 1.
double array_get_weighted_random_index(const Value& weights) {
  Value total = array_sum(weights);
  if (total == Value(0)) return 0;
  Value roll = random(real(total));
  double index = 0;
  Value running = 0;
  for (double i = 0; i < array_length_safe(weights); ++i) {
    if (roll >= running) {
      index = i;
    } else {
      break;
    }
    running = running + array_get(weights, i);
  }
  return index;
}

Value array_get_weighted_random_element(const Value& elements, const Value& weights) {
  // Checked before the draw, as the index is only meaningful for arrays of equal length.
  if (array_length_safe(weights) != array_length_safe(elements)) {
    show_error("Attempted to use weighted randomness in two differently-sized lists.", true);
  }
  double index = array_get_weighted_random_index(weights);
  // Two empty lists have no element to give.
  if (array_empty(elements)) return undefined;
  return array_get(elements, index);
}

}  // namespace skirmada

/*
 * Fills a fresh engine map two arguments at a time; arg supplies undefined when the last key lacks
 * a partner.
 */
#include "src/core/lists/ds_map.h"

#include "engine/core/ds.h"
#include "engine/core/method.h"

using namespace engine;

namespace skirmada {

double ds_map_new(Args pairs) {
  const double map = ds_map_create();
  for (size_t i = 0; i < pairs.size(); i += 2) ds_map_set(map, pairs[i], arg(pairs, i + 1));
  return map;
}

}  // namespace skirmada

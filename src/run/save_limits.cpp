/*
 * Computes count limits for loaders, taking the larger of a design constant and the registered
 * count; an id table that is no array counts as 0.
 */
#include "src/run/save_limits.h"

#include <algorithm>

#include "engine/core/array.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

double save_roster_types_max() {
  return std::max(SAVE_DESIGN_DUDE_TYPES,
                  DUDE_TYPE_IDS.is_array() ? array_length(DUDE_TYPE_IDS) : 0.0);
}

// With 45 types this gives 100 * 45 = 4500.
double save_dudes_max() { return SAVE_DUDES_PER_TYPE_MAX * save_roster_types_max(); }

double save_relics_max() {
  return std::max(SAVE_DESIGN_RELICS, RELIC_IDS.is_array() ? array_length(RELIC_IDS) : 0.0);
}

}  // namespace skirmada

/*
 * Applies one operation to the whole collection, going through the per-collectible setters except
 * for the reset, which replaces the records outright.
 */
#include "src/meta/collectibles_bulk.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

void collectibles_reset_all() {
  collectibles_by_tier_reset();
  const int64_t tier = TIER.integer();
  // The reset has just replaced the per-tier structs, so COLLECTIBLES must be pointed at the new
  // one. A tier outside the array, such as 4 with four entries, gets a separate empty struct.
  COLLECTIBLES = tier >= 0 && tier < static_cast<int64_t>(array_length(COLLECTIBLES_BY_TIER))
                     ? COLLECTIBLES_BY_TIER.at(tier)
                     : struct_create();
}

void collectibles_discover_all() {
  const Value ids = COLLECTIBLE_IDS;
  for (double i = 0; i < array_length(ids); ++i) collectible_set_discovered(array_get(ids, i));
}

void collectibles_master_all() {
  const Value ids = COLLECTIBLE_IDS;
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = array_get(ids, i);
    collectible_set_silver_star(id);
    collectible_set_gold_star(id);
  }
}

}  // namespace skirmada

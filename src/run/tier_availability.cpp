/*
 * Recomputes TIERS_UNLOCKED from the gold stars held, growing the array to match TIER_INFO.
 */
#include "src/run/tier_availability.h"

#include <cstdint>

#include "engine/core/array.h"
#include "src/meta/collectibles.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void tiers_refresh_unlocked() {
  if (!TIERS_UNLOCKED.is_array()) TIERS_UNLOCKED = array_of({true});
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    while (static_cast<int64_t>(array_length(TIERS_UNLOCKED)) <= t)
      array_push(TIERS_UNLOCKED, false);
    // Each entry is first reset, so an earlier unlock does not carry over.
    array_set(TIERS_UNLOCKED, t, t == 1);
    if (t < 2) continue;
    int stars = 0;
    for (double i = 0; i < array_length(DUDE_TYPE_IDS) && stars < 5; ++i) {
      // Stars are looked up one tier down: tier 3 opens at the fifth type with a gold star in tier
      // 2.
      if (collectible_has_gold_star(DUDE_TYPE_IDS.at(int64_t(i)), false, Value(t - 1))) ++stars;
    }
    if (stars >= 5) array_set(TIERS_UNLOCKED, t, true);
  }
}

}  // namespace skirmada

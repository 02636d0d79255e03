/*
 * Fills the tier tables and switches the current tier; init_tiers must run before tier_set, which
 * takes its upper bound from TIER_INFO.
 */
#include "src/run/tiers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

void init_tiers() {
  const Value t1 =
      struct_create({{"tier", 1}, {"winning_round", 105}, {"mutators", struct_create()}});
  const Value t2 = struct_create({{"tier", 2},
                                  {"winning_round", 110},
                                  {"mutators", struct_create({{"mut_enrage_timer", 20}})}});
  const Value t3 = struct_create({{"tier", 3},
                                  {"winning_round", 115},
                                  {"mutators", struct_create({{"mut_enrage_timer", 10}})}});
  // Entry 0 is a placeholder that lets a tier number serve directly as the index.
  TIER_INFO = array_of({Value(), t1, t2, t3});
  TIERS_UNLOCKED = array_of({true, true, false, false});
}

void tier_set(const Value& tier) {
  // Four entries give 3; an empty table gives 1, which keeps the clamp's upper bound from falling
  // below its lower.
  const double last = std::max(1.0, array_length(TIER_INFO) - 1);
  const double t = tier.is_numeric() ? real(tier) : 1;
  // A tier of 2.7 becomes 2, 9 becomes 3 and a non-number 1.
  TIER = std::clamp(std::floor(t), 1.0, last);
  const int64_t i = static_cast<int64_t>(real(TIER));
  if (COLLECTIBLES_BY_TIER.is_array() &&
      i < static_cast<int64_t>(array_length(COLLECTIBLES_BY_TIER))) {
    COLLECTIBLES = COLLECTIBLES_BY_TIER.at(i);
  }
}

void init_game_modes() { GAME_MODES = struct_create(); }

}  // namespace skirmada

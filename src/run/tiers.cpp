#include "src/run/tiers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/zuvov/dude_type.h"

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
  TIER_INFO = array_of({Value(), t1, t2, t3});
  TIERS_UNLOCKED = array_of({true, true, false, false});
}

void tier_set(const Value& tier) {
  const double last = std::max(1.0, array_length(TIER_INFO) - 1);
  const double t = tier.is_numeric() ? real(tier) : 1;
  TIER = std::clamp(std::floor(t), 1.0, last);
  const int64_t i = static_cast<int64_t>(real(TIER));
  if (COLLECTIBLES_BY_TIER.is_array() &&
      i < static_cast<int64_t>(array_length(COLLECTIBLES_BY_TIER))) {
    COLLECTIBLES = COLLECTIBLES_BY_TIER.at(i);
  }
}

void tiers_refresh_unlocked() {
  if (!TIERS_UNLOCKED.is_array()) TIERS_UNLOCKED = array_of({true});
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    while (static_cast<int64_t>(array_length(TIERS_UNLOCKED)) <= t)
      array_push(TIERS_UNLOCKED, false);
    array_set(TIERS_UNLOCKED, t, t == 1);
    if (t < 2) continue;
    int stars = 0;
    for (double i = 0; i < array_length(DUDE_TYPE_IDS) && stars < 5; ++i) {
      if (collectible_has_gold_star(DUDE_TYPE_IDS.at(int64_t(i)), false, Value(t - 1))) ++stars;
    }
    if (stars >= 5) array_set(TIERS_UNLOCKED, t, true);
  }
}

void init_game_modes() { GAME_MODES = struct_create(); }

}  // namespace skirmada

#include "src/run/tier_availability.h"

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/meta/collectibles.h"
#include "src/run/daily_challenge.h"
#include "src/run/rematch_mode.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether at least five registered dude types, in registry order, pass the test.
bool five_dude_types(const std::function<bool(const Value&)>& test) {
  double count = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(DUDE_TYPE_IDS)); ++i) {
    if (test(DUDE_TYPE_IDS.at(i)) && ++count >= TIER_DUDE_TYPES_REQUIRED) return true;
  }
  return false;
}

// Whether every id of the array is available in the tier.
bool all_available(const Value& ids, const Value& tier) {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (!dude_type_is_available_in_tier(ids.at(i), tier)) return false;
  }
  return true;
}

}  // namespace

void tiers_refresh_unlocked() {
  if (!TIERS_UNLOCKED.is_array()) TIERS_UNLOCKED = array_of({true});
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    const Value below(static_cast<double>(t - 1));
    const bool unlocked = t == 1 || five_dude_types([&](const Value& id) {
                            return collectible_has_gold_star(id, false, below);
                          });
    array_set(TIERS_UNLOCKED, static_cast<double>(t), Value(unlocked));
  }
}

bool dude_type_is_available_in_tier(const Value& dude_type_id, const Value& tier) {
  if (!(tier > Value(1))) return true;
  return collectible_has_gold_star(dude_type_id, false, tier - 1);
}

bool tier_has_enough_zuvov_available(const Value& tier) {
  if (tier <= Value(1)) return true;
  return five_dude_types([&](const Value& id) { return dude_type_is_available_in_tier(id, tier); });
}

bool tier_meets_daily_dude(const Value& tier) {
  if (tier == Value(1)) return true;
  return all_available(daily_challenge_get_roster(), tier);
}

bool rematch_eligible_for_tier(const Value& tier) {
  if (array_empty(REMATCH_DUDE_TYPES)) return false;
  return all_available(REMATCH_DUDE_TYPES, tier);
}

bool tier_is_playable(const Value& game_mode, const Value& tier) {
  if (tier == Value(1)) return true;
  const std::string mode = game_mode.is_string() ? game_mode.str() : std::string();
  if (mode == "daily_challenge") return tier_meets_daily_dude(tier);
  if (mode == "rematch") return rematch_eligible_for_tier(tier);
  if (mode == "custom") {
    return five_dude_types([&](const Value& id) {
      return dude_type_is_available_in_tier(id, tier) && collectible_is_discovered(id, false);
    });
  }
  return tier_has_enough_zuvov_available(tier);
}

}  // namespace skirmada

#include "src/meta/collectibles.h"

#include "engine/core/array.h"
#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

Value gold_star_round(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const bool listed = TIER_INFO.is_array() && is_numeric(t) && real(t) >= 0 &&
                      real(t) < array_length(TIER_INFO);
  const Value info = listed ? TIER_INFO.at(t.integer()) : Value();
  const Value round = info.get("winning_round");
  return round.is_undefined() ? Value(105) : round;
}

}  // namespace skirmada

#include "src/meta/collectibles.h"

#include "engine/core/array.h"
#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

Value gold_star_round(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const Value info = TIER_INFO.is_array() && is_numeric(t) ? TIER_INFO.at(t.integer()) : Value();
  const Value round = info.get("winning_round");
  return round.is_undefined() ? Value(105) : round;
}

}  // namespace skirmada

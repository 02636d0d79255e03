#include "src/core/random/chance.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/core/time/ql_delta_time.h"

using namespace engine;

namespace skirmada {

bool random_roll(const Value& chance) {
  if (chance <= Value(0)) return false;
  if (chance >= Value(1)) return true;
  return Value(random(1)) <= chance;
}

bool random_roll(double chance) {
  const int low = compare_reals(chance, 0);
  if (low == -1 || low == 0) return false;
  const int high = compare_reals(chance, 1);
  if (high == 1 || high == 0) return true;
  const int roll = compare_reals(random(1), chance);
  return roll == -1 || roll == 0;
}

bool random_per_second(const Value& chance, const Value& slow_motion) {
  const bool slowed = is_undefined(slow_motion) || static_cast<bool>(slow_motion);
  if (slowed) {
    if (SPD == Value(0)) return false;
    return random_roll(chance * SLOMO_SECONDS);
  }
  return random_roll(chance * SECONDS_SINCE_UPDATE);
}

Value vary(const Value& value) { return vary(value, 0.1); }

Value vary(const Value& value, const Value& spread) {
  return value * Value(random_multiplier(spread));
}

double random_multiplier(const Value& spread) {
  const double lo = (Value(1) - spread).real();
  const double hi = (Value(1) + spread).real();
  const double a = random_range(lo, hi);
  const double b = random_range(lo, hi);
  return mean({a, b});
}

Value mix_values(const Value& first, const Value& second, const Value& count) {
  const Value difference = first - second;
  if (engine::abs(difference.real()) == 1) {
    return Value(engine::max({first.real(), second.real()}) + 1) % count;
  }
  return Value(engine::round(((first + second) / Value(2)).real()));
}

}  // namespace skirmada

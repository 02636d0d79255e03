#include "src/core/geometry/number_helpers.h"

#include <cmath>

#include "engine/core/math.h"

using namespace engine;

namespace skirmada {

Value round_to_nearest(const Value& value, const Value& step) {
  return round_to_nearest(value, step, 0);
}

Value round_to_nearest(const Value& value, const Value& step, const Value& offset) {
  const Value quotient = (value - offset) / step;
  return offset + step * Value(engine::round(quotient.real()));
}

Value toggle(const Value& value, const Value& a, const Value& b) { return value == a ? b : a; }

bool number_is_even(const Value& n) { return std::fmod(engine::real(n), 2.0) == 0; }

Value increment_looping(const Value& value, const Value& amount, const Value& min,
                        const Value& max) {
  if (amount == Value(0)) return value;
  Value v = value + amount;
  if (v < min) v = max;
  if (v > max) v = min;
  return v;
}

}  // namespace skirmada

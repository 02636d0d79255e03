#include "src/core/random/universal_rng.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/core/random/urand.h"

using namespace engine;

namespace skirmada {

namespace {

// state mod 65536, stored as the engine writes an unsigned 16-bit value (truncated, low 16 bits
// kept). Whole states, the only kind a whole seed produces, skip the floating-point remainder.
uint16_t low_16_bits(double state) {
  if (state >= 0 && state < 9007199254740992.0 && state == engine::floor(state)) {
    return static_cast<uint16_t>(static_cast<uint64_t>(state) & 0xFFFF);
  }
  return static_cast<uint16_t>(static_cast<int64_t>(std::trunc(engine::mod(state, 65536))));
}

}  // namespace

UniversalRNG::UniversalRNG(const Value& seed, const Value& entries) : Struct(type_info()) {
  base_seed = is_string(seed) ? Value(urand_string_to_seed(seed)) : seed;
  assert(is_numeric(base_seed),
         "UniversalRNG base_seed must be a real number, got: " + engine::string(base_seed));
  const Value count = is_undefined(entries) ? RANDBUFFER_LENGTH : entries;
  // Fewer than two entries leave no byte position to read (the divisor 2 * length - 2 is 0).
  assert(is_numeric(count) && count.real() >= 2,
         "UniversalRNG length must be a number of at least 2, got: " + engine::string(count));
  const double n = count.real();
  const double id = buffer_create(n * 2, buffer_fixed, 2);
  buffer = id;
  length = count;
  max_value = 65536;

  std::vector<uint8_t>& bytes = *buffer_data(id);
  double state = base_seed.real();
  // Entries 0 to length - 1: a fractional length writes the whole entries its buffer holds.
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    state = urand_random(state);
    const uint16_t entry = low_16_bits(state);
    bytes[2 * i] = static_cast<uint8_t>(entry & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(entry >> 8);
  }
}

const StructType& UniversalRNG::type_info() {
  static const StructType t(
      "UniversalRNG", nullptr,
      {ENGINE_FIELD(UniversalRNG, base_seed), ENGINE_FIELD(UniversalRNG, buffer),
       ENGINE_FIELD(UniversalRNG, length), ENGINE_FIELD(UniversalRNG, max_value)},
      struct_factory<UniversalRNG>);
  return t;
}

UniversalRNG& UniversalRNG::of(const Value& v) {
  UniversalRNG* rng = struct_cast<UniversalRNG>(v);
  if (!rng) runtime_error("UniversalRNG :: expected a generator, got " + std::string(typeof_(v)));
  return *rng;
}

double UniversalRNG::entry_at_byte(double position) const {
  const Value v = destroyed_ ? Value() : buffer_peek(buffer.real(), position, buffer_u16);
  if (is_undefined(v)) {
    runtime_error("UniversalRNG :: drawing from a generator whose buffer has been destroyed");
  }
  return v.number();
}

double UniversalRNG::entry(double k) const {
  if (!(k >= 0 && k < length.real())) {
    runtime_error("UniversalRNG :: entry " + string_real(k) + " is outside the generator");
  }
  return entry_at_byte(2 * engine::floor(k));
}

double UniversalRNG::get_random(double min, double max, double index, const Value& whole) const {
  const double divisor = length.real() * 2 - 2;
  const double doubled = engine::floor(index * 2);
  double position;
  if (doubled >= 0 && doubled < 9007199254740992.0 && divisor == engine::floor(divisor)) {
    position = static_cast<double>(static_cast<int64_t>(doubled) % static_cast<int64_t>(divisor));
  } else {
    position = engine::mod(doubled, divisor);
    if (position < 0) position += divisor;  // a negative index wraps like a positive one
  }
  const double ratio = entry_at_byte(position) / max_value.real();
  double result = lerp(min, max, ratio);
  if (static_cast<bool>(whole)) result = engine::round(result);
  return result;
}

double UniversalRNG::roll(double index) const { return get_random(0, 1, index); }

double UniversalRNG::get_irandom(double min, double max, double index) const {
  return get_random(min, max, index, true);
}

void UniversalRNG::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  buffer_delete(buffer.real());
}

Value UniversalRNG::shuffle_array(const Value& array, double index) const {
  Value result = array_create(0);
  Value pool = variable_clone(array);
  double remaining = array_length_safe(array);
  while (!array_empty(pool)) {
    const double pick = get_irandom(0, remaining - 1, index);
    index += 1;
    array_push(result, pool[static_cast<int>(pick)]);
    array_delete(pool, pick, 1);
    remaining -= 1;
  }
  return result;
}

Value universal_rng_create(const Value& seed, const Value& entries) {
  return Value(struct_new<UniversalRNG>(seed, entries));
}

}  // namespace skirmada

#include "src/core/random/urand.h"

#include <cstdint>

#include "engine/core/buffer.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/random/universal_rng.h"

using namespace engine;

namespace skirmada {

namespace {

Value choose_prime() {
  Value options[std::size(URAND_MOD_PRIMES)];
  for (size_t i = 0; i < std::size(URAND_MOD_PRIMES); ++i) options[i] = URAND_MOD_PRIMES[i];
  return choose(Args(options, std::size(options)));
}

void replace_generator(Value& global, const Value& seed) {
  if (is_instanceof(global, UniversalRNG::type_info())) UniversalRNG::of(global).destroy();
  global = universal_rng_create(seed);
}

}  // namespace

void urand_init() {
  RANDBUFFER_LENGTH = 32000;
  MAX_RAND_NUMBER = 10000;
  XMOD_RAND = choose_prime();
  do {
    YMOD_RAND = choose_prime();
  } while (YMOD_RAND == XMOD_RAND);
  RANDOM_X_SEED = irandom(MAX_RAND_NUMBER.real());
  RANDOM_Y_SEED = irandom(MAX_RAND_NUMBER.real());
  RANDOM_SEED = irandom(MAX_RAND_NUMBER.real());
  urand_generate_random_buffers();
}

void urand_generate_random_buffers() {
  replace_generator(RANDOM_X, RANDOM_X_SEED);
  replace_generator(RANDOM_Y, RANDOM_Y_SEED);
  replace_generator(RANDOM, RANDOM_SEED);
}

double urand_string_to_seed(StrArg text) {
  const double buf = string_to_buffer(text.view());
  const double n = buffer_get_size(buf);
  double sum = 0;
  for (double position = 0; position < n - 2; position += 2) {
    sum += buffer_peek(buf, position, buffer_u16).number();
  }
  buffer_delete(buf);
  return engine::mod(sum, 65536);
}

double urand_random(double x) {
  // For the whole states of a sequence the integer form gives the same, exact result and spares
  // the slow floating-point remainder; any other x takes the remainder itself.
  if (x >= 0 && x < 2147483648.0 && x == engine::floor(x)) {
    const auto s = static_cast<uint64_t>(x);
    return static_cast<double>((24013 * s + 2531011) & 0x7FFFFFFF);
  }
  return engine::mod(24013 * x + 2531011, 2147483648.0);
}

}  // namespace skirmada

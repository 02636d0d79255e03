#include "engine/core/random.h"

#include <bit>
#include <cmath>

#include "engine/core/date.h"

namespace engine {

namespace {

struct Generator {
  uint64_t s[4];
  uint32_t seed;
};

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Generator& gen() {
  static Generator g = [] {
    Generator n{};
    uint64_t x = 0;
    for (auto& w : n.s) w = splitmix64(x);
    return n;
  }();
  return g;
}

double unit() { return static_cast<double>(random_next_u64() >> 11) * 0x1.0p-53; }

// A bound of a whole-number draw: rounded, NaN as 0, and held within +-2^53 (the whole numbers a
// double holds exactly), so that the conversions below stay defined for any argument.
double whole_bound(double n) {
  constexpr double kLimit = 0x1.0p53;
  double r = std::nearbyint(n);
  if (std::isnan(r)) return 0;
  return std::fmax(-kLimit, std::fmin(kLimit, r));
}

}  // namespace

uint64_t random_next_u64() {
  uint64_t* s = gen().s;
  uint64_t result = rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

uint64_t random_below(uint64_t bound) {
  // Lemire's method with rejection: unbiased.
  unsigned __int128 m = static_cast<unsigned __int128>(random_next_u64()) * bound;
  uint64_t low = static_cast<uint64_t>(m);
  if (low < bound) {
    uint64_t threshold = -bound % bound;
    while (low < threshold) {
      m = static_cast<unsigned __int128>(random_next_u64()) * bound;
      low = static_cast<uint64_t>(m);
    }
  }
  return static_cast<uint64_t>(m >> 64);
}

double random(double n) { return unit() * n; }

double random_range(double a, double b) {
  double lo = std::fmin(a, b), hi = std::fmax(a, b);
  return lo + unit() * (hi - lo);
}

double irandom(double n) {
  double r = whole_bound(n);
  if (r == 0) return 0;
  double span = std::fabs(r);
  double k = static_cast<double>(random_below(static_cast<uint64_t>(span) + 1));
  return r < 0 ? -k : k;
}

double irandom_range(double a, double b) {
  double lo = whole_bound(std::fmin(a, b)), hi = whole_bound(std::fmax(a, b));
  return lo + static_cast<double>(random_below(static_cast<uint64_t>(hi - lo) + 1));
}

Value choose(Args options) {
  if (options.empty()) return Value();
  return options[random_below(options.size())];
}

Value choose(std::initializer_list<Value> options) {
  return choose(Args(options.begin(), options.size()));
}

void random_set_seed(double seed) {
  Generator& g = gen();
  // The seed is taken modulo 2^32 (a non-finite seed as 0) before any conversion to an integer.
  double whole = std::isfinite(seed) ? std::fmod(std::trunc(seed), 0x1.0p32) : 0;
  if (whole < 0) whole += 0x1.0p32;
  g.seed = static_cast<uint32_t>(whole);
  uint64_t x = g.seed;
  for (auto& w : g.s) w = splitmix64(x);
}

double random_get_seed() { return static_cast<double>(gen().seed); }

double randomize() {
  // The engine's clocks: a headless run drives them from its frames, so it replays its seeds.
  uint64_t x = std::bit_cast<uint64_t>(get_timer()) ^
               (std::bit_cast<uint64_t>(date_current_datetime()) * 0x9E3779B97F4A7C15ull);
  double seed = static_cast<double>(static_cast<uint32_t>(splitmix64(x)));
  random_set_seed(seed);
  return seed;
}

}  // namespace engine

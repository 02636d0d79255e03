#pragma once
// The engine's one global random generator.
//
// The algorithm is xoshiro256** seeded through splitmix64 from a 32-bit seed, written here so that
// the same seed gives the same sequence on every machine and with every standard library. Reals
// come from the top 53 bits of a draw; whole numbers from an unbiased draw over the range.

#include <cstdint>
#include <initializer_list>

#include "engine/core/value.h"

namespace engine {

// A real in [0, n) (in (n, 0] for a negative n).
double random(double n);
// A real in [min(a, b), max(a, b)).
double random_range(double a, double b);
// A whole number from 0 to n inclusive (from n to 0 for a negative n); n is rounded first.
double irandom(double n);
// A whole number from a to b inclusive, in either order.
double irandom_range(double a, double b);
// One of the arguments, each equally likely; undefined for none.
Value choose(Args options);
Value choose(std::initializer_list<Value> options);
void random_set_seed(double seed);
double random_get_seed();
// Seeds from the engine's clocks (get_timer and date_current_datetime) and returns the seed: a
// headless run, whose clocks follow its frames, gets the same seeds on every replay.
double randomize();

// The raw generator, for the engine's own use (shuffles).
uint64_t random_next_u64();
// A uniform whole number in [0, bound), bound > 0.
uint64_t random_below(uint64_t bound);

}  // namespace engine

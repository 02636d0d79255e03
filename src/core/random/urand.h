#pragma once
// The seeded generator's shared constants, its sequence step, text seeds and the three global
// generators built at start-up.

#include "engine/core/value.h"

namespace skirmada {

// The default number of entries of a generator.
inline engine::Value RANDBUFFER_LENGTH = 32000.0;
// The inclusive upper bound of the three start-up seeds.
inline engine::Value MAX_RAND_NUMBER = 10000.0;
// Two distinct primes from the eleven of URAND_MOD_PRIMES, picked at start-up (noise hashing).
inline engine::Value XMOD_RAND;
inline engine::Value YMOD_RAND;
// Seeds of the global generators, whole numbers from 0 to MAX_RAND_NUMBER.
inline engine::Value RANDOM_X_SEED;
inline engine::Value RANDOM_Y_SEED;
inline engine::Value RANDOM_SEED;
// The global generators (UniversalRNG values), built by urand_init; they live until the end.
// Their storage is never destroyed: a struct released during the program's static destruction
// would meet its constructor's type record already gone.
inline engine::Value& RANDOM_X = *new engine::Value();
inline engine::Value& RANDOM_Y = *new engine::Value();
inline engine::Value& RANDOM = *new engine::Value();

// The primes XMOD_RAND and YMOD_RAND are chosen from (19 and 29 are not among them).
inline constexpr double URAND_MOD_PRIMES[] = {3, 5, 7, 11, 13, 17, 23, 31, 37, 41, 43};

// Sets the constants, picks the primes and seeds with the engine's generator (which start-up has
// seeded from the clock), then builds the global generators.
void urand_init();
// Builds RANDOM_X, RANDOM_Y and RANDOM, in that order, from their seeds with the default length.
// Generators these globals held before are destroyed first.
void urand_generate_random_buffers();
// A whole number 0 to 65535 from the text's UTF-8 bytes: the sum of the little-endian 16-bit
// values at the even positions below n - 2, mod 65536. Texts of 2 bytes or fewer give 0, and
// "abc" and "abcd" both give 25185.
double urand_string_to_seed(engine::StrArg text);
// The successor of x: (24013 x + 2531011) mod 2^31, exact in double precision for whole x in
// [0, 2^31).
double urand_random(double x);

}  // namespace skirmada

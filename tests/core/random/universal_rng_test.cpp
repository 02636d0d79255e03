/*
 * Checks a random generator that fills a buffer with 16-bit entries from a seed and then answers
 * draws by index, so a draw depends on seed and index and not on earlier draws. The tests follow
 * that path: the sequence step, the stored entries, the draws and shuffles read from them, text
 * seeds, odd lengths, and the buffer's release. The last test covers the shared generators, whose
 * primes and seeds come from the engine's own random sequence. A generator owns its buffer until
 * destroy() is called, so tests that make one also destroy it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/core/random/universal_rng.h"
#include "src/core/random/urand.h"

using namespace engine;
using namespace skirmada;

namespace {

// The message an assertion throws: its parts, each followed by a space.
std::string thrown_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineThrow& e) {
    return string(e.value());
  }
  // Returned instead of failing here, so the caller's comparison shows that no exception came.
  return "(nothing thrown)";
}

class UniversalRNGTest : public ::testing::Test {
 protected:
  // Seed 0 gives the fixed entries that the golden values in the tests below rely on.
  void SetUp() override { rng_ = universal_rng_create(0); }
  void TearDown() override { UniversalRNG::of(rng_).destroy(); }
  UniversalRNG& rng() { return UniversalRNG::of(rng_); }
  Value rng_;
};

TEST(UrandRandom, SequenceStep) {
  EXPECT_EQ(urand_random(0), 2531011);
  EXPECT_EQ(urand_random(1), 2555024);
  // Every state follows the double-precision formula exactly, up to the largest one.
  for (double x : {0.0, 1.0, 65535.0, 123456789.0, 2147483647.0, 0.5, -7.0, 2147483648.0}) {
    // The largest product, about 5.2e13, is well below 2^53, so the double arithmetic is exact for
    // these states. Fractions and negatives pass through as well: -7 gives -168091 + 2531011 =
    // 2362920.
    EXPECT_EQ(urand_random(x), std::fmod(24013.0 * x + 2531011.0, 2147483648.0)) << x;
  }
  const double top = urand_random(2147483647);
  EXPECT_GE(top, 0);
  EXPECT_LT(top, 2147483648.0);
}

TEST_F(UniversalRNGTest, GoldenEntriesAndDraws) {
  // The entries are the low 16 bits of successive sequence steps from the seed: urand_random(0) is
  // 2531011, and 2531011 mod 65536 = 40643. The state carried on is the full 2531011, whose next
  // step ends in 38890.
  const double entries[] = {40643, 38890, 18213, 2148, 43735, 34798};
  // Each is the roll scaled to the range and rounded to the nearest whole number: entry 2 gives
  // 18213 / 65536 * 100 = 27.79, hence 28.
  const double irandoms[] = {62, 59, 28, 3, 67, 53};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(buffer_peek(rng().buffer.real(), 2 * i, buffer_u16), Value(entries[i])) << i;
    EXPECT_EQ(rng().roll(i), entries[i] / 65536) << i;
    EXPECT_EQ(rng().get_irandom(0, 100, i), irandoms[i]) << i;
  }
  EXPECT_EQ(rng().entry(0), 40643);
  EXPECT_EQ(rng().entry(5), 34798);
  // entry() refuses an index outside the buffer, whereas roll() wraps it.
  EXPECT_THROW(rng().entry(-1), EngineThrow);
  EXPECT_THROW(rng().entry(32000), EngineThrow);
  EXPECT_EQ(rng().roll(0), 0.6201629638671875);
  EXPECT_EQ(rng().roll(1), 0.593414306640625);
  EXPECT_EQ(rng().base_seed, Value(0));
  EXPECT_EQ(rng().length, Value(32000));
  EXPECT_EQ(rng().max_value, Value(65536));
  EXPECT_EQ(buffer_get_size(rng().buffer.real()), 64000);
  EXPECT_EQ(buffer_get_alignment(rng().buffer.real()), 2);
  EXPECT_EQ(struct_get_names_list(rng_),
            (std::vector<std::string>{"base_seed", "buffer", "length", "max_value"}));
}

TEST_F(UniversalRNGTest, PositionsWrapAndHalfIndicesReadAcrossEntries) {
  // The byte offset 2 * index is taken modulo 2 * 32000 - 2 = 63998, so 31999 lands on offset 0
  // and 32006 on offset 14, which is entry 7.
  EXPECT_EQ(rng().roll(31999), rng().roll(0));
  EXPECT_EQ(rng().roll(31999 + 7), rng().roll(7));
  // Entry 31999 is never read: index 31998 is the last distinct whole index.
  EXPECT_NE(rng().roll(31998), rng().roll(0));
  // Index 0.5 reads the high byte of entry 0 and the low byte of entry 1: 60062.
  EXPECT_EQ(rng().roll(0.5), 0.916473388671875);
  // Entry 0 is 0x9EC3 and entry 1 is 0x97EA, stored low byte first. The two bytes from offset 1
  // are 9E and EA, which read as 0xEA9E = 60062.
  EXPECT_EQ(rng().roll(0.5), 60062.0 / 65536);
  EXPECT_EQ(rng().roll(0.75), rng().roll(0.5));  // floor(2 * 0.75) is 1 as well
  // Repeating a draw repeats its result.
  for (double i : {0.0, 3.0, 123.5, 9999.0})
    EXPECT_EQ(rng().get_random(-5, 5, i), rng().get_random(-5, 5, i));
}

TEST_F(UniversalRNGTest, RangesAndRounding) {
  EXPECT_EQ(rng().get_random(10, 20, 0), 10 + 10 * 40643.0 / 65536);
  // The bounds may be given in descending order: the roll then moves down from the first one, here
  // to about 13.8.
  EXPECT_EQ(rng().get_random(20, 10, 0), 20 - 10 * 40643.0 / 65536);
  EXPECT_EQ(rng().get_random(0, 100, 0, true), 62);
  EXPECT_EQ(rng().get_random(0, 100, 0, undefined), 100 * 40643.0 / 65536);
  for (double i = 0; i < 50; ++i) EXPECT_EQ(rng().get_irandom(5, 5, i), 5);
  // Both bounds are reached over the first 10000 indices, and nothing outside them.
  std::set<double> seen;
  for (double i = 0; i < 10000; ++i) seen.insert(rng().get_irandom(0, 100, i));
  // Both bounds are inclusive, so 0 to 100 holds 101 values.
  EXPECT_EQ(seen.size(), 101u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 100);
}

TEST_F(UniversalRNGTest, ShuffleDrawsCopiesAtSuccessiveIndices) {
  Value source = array_of({1, 2, 3, 4, 5});
  Value shuffled = rng().shuffle_array(source, 0);
  // Each step picks a position among the elements left, using the next index. Roll 0.620 over
  // positions 0 to 4 gives 2.48, so position 2 (the 3); roll 0.593 over 0 to 3 gives 1.78, so
  // position 2 of {1, 2, 4, 5} (the 4); then 0.278 picks the 2 and 0.033 the 1, leaving the 5.
  EXPECT_TRUE(array_equals(shuffled, array_of({3, 4, 2, 1, 5})));
  EXPECT_TRUE(array_equals(source, array_of({1, 2, 3, 4, 5})));
  EXPECT_EQ(array_length(rng().shuffle_array(array_of({}), 4)), 0);
  EXPECT_EQ(array_length(rng().shuffle_array("not an array", 4)), 0);
  // Elements are copies, not the argument's own.
  Value inner = array_of({7});
  // An element that is itself an array tells a copy from a shared reference: same() compares
  // identity, array_equals() the contents.
  Value out = rng().shuffle_array(array_of({inner}), 0);
  EXPECT_FALSE(out[0].same(inner));
  EXPECT_TRUE(array_equals(out[0], inner));
  // Same generator, same index: same order.
  EXPECT_TRUE(array_equals(rng().shuffle_array(source, 12), rng().shuffle_array(source, 12)));
}

TEST(UrandStringToSeed, SumsLeadingByteParsAndDropsTheTail) {
  struct Case {
    const char* text;
    double seed;
  };
  // Each pair adds first byte + 256 * second byte, but only if another byte follows it. So "ab"
  // gives 0 and "abc" gives 97 + 256 * 98 = 25185. The sum wraps at 65536: eight z's count three
  // pairs of 31354, and 94062 - 65536 = 28526.
  const Case cases[] = {{"", 0},         {"a", 0},         {"ab", 0},         {"abc", 25185},
                        {"abcd", 25185}, {"abcde", 50884}, {"abcdef", 50884}, {"zzzzzzzz", 28526}};
  for (const Case& c : cases) EXPECT_EQ(urand_string_to_seed(c.text), c.seed) << c.text;
  // UTF-8 bytes count, not characters: "é" is two bytes, so "éa" has three.
  EXPECT_EQ(urand_string_to_seed("\xC3\xA9"
                                 "a"),
            0xC3 + 256 * 0xA9);
}

TEST(UrandStringToSeed, TextSeedDrawsLikeItsNumber) {
  Value by_text = universal_rng_create("abcd");
  Value by_number = universal_rng_create(25185);
  EXPECT_EQ(UniversalRNG::of(by_text).base_seed, Value(25185));
  for (double i : {0.0, 1.0, 500.0, 31998.0, 2.5}) {
    EXPECT_EQ(UniversalRNG::of(by_text).roll(i), UniversalRNG::of(by_number).roll(i));
  }
  UniversalRNG::of(by_text).destroy();
  UniversalRNG::of(by_number).destroy();
}

TEST(UniversalRNGSeed, NonNumericSeedsFailBeforeAnyBuffer) {
  // Buffer ids count upwards and are not reused here, so a throwaway buffer reveals the current
  // id. If a rejected seed had allocated a buffer, the second probe would be more than one higher.
  const double next_before = buffer_create(1, buffer_fixed, 1);
  buffer_delete(next_before);
  const std::string prefix = "UniversalRNG base_seed must be a real number, got: ";
  EXPECT_EQ(thrown_text([] { universal_rng_create(undefined); }), prefix + "undefined ");
  EXPECT_EQ(thrown_text([] { universal_rng_create(array_of({1})); }), prefix + "[ 1 ] ");
  // rfind with position 0 tests for a leading prefix, which leaves the struct's own text unpinned.
  EXPECT_EQ(thrown_text([] { universal_rng_create(struct_create()); }).rfind(prefix, 0), 0u);
  const double next_after = buffer_create(1, buffer_fixed, 1);
  EXPECT_EQ(next_after, next_before + 1);  // no buffer was made on the way
  buffer_delete(next_after);
  // Numeric kinds are accepted.
  Value b = universal_rng_create(true);
  // true seeds the generator like the number 1.
  Value one = universal_rng_create(1);
  EXPECT_EQ(UniversalRNG::of(b).roll(0), UniversalRNG::of(one).roll(0));
  UniversalRNG::of(b).destroy();
  UniversalRNG::of(one).destroy();
}

TEST(UniversalRNGLength, ShortGeneratorsWrapOnTheirOwnLength) {
  Value g = universal_rng_create(0, 4);
  UniversalRNG& r = UniversalRNG::of(g);
  EXPECT_EQ(buffer_get_size(r.buffer.real()), 8);
  EXPECT_EQ(r.roll(3), r.roll(0));  // divisor 2 * 4 - 2 = 6
  EXPECT_EQ(r.roll(2), 18213.0 / 65536);
  r.destroy();
  // Length 1 would make the wrap divisor 2 * 1 - 2 = 0; 1.9 is refused too.
  EXPECT_THROW(universal_rng_create(0, 1), EngineThrow);
  EXPECT_THROW(universal_rng_create(0, 1.9), EngineThrow);

  // A fractional length is kept as given: 11 bytes hold five entries and wrap on 9.
  Value f = universal_rng_create(0, 5.5);
  UniversalRNG& half = UniversalRNG::of(f);
  EXPECT_EQ(half.length, Value(5.5));
  EXPECT_EQ(buffer_get_size(half.buffer.real()), 11);
  EXPECT_EQ(half.roll(4), 43735.0 / 65536);
  // Offset 2 * 4.5 = 9 equals the divisor 2 * 5.5 - 2, so it wraps to 0, while index 4 reads
  // offset 8 directly.
  EXPECT_EQ(half.roll(4.5), half.roll(0));
  half.destroy();
}

TEST(UniversalRNGDestroy, DrawsAfterDestroyFailClearly) {
  Value g = universal_rng_create(3);
  UniversalRNG& r = UniversalRNG::of(g);
  // Keeps the buffer's id from before destroy(), so that its deletion can be checked afterwards.
  const double buf = r.buffer.real();
  r.destroy();
  EXPECT_FALSE(buffer_exists(buf));
  EXPECT_THROW(r.roll(0), EngineThrow);
  EXPECT_THROW(r.get_irandom(0, 9, 1), EngineThrow);
  // A second destroy() is harmless, so cleanup code may call it again.
  EXPECT_NO_THROW(r.destroy());
  // A copy shares the buffer; once that is gone the copy fails clearly too.
  Value h = universal_rng_create(3);
  // The clone holds the same buffer id, not a second buffer, so only one of the two is destroyed.
  Value copy = variable_clone(h);
  EXPECT_EQ(UniversalRNG::of(copy).roll(5), UniversalRNG::of(h).roll(5));
  UniversalRNG::of(h).destroy();
  EXPECT_THROW(UniversalRNG::of(copy).roll(5), EngineThrow);
}

TEST(UrandInit, PicksDistinctPrimesSeedsAndGenerators) {
  std::set<double> primes(std::begin(URAND_MOD_PRIMES), std::end(URAND_MOD_PRIMES));
  EXPECT_EQ(primes.size(), 11u);
  EXPECT_FALSE(primes.count(19));
  EXPECT_FALSE(primes.count(29));
  std::set<double> xs;
  for (int seed = 0; seed < 40; ++seed) {
    // urand_init() draws from the engine's generator, so each seed gives a repeatable choice and
    // 40 seeds give a spread of choices.
    random_set_seed(seed);
    urand_init();
    EXPECT_EQ(RANDBUFFER_LENGTH, Value(32000));
    EXPECT_EQ(MAX_RAND_NUMBER, Value(10000));
    EXPECT_TRUE(primes.count(XMOD_RAND.real()));
    EXPECT_TRUE(primes.count(YMOD_RAND.real()));
    // The two multipliers must differ, also when the same list supplies both.
    EXPECT_NE(XMOD_RAND, YMOD_RAND);
    xs.insert(XMOD_RAND.real());
    for (const Value* s : {&RANDOM_X_SEED, &RANDOM_Y_SEED, &RANDOM_SEED}) {
      EXPECT_GE(s->real(), 0);
      EXPECT_LE(s->real(), 10000);
      EXPECT_EQ(engine::frac(s->real()), 0);
    }
    EXPECT_EQ(UniversalRNG::of(RANDOM_X).base_seed, RANDOM_X_SEED);
    EXPECT_EQ(UniversalRNG::of(RANDOM_Y).base_seed, RANDOM_Y_SEED);
    EXPECT_EQ(UniversalRNG::of(RANDOM).base_seed, RANDOM_SEED);
    EXPECT_EQ(UniversalRNG::of(RANDOM).length, Value(32000));
  }
  EXPECT_GT(xs.size(), 5u);
  // Rebuilding frees the generators it replaces.
  const double old_buffer = UniversalRNG::of(RANDOM).buffer.real();
  // Rebuilds the shared generators and leaves them in place after the test.
  urand_generate_random_buffers();
  EXPECT_FALSE(buffer_exists(old_buffer));
  EXPECT_TRUE(buffer_exists(UniversalRNG::of(RANDOM).buffer.real()));
}

}  // namespace

/*
 * Draws numbers through the engine's random functions and checks their order, bounds and spread.
 * The draw functions share one generator, which random_set_seed restarts, so every draw moves on
 * the values that later draws get. Tests that judge a spread fix the seed first and so give the
 * same outcome on each run. They gather results in a set, or track the extremes, and compare these
 * with the range expected.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"

namespace e = engine;

namespace {

// Large enough that no value is missed by chance: the widest set compared after this many draws
// has six values, and each draw hits a given one about once in six.
constexpr int kDraws = 4000;

// A mixed run of draws, so that a change in any of the draw functions shows.
std::vector<double> sample() {
  std::vector<double> out;
  for (int i = 0; i < 8; ++i) {
    out.push_back(e::random(10));
    out.push_back(e::random_range(-5, 5));
    out.push_back(e::irandom(100));
    out.push_back(e::irandom_range(-3, 3));
    // choose returns a Value, so number() is needed to keep it beside the plain doubles.
    out.push_back(e::choose({1, 2, 3, 4}).number());
  }
  return out;
}

// Draws irandom_range(a, b) many times and returns the set of results.
std::set<double> irandom_range_results(double a, double b) {
  std::set<double> seen;
  // The set drops repeats, so comparing it with whole_range shows both that each value turned up
  // and that nothing fractional or out of range did.
  for (int i = 0; i < kDraws; ++i) seen.insert(e::irandom_range(a, b));
  return seen;
}

std::set<double> whole_range(double lo, double hi) {
  std::set<double> s;
  for (double v = lo; v <= hi; ++v) s.insert(v);
  return s;
}

}  // namespace

TEST(Random, SameSeedSameSequence) {
  e::random_set_seed(42);
  std::vector<double> first = sample();
  e::random_set_seed(42);
  EXPECT_EQ(sample(), first);
  e::random_set_seed(43);
  EXPECT_NE(sample(), first);
}

TEST(Random, KnownSequenceForSeed12345) {
  // Recorded from this generator: a change of algorithm or of seeding breaks these.
  e::random_set_seed(12345);
  EXPECT_EQ(e::random_next_u64(), 0xbe6a36374160d49bull);
  EXPECT_EQ(e::random_next_u64(), 0x214aaa0637a688c6ull);
  EXPECT_EQ(e::random_next_u64(), 0xf69d16de9954d388ull);

  // Restarting brings back the same three raw values, now seen as fractions of 2^64: 0xbe6a... /
  // 2^64 is about 0.7438.
  e::random_set_seed(12345);
  EXPECT_DOUBLE_EQ(e::random(1), 0.74380816315658937);
  EXPECT_DOUBLE_EQ(e::random(1), 0.13004553462783452);
  EXPECT_DOUBLE_EQ(e::random(1), 0.96333449301285445);

  e::random_set_seed(12345);
  // The same fractions spread over the 101 results 0 to 100: 101 * 0.7438 is about 75.1, giving
  // 75, and 101 * 0.1300 is about 13.1, giving 13.
  const double want[] = {75, 13, 97, 4, 56, 1};
  for (double w : want) EXPECT_EQ(e::irandom(100), w);
}

TEST(Random, SeedIsKeptAsA32BitWholeNumber) {
  e::random_set_seed(12345);
  EXPECT_EQ(e::random_get_seed(), 12345);
  // The fraction is cut, not rounded: 77.9 would otherwise give 78.
  e::random_set_seed(77.9);
  EXPECT_EQ(e::random_get_seed(), 77);
  // Whole numbers outside 32 bits wrap modulo 2^32, so -1 becomes 2^32 - 1 and 2^32 + 5 becomes 5.
  e::random_set_seed(-1);
  EXPECT_EQ(e::random_get_seed(), 4294967295.0);
  e::random_set_seed(4294967296.0 + 5);
  EXPECT_EQ(e::random_get_seed(), 5);
  // Seeds no integer can hold are still accepted, as a defined seed.
  e::random_set_seed(e::NaN);
  EXPECT_EQ(e::random_get_seed(), 0);
  e::random_set_seed(e::infinity);
  EXPECT_EQ(e::random_get_seed(), 0);
  e::random_set_seed(1e30);
  double s = e::random_get_seed();
  EXPECT_GE(s, 0);
  EXPECT_LT(s, 4294967296.0);
}

TEST(Random, IrandomCoversZeroToNInclusive) {
  e::random_set_seed(1);
  struct Case {
    double n, lo, hi;
  };
  // A fractional n is rounded first; a negative n draws from n to 0.
  const Case cases[] = {{5, 0, 5}, {1, 0, 1}, {0, 0, 0}, {-3, -3, 0}, {2.6, 0, 3}, {-0.4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "irandom(" << c.n << ")");
    std::set<double> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(e::irandom(c.n));
    EXPECT_EQ(seen, whole_range(c.lo, c.hi));
  }
}

TEST(Random, IrandomRangeIsInclusiveInEitherOrder) {
  e::random_set_seed(2);
  EXPECT_EQ(irandom_range_results(3, 7), whole_range(3, 7));
  EXPECT_EQ(irandom_range_results(7, 3), whole_range(3, 7));
  EXPECT_EQ(irandom_range_results(-2, 2), whole_range(-2, 2));
  EXPECT_EQ(irandom_range_results(4, 4), whole_range(4, 4));
  EXPECT_EQ(irandom_range_results(-10, -8), whole_range(-10, -8));
}

TEST(Random, WholeNumberDrawsOfHugeOrNonFiniteBounds) {
  // Bounds beyond any integer type draw from at most +-2^53, the whole numbers a double holds,
  // and still spread over that range.
  e::random_set_seed(3);
  const double limit = 0x1.0p53, half = 0x1.0p52;
  double top = 0, bottom = 0, widest = 0;
  for (int i = 0; i < 100; ++i) {
    double a = e::irandom(e::infinity);
    EXPECT_GE(a, 0);
    EXPECT_LE(a, limit);
    EXPECT_EQ(a, std::floor(a));
    top = std::fmax(top, a);
    double b = e::irandom(-1e300);
    EXPECT_LE(b, 0);
    EXPECT_GE(b, -limit);
    bottom = std::fmin(bottom, b);
    double c = e::irandom_range(-e::infinity, e::infinity);
    EXPECT_GE(c, -limit);
    EXPECT_LE(c, limit);
    EXPECT_EQ(c, std::floor(c));
    // The range lies on both sides of zero, so a far draw at either end counts.
    widest = std::fmax(widest, std::fabs(c));
  }
  EXPECT_GT(top, half);
  EXPECT_LT(bottom, -half);
  EXPECT_GT(widest, half);
  EXPECT_EQ(e::irandom(e::NaN), 0);
  EXPECT_EQ(e::irandom_range(e::NaN, e::NaN), 0);
  // With one NaN bound the other bound is the result; with two it is 0.
  EXPECT_EQ(e::irandom_range(e::NaN, 6), 6);
}

TEST(Random, RealDrawsStayInRange) {
  e::random_set_seed(4);
  // Both start beyond the range, so the first draw replaces them.
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < kDraws; ++i) {
    double a = e::random_range(2, 5);
    double b = e::random_range(5, 2);
    for (double v : {a, b}) {
      EXPECT_GE(v, 2);
      EXPECT_LT(v, 5);
      lo = std::fmin(lo, v);
      hi = std::fmax(hi, v);
    }
    double r = e::random(3);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 3);
    // A negative bound mirrors the range: 0 can come up, -3 itself cannot.
    double n = e::random(-3);
    EXPECT_LE(n, 0);
    EXPECT_GT(n, -3);
  }
  // The whole range is reached, not just part of it.
  EXPECT_LT(lo, 2.05);
  EXPECT_GT(hi, 4.95);
  EXPECT_EQ(e::random_range(1.5, 1.5), 1.5);
  EXPECT_EQ(e::random(0), 0);
}

TEST(Random, ChooseReturnsEachOption) {
  e::random_set_seed(5);
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) seen.insert(e::string(e::choose({"a", "b", "c"})));
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

  const e::Value options[] = {e::Value(10), e::Value("x")};
  std::set<std::string> from_args;
  for (int i = 0; i < 200; ++i) from_args.insert(e::string(e::choose(e::Args(options))));
  EXPECT_EQ(from_args, (std::set<std::string>{"10", "x"}));

  EXPECT_EQ(e::string(e::choose({7})), "7");
  // With no options there is nothing to draw, and the result is undefined rather than an error.
  EXPECT_TRUE(e::choose(e::Args()).is_undefined());
}

TEST(Random, ChooseSharesTheOptionItself) {
  e::Value arr = e::array_of({1, 2});
  // A single option leaves nothing to chance, so no seed is set here.
  EXPECT_TRUE(e::choose({arr}).same(arr));
}

TEST(Random, RandomizeReturnsTheSeedItSet) {
  double seed = e::randomize();
  EXPECT_EQ(e::random_get_seed(), seed);
  EXPECT_EQ(seed, std::floor(seed));
  EXPECT_GE(seed, 0);
  EXPECT_LT(seed, 4294967296.0);
  // Taken before the seed is set again, so it holds the draws that follow randomize itself; the
  // replay must match them.
  std::vector<double> after = sample();
  e::random_set_seed(seed);
  EXPECT_EQ(sample(), after);
}

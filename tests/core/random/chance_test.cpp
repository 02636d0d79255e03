#include "src/core/random/chance.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "src/core/time/ql_delta_time.h"

using namespace engine;
using namespace skirmada;

namespace {

// How many draws of random(1) a call consumed, found by where the generator's sequence resumes.
int draws_of(const std::function<void()>& f) {
  random_set_seed(31);
  f();
  const double next = random(1);
  random_set_seed(31);
  for (int n = 0; n < 8; ++n) {
    if (random(1) == next) return n;
  }
  return -1;
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_[0] = SECONDS_SINCE_UPDATE;
    saved_[1] = SPD;
    saved_[2] = SLOMO_SECONDS;
  }
  void TearDown() override {
    SECONDS_SINCE_UPDATE = saved_[0];
    SPD = saved_[1];
    SLOMO_SECONDS = saved_[2];
  }
  void set_clock(double seconds, double spd) {
    SECONDS_SINCE_UPDATE = seconds;
    SPD = spd;
    SLOMO_SECONDS = spd * seconds;
  }
  Value saved_[3];
};

TEST(RandomRoll, SureOutcomesDrawNothing) {
  struct Case {
    Value chance;
    bool result;
  };
  const Case sure[] = {{0, false}, {-1, false}, {0.000005, false}, {false, false},
                       {1, true},  {5, true},   {0.999995, true},  {true, true}};
  for (const Case& c : sure) {
    bool got = !c.result;
    EXPECT_EQ(draws_of([&] { got = random_roll(c.chance); }), 0) << string(c.chance);
    EXPECT_EQ(got, c.result) << string(c.chance);
  }
  EXPECT_EQ(draws_of([] { random_roll(0.5); }), 1);
  bool undefined_roll = true;
  EXPECT_EQ(draws_of([&] { undefined_roll = random_roll(undefined); }), 1);
  EXPECT_FALSE(undefined_roll);
}

// A chance held as a real takes the same draws and gives the same outcome as that chance held
// as a Value, at the edges of the tolerance too (0.99999 is sure, 1.00001e-5 is not).
TEST(RandomRoll, RealChanceRollsAsItsValue) {
  const double chances[] = {
      0, -1,       0.000005, 0.00001,   0.0000100001,    0.99999,          0.9999899,
      1, 1.000001, 0.5,      0.0000201, __builtin_inf(), -__builtin_inf(), __builtin_nan("")};
  for (const double c : chances) {
    for (const int seed : {3, 31, 77}) {
      random_set_seed(seed);
      const bool by_value = random_roll(Value(c));
      const double after_value = random(1);
      random_set_seed(seed);
      const bool by_real = random_roll(c);
      EXPECT_EQ(by_real, by_value) << c << " seed " << seed;
      EXPECT_EQ(random(1), after_value) << c << " seed " << seed;
    }
  }
  // A draw that lands within the tolerance of the chance comes up, as Value's <= makes it.
  random_set_seed(5);
  const double draw = random(1);
  random_set_seed(5);
  EXPECT_TRUE(random_roll(draw - 0.000009));
}

TEST(RandomRoll, ComesUpAtItsChance) {
  random_set_seed(8);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += random_roll(0.3) ? 1 : 0;
  EXPECT_NEAR(hits, 3000, 200);
}

TEST_F(ClockTest, PerSecondIsThePlainProductOnTheChosenClock) {
  set_clock(0.05, 0.5);  // slowed seconds 0.025
  bool slowed = false, reference = false;
  EXPECT_EQ(draws_of([&] { slowed = random_per_second(20); }), 1);
  EXPECT_EQ(draws_of([&] { reference = random_roll(0.5); }), 1);
  EXPECT_EQ(slowed, reference);
  bool real_clock = false;
  EXPECT_EQ(draws_of([&] { real_clock = random_per_second(20, false); }), 0);  // chance 1
  EXPECT_TRUE(real_clock);
  EXPECT_EQ(draws_of([] { random_per_second(4, undefined); }), 1);  // 0.1: the slowed clock

  set_clock(0.05, 0);
  for (double p : {0.0, 1.0, 100.0, 1e9}) {
    bool r = true;
    EXPECT_EQ(draws_of([&] { r = random_per_second(p); }), 0);
    EXPECT_FALSE(r);
  }
  bool paused_real = false;
  EXPECT_EQ(draws_of([&] { paused_real = random_per_second(20, false); }), 0);
  EXPECT_TRUE(paused_real);  // the real clock still runs while gameplay is paused
  EXPECT_EQ(draws_of([] { random_per_second(10, false); }), 1);
}

TEST(Vary, SpreadsAroundTheValue) {
  random_set_seed(2);
  double lo = 100, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    const double v = vary(10).real();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 9);
  EXPECT_LE(hi, 11);
  EXPECT_LT(lo, 9.3);
  EXPECT_GT(hi, 10.7);
  EXPECT_EQ(vary(10, 0), Value(10));
  EXPECT_EQ(vary(0, 0.5), Value(0));
  // A given spread is used as it stands: undefined reaches the arithmetic.
  EXPECT_THROW(vary(10, undefined), EngineThrow);
  EXPECT_THROW(random_multiplier(undefined), EngineThrow);
}

TEST(RandomMultiplier, MeanOfTwoDrawsPeakingAtOne) {
  EXPECT_EQ(random_multiplier(0), 1);
  EXPECT_EQ(draws_of([] { random_multiplier(0.2); }), 2);
  random_set_seed(6);
  int near_one = 0, near_edge = 0;
  for (int i = 0; i < 20000; ++i) {
    const double m = random_multiplier(-0.5);  // a negative spread acts like its size
    ASSERT_GE(m, 0.5);
    ASSERT_LE(m, 1.5);
    if (std::abs(m - 1) < 0.1) ++near_one;
    if (std::abs(m - 1) > 0.4) ++near_edge;
  }
  // Triangular: 36% of the mass within 0.1 of the peak, 4% beyond 0.4.
  EXPECT_NEAR(near_one / 20000.0, 0.36, 0.02);
  EXPECT_NEAR(near_edge / 20000.0, 0.04, 0.01);
}

TEST(MixValues, NeighboursWrapOthersAverage) {
  struct Case {
    Value first, second, count;
    double expect;
  };
  const Case cases[] = {{3, 4, 6, 5},         {5, 6, 6, 1},         {6, 5, 6, 1},
                        {5, 0, 6, 2},         {1, 4, undefined, 2}, {2, 5, undefined, 4},
                        {7, 7, undefined, 7}, {-1, 0, 6, 1},        {-3, -2, 6, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(mix_values(c.first, c.second, c.count).real(), c.expect)
        << string(c.first) << " " << string(c.second);
  }
  EXPECT_THROW(mix_values(3, 4), EngineThrow);
  // Only an exact difference of 1 counts as neighbours.
  EXPECT_EQ(mix_values(3, 4.000001, 6).real(), 4);
}

}  // namespace

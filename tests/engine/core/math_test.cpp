#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/error.h"
#include "engine/core/random.h"

// The engine's names match the C library's (round, floor, sqrt, ...), so every call is qualified.
namespace e = engine;

namespace {

struct Case1 {
  double x, want;
};

// Equal as numbers, with NaN equal to NaN and no negative zero where zero is expected.
void expect_same(double got, double want, const char* what, double x) {
  SCOPED_TRACE(testing::Message() << what << "(" << x << ")");
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    EXPECT_EQ(got, want);
  }
}

// A value held exactly in single precision.
bool is_single(double d) { return static_cast<double>(static_cast<float>(d)) == d; }

}  // namespace

// --- Rounding ---------------------------------------------------------------------------------

TEST(MathRound, HalvesGoToTheEvenNeighbour) {
  const double inf = e::infinity;
  const Case1 cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-3.5, -4},
      {0.4, 0},
      {0.6, 1},
      {-0.6, -1},
      {2.4999999999999996, 2},
      // The largest double below one half: a floor(x + 0.5) rounding would give 1 here.
      {0.49999999999999994, 0},
      {-0.49999999999999994, 0},
      // Large values: 2^52 - 0.5 lies between an odd and an even whole number.
      {4503599627370495.5, 4503599627370496},
      {4503599627370494.5, 4503599627370494},
      {1e15 + 0.5, 1e15},
      {-1e15 - 0.5, -1e15},
      {9007199254740993.0, 9007199254740992},  // already whole (2^53 + 1 is not a double)
      {1e300, 1e300},
      {inf, inf},
      {-inf, -inf},
      {e::NaN, e::NaN},
  };
  for (const auto& c : cases) expect_same(e::round(c.x), c.want, "round", c.x);
}

TEST(MathRound, ResultsPrintWithoutASign) {
  EXPECT_EQ(e::string_real(e::round(-0.5)), "0");
  EXPECT_EQ(e::string_real(e::round(-0.2)), "0");
}

TEST(MathParts, FloorCeilFracAbsSign) {
  struct Case {
    double x, floor, ceil, frac, abs, sign;
  };
  const Case cases[] = {
      {3.25, 3, 4, 0.25, 3.25, 1}, {-3.25, -4, -3, -0.25, 3.25, -1},
      {2, 2, 2, 0, 2, 1},          {0, 0, 0, 0, 0, 0},
      {-0.0, 0, 0, 0, 0, 0},       {1e-300, 0, 1, 1e-300, 1e-300, 1},
  };
  for (const auto& c : cases) {
    expect_same(e::floor(c.x), c.floor, "floor", c.x);
    expect_same(e::ceil(c.x), c.ceil, "ceil", c.x);
    expect_same(e::frac(c.x), c.frac, "frac", c.x);
    expect_same(e::abs(c.x), c.abs, "abs", c.x);
    expect_same(e::sign(c.x), c.sign, "sign", c.x);
  }
  EXPECT_TRUE(std::isnan(e::sign(e::NaN)));
}

TEST(MathParts, ClampAndLerp) {
  EXPECT_EQ(e::clamp(5, 0, 10), 5);
  EXPECT_EQ(e::clamp(-1, 0, 10), 0);
  EXPECT_EQ(e::clamp(11, 0, 10), 10);
  EXPECT_EQ(e::clamp(0, 0, 10), 0);
  EXPECT_EQ(e::clamp(10, 0, 10), 10);
  // min(hi, max(lo, v)): crossed bounds give hi.
  EXPECT_EQ(e::clamp(5, 10, 0), 0);
  EXPECT_EQ(e::clamp(-5, 10, 0), 0);

  EXPECT_EQ(e::lerp(10, 20, 0.25), 12.5);
  EXPECT_EQ(e::lerp(10, 20, 0), 10);
  EXPECT_EQ(e::lerp(10, 20, 1), 20);
  EXPECT_EQ(e::lerp(10, 20, 2), 30);
  EXPECT_EQ(e::lerp(10, 20, -1), 0);
  EXPECT_EQ(e::lerp(20, 10, 0.5), 15);
}

// --- Over many values -------------------------------------------------------------------------

TEST(MathMany, MinMaxMeanMedianOfDoubles) {
  EXPECT_EQ(e::min({3, -2, 7}), -2);
  EXPECT_EQ(e::max({3, -2, 7}), 7);
  EXPECT_EQ(e::mean({3, -2, 8}), 3);
  EXPECT_EQ(e::mean({1, 2}), 1.5);
  EXPECT_EQ(e::min({4}), 4);
  EXPECT_EQ(e::max({4}), 4);

  struct Case {
    std::initializer_list<double> values;
    double want;
  };
  const Case medians[] = {
      {{43, 12, 25, 19, 6}, 19},
      {{5, 1, 3}, 3},
      {{4, 1, 3, 2}, 2},  // an even count gives the lower middle value
      {{10, 20}, 10},
      {{-1, -1, 5, 5}, -1},
      {{7}, 7},
      {{0, 1, -5, 100, 3, 3}, 1},
  };
  for (const auto& c : medians) EXPECT_EQ(e::median(c.values), c.want);
}

TEST(MathMany, OfValues) {
  const e::Value v[] = {e::Value(3), e::Value::int64(-9), e::Value(true), e::Value(2.5)};
  const e::Args args(v);
  EXPECT_EQ(e::min(args), -9);
  EXPECT_EQ(e::max(args), 3);
  EXPECT_EQ(e::mean(args), (3 - 9 + 1 + 2.5) / 4);
  EXPECT_EQ(e::median(args), 1);  // sorted -9, 1, 2.5, 3: the lower middle is 1
}

TEST(MathMany, NoValuesGiveZero) {
  EXPECT_EQ(e::min(e::Args()), 0);
  EXPECT_EQ(e::max(e::Args()), 0);
  EXPECT_EQ(e::mean(e::Args()), 0);
  EXPECT_EQ(e::median(e::Args()), 0);
}

TEST(MathMany, TextIsAnError) {
  const e::Value v[] = {e::Value(1), e::Value("2")};
  EXPECT_THROW(e::min(e::Args(v)), e::EngineError);
  EXPECT_THROW(e::max(e::Args(v)), e::EngineError);
  EXPECT_THROW(e::mean(e::Args(v)), e::EngineError);
  EXPECT_THROW(e::median(e::Args(v)), e::EngineError);
}

TEST(MathMany, NaNDoesNotUpsetMedian) {
  // The sort must stay well-defined with a NaN among the values; NaN sorts last.
  EXPECT_EQ(e::median({e::NaN, 1, 2, 3, e::NaN}), 3);
  EXPECT_EQ(e::median({e::NaN, 1, 2, 3, e::NaN, e::NaN}), 3);
  EXPECT_EQ(e::median({3, e::NaN, 1}), 3);
}

// --- mod and div ------------------------------------------------------------------------------

TEST(MathModDiv, SignOfTheDividend) {
  struct Case {
    double a, b, mod, div;
  };
  const Case cases[] = {
      {7, 3, 1, 2},      {-7, 3, -1, -2},    {7, -3, 1, -2},       {-7, -3, -1, 2},
      {6, 3, 0, 2},      {5.5, 2, 1.5, 2},   {-5.5, 2, -1.5, -2},  {-7.5, 2, -1.5, -3},
      {405, 360, 45, 1}, {-45, 360, -45, 0}, {-405, 360, -45, -1}, {0.5, 1, 0.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " mod/div " << c.b);
    EXPECT_EQ(e::mod(c.a, c.b), c.mod);
    EXPECT_EQ(e::div(c.a, c.b), c.div);
  }
  EXPECT_TRUE(std::isnan(e::mod(5, 0)));
}

TEST(MathModDiv, DivideRaisesTheErrorForAZeroDivisorOnly) {
  EXPECT_EQ(e::divide(7, 2), 3.5);
  EXPECT_EQ(e::divide(0, -4), 0);
  EXPECT_DOUBLE_EQ(e::divide(1, 1e-300), 1e300);  // a tiny divisor is no zero
  for (const double zero : {0.0, -0.0}) {
    try {
      e::divide(5, zero);
      ADD_FAILURE() << "no error";
    } catch (const e::EngineError& err) {
      EXPECT_EQ(err.message(), "divide by zero");
    }
  }
}

// --- Powers, logarithms, trigonometry ---------------------------------------------------------

TEST(MathPowers, PowersAndLogarithms) {
  EXPECT_EQ(e::power(2, 10), 1024);
  EXPECT_EQ(e::power(9, 0.5), 3);
  EXPECT_EQ(e::power(-2, 3), -8);
  EXPECT_EQ(e::sqr(-3), 9);
  EXPECT_EQ(e::sqrt(9), 3);
  EXPECT_EQ(e::sqrt(0), 0);
  EXPECT_DOUBLE_EQ(e::exp(1), std::exp(1.0));
  EXPECT_EQ(e::ln(1), 0);
  EXPECT_DOUBLE_EQ(e::ln(std::exp(2.0)), 2);
  EXPECT_EQ(e::log2(8), 3);
  EXPECT_EQ(e::log10(1000), 3);
  EXPECT_DOUBLE_EQ(e::logn(2, 8), 3);
  EXPECT_DOUBLE_EQ(e::logn(5, 125), 3);
}

TEST(MathPowers, SquareRootOfANegativeIsAnError) {
  EXPECT_THROW(e::sqrt(-1), e::EngineError);
  EXPECT_THROW(e::sqrt(-1e-20), e::EngineError);
}

TEST(MathTrig, RadiansAndDegrees) {
  EXPECT_DOUBLE_EQ(e::degtorad(180), e::pi);
  EXPECT_DOUBLE_EQ(e::radtodeg(e::pi / 2), 90);
  EXPECT_DOUBLE_EQ(e::sin(e::pi / 6), 0.5);
  EXPECT_DOUBLE_EQ(e::cos(e::pi / 3), 0.5);
  EXPECT_DOUBLE_EQ(e::tan(e::pi / 4), 1);
  EXPECT_DOUBLE_EQ(e::dsin(30), 0.5);
  EXPECT_DOUBLE_EQ(e::dcos(60), 0.5);
  EXPECT_DOUBLE_EQ(e::dtan(45), 1);
  EXPECT_DOUBLE_EQ(e::dsin(-90), -1);
  EXPECT_DOUBLE_EQ(e::arcsin(1), e::pi / 2);
  EXPECT_DOUBLE_EQ(e::arccos(-1), e::pi);
  EXPECT_DOUBLE_EQ(e::arctan(1), e::pi / 4);
  EXPECT_DOUBLE_EQ(e::arctan2(1, -1), 3 * e::pi / 4);
  EXPECT_DOUBLE_EQ(e::darcsin(0.5), 30);
  EXPECT_DOUBLE_EQ(e::darccos(0.5), 60);
  EXPECT_DOUBLE_EQ(e::darctan(-1), -45);
  // darctan2 takes y first, in the mathematical sense (y up).
  EXPECT_DOUBLE_EQ(e::darctan2(1, -1), 135);
  EXPECT_DOUBLE_EQ(e::darctan2(-1, 0), -90);
}

TEST(MathTrig, InverseSineAndCosineRange) {
  // Just outside [-1, 1] by less than the epsilon counts as the bound.
  EXPECT_DOUBLE_EQ(e::arcsin(1.000001), e::pi / 2);
  EXPECT_DOUBLE_EQ(e::arccos(-1.000001), e::pi);
  EXPECT_DOUBLE_EQ(e::darcsin(-1.000001), -90);
  EXPECT_THROW(e::arcsin(1.1), e::EngineError);
  EXPECT_THROW(e::arccos(-2), e::EngineError);
  EXPECT_THROW(e::darccos(1.001), e::EngineError);
}

TEST(MathTests, NanAndInfinityOfDoubles) {
  EXPECT_TRUE(e::is_nan(e::NaN));
  EXPECT_FALSE(e::is_nan(1.0));
  EXPECT_FALSE(e::is_nan(e::infinity));
  EXPECT_TRUE(e::is_infinity(e::infinity));
  EXPECT_TRUE(e::is_infinity(-e::infinity));
  EXPECT_FALSE(e::is_infinity(e::NaN));
  EXPECT_FALSE(e::is_infinity(1e308));
  // The Value forms still answer for values.
  EXPECT_TRUE(e::is_nan(e::Value(e::NaN)));
  EXPECT_FALSE(e::is_nan(e::Value("nan")));
}

// --- Directions -------------------------------------------------------------------------------

TEST(MathGeometry, PointDirectionAxesAndQuadrants) {
  struct Case {
    double x2, y2, want;
  };
  // From (10, 20); y grows downwards, so "up the screen" is a smaller y.
  const Case cases[] = {
      {11, 20, 0},  {10, 19, 90},  {9, 20, 180},   {10, 21, 270},  // the axes
      {11, 19, 45}, {9, 19, 135},  {9, 21, 225},   {11, 21, 315},  // the four quadrants
      {10, 20, 0},                                                 // the same point
      {110, 20, 0}, {10, -80, 90}, {-90, 20, 180}, {10, 120, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "to (" << c.x2 << ", " << c.y2 << ")");
    double d = e::point_direction(10, 20, c.x2, c.y2);
    EXPECT_EQ(d, c.want);
    EXPECT_FALSE(std::signbit(d));
  }
}

TEST(MathGeometry, PointDirectionStaysBelowAFullTurn) {
  // A direction a hair below 0 would be 359.99999999..., which single precision rounds to 360.
  for (double dy : {1e-9, 1e-7, 1e-5}) {
    double d = e::point_direction(0, 0, 1, dy);
    EXPECT_GE(d, 0);
    EXPECT_LT(d, 360);
  }
  EXPECT_EQ(e::point_direction(0, 0, 1, 1e-9), 0);
  EXPECT_NEAR(e::point_direction(0, 0, 2, -1), 26.565051177, 1e-5);
  EXPECT_NEAR(e::point_direction(0, 0, -3, 4), 233.130102354, 1e-4);
  // The result is a single-precision value.
  EXPECT_TRUE(is_single(e::point_direction(0, 0, 2, -1)));
  EXPECT_TRUE(is_single(e::point_direction(1.3, 2.7, -5.1, 0.2)));
}

TEST(MathGeometry, PointDistance) {
  EXPECT_EQ(e::point_distance(1, 2, 4, 6), 5);
  EXPECT_EQ(e::point_distance(4, 6, 1, 2), 5);
  EXPECT_EQ(e::point_distance(3, 3, 3, 3), 0);
  EXPECT_NEAR(e::point_distance(0, 0, 1, 1), std::sqrt(2.0), 1e-6);
  EXPECT_TRUE(is_single(e::point_distance(0, 0, 1, 1)));
  EXPECT_EQ(e::point_distance_3d(0, 0, 0, 2, 3, 6), 7);
  EXPECT_EQ(e::point_distance_3d(1, 1, 1, 1, 1, 1), 0);
}

// The distance is hypot of the two differences as floats, bit for bit (fighters' choices of
// the nearest foe hang on it): differences of every size, signs, overflow past a float and
// differences that are not finite.
TEST(MathGeometry, PointDistanceIsHypotOfTheFloatDifferences) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double cases[][4] = {{0, 0, 3e38, 3e38},   {0, 0, 1e-30, 2e-30},  {-5e4, 7, 5e4, -7},
                             {0.1, 0.2, 0.3, 0.4}, {1e300, 0, -1e300, 0}, {0, 0, inf, 1},
                             {0, 0, 1, nan},       {0, 0, -inf, nan},     {2000, -1500, 1e-7, 3},
                             {1, 1, 1, 1 + 1e-9}};
  for (const auto& c : cases) {
    const float dx = static_cast<float>(c[2] - c[0]), dy = static_cast<float>(c[3] - c[1]);
    const double want = static_cast<double>(std::hypot(dx, dy));
    const double got = e::point_distance(c[0], c[1], c[2], c[3]);
    EXPECT_TRUE(std::isnan(want) ? std::isnan(got) : got == want) << c[0] << " " << c[1];
  }
  // And over a sweep of battlefield-sized differences, down to their last bits.
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 200000; ++i) {
    const double x1 = 8000 * next() - 4000, y1 = 8000 * next() - 4000;
    const double x2 = x1 + 600 * next() - 300, y2 = y1 + 600 * next() - 300;
    const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
    ASSERT_EQ(e::point_distance(x1, y1, x2, y2), static_cast<double>(std::hypot(dx, dy)));
  }
}

TEST(MathGeometry, LengthdirAxisComponentsAreExact) {
  struct Case {
    double dir, x, y;  // components of a unit length
  };
  const Case cases[] = {
      {0, 1, 0},     {90, 0, -1},  {180, -1, 0}, {270, 0, 1},   {360, 1, 0},  {-90, 0, 1},
      {-180, -1, 0}, {450, 0, -1}, {900, -1, 0}, {-630, 0, -1}, {3600, 1, 0}, {7290, 0, -1},
  };
  for (double len : {1.0, 100.0, 0.1, 12345.678, 1e6, -3.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "len " << len << " dir " << c.dir);
      double x = e::lengthdir_x(len, c.dir), y = e::lengthdir_y(len, c.dir);
      EXPECT_EQ(x, len * c.x);
      EXPECT_EQ(y, len * c.y);
      if (x == 0) {
        EXPECT_FALSE(std::signbit(x));
      }
      if (y == 0) {
        EXPECT_FALSE(std::signbit(y));
      }
    }
  }
}

TEST(MathGeometry, LengthdirOffAxis) {
  const double r = std::sqrt(0.5);
  EXPECT_NEAR(e::lengthdir_x(10, 45), 10 * r, 1e-5);
  EXPECT_NEAR(e::lengthdir_y(10, 45), -10 * r, 1e-5);
  EXPECT_NEAR(e::lengthdir_x(10, 135), -10 * r, 1e-5);
  EXPECT_NEAR(e::lengthdir_y(10, 225), 10 * r, 1e-5);
  EXPECT_NEAR(e::lengthdir_x(2, 60), 1, 1e-6);
  EXPECT_NEAR(e::lengthdir_y(2, 30), -1, 1e-6);
  EXPECT_NEAR(e::lengthdir_x(1, -30), std::sqrt(3.0) / 2, 1e-6);
  EXPECT_NEAR(e::lengthdir_y(1, -30), 0.5, 1e-6);
  EXPECT_NEAR(e::lengthdir_x(5, 1e-3), 5, 1e-6);
  // A step from the components points back along the same direction.
  for (double dir : {10.0, 100.0, 200.0, 300.0, 359.0}) {
    EXPECT_NEAR(e::point_direction(0, 0, e::lengthdir_x(50, dir), e::lengthdir_y(50, dir)), dir,
                1e-3);
  }
}

TEST(MathGeometry, LengthdirCutsTowardZeroOnly) {
  // A result less than 0.0001 from the whole number between it and zero becomes that number; a
  // result just short of a whole number farther from zero stays as it is.
  struct Case {
    double len, want;
  };
  const Case cases[] = {
      {3.00005, 3},         {-3.00005, -3},   {0.00005, 0},     {-0.00009, 0}, {2.99995, 2.99995},
      {-2.99995, -2.99995}, {3.0002, 3.0002}, {0.0002, 0.0002}, {7, 7},        {0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "len " << c.len);
    EXPECT_EQ(e::lengthdir_x(c.len, 0), c.want);
    EXPECT_EQ(e::lengthdir_y(c.len, 270), c.want);
    EXPECT_EQ(e::lengthdir_x(c.len, 180), c.want == 0 ? 0 : -c.want);
  }
}

TEST(MathGeometry, LengthdirOfNonFiniteInputs) {
  EXPECT_TRUE(std::isnan(e::lengthdir_x(1, e::NaN)));
  EXPECT_TRUE(std::isnan(e::lengthdir_y(1, e::infinity)));
  EXPECT_TRUE(std::isnan(e::lengthdir_x(e::NaN, 0)));
  EXPECT_EQ(e::lengthdir_x(e::infinity, 0), e::infinity);
}

TEST(MathGeometry, AngleDifference) {
  struct Case {
    double a, b, want;
  };
  const Case cases[] = {
      {10, 350, 20},     {350, 10, -20},  {0, 45, -45},    {45, 0, 45},    {180, 0, -180},
      {0, 180, -180},    {-90, 90, -180}, {270, 90, -180},  // half-turns
      {90, -270, 0},     {720, 0, 0},     {765, 0, 45},    {-10, 10, -20}, {-350, 10, 0},
      {1000030, 0, -50}, {179, -1, -180}, {181, 0, -179},  {0, 0, 0},      {359, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle_difference(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(e::angle_difference(c.a, c.b), c.want);
  }
  EXPECT_NEAR(e::angle_difference(10.1, 0), 10.1, 1e-6);
  EXPECT_TRUE(is_single(e::angle_difference(10.1, 0)));
  // Never reaches a half-turn from below, even when single precision would round up to it.
  for (double a : {179.9999999, 179.99999999999, -180.0000000001, 539.99999999}) {
    double d = e::angle_difference(a, 0);
    EXPECT_GE(d, -180);
    EXPECT_LT(d, 180);
  }
}

// --- Containment ------------------------------------------------------------------------------

TEST(MathGeometry, PointInRectangleIncludesAllEdges) {
  struct Case {
    double px, py;
    bool want;
  };
  const Case cases[] = {
      {5, 5, true},
      {0, 0, true},
      {10, 10, true},
      {0, 10, true},
      {10, 0, true},
      {5, 0, true},
      {5, 10, true},
      {-0.001, 5, false},
      {10.001, 5, false},
      {5, -0.001, false},
      {5, 10.001, false},
      {11, 11, false},
      // Compared in single precision: this lies on the edge once rounded.
      {10.000000001, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.px << ", " << c.py << ")");
    EXPECT_EQ(e::point_in_rectangle(c.px, c.py, 0, 0, 10, 10), c.want);
  }
  // The corners are used as given: right-to-left contains nothing.
  EXPECT_FALSE(e::point_in_rectangle(5, 5, 10, 10, 0, 0));
  EXPECT_FALSE(e::point_in_rectangle(e::NaN, 5, 0, 0, 10, 10));
}

TEST(MathGeometry, PointInTriangleBoundaries) {
  struct Case {
    double px, py;
    bool want;
  };
  // Corner 1 at A(0, 0), corner 2 at B(10, 0), corner 3 at C(0, 10).
  const Case cases[] = {
      {2, 2, true},    // interior
      {0, 0, true},    // corner 1
      {10, 0, false},  // corner 2: an end of the opposite edge
      {0, 10, false},  // corner 3: the other end
      {5, 0, true},    // on edge 1-2
      {0, 5, true},    // on edge 1-3
      {5, 5, false},   // on the opposite edge 2-3
      {4, 6, false},   // on the opposite edge too
      {4.9, 5, true},  // just inside it
      {-1, 1, false}, {1, -1, false}, {6, 6, false}, {20, 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.px << ", " << c.py << ")");
    EXPECT_EQ(e::point_in_triangle(c.px, c.py, 0, 0, 10, 0, 0, 10), c.want);
    // The winding does not matter, only which corner comes first.
    EXPECT_EQ(e::point_in_triangle(c.px, c.py, 0, 0, 0, 10, 10, 0), c.want);
  }
  // With B as the first corner, B and its edges are inside and A is not.
  EXPECT_TRUE(e::point_in_triangle(10, 0, 10, 0, 0, 10, 0, 0));
  EXPECT_FALSE(e::point_in_triangle(0, 0, 10, 0, 0, 10, 0, 0));
  EXPECT_TRUE(e::point_in_triangle(5, 5, 10, 0, 0, 10, 0, 0));
  // Off-grid coordinates still land exactly on the edge from corner 1.
  EXPECT_TRUE(e::point_in_triangle(5.3, 0.1, 0.1, 0.1, 10.3, 0.1, 0.1, 7.7));
  EXPECT_FALSE(e::point_in_triangle(5.3, 0.0999, 0.1, 0.1, 10.3, 0.1, 0.1, 7.7));
}

TEST(MathGeometry, TriangleWithoutAreaContainsNothing) {
  EXPECT_FALSE(e::point_in_triangle(0, 0, 0, 0, 5, 5, 10, 10));
  EXPECT_FALSE(e::point_in_triangle(5, 5, 0, 0, 5, 5, 10, 10));
  EXPECT_FALSE(e::point_in_triangle(3, 3, 3, 3, 3, 3, 3, 3));
}

TEST(MathGeometry, PointInCircleIncludesTheEdge) {
  EXPECT_TRUE(e::point_in_circle(3, 4, 0, 0, 5));
  EXPECT_TRUE(e::point_in_circle(13, 14, 10, 10, 5));
  EXPECT_TRUE(e::point_in_circle(0, 0, 0, 0, 0));
  EXPECT_FALSE(e::point_in_circle(3, 4, 0, 0, 4.99));
  EXPECT_FALSE(e::point_in_circle(6, 0, 0, 0, 5));
}

TEST(MathGeometry, RectangleInRectangle) {
  struct Case {
    double sx1, sy1, sx2, sy2;
    double want;
  };
  // Against the destination (0, 0)-(10, 10).
  const Case cases[] = {
      {2, 2, 8, 8, 1},    {0, 0, 10, 10, 1},    {8, 8, 2, 2, 1},      // corners reversed
      {5, 5, 15, 15, 2},  {-5, 2, 15, 8, 2},    {-5, -5, 15, 15, 2},  // crossing, covering
      {10, 0, 20, 10, 2}, {10, 10, 12, 12, 2},  // touching an edge or a corner
      {11, 0, 20, 10, 0}, {0, -5, 10, -0.5, 0}, {20, 20, 30, 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.sx1 << ", " << c.sy1 << ")-(" << c.sx2 << ", " << c.sy2 << ")");
    EXPECT_EQ(e::rectangle_in_rectangle(c.sx1, c.sy1, c.sx2, c.sy2, 0, 0, 10, 10), c.want);
    EXPECT_EQ(e::rectangle_in_rectangle(c.sx1, c.sy1, c.sx2, c.sy2, 10, 10, 0, 0), c.want);
  }
}

TEST(MathGeometry, DotProducts) {
  EXPECT_EQ(e::dot_product(1, 2, 3, 4), 11);
  EXPECT_EQ(e::dot_product(1, 0, 0, 1), 0);
  EXPECT_EQ(e::dot_product_normalised(2, 0, 5, 0), 1);
  EXPECT_DOUBLE_EQ(e::dot_product_normalised(1, 1, -3, -3), -1);
  EXPECT_EQ(e::dot_product_normalised(0, 3, 7, 0), 0);
  EXPECT_NEAR(e::dot_product_normalised(1, 0, 1, 1), std::sqrt(0.5), 1e-12);
  EXPECT_EQ(e::dot_product_normalised(0, 0, 1, 1), 0);
  // Rounding never carries the result past 1, so arccos of it is always defined.
  for (double k : {0.1, 0.3, 1.7, 3.3, 1e-3, 12345.6}) {
    double d = e::dot_product_normalised(k, 0.7 * k, 3 * k, 2.1 * k);
    EXPECT_LE(d, 1);
    EXPECT_NO_THROW(e::arccos(d));
  }
}

// --- What the game's rules take from the built-ins -----------------------------------------------

// One row for each thing a rule of the game states about a maths built-in: the rounding of
// halves, the sign of a remainder, the screen's direction convention and its range, the cut of
// a near-whole vector component, the shortest turn, an unclamped blend, inclusive bounds.
TEST(MathWords, WhatTheGameTakesFromTheBuiltins) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The bounds a thousand draws reach.
  e::random_set_seed(11);
  double ir_lo = 10, ir_hi = -10, rr_lo = 10, rr_hi = -10, r_hi = -1, range_lo = 10, range_hi = -10;
  for (int k = 0; k < 1000; ++k) {
    const double a = e::irandom(3), b = e::irandom_range(3, 1), c = e::random(1),
                 d = e::random_range(2, -2);
    ir_lo = std::min(ir_lo, a), ir_hi = std::max(ir_hi, a);
    rr_lo = std::min(rr_lo, b), rr_hi = std::max(rr_hi, b);
    r_hi = std::max(r_hi, c);
    range_lo = std::min(range_lo, d), range_hi = std::max(range_hi, d);
  }
  struct Case {
    const char* what;
    double got, want;
  } cases[] = {
      {"irandom reaches 0", ir_lo, 0},
      {"irandom reaches its bound", ir_hi, 3},
      {"irandom_range reaches its lower end", rr_lo, 1},
      {"irandom_range reaches its upper end", rr_hi, 3},
      {"random stays below its bound", r_hi < 1 ? 1.0 : 0.0, 1},
      {"random_range stays within its ends", range_lo >= -2 && range_hi < 2 ? 1.0 : 0.0, 1},
      {"irandom of 0", e::irandom(0), 0},
      {"irandom_range of one number", e::irandom_range(5, 5), 5},
      {"round 0.5", e::round(0.5), 0},
      {"round 1.5", e::round(1.5), 2},
      {"round 2.5", e::round(2.5), 2},
      {"round 3.5", e::round(3.5), 4},
      {"round -0.5", e::round(-0.5), 0},
      {"round -1.2", e::round(-1.2), -1},
      {"round 127.5", e::round(127.5), 128},
      {"round 128.5", e::round(128.5), 128},
      {"round infinity", e::round(inf), inf},
      {"round NaN", e::round(nan), nan},
      {"ceil 1.2", e::ceil(1.2), 2},
      {"ceil -1.2", e::ceil(-1.2), -1},
      {"floor -0.5", e::floor(-0.5), -1},
      {"frac -3.25", e::frac(-3.25), -0.25},
      {"mod keeps the dividend's sign", e::mod(-7, 3), -1},
      {"mod -45 by 360", e::mod(-45, 360), -45},
      {"mod 405 by 360", e::mod(405, 360), 45},
      {"mod of a real", e::mod(5.5, 2), 1.5},
      {"div toward zero", e::div(-7, 2), -3},
      {"lerp", e::lerp(2, 12, 0.25), 4.5},
      {"lerp past 1", e::lerp(0, 10, 1.5), 15},
      {"lerp below 0", e::lerp(0, 10, -0.5), -5},
      {"clamp below", e::clamp(-3, 0, 1), 0},
      {"clamp above", e::clamp(4, 0, 1), 1},
      {"clamp inside", e::clamp(0.25, 0, 1), 0.25},
      {"sign", e::sign(-0.001), -1},
      {"sign of 0", e::sign(0), 0},
      {"power", e::power(16, 2), 256},
      {"sqr", e::sqr(-3), 9},
      {"min of three", e::min({3, 1, 2}), 1},
      {"max of three", e::max({3, 1, 2}), 3},
      {"mean", e::mean({1, 2, 6}), 3},
      {"direction right", e::point_direction(0, 0, 10, 0), 0},
      {"direction up the screen", e::point_direction(0, 0, 0, -10), 90},
      {"direction left", e::point_direction(0, 0, -10, 0), 180},
      {"direction down the screen", e::point_direction(0, 0, 0, 10), 270},
      {"direction of one point", e::point_direction(5, 5, 5, 5), 0},
      {"direction just below a full turn", e::point_direction(0, 0, 1e9, 1e-3), 0},
      {"distance", e::point_distance(0, 0, 3, 4), 5},
      {"lengthdir_x of 90", e::lengthdir_x(1, 90), 0},
      {"lengthdir_y of 90", e::lengthdir_y(1, 90), -1},
      {"lengthdir_y of 270", e::lengthdir_y(1, 270), 1},
      {"lengthdir_x of 180", e::lengthdir_x(1, 180), -1},
      {"lengthdir_x of -90", e::lengthdir_x(1, -90), 0},
      {"lengthdir_x of 450", e::lengthdir_x(1, 450), 0},
      {"lengthdir cuts a near-whole component", e::lengthdir_x(2.00005, 0), 2},
      {"lengthdir cuts toward zero", e::lengthdir_x(-2.00005, 0), -2},
      {"lengthdir keeps a component below a whole", e::lengthdir_x(1.9999, 0), 1.9999},
      {"lengthdir of 60", e::lengthdir_x(1, 60), 0.5},
      {"turn counter-clockwise", e::angle_difference(10, 350), 20},
      {"turn clockwise", e::angle_difference(350, 10), -20},
      {"a half-turn is -180", e::angle_difference(180, 0), -180},
      {"the other half-turn", e::angle_difference(0, 180), -180},
      {"turn from -45 to 45", e::angle_difference(-45, 45), -90},
      {"turns past a full turn", e::angle_difference(720.5, 0), 0.5},
      {"rectangle, edge", static_cast<double>(e::point_in_rectangle(10, 5, 0, 0, 10, 5)), 1},
      {"rectangle, outside", static_cast<double>(e::point_in_rectangle(10.01, 5, 0, 0, 10, 5)), 0},
      {"triangle, first corner",
       static_cast<double>(e::point_in_triangle(0, 0, 0, 0, 10, 0, 0, 10)), 1},
      {"triangle, far edge", static_cast<double>(e::point_in_triangle(5, 5, 0, 0, 10, 0, 0, 10)),
       0},
  };
  for (const Case& c : cases) expect_same(c.got, c.want, c.what, 0);
}

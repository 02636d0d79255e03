#include "src/graphics/easing_sf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"

using namespace engine;
using namespace skirmada;

namespace {

using Curve = double (*)(double, double, double);

TEST(EasingSf, ClampingCurvesHoldTheirEnds) {
  const Curve curves[] = {ease_in_quad_sf, ease_in_cubic_sf, ease_out_cubic_sf, ease_in_back_sf,
                          ease_out_back_sf};
  for (Curve f : curves) {
    for (double p : {0.0, -0.5, -100.0}) EXPECT_NEAR(f(4, -6, p), 4, 1e-12) << p;
    for (double p : {1.0, 1.5, 100.0}) EXPECT_NEAR(f(4, -6, p), -6, 1e-12) << p;
  }
  // The elastic curve has no early return: it ends 2^-11 of the change past the finish.
  for (double p : {1.0, 3.0}) EXPECT_DOUBLE_EQ(ease_out_elastic_sf(4, 6, p), 6 + 2 * 0.00048828125);
  EXPECT_NEAR(ease_out_elastic_sf(4, 6, 0), 4, 1e-12);
  EXPECT_NEAR(ease_out_elastic_sf(4, 6, -1), 4, 1e-12);
  EXPECT_DOUBLE_EQ(ease_out_elastic_sf(4, -6, 1), -6 - 10 * 0.00048828125);
  for (double p : {-1.0, 0.0, 0.3, 1.0}) EXPECT_EQ(ease_out_elastic_sf(5, 5, p), 5);
}

TEST(EasingSf, SpotValues) {
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"elastic half way", ease_out_elastic_sf(0, 1, 0.5), 1.015625},
      {"in quad", ease_in_quad_sf(2, 4, 0.5), 2.5},
      {"in cubic", ease_in_cubic_sf(2, 4, 0.5), 2.25},
      {"out cubic", ease_out_cubic_sf(2, 4, 0.5), 3.75},
      {"bounce at the top", ease_bounce_sf(5, 2, 0.5), 7},
      {"bounce keeps bouncing", ease_bounce_sf(5, 2, 1.5), 7},
      {"bounce folds negative progress", ease_bounce_sf(5, 2, -0.5), 7},
      {"bounce lands", ease_bounce_sf(5, 2, 1), 5},
      {"sine wave up", ease_sinewave_sf(5, 2, 0.25), 7},
      {"sine wave across", ease_sinewave_sf(5, 2, 0.5), 5},
      {"sine wave down", ease_sinewave_sf(5, 2, 0.75), 3},
      {"sine wave unclamped", ease_sinewave_sf(5, 2, 1.25), 7},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-12) << c.what;
  double low = 1, high = 0;
  for (int k = 0; k <= 1000; ++k) {
    low = std::min(low, ease_in_back_sf(0, 1, k / 1000.0));
    high = std::max(high, ease_out_back_sf(0, 1, k / 1000.0));
  }
  EXPECT_NEAR(low, -0.1, 0.001);
  EXPECT_NEAR(high, 1.1, 0.001);
}

// A curve that records what it was called with and answers finish + progress.
struct Recorder {
  std::vector<std::vector<double>> calls;
  Value curve() {
    return function_value([this](const Value&, Args a) -> Value {
      calls.push_back({real(a[0]), real(a[1]), real(a[2])});
      return real(a[1]) + real(a[2]);
    });
  }
};

TEST(EasingSf, TheLatestBegunSegmentOfAChainDecides) {
  struct Case {
    std::vector<Value> chain;
    std::vector<double> call;  // empty: the curve is not called and the start comes back
  } cases[] = {
      {{}, {}},
      {{10, 1, 20, 0}, {0, 10, 1}},
      {{10, 1, 20, 0.5}, {10, 20, 0.5}},
      {{10, 0.3, 20, 0.5}, {10, 20, 0.5}},  // from the first finish, not its current value
      {{10, 0.00001, 20, 0.00001}, {}},     // not above 0 by more than the tolerance
      {{10, 0.2, 20, 0, 30, 0.1}, {20, 30, 0.1}},
      {{10, 0.2, 20, 0, 30, 0}, {0, 10, 0.2}},
      {{10, 3, 20, -1}, {0, 10, 3}},  // the progress goes to the curve as it is
  };
  for (const Case& c : cases) {
    Recorder r;
    const double got = ease_chain_sf(r.curve(), 0, array_from(c.chain));
    if (c.call.empty()) {
      EXPECT_EQ(got, 0);
      EXPECT_TRUE(r.calls.empty());
    } else {
      ASSERT_EQ(r.calls.size(), 1u);
      EXPECT_EQ(r.calls[0], c.call);
      EXPECT_EQ(got, c.call[1] + c.call[2]);
    }
  }
  // A value that is no array is an empty chain; a C++ curve works the same way.
  Recorder r;
  EXPECT_EQ(ease_chain_sf(r.curve(), 7, undefined), 7);
  EXPECT_EQ(ease_chain_sf(ease_out_cubic_sf, 0, array_of({10, 1, 20, 0.5})),
            ease_out_cubic_sf(10, 20, 0.5));
  EXPECT_EQ(ease_chain_sf(ease_in_quad_sf, 0, array_of({10, 0.5})), 2.5);
}

TEST(EasingSf, AChainOfOddLengthFailsTheAssertion) {
  Recorder r;
  try {
    ease_chain_sf(r.curve(), 0, array_of({10, 1, 20}));
    FAIL() << "no error";
  } catch (const EngineThrow& e) {
    EXPECT_EQ(string(e.value()), "Error: Assertion failed.");
  }
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace

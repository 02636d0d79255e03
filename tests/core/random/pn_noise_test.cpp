/*
 * Checks a noise field whose cell values come from hashing cell coordinates into two shared random
 * generators, and the blend of those values between cell corners. The suite builds the generators
 * once and the tests only read them, so the tests do not depend on their order. The first test
 * pins the cell value against the hash written out, and the blend test then uses cell values as
 * its reference.
 */
#include "src/core/random/pn_noise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "src/core/random/universal_rng.h"
#include "src/core/random/urand.h"

using namespace engine;
using namespace skirmada;

namespace {

class NoiseField : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    random_set_seed(2024);
    urand_init();
  }
};

TEST_F(NoiseField, CellValueHashesTheTwoGenerators) {
  // Cell (i, j) = (3, -2) of scale 10 under seed 7, by the hash written out.
  const double L = 32000, xm = XMOD_RAND.real(), ym = YMOD_RAND.real();
  // Adding L, taking the size and reducing modulo L keeps the index within 0 to 31999 for these
  // inputs, the range that entry() accepts.
  const double kx = std::fmod(std::abs(3 * xm - (-2) * ym + 7 + L), L);
  const double ky = std::fmod(std::abs(-2 * xm + 3 * ym + 7 + L), L);
  const double expect =
      std::fmod(UniversalRNG::of(RANDOM_X).entry(kx) + UniversalRNG::of(RANDOM_Y).entry(ky), 10000);
  EXPECT_EQ(pn_get_base_noise(35, -15, 10, 7), expect);
  EXPECT_EQ(pn_get_base_noise(30, -20, 10, 7), expect);  // the corner belongs to the cell
  EXPECT_EQ(pn_get_base_noise(39.99, -10.01, 10, 7), expect);
}

TEST_F(NoiseField, WholeValuesInRangeAndRepeatable) {
  for (double x = -250; x <= 250; x += 17.5) {
    for (double y = -250; y <= 250; y += 23.25) {
      const double v = pn_get_base_noise(x, y, 8, 3);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, 10000);
      ASSERT_EQ(v, std::floor(v));
      ASSERT_EQ(v, pn_get_base_noise(x, y, 8, 3));
    }
  }
  // Far negative cells still read valid entries.
  EXPECT_NO_THROW(pn_get_base_noise(-1e6, -1e6, 1, 0));
}

TEST_F(NoiseField, BlendAtCornersSidesAndCentres) {
  const double s = 16, seed = 11;
  const double c00 = pn_get_base_noise(32, 48, s, seed), c10 = pn_get_base_noise(48, 48, s, seed);
  const double c01 = pn_get_base_noise(32, 64, s, seed), c11 = pn_get_base_noise(48, 64, s, seed);
  EXPECT_EQ(pn_get_noise(32, 48, s, seed), c00);
  EXPECT_EQ(pn_get_noise(32.000001, 48, s, seed), c00);  // a corner within the tolerance
  EXPECT_NEAR(pn_get_noise(40, 48, s, seed), (c00 + c10) / 2, 1e-3);
  EXPECT_NEAR(pn_get_noise(32, 56, s, seed), (c00 + c01) / 2, 1e-3);
  // The factor is 1 - sqrt(0.5): one minus the distance from centre to corner in cell units. Four
  // of them add up to about 1.17, so the centre is not a plain mean.
  EXPECT_NEAR(pn_interpolate_z(40, 56, s, seed), 0.2928932188134524 * (c00 + c10 + c01 + c11),
              1e-2);
  // A quarter along the lower side: weights 0.75 and 0.25.
  EXPECT_NEAR(pn_get_noise(36, 48, s, seed), 0.75 * c00 + 0.25 * c10, 1e-3);
}

TEST_F(NoiseField, RandomMapReadsUnitCellsUnderSeed25) {
  EXPECT_EQ(pn_get_random_map(2.7, 5.1), pn_get_base_noise(2, 5, 1, 25));
  EXPECT_EQ(pn_get_random_map(2.0, 5.0), pn_get_random_map(2.99, 5.99));
  // Cells are found by rounding down, so -0.5 belongs to cell -1, not cell 0.
  EXPECT_EQ(pn_get_random_map(-0.5, -0.5), pn_get_base_noise(-1, -1, 1, 25));
}

}  // namespace

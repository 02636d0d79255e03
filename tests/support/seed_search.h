#pragma once
// A seed of the engine's generator whose first draws of random(1) satisfy a test: so that a
// test can put a draw where it wants one, a hair either side of a chance.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/random.h"

namespace skirmada::testing {

// The first seed from 0 whose first `count` draws of random(1) satisfy `wanted`, or 0 (with a
// failure) when none of the first five million does. The generator is left seeded with it.
inline double seed_whose_draws(int count,
                               const std::function<bool(const std::vector<double>&)>& wanted) {
  std::vector<double> draws(static_cast<size_t>(count));
  for (double seed = 0; seed < 5e6; ++seed) {
    engine::random_set_seed(seed);
    for (double& d : draws) d = engine::random(1);
    if (wanted(draws)) {
      engine::random_set_seed(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives the draws wanted";
  return 0;
}

}  // namespace skirmada::testing

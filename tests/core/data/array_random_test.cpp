/*
 * Tests random and weighted picks from arrays, both for their results and for whether they use up
 * a draw from the engine's generator. The second matters because an extra draw shifts every later
 * random result of the same seed.
 */
#include "src/core/data/array_random.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/random.h"

using namespace engine;
using namespace skirmada;

namespace {

// Whether f leaves the generator where it was: the next draw after f equals the next draw of
// the same seed without f.
template <class F>
bool draws_nothing(F&& f) {
  // Both sequences start from the same seed. If f draws once, the value taken after it is the
  // second of the sequence and not the first, and the comparison fails. The generator is left
  // reseeded, so tests set their own seed afterwards when they need one.
  random_set_seed(1234);
  f();
  double after = random(1);
  random_set_seed(1234);
  return random(1) == after;
}

}  // namespace

TEST(ArrayRandom, GetRandom) {
  EXPECT_TRUE(array_get_random(array_of({})).is_undefined());
  EXPECT_EQ(array_get_random(Value(3), "d"), Value("d"));
  EXPECT_EQ(array_get_random(array_of({}), "d"), Value("d"));
  EXPECT_TRUE(draws_nothing([] { array_get_random(array_of({})); }));
  EXPECT_FALSE(draws_nothing([] { array_get_random(array_of({7, 8})); }));
  random_set_seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(array_get_random(array_of({7})), Value(7));

  Value abc = array_of({"a", "b", "c"});
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    Value v = array_get_random(abc);
    ASSERT_TRUE(v.is_string());
    counts[v.str()[0] - 'a']++;
  }
  // About 1000 picks are expected for each letter with a standard deviation near 26, so a margin
  // of 120 leaves ample room for chance.
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
}

TEST(ArrayRandom, WeightedIndexProportions) {
  random_set_seed(99);
  int counts[2] = {0, 0};
  for (int i = 0; i < 4000; ++i)
    counts[static_cast<int>(array_get_weighted_random_index(array_of({1, 3})))]++;
  // Weight 1 out of a total of 4 gives a quarter of 4000 picks.
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 3000, 120);
}

TEST(ArrayRandom, ZeroWeightsAreNeverDrawnAndBoundariesGoLater) {
  random_set_seed(5);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(array_get_weighted_random_index(array_of({0, 5})), 1);
    EXPECT_EQ(array_get_weighted_random_index(array_of({5, 0})), 0);
    // The running starts are 0, 1 and 1. The middle element shares its start with the last, and
    // since the later index wins, it can't be chosen.
    EXPECT_NE(array_get_weighted_random_index(array_of({1, 0, 1})), 1);
    // The first start above 0 lies within the tolerance of every roll: the later index wins.
    EXPECT_EQ(array_get_weighted_random_index(array_of({0.000001, 1})), 1);
  }
}

TEST(ArrayRandom, ZeroTotalGivesZeroWithoutADraw) {
  // The last case has a total of one millionth, which counts as zero under the engine's tolerance.
  // Index 0 is returned even for an empty array, so it is no proof that an element exists there.
  for (const Value& w : {array_of({0, 0}), array_of({}), undefined, array_of({0.000001})}) {
    EXPECT_TRUE(draws_nothing([&] { EXPECT_EQ(array_get_weighted_random_index(w), 0); }));
  }
  EXPECT_FALSE(draws_nothing([] { array_get_weighted_random_index(array_of({1})); }));
}

TEST(ArrayRandom, WeightedElement) {
  random_set_seed(3);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(array_get_weighted_random_element(array_of({"a", "b"}), array_of({0, 2})),
              Value("b"));
  }
  bool raised = false;
  EXPECT_TRUE(draws_nothing([&] {
    // The error is caught inside the callable so that draws_nothing can go on to its comparison,
    // and the flag confirms that an error was really raised. Differing sizes are thus rejected
    // before a draw is made.
    try {
      array_get_weighted_random_element(array_of({"a", "b"}), array_of({1}));
    } catch (const EngineError& e) {
      raised = true;
      EXPECT_EQ(e.message(),
                "Attempted to use weighted randomness in two differently-sized lists.");
    }
  }));
  EXPECT_TRUE(raised);
  EXPECT_TRUE(array_get_weighted_random_element(array_of({}), array_of({})).is_undefined());
}

/*
 * Tests drawing from a list by weight, both for a plain list of weights and for a list that
 * alternates items and weights. The draw depends on one irandom(10000) call, so seed_for_roll
 * searches for a seed that produces a wanted roll and the tests reseed with it just before the
 * call. Other tests compare the generator's next number to tell how often a function drew, or walk
 * the list handles to find scratch lists left behind.
 */
#include "src/core/lists/weighted_list.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "src/core/lists/ds_list.h"

using namespace engine;
using namespace skirmada;

namespace {

// A seed after which the engine's irandom(10000) answers the given roll: the way these tests
// put the draw on a band edge without reaching into the functions.
double seed_for_roll(double roll) {
  // Shared by the tests of this run, because one search may try up to two million seeds.
  static std::map<double, double> found;
  auto it = found.find(roll);
  if (it != found.end()) return it->second;
  for (double seed = 0; seed < 2000000; ++seed) {
    random_set_seed(seed);
    if (irandom(10000) == roll) return found[roll] = seed;
  }
  ADD_FAILURE() << "no seed gives the roll " << roll;
  return 0;
}

double index_with_roll(double list, double roll) {
  // The search itself uses up the draw, and a cached answer leaves the generator wherever it was,
  // so the seed has to be set again here.
  random_set_seed(seed_for_roll(roll));
  return get_list_index_by_weight(list);
}

// Whether a call drew nothing from the engine's generator.
template <class F>
bool draws_nothing(F f) {
  random_set_seed(123);
  f();
  // With the same seed, the next number matches a fresh generator's first number if f took none in
  // between.
  const double after = random(1);
  random_set_seed(123);
  return after == random(1);
}

TEST(GetListIndexByWeight, RollsAtBandEdges) {
  struct Case {
    std::vector<Value> weights;
    double roll, expect;
  };
  // A roll on an edge belongs to the next band. Weights 1, 2, 1 total 4, so index 0 covers rolls 0
  // to 2499, index 1 covers 2500 to 7499 and index 2 starts at 7500.
  const Case cases[] = {
      {{1, 1}, 0, 0},       {{1, 1}, 4999, 0},     {{1, 1}, 5000, 1},    {{1, 1}, 10000, 1},
      {{0, 1}, 0, 1},       {{0, 1}, 10000, 1},    {{1, 0, 1}, 4999, 0}, {{1, 0, 1}, 5000, 2},
      {{1, 0}, 9999, 0},    {{1, 0}, 10000, 1},    {{3, -1}, 10000, 0},  {{-1}, 5000, 0},
      {{7}, 10000, 0},      {{1, 2, 1}, 2499, 0},  {{1, 2, 1}, 2500, 1}, {{1, 2, 1}, 7499, 1},
      {{1, 2, 1}, 7500, 2}, {{0.5, 0.5}, 5000, 1},
  };
  for (const Case& c : cases) {
    double l = ds_list_new(Args(c.weights));
    EXPECT_EQ(index_with_roll(l, c.roll), c.expect) << ds_list_to_string(l) << " roll " << c.roll;
    ds_list_destroy(l);
  }
}

TEST(GetListIndexByWeight, ZeroTotalsGiveZeroWithoutDrawing) {
  // The total decides, not the single weights: 2 and -2 cancel out, and 0.000001 is small enough
  // to count as zero.
  for (std::vector<Value> weights : {std::vector<Value>{}, std::vector<Value>{0, 0, 0},
                                     std::vector<Value>{0.000001}, std::vector<Value>{2, -2}}) {
    double l = ds_list_new(Args(weights));
    EXPECT_TRUE(draws_nothing([&] { EXPECT_EQ(get_list_index_by_weight(l), 0); }));
    ds_list_destroy(l);
  }
  // A real total draws exactly once.
  double l = ds_list_new(1, 1);
  random_set_seed(9);
  get_list_index_by_weight(l);
  const double after = random(1);
  random_set_seed(9);
  // Replays the one expected draw by hand; a second draw inside the function would leave the two
  // generators at different places.
  irandom(10000);
  EXPECT_EQ(after, random(1));
  ds_list_destroy(l);
}

TEST(GetListIndexByWeight, ZeroWeightsAreNeverDrawnBetweenOthers) {
  double l = ds_list_new(1, 0, 1);
  random_set_seed(4);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) counts[static_cast<int>(get_list_index_by_weight(l))]++;
  EXPECT_EQ(counts[1], 0);
  // Two equal weights share 4000 draws, so about 2000 each. The standard deviation is near 32,
  // which puts the margin of 150 well beyond normal scatter.
  EXPECT_NEAR(counts[0], 2000, 150);
  ds_list_destroy(l);
}

TEST(GetRandomWeightedListItem, PicksItemsByTheirWeights) {
  struct Case {
    std::vector<Value> pairs;
    double roll;
    Value expect;
  };
  // Items and weights alternate. For a with 1 and b with 3 the edge lies at a quarter of 10000, so
  // roll 2499 still gives a and 2500 gives b.
  const Case cases[] = {
      {{"a", 1}, 10000, "a"},        {{"a", 0, "b", 0}, 0, "a"},  // zero total: the first item
      {{"a", 0, "b", 5}, 0, "b"},    {{"a", 0, "b", 5}, 10000, "b"},
      {{"a", 1, "b", 3}, 2499, "a"}, {{"a", 1, "b", 3}, 2500, "b"},
  };
  for (const Case& c : cases) {
    double l = ds_list_new(Args(c.pairs));
    const std::string before = ds_list_to_string(l);
    random_set_seed(seed_for_roll(c.roll));
    EXPECT_EQ(get_random_weighted_list_item(l), c.expect) << before;
    // The caller's list must come back with the same contents in the same order.
    EXPECT_EQ(ds_list_to_string(l), before);
    ds_list_destroy(l);
  }
  double empty = ds_list_create();
  EXPECT_TRUE(is_undefined(get_random_weighted_list_item(empty)));
  ds_list_destroy(empty);
}

TEST(GetRandomWeightedListItem, OddListIsFatalAndLeavesNoScratchList) {
  double first = ds_list_create();
  double l = ds_list_new("a", 1, "b");
  try {
    get_random_weighted_list_item(l);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "List is not structured properly to retrieve weighted items.");
    EXPECT_TRUE(e.abort());
  }
  // A weight that is no number fails inside the draw; the scratch lists still go.
  double bad = ds_list_new("a", "heavy");
  EXPECT_THROW(get_random_weighted_list_item(bad), EngineThrow);
  double last = ds_list_create();
  // first and last enclose the handles made in between; of these just l and bad may still exist,
  // even though both calls were left by an exception.
  for (double h = first + 1; h < last; ++h) {
    EXPECT_EQ(ds_exists(h, ds_type_list), h == l || h == bad) << h;
  }
  ds_lists_destroy(first, l, bad, last);
}

}  // namespace

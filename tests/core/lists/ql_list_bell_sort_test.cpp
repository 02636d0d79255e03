/*
 * Fills an engine list from each case, runs ql_list_bell_sort on it and compares what entries
 * reads back, then checks the list handles used on the way for leftovers.
 */
#include "src/core/lists/ql_list_bell_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"

using namespace engine;
using skirmada::ql_list_bell_sort;

namespace {

std::vector<double> entries(double list) {
  std::vector<double> out;
  for (double i = 0; i < ds_list_size(list); ++i) out.push_back(real(ds_list_find_value(list, i)));
  return out;
}

TEST(QlListBellSort, LargestInTheMiddleSmallestAtTheRight) {
  struct Case {
    std::vector<double> start, expect;
  };
  // The expected order comes from dealing the sorted values alternately to the right and left
  // ends, moving inward: for 1 to 6, 1 goes far right, 2 far left, 3 right, 4 left, which gives 2,
  // 4, 6, 5, 3, 1.
  const Case cases[] = {
      {{3, 1, 5, 2, 4}, {2, 4, 5, 3, 1}},
      {{5, 4, 3, 2, 1}, {2, 4, 5, 3, 1}},
      {{1, 2, 3, 4, 5, 6}, {2, 4, 6, 5, 3, 1}},
      {{7, 1, 6, 2, 5, 3, 4}, {2, 4, 6, 7, 5, 3, 1}},
      {{1, 2}, {2, 1}},
      {{9}, {9}},
      {{}, {}},
  };
  double next_before = ds_list_create();
  ds_list_destroy(next_before);
  for (const Case& c : cases) {
    double l = ds_list_create();
    for (double v : c.start) ds_list_add(l, v);
    ql_list_bell_sort(l);
    EXPECT_EQ(entries(l), c.expect);
    ds_list_destroy(l);
  }
  // Every scratch list made on the way is gone.
  double next_after = ds_list_create();
  for (double h = next_before; h <= next_after; ++h) {
    EXPECT_EQ(ds_exists(h, ds_type_list), h == next_after) << h;
  }
  ds_list_destroy(next_after);
}

}  // namespace

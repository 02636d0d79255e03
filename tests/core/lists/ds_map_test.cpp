#include "src/core/lists/ds_map.h"

#include <gtest/gtest.h>

#include "engine/core/ds.h"

using namespace engine;
using skirmada::ds_map_new;

namespace {

TEST(DsMapNew, FillsFromPairs) {
  double empty = ds_map_new();
  EXPECT_TRUE(ds_exists(empty, ds_type_map));
  EXPECT_EQ(ds_map_size(empty), 0);

  double one = ds_map_new("k", 3);
  EXPECT_EQ(ds_map_size(one), 1);
  EXPECT_EQ(ds_map_find_value(one, "k"), Value(3));

  // An odd count leaves the last key holding undefined (present, not missing).
  double odd = ds_map_new("a", 1, "b");
  EXPECT_EQ(ds_map_size(odd), 2);
  EXPECT_TRUE(ds_map_exists(odd, "b"));
  EXPECT_TRUE(is_undefined(ds_map_find_value(odd, "b")));

  // A repeated key ends with its last pair's value, in its first place.
  double twice = ds_map_new("k", 1, "j", 2, "k", 3);
  EXPECT_EQ(ds_map_size(twice), 2);
  EXPECT_EQ(ds_map_find_value(twice, "k"), Value(3));
  EXPECT_EQ(ds_map_find_first(twice), Value("k"));

  for (double m : {empty, one, odd, twice}) ds_map_destroy(m);
}

}  // namespace

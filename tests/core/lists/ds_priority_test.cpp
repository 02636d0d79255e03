#include "src/core/lists/ds_priority.h"

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/error.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(DsPriority, ExistsFollowsAddAndDelete) {
  double q = ds_priority_create();
  EXPECT_FALSE(ds_priority_exists(q, "x"));
  ds_priority_add(q, "x", 0);  // a priority of 0 is still present
  EXPECT_TRUE(ds_priority_exists(q, "x"));
  ds_priority_delete_value(q, "x");
  EXPECT_FALSE(ds_priority_exists(q, "x"));
  ds_priority_destroy(q);
}

TEST(DsPriority, SetAndIncrementChangeOneEntryInPlace) {
  double q = ds_priority_create();
  ds_priority_set(q, "a", 4);
  ds_priority_set(q, "a", 9);
  EXPECT_EQ(ds_priority_size(q), 1);
  EXPECT_EQ(ds_priority_find_priority(q, "a"), Value(9));

  ds_priority_increment(q, "b", 2);
  EXPECT_EQ(ds_priority_find_priority(q, "b"), Value(2));
  ds_priority_increment(q, "b", 3);
  EXPECT_EQ(ds_priority_find_priority(q, "b"), Value(5));
  ds_priority_increment(q, "b", -10);
  EXPECT_EQ(ds_priority_find_priority(q, "b"), Value(-5));
  EXPECT_EQ(ds_priority_size(q), 2);
  EXPECT_EQ(ds_priority_find_min(q), Value("b"));
  EXPECT_EQ(ds_priority_find_max(q), Value("a"));

  // The amount is required: raising by undefined is the engine's arithmetic error.
  EXPECT_THROW(ds_priority_increment(q, "a", undefined), EngineThrow);
  ds_priority_destroy(q);
}

}  // namespace

// Coordinate pointers: grid keys, lookups that answer the key itself, replacement, and one step
// of a chain only.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "src/core/geometry/grid_coord.h"
#include "src/ui/ql_coordinate_pointers.h"

using namespace engine;
using namespace skirmada;

namespace {

Value key(double c, double r) { return Value(grid_coord_s16_to_base64(c, r)); }

TEST(CoordinatePointers, KeysPointOnceAndAnUnsetCellIsItsOwnDestination) {
  EXPECT_EQ(key(3, 4), Value("BAADAA=="));
  EXPECT_EQ(key(-5, -32768), Value("AID7/w=="));
  const Value map = ds_map_create();
  EXPECT_EQ(get_pointer_dest_at_pos(map, 3, 4), key(3, 4));
  set_pointer_at_pos(map, 3, 4, 7, 1);
  EXPECT_EQ(get_pointer_dest_at_pos(map, 3, 4), key(7, 1));
  EXPECT_EQ(get_pointer_dest_at_pos(map, 7, 1), key(7, 1));
  // Setting again replaces: one entry, the new destination.
  set_pointer_at_pos(map, 3, 4, 0, 0);
  EXPECT_EQ(ds_map_size(map), 1);
  EXPECT_EQ(get_pointer_dest_at_coords(map, key(3, 4)), key(0, 0));
  // Chains are not followed.
  set_pointer_at_pos(map, 1, 1, 2, 2);
  set_pointer_at_pos(map, 2, 2, 3, 3);
  EXPECT_EQ(get_pointer_dest_at_pos(map, 1, 1), key(2, 2));
  // A key-level pointer may hold any destination.
  set_pointer_at_coords(map, "custom", 12);
  EXPECT_EQ(get_pointer_dest_at_coords(map, "custom"), Value(12));
  EXPECT_EQ(get_pointer_dest_at_coords(map, "other"), Value("other"));
  ds_map_destroy(map);
}

TEST(CoordinatePointers, AStoredRealPointerIsADestinationAndTheNullPointerIsNone) {
  const Value map = ds_map_create();
  int target = 0;
  const Value real_pointer = Value::pointer(&target);
  set_pointer_at_coords(map, key(3, 4), real_pointer);
  const Value dest = get_pointer_dest_at_coords(map, key(3, 4));
  ASSERT_TRUE(dest.is_ptr());
  EXPECT_EQ(dest.raw_pointer(), &target);
  set_pointer_at_coords(map, key(7, 1), pointer_null);
  EXPECT_EQ(get_pointer_dest_at_pos(map, 7, 1), key(7, 1));
  ds_map_destroy(map);
}

}  // namespace

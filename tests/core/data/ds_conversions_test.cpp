#include "src/core/data/ds_conversions.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"

using namespace engine;
using namespace skirmada;

TEST(DsConversions, MergeListIntoArrayInPlace) {
  Value list = ds_list_create();
  for (int i = 1; i <= 10; ++i) ds_list_add(list, i);
  Value a = array_of({1, 2, 3, 4, 5});
  Value keep = a;
  EXPECT_TRUE(ds_list_merge_into_array(list, a).is_undefined());
  EXPECT_EQ(engine::string(keep), "[ 1,2,3,4,5,1,2,3,4,5,6,7,8,9,10 ]");
  EXPECT_EQ(ds_list_size(list), 10);

  Value empty = ds_list_create();
  ds_list_merge_into_array(empty, a);
  EXPECT_EQ(array_length(a), 15);
  ds_list_destroy(empty);
  Value gone = ds_list_create();
  ds_list_destroy(gone);
  for (const Value& missing : {undefined, Value(123456), gone, Value("x")}) {
    ds_list_merge_into_array(missing, a);
    EXPECT_EQ(array_length(a), 15);
  }
  ds_list_destroy(list);
}

TEST(DsConversions, ListToArray) {
  Value list = ds_list_create();
  ds_list_add(list, 1, "two", undefined);
  Value a = ds_list_to_array(list);
  EXPECT_EQ(engine::string(a), "[ 1,\"two\",undefined ]");
  EXPECT_EQ(ds_list_size(list), 3);
  ds_list_destroy(list);
  Value first = ds_list_to_array(undefined);
  EXPECT_EQ(array_length(first), 0);
  EXPECT_FALSE(first.same(ds_list_to_array(undefined)));
  EXPECT_EQ(array_length(ds_list_to_array("text")), 0);
  EXPECT_EQ(array_length(ds_list_to_array(list)), 0);  // destroyed
}

TEST(DsConversions, MapToStruct) {
  for (bool destroy : {false, true}) {
    Value map = ds_map_create();
    ds_map_add(map, "a", 1);
    ds_map_add(map, "b", "two");
    Value s = destroy ? map_to_struct(map, true) : map_to_struct(map);
    EXPECT_EQ(s["a"], Value(1));
    EXPECT_EQ(s["b"], Value("two"));
    EXPECT_EQ(ds_exists(map, ds_type_map), !destroy);
    if (!destroy) ds_map_destroy(map);
  }
}

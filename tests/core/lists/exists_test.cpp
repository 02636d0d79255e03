#include "src/core/lists/exists.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"

using namespace engine;
using skirmada::ds_exists_safe;
using skirmada::exists;
using skirmada::undefined_default;

namespace {

TEST(DsExistsSafe, NonNumericValuesAreNeverContainers) {
  double list = ds_list_create();
  // A string that spells the number of a live list is still no handle.
  EXPECT_FALSE(ds_exists_safe(undefined, ds_type_list));
  EXPECT_FALSE(ds_exists_safe(Value(string_real(list)), ds_type_list));
  EXPECT_FALSE(ds_exists_safe(struct_create(), ds_type_list));
  EXPECT_FALSE(ds_exists_safe(array_of({list}), ds_type_list));
  EXPECT_FALSE(ds_exists_safe(pointer_null, ds_type_list));
  ds_list_destroy(list);
}

TEST(DsExistsSafe, NumericIdsGetTheEnginesAnswer) {
  double list = ds_list_create();
  double map = ds_map_create();
  EXPECT_TRUE(ds_exists_safe(list, ds_type_list));
  EXPECT_TRUE(ds_exists_safe(Value::int32(static_cast<int32_t>(list)), ds_type_list));
  EXPECT_TRUE(ds_exists_safe(map, ds_type_map));
  // An undefined type is passed on and the engine answers false rather than raising.
  EXPECT_FALSE(ds_exists_safe(list, undefined));
  ds_list_destroy(list);
  ds_map_destroy(map);
  EXPECT_FALSE(ds_exists_safe(list, ds_type_list));
  EXPECT_FALSE(ds_exists_safe(map, ds_type_map));
  EXPECT_FALSE(ds_exists_safe(true, ds_type_priority));
}

TEST(UndefinedDefault, OnlyUndefinedFallsBack) {
  EXPECT_EQ(undefined_default(undefined, 5), Value(5));
  EXPECT_TRUE(is_undefined(undefined_default(undefined)));
  const Value kept[] = {Value(0), Value(false), Value(""), array_of({}), Value(NaN), pointer_null};
  for (const Value& v : kept) EXPECT_TRUE(undefined_default(v, 5).same(v)) << typeof(v);
}

TEST(Exists, NullishValuesAreAbsent) {
  EXPECT_FALSE(exists(undefined));
  EXPECT_FALSE(exists(pointer_null));
  int something = 0;
  EXPECT_TRUE(exists(Value::pointer(&something)));
  const Value present[] = {
      Value(0),     Value(false),    Value(""),       Value(NaN),
      array_of({}), struct_create(), Value::int64(0), Value::ref(RefType::Instance, 0)};
  for (const Value& v : present) EXPECT_TRUE(exists(v)) << typeof(v);
}

}  // namespace

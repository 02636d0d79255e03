#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/patterns/struct_pool.h"

using namespace engine;
using namespace skirmada;

namespace {

// A record type of the kind the battle pools.
class HitRecord : public Struct {
 public:
  Value amount = 0;
  Value source;
  HitRecord() : Struct(type_info()) {}
  static const StructType& type_info() {
    static const StructType t("HitRecord", nullptr,
                              {ENGINE_FIELD(HitRecord, amount), ENGINE_FIELD(HitRecord, source)},
                              struct_factory<HitRecord>);
    return t;
  }
};

class StructPools : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = ds_list_create();
    returns = ds_list_create();
  }
  void TearDown() override {
    ds_list_destroy(pool);
    ds_list_destroy(returns);
  }
  Value pool, returns;
};

}  // namespace

TEST_F(StructPools, FrameLivedRecordsComeBackAfterTheResolve) {
  const Value a = constructor_get_pooled<HitRecord>(pool, returns);
  EXPECT_EQ(instanceof (a), Value("HitRecord"));
  EXPECT_EQ(ds_list_size(returns), 1);
  EXPECT_TRUE(ds_list_find_value(returns, 0).same(a));
  // Still in use this frame: the next take builds another.
  const Value b = constructor_get_pooled<HitRecord>(pool, returns);
  EXPECT_FALSE(b.same(a));
  constructor_pool_resolve(pool, returns);
  EXPECT_EQ(ds_list_size(pool), 2);
  EXPECT_EQ(ds_list_size(returns), 0);
  // Last in, first out; nothing is reset.
  a.set("amount", 12);
  EXPECT_TRUE(constructor_get_pooled<HitRecord>(pool, returns).same(b));
  const Value again = constructor_get_pooled<HitRecord>(pool, returns);
  EXPECT_TRUE(again.same(a));
  EXPECT_EQ(again["amount"], Value(12));
  // The pool is empty again: a fresh record with the constructor's defaults.
  EXPECT_EQ(constructor_get_pooled<HitRecord>(pool)["amount"], Value(0));
}

TEST_F(StructPools, HeldRecordsAreReusableOnlyAfterTheResolve) {
  const Value x = constructor_get_pooled<HitRecord>(pool);
  const Value y = constructor_get_pooled<HitRecord>(pool);
  EXPECT_EQ(ds_list_size(returns), 0);
  struct_add_to_pool(returns, x);
  struct_add_to_pool(returns, y);
  const Value fresh = constructor_get_pooled<HitRecord>(pool);
  EXPECT_FALSE(fresh.same(x));
  EXPECT_FALSE(fresh.same(y));
  constructor_pool_resolve(pool, returns);
  EXPECT_TRUE(constructor_get_pooled<HitRecord>(pool).same(y));
  EXPECT_TRUE(constructor_get_pooled<HitRecord>(pool).same(x));
  // A resolve with nothing returned changes nothing.
  ds_list_add(pool, fresh);
  constructor_pool_resolve(pool, returns);
  EXPECT_EQ(ds_list_size(pool), 1);
}

TEST_F(StructPools, HandingBackTwiceIsRefused) {
  const Value r = constructor_get_pooled<HitRecord>(pool, returns);
  EXPECT_THROW(struct_add_to_pool(returns, r), EngineThrow);
  EXPECT_EQ(ds_list_size(returns), 1);
  constructor_pool_resolve(pool, returns);
  // Two takers never share it.
  const Value first = constructor_get_pooled<HitRecord>(pool, returns);
  const Value second = constructor_get_pooled<HitRecord>(pool, returns);
  EXPECT_FALSE(first.same(second));
}

TEST_F(StructPools, AResolveNeedsBothLists) {
  const Value r = constructor_get_pooled<HitRecord>(pool, returns);
  const Value gone = ds_list_create();
  ds_list_destroy(gone);
  constructor_pool_resolve(gone, returns);  // the returned struct is not lost
  EXPECT_EQ(ds_list_size(returns), 1);
  EXPECT_TRUE(ds_list_find_value(returns, 0).same(r));
}

TEST_F(StructPools, HandingBackManyKeepsTheirOrderAndRefusesOneAlreadyBack) {
  const Value held = constructor_get_pooled<HitRecord>(pool, returns);
  const Value a = constructor_get_pooled<HitRecord>(pool);
  const Value b = constructor_get_pooled<HitRecord>(pool);
  struct_add_all_to_pool(returns, {a, b});
  ASSERT_EQ(ds_list_size(returns), 3);
  EXPECT_TRUE(ds_list_find_value(returns, 1).same(a));
  EXPECT_TRUE(ds_list_find_value(returns, 2).same(b));
  // One already in the list, and one twice in the batch: the structs before it go back, as one
  // hand-back at a time would leave them.
  const Value c = constructor_get_pooled<HitRecord>(pool);
  EXPECT_THROW(struct_add_all_to_pool(returns, {c, held}), EngineThrow);
  EXPECT_EQ(ds_list_size(returns), 4);
  const Value d = constructor_get_pooled<HitRecord>(pool);
  EXPECT_THROW(struct_add_all_to_pool(returns, {d, d}), EngineThrow);
  EXPECT_EQ(ds_list_size(returns), 5);
  EXPECT_TRUE(ds_list_find_value(returns, 4).same(d));
}

#include "src/core/instances/i_ds.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_ds_owner : public Instance {
 public:
  void on_create() override { i_ds_setup(); }
  void on_clean_up() override { i_ds_cleanup(); }
};

class OwnedContainers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_register<o_ds_owner>("o_ds_owner"); }
  void SetUp() override {
    engine_reset();
    owner = instance_create_depth(0, 0, 0, object_of<o_ds_owner>());
  }
  // The owner's clean-up frees what a test left it (the reset would drop it without events).
  void TearDown() override {
    instance_destroy(owner);
    engine_reset();
  }
  Value slot(int n) const { return instance_get(owner)->get("_data_structures").at(n); }
  template <class F>
  auto as_owner(F&& f) {
    decltype(f()) result{};
    with(owner, [&] { result = f(); });
    return result;
  }
  Value owner;
};

}  // namespace

TEST_F(OwnedContainers, SetupGivesSevenEmptySlots) {
  const Value reg = instance_get(owner)->get("_data_structures");
  ASSERT_EQ(array_length(reg), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(array_length(reg.at(i)), 0);
}

TEST_F(OwnedContainers, ListsAndMapsAreFilledAndRegistered) {
  const double empty = as_owner([] { return i_ds_list_create(); });
  EXPECT_EQ(ds_list_size(empty), 0);
  const double codes = as_owner([] { return i_ds_list_create(226, 451, 460, 462, 463, 300); });
  ASSERT_EQ(ds_list_size(codes), 6);
  const double expected[] = {226, 451, 460, 462, 463, 300};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ds_list_find_value(codes, i), Value(expected[i]));
  EXPECT_EQ(string(slot(2)), string(array_of({empty, codes})));
  const double m = as_owner([] { return i_ds_map_create("a", 1, "a", 2); });
  EXPECT_EQ(ds_map_find_value(m, "a"), Value(1));
  const double odd = as_owner([] { return i_ds_map_create("a"); });
  EXPECT_TRUE(ds_map_exists(odd, "a"));
  EXPECT_TRUE(ds_map_find_value(odd, "a").is_undefined());
  EXPECT_EQ(array_length(slot(1)), 2);
  EXPECT_EQ(array_length(slot(0)), 0);
}

TEST_F(OwnedContainers, CleanupDestroysEveryKindAndCanRunAgain) {
  double ids[6];
  with(owner, [&] {
    ids[0] = i_ds_map_create();
    ids[1] = i_ds_map_create();
    ids[2] = i_ds_list_create();
    ids[3] = i_ds_priority_create();
    ids[4] = i_ds_grid_create(3, 2);
    ids[5] = i_ds_queue_create();
  });
  const double stack = as_owner([] { return i_ds_stack_create(); });
  EXPECT_EQ(ds_grid_width(ids[4]), 3);
  with(owner, [] { i_ds_cleanup(); });
  const double types[] = {ds_type_map,      ds_type_map,  ds_type_list,
                          ds_type_priority, ds_type_grid, ds_type_queue};
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(ds_exists(ids[i], types[i])) << i;
  EXPECT_FALSE(ds_exists(stack, ds_type_stack));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(array_length(slot(i)), 0);
  with(owner, [] { i_ds_cleanup(); });  // nothing left: nothing happens
  const double later = as_owner([] { return i_ds_list_create(1); });
  with(owner, [] { i_ds_cleanup(); });
  EXPECT_FALSE(ds_exists(later, ds_type_list));
}

TEST_F(OwnedContainers, ContainersAlreadyGoneAreSkipped) {
  const double list = as_owner([] { return i_ds_list_create(); });
  const double map = as_owner([] { return i_ds_map_create("k", 1); });
  // The map is marked inside the list, so destroying the list destroys it first.
  ds_list_add(list, map);
  ds_list_mark_as_map(list, 0);
  const double own = as_owner([] { return i_ds_map_create(); });
  ds_map_destroy(own);  // the owner freed one itself
  with(owner, [] { i_ds_cleanup(); });
  EXPECT_FALSE(ds_exists(list, ds_type_list));
  EXPECT_FALSE(ds_exists(map, ds_type_map));
  // A container made afterwards is never reached through a dead handle.
  const double fresh = ds_map_create();
  with(owner, [] { i_ds_cleanup(); });
  EXPECT_TRUE(ds_exists(fresh, ds_type_map));
  ds_map_destroy(fresh);
}

TEST_F(OwnedContainers, TheCleanUpEventFreesThem) {
  const double q = as_owner([] { return i_ds_queue_create(); });
  instance_destroy(owner);
  EXPECT_FALSE(ds_exists(q, ds_type_queue));
  EXPECT_THROW(i_ds_setup(), EngineError);  // no calling instance
}

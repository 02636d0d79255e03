#include "src/graphics/depths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/graphics/depth_sorting.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/graphics/skd_depths.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

// A buff effect of its own kind, without a row: it inherits its parent's.
class o_buff_child : public o_buff_effect {};
// A grandchild that sets its depth the same way.
class o_buff_grandchild : public o_buff_child {};
// An object outside the table, and a child of the shadows that has a row of its own.
class o_unrelated : public Instance {
 public:
  void on_create() override { set_depth_default(); }
};
class o_own_row : public o_shadows {};

// A window: anything that calls set_depth_to_top in its own code.
class o_window : public Instance {};

class Depths : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registration_table_run();
    object_register<o_buff_child, o_buff_effect>("o_buff_child");
    object_register<o_buff_grandchild, o_buff_child>("o_buff_grandchild");
    object_register<o_unrelated>("o_unrelated");
    object_register<o_own_row, o_shadows>("o_own_row");
    object_register<o_window>("o_window");
  }
  void SetUp() override {
    engine_reset();
    trellaneframes_unit_start();  // the battle object builds its HUD on the UI registry
    init_depths();
    init_skd_depths();
    ALWAYS_ON_TOP = ds_list_create();
  }
  void TearDown() override { engine_reset(); }

  static Instance& make(const Value& object, double depth = 0) {
    return *instance_get(instance_create_depth(0, 0, depth, object));
  }
  // Runs set_depth_to_top as the instance's own code.
  static void to_top(Instance& inst, const Value& add = false) {
    detail::run_as(&inst, [&] { set_depth_to_top(add); });
  }
  static std::vector<Value> listed() {
    std::vector<Value> out;
    for (double i = 0; i < ds_list_size(ALWAYS_ON_TOP); ++i) {
      out.push_back(ds_list_find_value(ALWAYS_ON_TOP, i));
    }
    return out;
  }
};

TEST_F(Depths, TheTableHasItsFourRowsInOrder) {
  ASSERT_EQ(ds_map_size(DEPTHS), 4);
  const Value keys = ds_map_keys_to_array(DEPTHS);
  const Value objects[] = {o_shadows_object(), o_ground_pop_object(), o_buff_effect_object(),
                           o_gameplay_object()};
  const double depths[] = {100000, 99997, 99995, 99000};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(keys.at(k), objects[k]) << k;
    EXPECT_EQ(ds_map_find_value(DEPTHS, objects[k]), Value(depths[k])) << k;
  }
}

TEST_F(Depths, DefaultDepthComesFromTheNearestAncestorWithARow) {
  // o_own_row has no row of its own yet: it inherits the shadows' depth until it is given one.
  struct Case {
    const char* what;
    Value object;
    double depth;
  } cases[] = {
      {"shadows", o_shadows_object(), 100000},
      {"ground pop", o_ground_pop_object(), 99997},
      {"buff effect", o_buff_effect_object(), 99995},
      {"battle object", o_gameplay_object(), 99000},
      {"child of the buff effect", object_of<o_buff_child>(), 99995},
      {"grandchild of the buff effect", object_of<o_buff_grandchild>(), 99995},
      {"child of the shadows", object_of<o_own_row>(), 100000},
      {"unrelated object", object_of<o_unrelated>(), 0},
  };
  for (const Case& c : cases) {
    // Created at another depth, so that the create event's set_depth_default shows.
    EXPECT_EQ(make(c.object, -123).depth, c.depth) << c.what;
  }
  // An object's own row wins over its parent's.
  ds_map_set(DEPTHS, object_of<o_own_row>(), 12);
  EXPECT_EQ(make(object_of<o_own_row>(), -1).depth, 12);
  EXPECT_EQ(make(o_shadows_object(), -1).depth, 100000);
}

TEST_F(Depths, InitDepthsStartsAnEmptyTableAndKeepsTheOldMap) {
  const Value old = DEPTHS;
  init_depths();
  EXPECT_TRUE(ds_exists(old, ds_type_map));
  EXPECT_NE(DEPTHS, old);
  EXPECT_EQ(ds_map_size(DEPTHS), 0);
  EXPECT_EQ(make(o_gameplay_object(), 7).depth, 0);
}

// Three windows in front of a crowd of unlisted instances.
TEST_F(Depths, WindowsStackInFrontOfTheCrowdNewestFirst) {
  const Value window = object_of<o_window>();
  Instance& far = make(window, 50);
  Instance& near = make(window, -20);
  Instance& w1 = make(window, 0);
  to_top(w1, true);
  EXPECT_EQ(w1.depth, -10022);
  // Adding again inserts nothing; a listed caller starts from its own depth, so it moves on.
  to_top(w1, true);
  EXPECT_EQ(listed(), (std::vector<Value>{w1.id.value()}));
  EXPECT_EQ(w1.depth, -20023);

  Instance& w2 = make(window, 0);
  to_top(w2, true);
  Instance& w3 = make(window, 0);
  to_top(w3, true);
  EXPECT_EQ(listed(), (std::vector<Value>{w3.id.value(), w2.id.value(), w1.id.value()}));
  // The base is one in front of the nearest unlisted instance; the oldest entry lies 10001
  // in front of it and the newest is frontmost.
  EXPECT_EQ(w1.depth, -10022);
  EXPECT_EQ(w2.depth, -10023);
  EXPECT_EQ(w3.depth, -10024);
  EXPECT_EQ(far.depth, 50);
  EXPECT_EQ(near.depth, -20);

  // A destroyed window keeps its entry until the next call, by anyone, removes it; the others
  // close up. An unlisted caller counts itself, so each call moves it 1 further forward.
  const Value w2_id = w2.id.value();
  instance_destroy(w2_id);
  EXPECT_EQ(ds_list_size(ALWAYS_ON_TOP), 3);
  Instance& caller = make(window, 0);
  to_top(caller);
  EXPECT_EQ(listed(), (std::vector<Value>{w3.id.value(), w1.id.value()}));
  EXPECT_EQ(caller.depth, -21);
  EXPECT_EQ(w1.depth, -10022);
  EXPECT_EQ(w3.depth, -10023);
  to_top(caller);
  EXPECT_EQ(caller.depth, -22);
  EXPECT_EQ(w1.depth, -10023);
  EXPECT_EQ(w3.depth, -10024);

  // With every instance listed, a listed caller's base stays at its own depth (-10023) and the
  // list stacks from base - 10001.
  instance_destroy(far.id.value());
  instance_destroy(near.id.value());
  instance_destroy(caller.id.value());
  to_top(w1);
  EXPECT_EQ(w1.depth, -20024);
  EXPECT_EQ(w3.depth, -20025);
}

TEST_F(Depths, DepthSortingGivesConsecutiveDepthsAndSkipsTheDead) {
  const Value window = object_of<o_window>();
  Instance& owner = make(window, 500);
  Instance& a = make(window);
  Instance& b = make(window);
  Instance& c = make(window);
  detail::run_as(&owner, [&] {
    depthsorting_setup(owner.id.value(), a.id.value(), b.id.value(), c.id.value());
  });
  instance_destroy(b.id.value());
  detail::run_as(&owner, [&] { depthsorting_process(owner.depth); });
  EXPECT_EQ(owner.depth, 500);
  EXPECT_EQ(a.depth, 499);
  EXPECT_EQ(c.depth, 497);  // the dead entry keeps its place
  detail::run_as(&owner, [&] { depthsorting_process(); });
  EXPECT_EQ(owner.depth, 0);
  EXPECT_EQ(a.depth, -1);
  EXPECT_EQ(c.depth, -3);
  // An object entry gives all its instances the entry's depth.
  detail::run_as(&owner, [&] {
    depthsorting_setup(owner.id.value(), window);
    depthsorting_process(10);
  });
  EXPECT_EQ(owner.depth, 9);  // listed twice: the object entry comes last
  EXPECT_EQ(a.depth, 9);
  detail::run_as(&owner, [&] { depthsorting_setup(); });
  EXPECT_EQ(array_length(owner.get("depth_sorting")), 0);
  detail::run_as(&owner, [&] { depthsorting_process(77); });
  EXPECT_EQ(owner.depth, 9);
}

}  // namespace

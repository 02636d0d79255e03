#include "src/core/instances/instance_create.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/graphics/display.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/instances/destroy_instances.h"
#include "src/graphics/view.h"

using namespace engine;
using namespace skirmada;

namespace {

std::vector<std::string> g_events;

class o_crate : public Instance {
 public:
  Value label = "";
  void on_create() override { g_events.push_back("create"); }
  void on_destroy() override { g_events.push_back("destroy " + string(label)); }
};
class o_big_crate : public o_crate {};
class o_barrel : public Instance {
 public:
  void on_destroy() override { g_events.push_back("destroy barrel"); }
};
// Calls destroy_similar from its user event 0.
class o_steam_like : public Instance {
 public:
  void on_user_event(int) override { destroy_similar(); }
};

class Instances : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_register<o_crate>("o_crate", {.vars = {ENGINE_VAR(o_crate, label)}});
    object_register<o_big_crate, o_crate>("o_big_crate");
    object_register<o_barrel>("o_barrel");
    object_register<o_steam_like>("o_steam_like");
  }
  void SetUp() override {
    engine_reset();
    g_events.clear();
    if (!camera_exists(view_camera[0])) view_camera[0] = camera_create_view(0, 0, 1366, 768);
    view_set_pos(0, 0);
  }
  void TearDown() override {
    engine_reset();
    view_set_pos(0, 0);
  }
  static Value crate(const char* label, double x = 0) {
    const Value id = instance_create(x, 0, object_of<o_crate>());
    instance_get<o_crate>(id)->label = label;
    return id;
  }
};

}  // namespace

TEST_F(Instances, CreateAtDepthZero) {
  const Value a = instance_create(object_of<o_crate>());
  Instance* i = instance_get(a);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->x, 0);
  EXPECT_EQ(i->y, 0);
  EXPECT_EQ(i->depth, 0);
  const Value b = instance_create(100, 50, object_of<o_crate>());
  EXPECT_EQ(instance_get(b)->x, 100);
  EXPECT_EQ(instance_get(b)->y, 50);
  EXPECT_EQ(instance_get(b)->depth, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"create", "create"}));
}

TEST_F(Instances, CreateUniqueMakesOneOnly) {
  const Value first = instance_create_unique(object_of<o_barrel>());
  EXPECT_TRUE(instance_exists(first));
  EXPECT_EQ(instance_create_unique(object_of<o_barrel>()), Value(-4));
  EXPECT_EQ(instance_create_unique(5, 5, object_of<o_barrel>()), Value(-4));
  EXPECT_EQ(instance_number(object_of<o_barrel>()), 1);
  const Value placed = instance_create_unique(30, 40, object_of<o_crate>());
  EXPECT_EQ(instance_get(placed)->x, 30);
  // A deactivated instance does not count as existing.
  instance_deactivate_object(object_of<o_barrel>());
  EXPECT_TRUE(instance_exists(instance_create_unique(object_of<o_barrel>())));
}

TEST_F(Instances, CreateOffscreenFollowsTheView) {
  Instance* a = instance_get(instance_create_offscreen(object_of<o_crate>()));
  EXPECT_EQ(a->x, -1000);
  EXPECT_EQ(a->y, -1000);
  view_set_pos(640, 360);
  Instance* b = instance_get(instance_create_offscreen(object_of<o_crate>()));
  EXPECT_EQ(b->x, -360);
  EXPECT_EQ(b->y, -640);
  EXPECT_EQ(b->depth, 0);
}

TEST_F(Instances, WhatIsNoObjectOrNoListFailsInTheEngine) {
  struct Case {
    const char* call;
    std::function<void()> run;
    std::string error;
  };
  const Value destroyed_list = ds_list_create();
  ds_list_destroy(destroyed_list);
  const Case cases[] = {
      {"create", [] { instance_create(undefined); },
       "instance_create_depth :: object does not exist: undefined"},
      {"create at", [] { instance_create(10, 20, "o_crate"); },
       "instance_create_depth :: object does not exist: o_crate"},
      {"create unique", [] { instance_create_unique(-1); },
       "instance_create_depth :: object does not exist: -1"},
      {"create offscreen", [] { instance_create_offscreen(undefined); },
       "instance_create_depth :: object does not exist: undefined"},
      {"destroy in a destroyed list", [&] { destroy_instances_in_list(destroyed_list); },
       "ds_list_size :: list " + string(destroyed_list) + " does not exist"},
      {"destroy in no list", [] { destroy_instances_in_list(undefined); },
       "ds_list_size :: list undefined does not exist"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.call << ": no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), c.error) << c.call;
    }
  }
  EXPECT_TRUE(g_events.empty());
}

TEST_F(Instances, DestroyByTargets) {
  const Value a = crate("a"), b = crate("b"), c = crate("c");
  g_events.clear();
  destroy_instances(a, c, -4, undefined);
  EXPECT_EQ(g_events, (std::vector<std::string>{"destroy a", "destroy c"}));
  EXPECT_TRUE(instance_exists(b));
  // An object covers its descendants; deactivated instances stay.
  const Value big = instance_create(object_of<o_big_crate>());
  const Value asleep = crate("asleep");
  instance_deactivate_object(asleep);
  const Value barrel = instance_create(object_of<o_barrel>());
  destroy_instances(object_of<o_crate>());
  EXPECT_FALSE(instance_exists(b));
  EXPECT_FALSE(instance_exists(big));
  EXPECT_TRUE(instance_exists(barrel));
  instance_activate_object(asleep);
  EXPECT_TRUE(instance_exists(asleep));
}

TEST_F(Instances, DestroySimilarLeavesOnlyTheCaller) {
  const Value s1 = instance_create(object_of<o_steam_like>());
  const Value s2 = instance_create(object_of<o_steam_like>());
  const Value s3 = instance_create(object_of<o_steam_like>());
  const Value other = instance_create(object_of<o_crate>());
  with(s2, [] { event_user(0); });
  EXPECT_FALSE(instance_exists(s1));
  EXPECT_TRUE(instance_exists(s2));
  EXPECT_FALSE(instance_exists(s3));
  EXPECT_TRUE(instance_exists(other));
}

TEST_F(Instances, DestroyInList) {
  const Value a = crate("a"), b = crate("b");
  const Value list = ds_list_create();
  ds_list_add(list, a, -4, b);
  g_events.clear();
  destroy_instances_in_list(list);
  EXPECT_EQ(g_events, (std::vector<std::string>{"destroy a", "destroy b"}));
  EXPECT_TRUE(ds_exists(list, ds_type_list));
  EXPECT_EQ(ds_list_size(list), 0);
  destroy_instances_in_list(list);  // an empty list: nothing happens
  EXPECT_TRUE(ds_exists(list, ds_type_list));
  ds_list_add(list, crate("c"));
  destroy_instances_in_list(list, true);
  EXPECT_FALSE(ds_exists(list, ds_type_list));
  EXPECT_EQ(instance_number(object_of<o_crate>()), 0);
}

TEST_F(Instances, DestroyInArray) {
  const Value a = crate("a"), b = crate("b");
  const Value arr = array_of({a, b, -4});
  destroy_instances_in_array(arr);
  EXPECT_FALSE(instance_exists(a));
  EXPECT_FALSE(instance_exists(b));
  EXPECT_EQ(array_length(arr), 3);
  EXPECT_TRUE(arr[0].same(a));
  const Value c = crate("c");
  destroy_instances_in_array(c);  // not an array
  EXPECT_TRUE(instance_exists(c));
}

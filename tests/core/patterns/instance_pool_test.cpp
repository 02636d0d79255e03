/*
 * Checks the pool functions that park deactivated instances under a name and hand them out again
 * instead of creating new ones. A returned instance first waits in a list, and a resolve step
 * makes it available, so a take before that step finds nothing. Create and Destroy counters shared
 * by the tests show whether an instance was reused, newly made or destroyed. The remaining tests
 * cover the refusals: double returns and mixed objects in one pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/patterns/instance_pool.h"

using namespace engine;
using namespace skirmada;

namespace {

int g_creates = 0, g_destroys = 0;

class eff_spark : public Instance {
 public:
  Value timer = 0;
  void on_create() override { ++g_creates; }
  void on_destroy() override { ++g_destroys; }
};
class eff_smoke : public Instance {};

class InstancePools : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_register<eff_spark>("eff_spark", {.vars = {ENGINE_VAR(eff_spark, timer)}});
    object_register<eff_smoke>("eff_smoke");
  }
  void SetUp() override {
    engine_reset();
    // Clearing empties the pools but keeps their names in INSTANCE_POOLS, so names carry over
    // between tests. Tests that expect a name to be absent therefore use one of their own instead
    // of "sparks".
    instance_pools_clear();
    g_creates = g_destroys = 0;
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
  }
  static Value spark() { return instance_create_depth(0, 0, 0, object_of<eff_spark>()); }
};

}  // namespace

TEST_F(InstancePools, UnknownNameAnswersNoInstanceWithoutCreatingAPool) {
  EXPECT_EQ(instance_get_from_pool("never_used"), Value(-4));
  EXPECT_FALSE(struct_exists(INSTANCE_POOLS, "never_used"));
  const Value s = spark();
  instance_add_to_pool(s, "sparks_new", true);
  ASSERT_TRUE(struct_exists(INSTANCE_POOLS, "sparks_new"));
  // The cast gives null if the entry is not an InstancePool, so it is asserted before the members
  // are read.
  auto* pool = dynamic_cast<InstancePool*>(INSTANCE_POOLS["sparks_new"].struct_obj());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->id, Value("sparks_new"));
  EXPECT_EQ(ds_list_size(pool->to_pool), 1);
  EXPECT_EQ(pool->object, object_of<eff_spark>());
}

TEST_F(InstancePools, ReturnsBecomeUsableAtTheNextResolve) {
  const Value a = spark(), b = spark();
  instance_add_to_pool(a, "sparks", true);
  instance_add_to_pool(b, "sparks", true);
  EXPECT_FALSE(instance_exists(a));  // deactivated
  EXPECT_EQ(g_destroys, 0);
  EXPECT_EQ(instance_get_from_pool("sparks"), Value(-4));  // same frame
  instance_pools_resolve();
  // Last in, first out, active again and untouched.
  const Value first = instance_get_from_pool("sparks");
  EXPECT_TRUE(first.same(b));
  EXPECT_TRUE(instance_exists(b));
  EXPECT_TRUE(instance_get_from_pool("sparks").same(a));
  EXPECT_EQ(instance_get_from_pool("sparks"), Value(-4));
  // Two creates came from the setup; taking both instances back out added none.
  EXPECT_EQ(g_creates, 2);
}

TEST_F(InstancePools, CreatePooledReusesOrCreates) {
  const Value fresh = instance_create_pooled(10, 20, object_of<eff_spark>(), "sparks");
  EXPECT_EQ(g_creates, 1);
  EXPECT_EQ(instance_get(fresh)->x, 10);
  instance_get<eff_spark>(fresh)->timer = 3.5;
  instance_add_to_pool(fresh, "sparks", true);
  // Without this step the returned instance would still be waiting, and the next call would create
  // a second one.
  instance_pools_resolve();
  const Value reused = instance_create_pooled(70, 80, object_of<eff_spark>(), "sparks");
  EXPECT_TRUE(reused.same(fresh));
  EXPECT_EQ(g_creates, 1);  // no Create event
  EXPECT_EQ(instance_get(reused)->x, 70);
  EXPECT_EQ(instance_get(reused)->y, 80);
  EXPECT_EQ(instance_get<eff_spark>(reused)->timer, Value(3.5));  // nothing reset
}

TEST_F(InstancePools, WithoutTheFlagTheInstanceIsDestroyed) {
  const Value s = spark();
  // The keep flag is left out, so the instance is destroyed at once, its Destroy event runs and no
  // pool is made.
  instance_add_to_pool(s, "sparks_destroyed");
  EXPECT_EQ(g_destroys, 1);
  EXPECT_FALSE(struct_exists(INSTANCE_POOLS, "sparks_destroyed"));
  EXPECT_EQ(instance_get(s), nullptr);
}

TEST_F(InstancePools, ClearForgetsEverything) {
  const Value a = spark(), b = spark();
  instance_add_to_pool(a, "sparks", true);
  // Resolving between the two returns puts a among the available instances and leaves b waiting,
  // so the clear has to empty both lists. The second resolve would bring b back if the waiting
  // list had survived.
  instance_pools_resolve();
  instance_add_to_pool(b, "sparks", true);
  instance_pools_clear();
  instance_pools_resolve();
  EXPECT_EQ(instance_get_from_pool("sparks"), Value(-4));
  EXPECT_TRUE(struct_exists(INSTANCE_POOLS, "sparks"));
  // The forgotten instances still exist, deactivated, until the room ends.
  EXPECT_NE(instance_get(a), nullptr);
  room_register("rm_pool_a", 100, 100);
  room_register("rm_pool_b", 100, 100);
  game_frame();
  // The room change takes effect in the following frame, which is why the instances are looked up
  // after it.
  room_goto(room_get_index("rm_pool_b"));
  game_frame();
  EXPECT_EQ(instance_get(a), nullptr);
  EXPECT_EQ(instance_get(b), nullptr);
  EXPECT_EQ(g_destroys, 0);  // removed with Clean-Up only
}

TEST_F(InstancePools, ReturningTwiceIsRefused) {
  const Value a = spark();
  instance_add_to_pool(a, "sparks", true);
  // The second return is refused both before and after the resolve. Accepting it would list one
  // instance twice and give it to two takers.
  EXPECT_THROW(instance_add_to_pool(a, "sparks", true), EngineThrow);
  instance_pools_resolve();
  EXPECT_THROW(instance_add_to_pool(a, "sparks", true), EngineThrow);  // still waiting
  // Only one taker receives it.
  EXPECT_TRUE(instance_get_from_pool("sparks").same(a));
  EXPECT_EQ(instance_get_from_pool("sparks"), Value(-4));
  // Taken, it may be returned again.
  instance_add_to_pool(a, "sparks", true);
}

TEST_F(InstancePools, APoolHoldsOneObject) {
  instance_add_to_pool(spark(), "sparks", true);
  const Value smoke = instance_create_depth(0, 0, 0, object_of<eff_smoke>());
  EXPECT_THROW(instance_add_to_pool(smoke, "sparks", true), EngineThrow);
  // The refused instance is still active, so the object check has to come before the deactivation.
  EXPECT_TRUE(instance_exists(smoke));
  instance_pools_resolve();
  // Asking a pool of sparks for a smoke throws even though a spark is available, and the pool
  // still serves sparks afterwards.
  EXPECT_THROW(instance_create_pooled(0, 0, object_of<eff_smoke>(), "sparks"), EngineThrow);
  const Value s = instance_create_pooled(0, 0, object_of<eff_spark>(), "sparks");
  EXPECT_TRUE(instance_get(s)->is_object(object_of<eff_spark>()));
}

TEST_F(InstancePools, InstancesGoneWhilePooledAreSkipped) {
  const Value a = spark(), b = spark();
  instance_add_to_pool(a, "sparks", true);
  instance_add_to_pool(b, "sparks", true);
  instance_pools_resolve();
  // b was returned last and would be handed out first. It is reactivated and destroyed behind the
  // pool's back, so the take has to pass over its stale entry and answer a.
  instance_activate_object(b);
  instance_destroy(b);
  EXPECT_TRUE(instance_get_from_pool("sparks").same(a));
}

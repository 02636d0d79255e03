#include "src/core/instances/object_types.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

// A chain of 32 object generations: g0 is the root, g31 the youngest.
template <int N>
class gen : public gen<N - 1> {};
template <>
class gen<0> : public Instance {};

template <int N>
void register_chain() {
  if constexpr (N == 0) {
    object_register<gen<0>>("o_gen_0");
  } else {
    register_chain<N - 1>();
    object_register<gen<N>, gen<N - 1>>("o_gen_" + std::to_string(N));
  }
}

class o_loner : public Instance {};

class ObjectTypes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    register_chain<31>();
    object_register<o_loner>("o_loner");
  }
  void TearDown() override { engine_reset(); }
  template <int N>
  static Value obj() {
    return object_of<gen<N>>();
  }
};

}  // namespace

TEST_F(ObjectTypes, ParentHierarchy) {
  EXPECT_TRUE(parent_heirarchy_contains(object_of<o_loner>(), object_of<o_loner>()));
  EXPECT_TRUE(parent_heirarchy_contains(obj<0>(), obj<0>()));
  EXPECT_TRUE(parent_heirarchy_contains(obj<2>(), obj<3>()));
  EXPECT_TRUE(parent_heirarchy_contains(obj<0>(), obj<31>()));
  EXPECT_FALSE(parent_heirarchy_contains(obj<3>(), obj<2>()));
  EXPECT_FALSE(parent_heirarchy_contains(object_of<o_loner>(), obj<5>()));
  // Without a child, the calling instance's object.
  const Value inst = instance_create_depth(0, 0, 0, obj<4>());
  bool from_self = false, from_self_child = true;
  with(inst, [&] {
    from_self = parent_heirarchy_contains(obj<1>());
    from_self_child = parent_heirarchy_contains(obj<5>());
  });
  EXPECT_TRUE(from_self);
  EXPECT_FALSE(from_self_child);
}

TEST_F(ObjectTypes, VerifyWalksUpToThirtyAncestors) {
  const Value young = instance_create_depth(0, 0, 0, obj<31>());
  EXPECT_TRUE(instance_verify_object_type(young, obj<31>()));
  EXPECT_TRUE(instance_verify_object_type(young, obj<30>()));
  EXPECT_TRUE(instance_verify_object_type(young, obj<1>()));  // the thirtieth ancestor
  auto fails = [](const Value& inst, const Value& object) {
    try {
      instance_verify_object_type(inst, object);
    } catch (const EngineError& e) {
      return e.message() == "Instance is not the intended object type.";
    }
    return false;
  };
  EXPECT_TRUE(fails(young, obj<0>()));  // the thirty-first
  EXPECT_TRUE(fails(young, object_of<o_loner>()));
  const Value mid = instance_create_depth(0, 0, 0, obj<3>());
  EXPECT_TRUE(fails(mid, obj<4>()));  // a child is no ancestor
  EXPECT_TRUE(instance_verify_object_type(mid, obj<0>()));
}

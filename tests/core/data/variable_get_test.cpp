#include "src/core/data/variable_get.h"

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_vg_thing : public Instance {};

Value thing_obj() {
  static const Value v = object_register<o_vg_thing>("o_vg_thing");
  return v;
}

class VariableGet : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    thing_obj();
  }
  void TearDown() override { engine_reset(); }
};

}  // namespace

TEST_F(VariableGet, FirstInstanceThatHasTheVariable) {
  Value first = instance_create_depth(0, 0, 0, thing_obj());
  Value second = instance_create_depth(0, 0, 0, thing_obj());
  EXPECT_EQ(variable_get(thing_obj(), "loot"), Value(0));
  EXPECT_EQ(variable_get(thing_obj(), "loot", "none"), Value("none"));
  EXPECT_EQ(variable_get(thing_obj(), "loot", undefined), Value(0));
  variable_instance_set(second, "loot", 7);
  EXPECT_EQ(variable_get(thing_obj(), "loot"), Value(7));
  variable_instance_set(first, "loot", 3);
  EXPECT_EQ(variable_get(thing_obj(), "loot"), Value(3));
  EXPECT_EQ(variable_get(second, "loot"), Value(7));
  EXPECT_EQ(variable_get(noone, "loot", "none"), Value("none"));
  EXPECT_EQ(variable_get(struct_create({{"loot", 9}}), "loot"), Value(9));
}

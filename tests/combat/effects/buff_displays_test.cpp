// The buff displays' common base: it keeps a display on its fighter, under its feet at the
// ground layer's depth or raised with the fighter just in front of it, and ends it with the
// fighter's instance. The buff system fills in its two fields only after its creation code.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/value.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/depths.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_display_test_fighter : public Instance {
 public:
  Value z = 0, y_offset = 40, visual_scale_modifier = 1.5;
};

// A child display that records what it saw while it was being made.
class o_display_test_child : public o_buff_effect {
 public:
  Value seen_buff_id = 1, seen_target = 1;
  void on_create() override {
    o_buff_effect::on_create();
    seen_buff_id = buff_id;
    seen_target = instance_target;
  }
};

class BuffDisplays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    using F = o_display_test_fighter;
    object_register<F>("o_display_test_fighter",
                       {.vars = {ENGINE_VAR(F, z), ENGINE_VAR(F, y_offset),
                                 ENGINE_VAR(F, visual_scale_modifier)}});
    o_buff_effect_register();
    object_register<o_display_test_child, o_buff_effect>(
        "o_display_test_child", {.internal = {ENGINE_INTERNAL(o_display_test_child, seen_buff_id),
                                              ENGINE_INTERNAL(o_display_test_child, seen_target)}});
  }
  void SetUp() override {
    engine_reset();
    init_depths();
    ds_map_set(DEPTHS, o_buff_effect_object(), 99995);  // the ground layer's row
  }
  void TearDown() override { engine_reset(); }
};

TEST_F(BuffDisplays, ADisplayFollowsItsFighterUnderFootOrRaised) {
  const Value fighter_id =
      instance_create_depth(200, 300, -300, object_of<o_display_test_fighter>());
  auto* f = instance_get<o_display_test_fighter>(fighter_id);
  f->z = 60;
  for (const bool under : {false, true}) {
    auto* d = instance_get<o_display_test_child>(
        instance_create(f->x, f->y, object_of<o_display_test_child>()));
    EXPECT_TRUE(d->seen_buff_id.is_undefined());
    EXPECT_EQ(d->seen_target, Value(noone));
    EXPECT_DOUBLE_EQ(d->depth, 99995);
    d->buff_id = "b_test";
    d->instance_target = fighter_id;
    d->underfoot = under;
    f->x = 250;
    d->on_end_step();
    EXPECT_DOUBLE_EQ(d->x, 250);
    if (under) {
      // At the ground point whatever the height, keeping the ground layer's depth.
      EXPECT_DOUBLE_EQ(d->y, 300);
      EXPECT_DOUBLE_EQ(d->depth, 99995);
    } else {
      EXPECT_DOUBLE_EQ(d->y, 300 - (60 + 40 * 1.5));
      EXPECT_DOUBLE_EQ(d->depth, -301);
    }
    f->x = 200;
  }
}

TEST_F(BuffDisplays, ADisplayGoesInTheEndStepAfterItsFighter) {
  const Value fighter_id = instance_create_depth(0, 0, 0, object_of<o_display_test_fighter>());
  const Value display = instance_create(0, 0, object_of<o_display_test_child>());
  instance_get<o_display_test_child>(display)->instance_target = fighter_id;
  instance_destroy(fighter_id);
  instance_get<o_display_test_child>(display)->on_end_step();
  EXPECT_FALSE(instance_exists(display));
}

}  // namespace

#include "src/graphics/layer_sprites.h"

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/skd_depths.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

class LayerSprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registration_table_run(); }
  void SetUp() override {
    engine_reset();
    trellaneframes_unit_start();  // the battle object builds its HUD on the UI registry
    detail::layers_reset();
    layersprites_init();
    body = sprite_register("sp_test_body", 24, 32, 12, 32, 4);
  }
  void TearDown() override {
    engine_reset();
    detail::layers_reset();
  }

  static Value layer_of(double element) {
    return ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, element);
  }
  static double count_of(const Value& layer) {
    return ds_map_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer)
               ? real(ds_map_find_value(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer))
               : 0;
  }
  static bool tables_empty() {
    return ds_map_empty(LAYERSPRITE_SPRITE_LAYERS) &&
           ds_map_empty(LAYERSPRITE_NUM_SPRITES_IN_LAYER) &&
           ds_map_empty(LAYERSPRITE_LAYER_AT_DEPTH);
  }

  Value body;
};

TEST_F(LayerSprites, DepthsRoundHalfToEvenAndShareOneLayer) {
  struct Case {
    double depth;
    double layer_depth;
  } cases[] = {{10.4, 10}, {9.6, 10}, {10.5, 10}, {11.5, 12}, {-10.5, -10}, {99999, 99999}};
  for (const Case& c : cases) {
    const double e = layersprite_add(body, 0, 5, 6, c.depth);
    // The layer's depth is the rounded depth: the revive reads minus it as the body's y.
    EXPECT_EQ(layer_get_depth(layer_of(e)), c.layer_depth) << c.depth;
    EXPECT_EQ(ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, c.layer_depth), layer_of(e));
  }
  // 10.4, 9.6 and 10.5 share the layer of depth 10.
  const Value ten = ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, 10);
  EXPECT_EQ(count_of(ten), 3);
  EXPECT_EQ(ds_map_size(LAYERSPRITE_LAYER_AT_DEPTH), 4);
}

TEST_F(LayerSprites, TheLastSpriteOfALayerTakesItAlong) {
  const double a = layersprite_add(body, 0, 0, 0, 10.4);
  const double b = layersprite_add(body, 0, 0, 0, 9.6);
  const Value layer = layer_of(a);
  ASSERT_EQ(layer_of(b), layer);
  layersprite_delete(a);
  EXPECT_TRUE(layer_exists(layer));
  EXPECT_EQ(count_of(layer), 1);
  EXPECT_FALSE(ds_map_exists(LAYERSPRITE_SPRITE_LAYERS, a));
  layersprite_delete(b);
  EXPECT_FALSE(layer_exists(layer));
  EXPECT_TRUE(tables_empty());
  // Deleting again, or an id never added, changes nothing.
  layersprite_delete(b);
  layersprite_delete(12345);
  layersprite_delete(undefined);
  EXPECT_TRUE(tables_empty());
  // A later add at the same depth makes a fresh layer.
  const double c = layersprite_add(body, 0, 0, 0, 10);
  EXPECT_NE(layer_of(c), layer);
  EXPECT_TRUE(layer_exists(layer_of(c)));
}

TEST_F(LayerSprites, AnElementShowsItsFrameScaledByScaleAndFacing) {
  struct Case {
    Value scale, facing;
    double xscale, yscale;
  } cases[] = {{2, -1, -2, 2},
               {2, undefined, 2, 2},
               {undefined, -1, -1, 1},
               {undefined, undefined, 1, 1},
               {0.5, 1, 0.5, 0.5}};
  for (const Case& c : cases) {
    const double e = layersprite_add(body, 3, 40, 50, 7, c.scale, c.facing);
    EXPECT_EQ(layer_sprite_get_xscale(e), c.xscale);
    EXPECT_EQ(layer_sprite_get_yscale(e), c.yscale);
    EXPECT_EQ(layer_sprite_get_index(e), 3);
    EXPECT_EQ(layer_sprite_get_speed(e), 0);
    EXPECT_EQ(layer_sprite_get_x(e), 40);
    EXPECT_EQ(layer_sprite_get_y(e), 50);
    EXPECT_EQ(layer_sprite_get_sprite(e), body);
    EXPECT_EQ(layer_sprite_get_blend(e), 16777215);
    EXPECT_EQ(layer_sprite_get_alpha(e), 1);
  }
  // The frame does not animate.
  const double e = layersprite_add(body, 2, 0, 0, 1);
  ASSERT_TRUE(room_exists(room_register("rm_frames", 100, 100)));
  game_frames(5);
  EXPECT_EQ(layer_sprite_get_index(e), 2);
}

TEST_F(LayerSprites, DeleteAllEmptiesEveryTable) {
  layersprite_delete_all();
  EXPECT_TRUE(tables_empty());
  for (int k = 0; k < 20; ++k) layersprite_add(body, 0, k, 0, k % 7 + 0.25);
  const Value layer = ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, 3);
  layersprite_delete_all();
  EXPECT_TRUE(tables_empty());
  EXPECT_FALSE(layer_exists(layer));
}

// A room change without the battle's clean-up destroys the recorded layers: they must never be
// handed to the engine again.
TEST_F(LayerSprites, AStaleLayerAfterARoomChangeIsReplaced) {
  room_register("rm_a", 100, 100);
  const Value b = room_register("rm_b", 100, 100);
  game_frames(1);
  const double first = layersprite_add(body, 0, 0, 0, 42);
  const Value old = layer_of(first);
  room_goto(b);
  game_frames(1);
  ASSERT_FALSE(layer_exists(old));
  const double second = layersprite_add(body, 1, 0, 0, 42.2);
  const Value fresh = layer_of(second);
  EXPECT_NE(fresh, old);
  EXPECT_TRUE(layer_exists(fresh));
  EXPECT_TRUE(layer_sprite_exists(fresh, second));
  EXPECT_EQ(layer_get_depth(fresh), 42);
  EXPECT_EQ(count_of(fresh), 1);
  EXPECT_FALSE(ds_map_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, old));
  // The stale element is only forgotten; the fresh layer keeps its sprite.
  layersprite_delete(first);
  EXPECT_FALSE(ds_map_exists(LAYERSPRITE_SPRITE_LAYERS, first));
  EXPECT_TRUE(layer_exists(fresh));
  layersprite_delete(second);
  EXPECT_TRUE(tables_empty());
}

// Bodies laid during a battle are gone, with their tables and layers, once the battle room ends.
TEST_F(LayerSprites, ABattleEndsWithTheTablesEmpty) {
  init_depths();
  init_skd_depths();
  room_register("rm_battle", 1366, 768, {RoomInstance{.object = o_gameplay_object()}});
  const Value ranch = room_register("rm_ranch", 1366, 768);
  game_frames(1);
  ASSERT_EQ(instance_number(o_gameplay_object()), 1);
  EXPECT_EQ(instance_get(instance_find(o_gameplay_object(), 0))->depth, 99000);
  Value layers[6];
  for (int k = 0; k < 6; ++k) {
    // A body at depth minus its y and its shadow behind the shadows' row.
    const double y = 300 + 10.5 * k;
    layers[k] = layer_of(layersprite_add(body, 0, 100 + k, y, -y, 1, k % 2 ? 1 : -1));
    layersprite_add(body, 0, 100 + k, y, real(ds_map_find_value(DEPTHS, o_shadows_object())) - 1);
  }
  game_frames(3);
  room_goto(ranch);
  game_frames(1);
  EXPECT_EQ(room(), ranch);
  EXPECT_TRUE(tables_empty());
  for (const Value& l : layers) EXPECT_FALSE(layer_exists(l));
}

}  // namespace

/*
 * Checks layers through two kinds of evidence: what the query functions return, and the pixels
 * left in an offscreen 100 by 100 window after a frame. The engine keeps its state globally, so
 * the fixture resets it around each test and lends the engine a platform to run on. Tests that
 * depend on rooms or drawing call game_start first, then game_frame to make the engine act on what
 * was set up.
 */
#include "engine/graphics/layer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/error.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// Behaviour comes from the callbacks, so a test can change one instance without registering
// another object. An empty callback is skipped, which lets plain instances use this type too.
class o_layer_probe : public Instance {
 public:
  std::function<void(o_layer_probe&)> draw, create;
  void on_create() override {
    if (create) create(*this);
  }
  void on_draw() override {
    if (draw) draw(*this);
  }
};

// The function-local static registers the object on the first call only; later tests get the same
// value back, even though the engine is reset between them.
const Value& probe_object() {
  static const Value obj = object_register<o_layer_probe>("o_layer_probe", {});
  return obj;
}

// The origin is the centre, so a disc placed at (25, 25) reaches 10 pixels each way and its middle
// pixel is lime.
Value disc() {
  SpriteDef d;
  d.name = "sp_layer_probe_disc";
  d.width = d.height = 20;
  d.xoffset = d.yoffset = 10;
  d.shape = SpriteShape::Disc;
  d.colour = c_lime;
  return sprite_register(d);
}

// Masks off the top byte, leaving red, green and blue: red reads as 0xFF0000 and lime as 0x00FF00.
uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0x00FFFFFF; }

class LayerTest : public ::testing::Test {
 protected:
  // Rooms are registered last because engine_reset forgets them. If the platform fails to open,
  // the ASSERT leaves SetUp before the engine is given it.
  void SetUp() override {
    probe_object();
    engine_reset();
    detail::layers_reset();
    detail::display_reset();
    detail::surfaces_reset();
    detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(100, 100));
    game_set_platform(&platform_);
    room_register("rm_layer_a", 100, 100);
    room_register("rm_layer_b", 100, 100);
  }
  void TearDown() override {
    engine_reset();
    // The engine holds a bare pointer to a fixture member, so it is detached before the fixture is
    // destroyed.
    game_set_platform(nullptr);
    render_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(LayerTest, LayersByIdAndName) {
  double a = layer_create(100, "Ground");
  double b = layer_create(-5);
  EXPECT_NE(a, b);
  EXPECT_TRUE(layer_exists(a));
  EXPECT_TRUE(layer_exists(Value("Ground")));
  EXPECT_EQ(layer_get_id("Ground"), a);
  EXPECT_EQ(layer_get_id("Nothing"), -1);
  EXPECT_EQ(layer_get_depth(a), 100);
  layer_depth(a, 50);
  // Changed by id and read by name: both reach the same layer.
  EXPECT_EQ(layer_get_depth(Value("Ground")), 50);
  Value inst = instance_create_layer(1, 2, Value("Ground"), probe_object());
  // The instance takes the layer's current depth, 50, not the 100 it was created with.
  EXPECT_EQ(instance_get(inst)->depth, 50);
  EXPECT_EQ(instance_get(inst)->layer, Value(a));
  layer_destroy(a);
  EXPECT_FALSE(layer_exists(a));
  EXPECT_EQ(layer_get_depth(a), -1);
  // Queries on a destroyed layer answer -1, but creating an instance on one throws.
  EXPECT_THROW(instance_create_layer(0, 0, Value(a), probe_object()), EngineThrow);
  layer_force_draw_depth(true, 0);
  EXPECT_TRUE(layer_is_draw_depth_forced());
}

TEST_F(LayerTest, LayerSpritesAndTheirElements) {
  Value s = disc();
  double l = layer_create(10), other = layer_create(11);
  double e = layer_sprite_create(l, 40, 50, s);
  EXPECT_TRUE(layer_sprite_exists(l, e));
  EXPECT_FALSE(layer_sprite_exists(other, e));
  EXPECT_EQ(layer_sprite_get_x(e), 40);
  layer_sprite_xscale(e, -2);
  layer_sprite_index(e, 3);
  layer_sprite_speed(e, 0);
  layer_sprite_blend(e, c_red);
  layer_sprite_alpha(e, 0.5);
  EXPECT_EQ(layer_sprite_get_xscale(e), -2);
  EXPECT_EQ(layer_sprite_get_index(e), 3);
  EXPECT_EQ(layer_sprite_get_blend(e), c_red);
  EXPECT_EQ(layer_sprite_get_alpha(e), 0.5);
  EXPECT_EQ(layer_sprite_get_sprite(e), s);
  layer_sprite_destroy(e);
  EXPECT_FALSE(layer_sprite_exists(l, e));
  EXPECT_EQ(layer_sprite_get_x(e), -1);
  layer_sprite_destroy(e);  // twice does nothing
  // No layer has this id, so the result is -1 instead of an element.
  EXPECT_EQ(layer_sprite_create(Value(12345), 0, 0, s), -1);
  // Destroying a layer takes its sprites with it.
  double f = layer_sprite_create(other, 0, 0, s);
  layer_destroy(other);
  EXPECT_FALSE(layer_sprite_exists(other, f));
  EXPECT_EQ(layer_sprite_get_x(f), -1);
}

// Larger depths draw first: the layer at 20, the layer at 10, the instance at 10, then the layer
// at 5. The three discs don't overlap, so each sampled pixel tests one layer against the red fill.
TEST_F(LayerTest, LayerSpritesDrawAtTheirDepthAmongInstances) {
  Value s = disc();
  game_start();
  // An instance at depth 10 fills the window red.
  Value id = instance_create_depth(0, 0, 10, probe_object());
  instance_get<o_layer_probe>(id)->draw = [](o_layer_probe&) {
    draw_set_colour(c_red);
    draw_rectangle(0, 0, 99, 99, false);
  };
  double front = layer_create(5), back = layer_create(20), same = layer_create(10);
  layer_sprite_create(front, 25, 25, s);
  layer_sprite_create(back, 75, 75, s);
  layer_sprite_create(same, 75, 25, s);
  game_frame();
  EXPECT_EQ(px(25, 25), 0x00FF00u);  // in front of the instance
  EXPECT_EQ(px(75, 75), 0xFF0000u);  // behind it
  EXPECT_EQ(px(75, 25), 0xFF0000u);  // same depth: the layer first, so behind
  layer_set_visible(front, false);
  game_frame();
  // The same pixel was lime a frame ago; with the layer hidden, the red shows through.
  EXPECT_EQ(px(25, 25), 0xFF0000u);
}

// Made by the new room: its Create event makes a layer.
double g_made_by_create = -1;
// Each Create overwrites the global, so the test must save the old id before restarting the room.
class o_layer_maker : public Instance {
 public:
  void on_create() override { g_made_by_create = layer_create(7, "New"); }
};
// Persistent: makes a layer in its Room End event.
double g_made_at_end = -1;
class o_layer_ender : public Instance {
 public:
  void on_room_end() override { g_made_at_end = layer_create(8); }
};

TEST_F(LayerTest, LayersGoWithTheirRoom) {
  static const Value maker = object_register<o_layer_maker>("o_layer_maker", {});
  static const Value ender = object_register<o_layer_ender>("o_layer_ender", {.persistent = true});
  // Clears the rooms from SetUp, leaving only the two registered next. The objects registered
  // above remain usable afterwards.
  engine_reset();
  room_register("rm_layer_c", 100, 100);
  Value next = room_register("rm_layer_d", 100, 100, {RoomInstance{maker, 0, 0}});
  game_start();
  double old_layer = layer_create(0, "Old");
  double e = layer_sprite_create(old_layer, 0, 0, disc());
  instance_create_depth(0, 0, 0, ender);
  room_goto(next);
  game_frame();
  EXPECT_FALSE(layer_exists(old_layer));
  EXPECT_FALSE(layer_sprite_exists(old_layer, e));
  // The global starts at -1, so this proves the Room End event ran; the next check would mean
  // little without it.
  EXPECT_GE(g_made_at_end, 0);
  EXPECT_FALSE(layer_exists(g_made_at_end));
  // Together with the check above, this fixes the order: layers made in Room End go with the old
  // room, while those made by the new room's Create survive.
  EXPECT_TRUE(layer_exists(g_made_by_create));
  EXPECT_EQ(layer_get_id("New"), g_made_by_create);
  // Restarting the room builds it afresh: its old layers go, the new Create makes another.
  double before = g_made_by_create;
  room_restart();
  game_frame();
  // The old id stays dead though a layer with the same name exists again, so the rebuilt layer has
  // a new id.
  EXPECT_FALSE(layer_exists(before));
  EXPECT_TRUE(layer_exists(g_made_by_create));
  // Forgetting the rooms forgets their layers.
  engine_reset();
  EXPECT_FALSE(layer_exists(g_made_by_create));
}

}  // namespace

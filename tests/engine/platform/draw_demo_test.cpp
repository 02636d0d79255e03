// The engine's drawing test scene: sprites, text, primitives, a surface, shader looks and a layer
// sprite, drawn offscreen.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

TEST(DrawDemo, TheTestSceneDrawsOffscreen) {
  engine_reset();
  OffscreenPlatform offscreen;
  ASSERT_TRUE(offscreen.open(1280, 720));
  game_set_platform(&offscreen);
  draw_demo_register();
  const Value scene = draw_demo_scene();
  ASSERT_TRUE(room_exists(scene));
  room_goto(scene);
  game_frames(30);
  EXPECT_EQ(room(), scene);
  std::set<uint32_t> colours;
  for (int y = 0; y < 720; y += 16) {
    for (int x = 0; x < 1280; x += 16) colours.insert(render_read_pixel(x, y) & 0x00FFFFFF);
  }
  EXPECT_GT(colours.size(), 8u);  // far more than a cleared screen
  game_set_platform(nullptr);
  render_close();
  engine_reset();
}

}  // namespace

#include "src/assets/shaders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"

using namespace engine;
using namespace skirmada;

namespace {

// The pixels of the game's block icon drawn through a shader (or none) on black.
std::vector<uint32_t> drawn_through(const Value& shader) {
  draw_clear(c_black);
  if (shader.is_ref()) shader_set(shader);
  draw_sprite_ext(asset_get_index("sp_block"), 0, 32, 32, 0.5, 0.5, 0, c_white, 1);
  shader_reset();
  SDL_Surface* s = render_read_backbuffer();
  std::vector<uint32_t> out(static_cast<uint32_t*>(s->pixels),
                            static_cast<uint32_t*>(s->pixels) + 64 * 64);
  SDL_FreeSurface(s);
  return out;
}

TEST(AssetShaders, EveryShaderNameReachesALookAndEachPairIsOneLook) {
  engine_reset();
  assets_register_all();
  const auto& names = assets_shader_names();
  EXPECT_EQ(names.size(), 11u);
  for (std::string_view n : names) {
    Value s = asset_get_index(n);
    ASSERT_TRUE(s.is_ref()) << n;
    EXPECT_EQ(s.ref_type(), RefType::Shader) << n;
    EXPECT_EQ(shader_get_name(s), n);
    EXPECT_TRUE(shader_is_compiled(s)) << n;
  }
  EXPECT_GE(shader_get_uniform(asset_get_index("shd_flash"), "flash_amt"), 0);
  EXPECT_GE(shader_get_uniform(asset_get_index("shd_silhouette"), "alpha"), 0);
  EXPECT_GE(shader_get_uniform(asset_get_index("shd_revival_flash"), "alpha"), 0);

  ASSERT_TRUE(render_open_offscreen(64, 64));
  const auto plain = drawn_through(Value(-1));
  const auto dark = drawn_through(asset_get_index("sh_hidden_icon_dark"));
  const auto light = drawn_through(asset_get_index("sh_hidden_icon_light"));
  for (const char* n : {"sh_undiscovered_dark", "shader_undiscovered_dark"}) {
    EXPECT_EQ(drawn_through(asset_get_index(n)), dark) << n;
  }
  for (const char* n : {"sh_undiscovered_light", "shader_undiscovered_light"}) {
    EXPECT_EQ(drawn_through(asset_get_index(n)), light) << n;
  }
  EXPECT_NE(dark, light);
  EXPECT_NE(dark, plain);
  // The hidden look keeps the outline: the icon's centre is drawn, the corners stay black.
  EXPECT_NE(dark[32 * 64 + 32], 0xFF000000u);
  EXPECT_EQ(dark[1 * 64 + 1], 0xFF000000u);
  // The card shader draws plainly; the full flash draws white.
  EXPECT_EQ(drawn_through(asset_get_index("shd_card")), plain);
  shader_set_uniform_f(shader_get_uniform(asset_get_index("shd_flash"), "flash_amt"), 1);
  EXPECT_EQ(drawn_through(asset_get_index("shd_flash"))[32 * 64 + 32], 0xFFFFFFFFu);
  // The revival flash is a flash over the body: white at full strength, gone at 0, between them
  // neither the plain body nor nothing.
  const Value revival = asset_get_index("shd_revival_flash");
  const auto revival_at = [&](double alpha) {
    shader_set_uniform_f(shader_get_uniform(revival, "alpha"), alpha);
    return drawn_through(revival);
  };
  EXPECT_EQ(revival_at(1)[32 * 64 + 32], 0xFFFFFFFFu);
  EXPECT_EQ(revival_at(0), std::vector<uint32_t>(64 * 64, 0xFF000000u));
  const auto half = revival_at(0.5);
  EXPECT_NE(half, plain);
  EXPECT_NE(half[32 * 64 + 32], 0xFF000000u);
  render_close();
}

}  // namespace

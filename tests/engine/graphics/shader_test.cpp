/*
 * Draws a small probe sprite with the engine's shaders into a 64 x 64 offscreen target and judges
 * each look by a few pixels read back. Shader, uniform values and draw state are held by the
 * engine, not by the fixture, so they are reset around each test. Within a test the order is to
 * set the shader, set its uniform, draw, and reset the shader before the pixels are examined.
 * Expected colours are worked out from the dark blue background or from a copy drawn without a
 * shader.
 */
#include "engine/graphics/shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/io/environment.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

// Reads the pixel as 0xAARRGGBB and drops the alpha.
Rgb px(int x, int y) {
  uint32_t p = render_read_pixel(x, y);
  return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF)};
}

class ShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::draw_state_reset();
    shader_reset();
    ASSERT_TRUE(render_open_offscreen(64, 64));
    // The 128 in blue and 0 in red and green are the base of the expected values in the tests
    // below.
    draw_clear(make_colour_rgb(0, 0, 128));
    // A red square of 16 x 16 with its origin at the centre.
    SpriteDef d;
    d.name = "sp_shader_probe";
    // Drawn at scale 1 on (16, 16), the sprite covers 8 to 23 on both axes, so a sample 4 above
    // the origin lies well inside.
    d.width = d.height = 16;
    d.xoffset = d.yoffset = 8;
    d.shape = SpriteShape::Panel;
    spr_ = sprite_register(d);
  }
  void TearDown() override {
    // Keeps a shader set by one test from reaching the next, even if the test stops before its own
    // reset.
    shader_reset();
    render_close();
  }
  Value spr_;
};

TEST_F(ShaderTest, TheGamesShadersAreAssetsWithTheirUniforms) {
  EXPECT_EQ(asset_get_index("shd_flash"), shd_flash);
  EXPECT_EQ(asset_get_type("sh_undiscovered_dark"), asset_shader);
  EXPECT_EQ(shader_get_name(shd_silhouette), "shd_silhouette");
  EXPECT_TRUE(shader_is_compiled(sh_hidden_icon_light));
  double flash = shader_get_uniform(shd_flash, "flash_amt");
  EXPECT_GE(flash, 0);
  // An unknown uniform name gives -1, and setting a value on -1 does nothing, so callers need not
  // check the handle first.
  EXPECT_EQ(shader_get_uniform(shd_flash, "nothing"), -1);
  EXPECT_NE(shader_get_uniform(shd_silhouette, "alpha"), flash);
  // The value goes by handle alone; no shader is set at this point.
  shader_set_uniform_f(flash, 0.25);
  EXPECT_EQ(shader_get_uniform_value(flash), 0.25);
  shader_set_uniform_f(-1, 3);  // ignored
  double s1 = shader_get_sampler_index(shd_card, "paper");
  EXPECT_EQ(shader_get_sampler_index(shd_card, "paper"), s1);
  EXPECT_NE(shader_get_sampler_index(shd_card, "noise"), s1);
  EXPECT_EQ(shader_get_sampler_index(Value(-1), "paper"), -1);
  shader_set(shd_flash);
  EXPECT_EQ(shader_current(), shd_flash);
  shader_reset();
  EXPECT_EQ(shader_current(), Value(-1));
}

TEST_F(ShaderTest, FlashTurnsTheSpriteWhiteByItsAmount) {
  double flash = shader_get_uniform(shd_flash, "flash_amt");
  draw_sprite_ext(spr_, 0, 16, 16, 1, 1, 0, c_white, 1);
  Rgb plain = px(16, 12);
  shader_set(shd_flash);
  shader_set_uniform_f(flash, 1);
  draw_sprite_ext(spr_, 0, 40, 16, 1, 1, 0, c_white, 1);
  // The uniform changes between draws under one shader, so every copy must be drawn with the
  // amount in force at its own call. If the last value, 0, served for all, the first copy would
  // look plain.
  shader_set_uniform_f(flash, 0.5);
  draw_sprite_ext(spr_, 0, 16, 40, 1, 1, 0, c_white, 1);
  shader_set_uniform_f(flash, 0);
  draw_sprite_ext(spr_, 0, 40, 40, 1, 1, 0, c_white, 1);
  shader_reset();
  Rgb full = px(40, 12), half = px(16, 36), none = px(40, 36);
  EXPECT_GT(full.r, 250);
  EXPECT_GT(full.g, 250);
  EXPECT_GT(full.b, 250);
  // Halfway between the sprite's own colour and white: a plain green of 40 would give 147.
  EXPECT_NEAR(half.g, (plain.g + 255) / 2, 4);
  EXPECT_NEAR(none.g, plain.g, 2);
  // Outside the sprite the background stays.
  Rgb out = px(40, 2);
  EXPECT_EQ(out.b, 128);
  EXPECT_EQ(out.r, 0);
}

TEST_F(ShaderTest, SilhouetteAndUndiscoveredLooksAreFlat) {
  double alpha = shader_get_uniform(shd_silhouette, "alpha");
  shader_set(shd_silhouette);
  shader_set_uniform_f(alpha, 1);
  draw_sprite_ext(spr_, 0, 16, 16, 1, 1, 0, c_red, 1);  // the tint does not show
  shader_set_uniform_f(alpha, 0.5);
  draw_sprite_ext(spr_, 0, 40, 16, 1, 1, 0, c_white, 1);
  shader_set(sh_undiscovered_dark);
  draw_sprite_ext(spr_, 0, 16, 40, 1, 1, 0, c_white, 1);
  shader_reset();
  Rgb white = px(16, 12), half = px(40, 12), dark = px(16, 36), dark2 = px(20, 44);
  EXPECT_GT(white.r, 250);
  EXPECT_GT(white.g, 250);
  // White at alpha 0.5 over the background (0, 0, 128): red is 255 / 2, about 128, and blue is 128
  // + 127 / 2, about 192.
  EXPECT_NEAR(half.r, 128, 4);
  EXPECT_NEAR(half.b, 192, 4);
  EXPECT_LT(dark.r, 60);
  EXPECT_EQ(dark.r, dark2.r);  // one flat colour
  EXPECT_EQ(dark.g, dark2.g);
}

TEST_F(ShaderTest, HighlightDrawsARimOutsideTheSprite) {
  shader_set(shd_highlight);
  draw_sprite_ext(spr_, 0, 32, 32, 1, 1, 0, c_white, 1);
  shader_reset();
  Rgb rim = px(32, 23), inside = px(32, 30), far = px(32, 20);
  EXPECT_GT(rim.r, 250);  // one pixel above the sprite's top edge (y 24)
  EXPECT_GT(rim.g, 250);
  // White would sum to 510, so this fails if the rim's colour covers the sprite.
  EXPECT_LT(inside.g + inside.b, 500);  // the sprite itself over the rim
  EXPECT_EQ(far.b, 128);
}

TEST_F(ShaderTest, AShaderWithoutALookLogsOnceAndDrawsPlainly) {
  Value bare = shader_register("shd_probe_without_look", ShaderLook::None);
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it must be taken away before the test returns.
  set_debug_message_sink([&](const std::string& s) { lines.push_back(s); });
  draw_sprite_ext(spr_, 0, 16, 16, 1, 1, 0, c_white, 1);
  Rgb plain = px(16, 12);
  shader_set(bare);
  draw_sprite_ext(spr_, 0, 40, 16, 1, 1, 0, c_white, 1);
  // Setting the same shader again must not log a second line.
  shader_set(bare);
  shader_reset();
  set_debug_message_sink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
  Rgb drawn = px(40, 12);
  EXPECT_EQ(drawn.r, plain.r);
  EXPECT_EQ(drawn.g, plain.g);
}

}  // namespace

/*
 * Checks the helpers that look up, copy, measure and pick from sprites, mostly by comparing
 * returned values with numbers worked out from the registered sizes. Four sprites are registered
 * once for the whole suite and shared by the tests, so a test that changes an origin registers
 * sprites of its own. Only the texture test opens an offscreen renderer, and it closes it again
 * itself.
 */
#include "src/graphics/sprite_functions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "src/core/instances/asset_lookup.h"
#include "src/graphics/sprite_texture_info.h"
#include "src/graphics/texel_dimensions.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;

namespace {

class Sprites : public ::testing::Test {
 protected:
  // The four sprites exist before asset_lookup_init runs, and the fallback test later asks for two
  // of them by name. The sixth argument of the last one gives it 6 frames, where the others have
  // one.
  static void SetUpTestSuite() {
    first = sprite_register("sp_first", 8, 8, 4, 4);
    wide = sprite_register("sp_wide", 32, 16, 0, 0);
    other = sprite_register("sp_other", 32, 16, 3, 5);
    frames = sprite_register("sp_frames", 10, 10, 0, 0, 6);
    asset_lookup_init();
  }
  static inline Value first, wide, other, frames;
};

TEST_F(Sprites, FallbackOnlyForANameThatNoSpriteHas) {
  // The program's first sprite is the asset numbered 0, which is a sprite like any other.
  const std::string zero = sprite_get_name(0);
  ASSERT_NE(zero, "<undefined>");
  // The result 0 must not be mistaken for a miss. If it were, the fallback, which has a different
  // number, would come back instead.
  EXPECT_EQ(sprite_fallback(zero, wide).number(), 0);
  EXPECT_EQ(sprite_fallback("sp_first", wide), first);
  EXPECT_EQ(sprite_fallback("sp_wide", "anything"), wide);
  EXPECT_EQ(sprite_fallback("sp_wide"), wide);
  // A miss hands back the fallback exactly as given, or undefined.
  EXPECT_EQ(sprite_fallback("sp_relic_nowhere", wide), wide);
  EXPECT_TRUE(sprite_fallback("sp_relic_nowhere", "text").is_string());
  EXPECT_TRUE(sprite_fallback("sp_relic_nowhere").is_undefined());
  // An empty name and a value that is no string both count as a miss.
  EXPECT_EQ(sprite_fallback("", other), other);
  EXPECT_EQ(sprite_fallback(12, other), other);
}

TEST_F(Sprites, CopyingAnOriginWarnsOncePerTargetOfAnotherSize) {
  // The target b has the same size as a and another origin, so it is changed without a warning.
  // The target c differs in height alone, which is already enough for one, and d differs in both
  // sides.
  const Value a = sprite_register("sp_copy_a", 32, 16, 9, 4);
  const Value b = sprite_register("sp_copy_b", 32, 16, 0, 0);
  const Value c = sprite_register("sp_copy_c", 32, 20, 0, 0);
  const Value d = sprite_register("sp_copy_d", 40, 30, 0, 0);
  DebugCapture capture;
  sprite_copy_origin(a, b, c, d);
  for (const Value& t : {b, c, d}) {
    EXPECT_EQ(sprite_get_xoffset(t), 9);
    EXPECT_EQ(sprite_get_yoffset(t), 4);
  }
  // Fatal on a wrong count, because the two lines are indexed next. Their order is that of the
  // targets in the call.
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(echo_message(capture.lines[0]),
            "WARNING: Copying origin of sprite sp_copy_a to sp_copy_c but they are not the same "
            "size. ");
  EXPECT_EQ(echo_message(capture.lines[1]),
            "WARNING: Copying origin of sprite sp_copy_a to sp_copy_d but they are not the same "
            "size. ");
  capture.lines.clear();
  // Without targets there is nothing to copy and nothing to warn about.
  sprite_copy_origin(a);
  EXPECT_TRUE(capture.lines.empty());
}

TEST_F(Sprites, OffsetsAndRandomFrames) {
  const Value o = sprite_get_offsets(other);
  EXPECT_EQ(array_length(o), 2);
  EXPECT_EQ(o.at(0), Value(3));
  EXPECT_EQ(o.at(1), Value(5));
  // Each call builds a new array, so a caller that changes its copy does not affect the next one.
  EXPECT_FALSE(sprite_get_offsets(other).same(o));
  // A fixed seed makes the 300 draws repeatable. Missing one of 6 frames in that many even draws
  // is practically impossible, so a different seed should pass too.
  random_set_seed(3);
  std::set<double> seen;
  for (int k = 0; k < 300; ++k) {
    EXPECT_EQ(sprite_get_random_subimage(wide), 0);
    seen.insert(sprite_get_random_subimage(frames));
  }
  // Comparing the whole set catches both a frame that is never picked and an index out of range,
  // such as 6.
  EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Sprites, FitScalesOfA32By16Sprite) {
  // The scale is the largest at which the sprite still fits, so the tighter side decides. For the
  // 16 x 64 box that is min(16 / 32, 64 / 16) = 0.5, and for a square of 8 it is 8 / 32 = 0.25.
  // Without a sprite the answer is 1, whatever the box.
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"square 64", sprite_get_scale(wide, 64), 2},
      {"square 8", sprite_get_scale(wide, 8), 0.25},
      {"square 16", sprite_get_scale(wide, 16), 0.5},
      {"box 64 x 16", sprite_get_scale_for_rectangle(wide, 64, 16), 1},
      {"box 16 x 64", sprite_get_scale_for_rectangle(wide, 16, 64), 0.5},
      {"box 320 x 320", sprite_get_scale_for_rectangle(wide, 320, 320), 10},
      {"no sprite, square", sprite_get_scale(-1, 64), 1},
      {"no sprite, box", sprite_get_scale_for_rectangle(-1, 3, 900), 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.expected) << c.what;
}

TEST_F(Sprites, TexelSizesOfASurfaceAndASprite) {
  const double surface = surface_create(256, 128);
  // A texel is 1 / (size * scale), so a larger scale gives a smaller texel: 1 / (256 * 2) = 1 /
  // 512. The values are computed as the table is built, while the surface still exists.
  struct Case {
    const char* what;
    Value got;
    double w, h;
  } cases[] = {
      {"surface", surface_texel_dimensions(surface), 1.0 / 256, 1.0 / 128},
      {"surface at scale 2", surface_texel_dimensions(surface, 2), 1.0 / 512, 1.0 / 256},
      {"surface at scale 0.5", surface_texel_dimensions(surface, 0.5), 1.0 / 128, 1.0 / 64},
      {"sprite", sprite_texel_dimensions(wide), 1.0 / 32, 1.0 / 16},
      {"sprite at scale 2", sprite_texel_dimensions(wide, 2), 1.0 / 64, 1.0 / 32},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(array_length(c.got), 2) << c.what;
    EXPECT_DOUBLE_EQ(c.got.at(0).number(), c.w) << c.what;
    EXPECT_DOUBLE_EQ(c.got.at(1).number(), c.h) << c.what;
  }
  // A scale passed as undefined is used as passed: the engine refuses the division.
  EXPECT_ANY_THROW(surface_texel_dimensions(surface, undefined));
  surface_free(surface);
}

TEST_F(Sprites, TextureInfoOfAFrame) {
  ASSERT_TRUE(render_open_offscreen(64, 64));
  const Value texture = sprite_get_texture(frames, 2);
  const Ref<SpriteTextureInfo> info = sprite_get_texture_info(frames, 2);
  // The order matters as well as the names, since they are compared index by index with what
  // struct_get_names returns.
  const char* names[] = {"sprite",
                         "subimage",
                         "texture",
                         "width",
                         "height",
                         "texel_width",
                         "texel_height",
                         "left",
                         "top",
                         "right",
                         "bottom",
                         "left_trim",
                         "top_trim",
                         "normalized_width",
                         "normalized_height"};
  const Value record(info);
  ASSERT_EQ(struct_names_count(record), 15);
  const Value fields = struct_get_names(record);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(string(fields.at(k)), names[k]);
  EXPECT_EQ(info->sprite, frames);
  EXPECT_EQ(info->subimage, Value(2));
  EXPECT_EQ(info->texture, texture);
  EXPECT_EQ(info->width, Value(10));
  EXPECT_EQ(info->height, Value(10));
  EXPECT_EQ(info->texel_width, Value(0.1));
  EXPECT_EQ(info->texel_height, Value(0.1));
  const Value uvs = sprite_get_uvs(frames, 2);
  // Listed in the order of the first eight entries of sprite_get_uvs, so that index k means the
  // same value in both. The pointers lead into the record and hold only as long as info keeps it
  // alive.
  const Value* parts[] = {&info->left,
                          &info->top,
                          &info->right,
                          &info->bottom,
                          &info->left_trim,
                          &info->top_trim,
                          &info->normalized_width,
                          &info->normalized_height};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(*parts[k], uvs.at(k)) << k;
  // Every call makes a record of its own; the texel sizes of the frame's texture page agree.
  EXPECT_NE(sprite_get_texture_info(frames, 2).get(), info.get());
  const Value texel = texel_dimensions(texture, 2);
  // 1 / (10 * 2) = 0.05, which also shows that the texture of this frame is 10 x 10, the same as
  // the sprite.
  EXPECT_DOUBLE_EQ(texel.at(0).number(), 0.05);
  EXPECT_DOUBLE_EQ(texel.at(1).number(), 0.05);
  render_close();
}

}  // namespace

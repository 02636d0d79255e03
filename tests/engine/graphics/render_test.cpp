// The software renderer's copies against SDL's own: a surface drawn back tinted and faded
// (unscaled, scaled inside the target, scaled across its edge, added), with only a corner of it
// drawn into, and a floor of scaled tiles across the target's edges, each compared pixel for
// pixel with the same copies made by plain SDL calls on the same renderer; and textures drawn
// scaled so that only part of them shows (past the target's edges, cut by the clip), nearest and
// linear, tinted or not, blended or added.

#include "engine/graphics/render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"

using namespace engine;

namespace {

constexpr int kW = 96, kH = 64;

// Stripes of colours and alphas over the current target, drawn by SDL.
void stripes() {
  SDL_Renderer* r = render_sdl();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int k = 0; k < kW; k += 8) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(k * 2), static_cast<Uint8>(200 - k),
                           static_cast<Uint8>(40 + k), static_cast<Uint8>(255 - k));
    const SDL_Rect band{k, 0, 8, kH};
    SDL_RenderFillRect(r, &band);
  }
}

// The same over the back buffer.
void background() {
  SDL_SetRenderTarget(render_sdl(), nullptr);
  stripes();
}

std::vector<uint32_t> picture() {
  SDL_Surface* s = render_read_backbuffer();
  std::vector<uint32_t> out(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    std::memcpy(out.data() + static_cast<size_t>(y) * kW,
                static_cast<const Uint8*>(s->pixels) + y * s->pitch, kW * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// The whole back buffer, whatever its size, as ARGB.
std::vector<uint32_t> whole_backbuffer() {
  SDL_Surface* s = render_read_backbuffer();
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

// Every texel of a texture as ARGB.
std::vector<uint32_t> texels(Texture* t) {
  SDL_Surface* p = t->read_pixels();
  std::vector<uint32_t> out;
  for (int y = 0; y < p->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) + y * p->pitch);
    out.insert(out.end(), row, row + p->w);
  }
  SDL_FreeSurface(p);
  return out;
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// SDL's own state for a copy of `t`: the filter, blended or added, the tint and the fade.
void sdl_copy_state(SDL_Texture* t, bool linear, bool add, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
}

// SDL's own copies of a picture tiled from (x, y) in steps of w by h over the whole target: every
// copy but the last of its row and column reaches one pixel into the next.
void sdl_tiles(SDL_Texture* t, double x, double y, double w, double h) {
  const double sx = x + std::floor((0 - x) / w) * w, sy = y + std::floor((0 - y) / h) * h;
  const int nx = static_cast<int>(std::ceil((kW - sx) / w));
  const int ny = static_cast<int>(std::ceil((kH - sy) / h));
  for (int ty = 0; ty < ny; ++ty) {
    for (int tx = 0; tx < nx; ++tx) {
      const auto l = static_cast<float>(sx + tx * w);
      const auto r = static_cast<float>(sx + (tx + 1) * w + (tx + 1 < nx ? 1 : 0));
      const auto top = static_cast<float>(sy + ty * h);
      const auto b = static_cast<float>(sy + (ty + 1) * h + (ty + 1 < ny ? 1 : 0));
      const SDL_FRect d{l, top, r - l, b - top};
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    }
  }
}

class SoftwareCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(kW, kH));
    ASSERT_TRUE(render_is_software());
    detail::surfaces_reset();
    detail::draw_state_reset();
  }
  void TearDown() override {
    detail::surfaces_reset();
    render_close();
  }
};

struct SurfaceCase {
  const char* name;
  double x, y, scale;
  bool add;
};

TEST_F(SoftwareCopies, ASurfaceDrawnInACornerCopiesAsSdlCopiesItWhole) {
  const SurfaceCase cases[] = {
      {"unscaled", 10, 6, 1, false},
      {"scaled inside", 3, 2, 1.37, false},
      {"scaled past the edges", -7, 20, 1.61, false},
      {"shrunk past the edge", 70, -5, 0.73, false},
      {"a shade smaller inside", 1.5, 0.25, 0.9987, false},
      {"a shade larger inside", 0, 0, 1.0033, false},
      {"halved inside", 20.7, 11.2, 0.5, false},
      {"shrunk inside", 9.9, 3.3, 0.61, false},
      {"added", 12, 4, 1, true},
      {"added scaled inside", 5, 5, 1.21, true},
      {"added past the edge", 60, 30, 1.29, true},
  };
  const double s = surface_create(48, 40);
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the lower right corner of the surface is drawn into: the rest stays transparent.
    surface_set_target(s);
    draw_clear_alpha(c_white, 0);
    draw_rectangle_colour(30, 24, 46, 38, c_red, c_yellow, c_aqua, c_lime, false);
    draw_set_alpha(0.5);
    draw_rectangle(34, 20, 40, 30, false);
    draw_set_alpha(1);
    surface_reset_target();
    background();
    if (c.add) gpu_set_blendmode(bm_add);
    draw_surface_ext(s, c.x, c.y, c.scale, c.scale, 0, make_colour_rgb(200, 150, 90), 0.6);
    gpu_set_blendmode(bm_normal);
    const std::vector<uint32_t> ours = picture();

    background();
    SDL_Texture* t = detail::surface_texture(s)->sdl();
    SDL_SetTextureBlendMode(t, c.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 200, 150, 90);
    SDL_SetTextureAlphaMod(t, 153);
    const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y),
                      static_cast<float>(48 * c.scale), static_cast<float>(40 * c.scale)};
    SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

TEST_F(SoftwareCopies, NothingDrawnSinceATransparentClearDrawsNothing) {
  const double s = surface_create(32, 32);
  surface_set_target(s);
  draw_clear(c_red);
  draw_clear_alpha(c_white, 0);
  surface_reset_target();
  background();
  const std::vector<uint32_t> before = picture();
  draw_surface_ext(s, 10, 10, 1, 1, 0, c_white, 1);
  draw_surface_ext(s, -10, 40, 1.5, 1.5, 0, c_white, 1);
  EXPECT_EQ(differing(before, picture()), 0);
  // An opaque clear is drawn whole.
  surface_set_target(s);
  draw_clear(c_red);
  surface_reset_target();
  draw_surface_ext(s, 10, 10, 1, 1, 0, c_white, 1);
  EXPECT_EQ(render_read_pixel(10, 10) & 0x00FFFFFF, 0xFF0000u);
  EXPECT_EQ(render_read_pixel(41, 41) & 0x00FFFFFF, 0xFF0000u);
}

TEST_F(SoftwareCopies, ATransparentClearLeavesEveryTexelAsAWholeClearWould) {
  const double s = surface_create(40, 30);
  Texture* t = detail::surface_texture(s);
  const std::vector<uint32_t> black(40 * 30, 0u), white(40 * 30, 0x00FFFFFFu);
  struct Step {
    const char* name;
    double clear;
    bool clip;
  };
  // A new surface is transparent black; each step draws in a corner, then clears.
  const Step steps[] = {
      {"black on new", c_black, false},     {"white over black", c_white, false},
      {"white again", c_white, false},      {"white again under a clip", c_white, true},
      {"black over white", c_black, false}, {"black again", c_black, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    surface_set_target(s);
    draw_rectangle_colour(25, 18, 38, 28, c_red, c_yellow, c_aqua, c_lime, false);
    if (step.clip) render_set_clip(2, 2, 5, 5);
    draw_clear_alpha(step.clear, 0);
    render_set_clip(0, 0, -1, -1);
    surface_reset_target();
    EXPECT_EQ(texels(t), step.clear == c_black ? black : white);
  }
}

// Many small draws scattered over a surface, some overlapping, more than it keeps parts for:
// copied back unscaled (inside and across the edge) it lands as SDL's copy of all of it, and a
// transparent clear then leaves it as a new surface with the next draws.
TEST_F(SoftwareCopies, ScatteredDrawsCopyAndClearAsWholeOnes) {
  const double s = surface_create(kW, kH), fresh = surface_create(kW, kH);
  Texture* t = detail::surface_texture(s);
  auto scatter = [](int from, int count) {
    for (int k = from; k < from + count; ++k) {
      const double x = (k * 37) % 90, y = (k * 23) % 58;
      draw_set_alpha(k % 3 ? 0.55 : 1);
      draw_rectangle_colour(x, y, x + 3 + k % 5, y + 2 + k % 4, c_red, c_yellow, c_aqua, c_lime,
                            false);
    }
    draw_set_alpha(1);
  };
  surface_set_target(s);
  draw_clear_alpha(c_white, 0);
  scatter(0, 70);
  surface_reset_target();
  EXPECT_LE(t->drawn_parts().size(), Texture::kDrawnParts);
  // Unscaled, and scaled a little down (a layer drawn at a view that lags), down, up and
  // linear: each pixel that the drawn parts reach blended once, however close the parts lie.
  struct At {
    float x, y, scale;
    bool linear;
  };
  for (const At at : {At{0, 0, 1, false}, At{7, -5, 1, false}, At{1, 0, 0.98f, false},
                      At{3, 2, 0.71f, false}, At{-4, -3, 1.37f, false}, At{2, 1, 0.93f, true}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << " at " << at.scale);
    background();
    render_set_filter(at.linear);
    draw_surface_ext(s, at.x, at.y, at.scale, at.scale, 0, make_colour_rgb(200, 150, 90), 0.6);
    render_set_filter(false);
    const std::vector<uint32_t> ours = picture();
    background();
    SDL_Texture* st = t->sdl();
    sdl_copy_state(st, at.linear, false, 200, 150, 90, 153);
    const SDL_FRect d{at.x, at.y, kW * at.scale, kH * at.scale};
    SDL_RenderCopyF(render_sdl(), st, nullptr, &d);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  surface_set_target(s);
  draw_clear_alpha(c_white, 0);
  scatter(70, 5);
  surface_reset_target();
  surface_set_target(fresh);
  draw_clear(c_white);
  draw_clear_alpha(c_white, 0);
  scatter(70, 5);
  surface_reset_target();
  EXPECT_EQ(texels(t), texels(detail::surface_texture(fresh)));
}

TEST_F(SoftwareCopies, AFloorOfScaledTilesIsSdlsTileByTile) {
  const Value tile = sprite_register("sp_render_test_tile", 16, 12, 0, 0, 1);
  const double scales[] = {0.61, 1.43, 2.0};
  for (const double scale : scales) {
    SCOPED_TRACE(scale);
    const double x = -5.5, y = -3.25;
    background();
    draw_sprite_tiled_ext(tile, 0, x, y, scale, scale, c_white, 1);
    const std::vector<uint32_t> ours = picture();

    background();
    SDL_Texture* t = detail::sprite_frame_texture(detail::sprite_index_of(tile), 0)->sdl();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    sdl_tiles(t, x, y, 16 * scale, 12 * scale);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

// Small tiles of an opaque picture (a ground seen from far off), whose texels replace the
// pixels under them, nearest and linear, clipped or not, against SDL's copies of the same tiles.
TEST_F(SoftwareCopies, AFloorOfSmallOpaqueTilesIsSdlsTileByTile) {
  SpriteDef def;
  def.name = "sp_render_test_ground";
  def.width = 40;
  def.height = 28;
  def.shape = SpriteShape::Ground;
  const Value tile = sprite_register(def);
  Texture* tex = detail::sprite_frame_texture(detail::sprite_index_of(tile), 0);
  SDL_Texture* t = tex->sdl();
  ASSERT_TRUE(tex->alpha_opaque());
  const SDL_Rect clip{7, 5, 70, 41};
  for (const bool clipped : {false, true}) {
    for (const bool linear : {false, true}) {
      for (const double scale : {0.11, 0.3, 0.61, 1.43}) {
        SCOPED_TRACE(testing::Message()
                     << scale << (linear ? " linear" : " nearest") << (clipped ? " clipped" : ""));
        const double x = -5.5, y = -3.25;
        background();
        if (clipped) render_set_clip(clip.x, clip.y, clip.w, clip.h);
        render_set_filter(linear);
        draw_sprite_tiled_ext(tile, 0, x, y, scale, scale, c_white, 1);
        render_set_filter(false);
        render_set_clip(0, 0, -1, 0);
        const std::vector<uint32_t> ours = picture();

        background();
        sdl_copy_state(t, linear, false, 255, 255, 255, 255);
        SDL_RenderSetClipRect(render_sdl(), clipped ? &clip : nullptr);
        sdl_tiles(t, x, y, 40 * scale, 28 * scale);
        SDL_RenderSetClipRect(render_sdl(), nullptr);
        EXPECT_EQ(differing(ours, picture()), 0);
      }
    }
  }
}

// An opaque clear of the back buffer is made when it is next drawn on, but for the pixels that
// draw's copies replace: tiles of a picture with clear corners, at sizes that leave gaps
// between them, clipped or not, filtered or not, tinted or not, over what SDL's clear gives. The
// clear itself shows where nothing was drawn yet.
TEST_F(SoftwareCopies, AClearUnderAFloorGivesSdlsPixels) {
  const Value tile = sprite_register("sp_render_test_tile", 16, 12, 0, 0, 1);
  struct FloorCase {
    double scale;
    bool clip, linear;
    double tint;
  };
  const FloorCase cases[] = {{0.61, false, false, c_white},
                             {1.43, false, true, c_white},
                             {2.0, true, false, c_white},
                             {1.37, true, true, make_colour_rgb(200, 150, 90)}};
  const double clear = make_colour_rgb(30, 60, 90);
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.scale);
    auto floor = [&] {
      if (c.clip) render_set_clip(7, 5, 70, 41);
      render_set_filter(c.linear);
      draw_sprite_tiled_ext(tile, 0, -5.5, -3.25, c.scale, c.scale, c.tint, 1);
      render_set_filter(false);
      render_set_clip(0, 0, -1, 0);
    };
    background();
    render_clear(clear, 1);
    floor();
    const std::vector<uint32_t> ours = picture();
    background();
    SDL_SetRenderDrawColor(render_sdl(), 30, 60, 90, 255);
    SDL_RenderClear(render_sdl());
    floor();
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  background();
  render_clear(clear, 1);
  const std::vector<uint32_t> cleared = picture();
  EXPECT_EQ(cleared.front(), 0xFF1E3C5Au);
  EXPECT_EQ(differing(cleared, std::vector<uint32_t>(cleared.size(), 0xFF1E3C5Au)), 0);
}

// Parts drawn three texels apart, so that what each reaches of a scaled copy takes in the
// other's edge: those pixels are blended once, as SDL's one copy of the whole blends them.
TEST_F(SoftwareCopies, ScaledCopiesBlendWhereTwoPartsReachOnce) {
  const double s = surface_create(kW, kH);
  Texture* t = detail::surface_texture(s);
  surface_set_target(s);
  draw_clear_alpha(c_white, 0);
  draw_set_alpha(0.7);
  draw_rectangle_colour(10, 10, 19, 40, c_red, c_yellow, c_aqua, c_lime, false);
  draw_rectangle_colour(23, 10, 40, 40, c_blue, c_fuchsia, c_orange, c_red, false);
  draw_rectangle_colour(10, 44, 40, 50, c_lime, c_red, c_yellow, c_aqua, false);
  draw_set_alpha(1);
  surface_reset_target();
  ASSERT_GE(t->drawn_parts().size(), 2u);
  for (const float scale : {0.98f, 1.37f, 0.71f}) {
    SCOPED_TRACE(scale);
    background();
    draw_surface_ext(s, 1, 2, scale, scale, 0, make_colour_rgb(200, 150, 90), 0.6);
    const std::vector<uint32_t> ours = picture();
    background();
    sdl_copy_state(t->sdl(), false, false, 200, 150, 90, 153);
    const SDL_FRect d{1, 2, kW * scale, kH * scale};
    SDL_RenderCopyF(render_sdl(), t->sdl(), nullptr, &d);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

// A picture of uneven colours and alphas: neighbours differ, so a texel taken from the wrong
// place or mixed with the wrong weight shows.
SDL_Surface* speckled(int w, int h) {
  SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
      v = (v ^ (v >> 13)) * 0x5bd1e995u;
      v ^= v >> 15;
      // Some texels opaque, some clear, the rest between.
      const uint32_t a = (x + y) % 5 == 0 ? 255 : ((x * 7 + y) % 6 == 0 ? 0 : (v >> 24));
      row[x] = (a << 24) | (v & 0x00FFFFFFu);
    }
  }
  return px;
}

// Two triangles drawing the whole texture onto the rectangle (x, y, w, h), in one colour.
void draw_quad(Texture* tex, double x, double y, double w, double h, uint8_t r, uint8_t g,
               uint8_t b, uint8_t a) {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  const auto fr = static_cast<float>(x + w), fb = static_cast<float>(y + h);
  const RenderVertex v[4] = {{fx, fy, r, g, b, a, 0, 0},
                             {fr, fy, r, g, b, a, 1, 0},
                             {fr, fb, r, g, b, a, 1, 1},
                             {fx, fb, r, g, b, a, 0, 1}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  render_geometry(tex, v, 4, idx, 6);
}

struct PartCase {
  const char* name;
  double x, y, w, h;
  bool linear, tint, add, clip;
  double alpha = 1;  // untinted
};

TEST_F(SoftwareCopies, PartlyShownScaledCopiesAreSdlsPixelForPixel) {
  const PartCase cases[] = {
      {"grown past the left and top", -13.4, -9.7, 61.3, 47.2, false, false, false, false},
      {"grown past the right and bottom", 70.2, 41.5, 55.0, 38.9, false, true, false, false},
      {"grown past every edge", -30, -22, 157, 109, false, false, false, false},
      {"shrunk past the left", -11.5, 20, 23.2, 17.5, false, true, false, false},
      {"squeezed across the bottom", 10, 50.5, 83.7, 19.1, false, false, true, false},
      {"a shade larger past the top", 7.25, -1, 40.2, 30.1, false, false, false, false},
      {"linear past the left and top", -13.4, -9.7, 61.3, 47.2, true, false, false, false},
      {"linear past the right", 71.6, 5.5, 52.3, 41.1, true, true, false, false},
      {"linear shrunk past the bottom", 30, 49, 19.7, 27.3, true, false, false, false},
      {"linear grown past every edge", -25.5, -17, 150, 101, true, true, true, false},
      {"linear a little larger past the edge", 60.5, 40, 41.3, 31.2, true, false, false, false},
      {"clipped past the edge", -13.4, -9.7, 61.3, 47.2, false, true, false, true},
      {"clipped linear past the edge", 66.6, 30.3, 44.4, 40.5, true, false, false, true},
      {"clipped inside the target", 20.5, 12.5, 50.3, 37.7, false, false, false, true},
      {"clipped linear inside the target", 20.5, 12.5, 50.3, 37.7, true, true, false, true},
  };
  Texture tex(40, 30, [] { return speckled(40, 30); });
  SDL_Texture* t = tex.sdl();
  ASSERT_NE(t, nullptr);
  const SDL_Rect clip{9, 7, 61, 45};
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t r = c.tint ? 210 : 255, g = c.tint ? 140 : 255, b = c.tint ? 70 : 255;
    const uint8_t a = c.tint ? 180 : 255;
    background();
    render_set_filter(c.linear);
    if (c.add) render_set_blend(5, 2);
    if (c.clip) render_set_clip(clip.x, clip.y, clip.w, clip.h);
    draw_quad(&tex, c.x, c.y, c.w, c.h, r, g, b, a);
    // Drawn twice: the second copy may reuse the first one's scaled part.
    draw_quad(&tex, c.x, c.y, c.w, c.h, r, g, b, a);
    render_set_clip(0, 0, -1, -1);
    render_set_blend(5, 6);
    const std::vector<uint32_t> ours = picture();

    background();
    if (c.clip) SDL_RenderSetClipRect(render_sdl(), &clip);
    sdl_copy_state(t, c.linear, c.add, r, g, b, a);
    const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h)};
    SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    SDL_RenderSetClipRect(render_sdl(), nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  render_set_filter(false);
}

TEST_F(SoftwareCopies, APartlyShownScaledSurfaceIsSdlsPixelForPixel) {
  const PartCase cases[] = {
      {"grown past the left", -9.5, 4.5, 70.1, 52.3, false, false, false, false},
      {"grown inside", 3.5, 2.5, 70.1, 52.3, false, false, false, false},
      {"linear grown inside", 3.5, 2.5, 70.1, 52.3, true, false, false, false},
      {"linear past the right, tinted", 40.5, 20.25, 66.6, 44.4, true, true, false, false},
      {"tinted inside", 3.5, 2.5, 70.1, 52.3, false, true, false, false},
      {"faded inside", 3.5, 2.5, 70.1, 52.3, false, false, false, false, 0.6},
      {"added inside", 3.5, 2.5, 70.1, 52.3, false, false, true, false},
      {"added past the bottom", 12, 30, 77.7, 50.1, false, true, true, false},
      {"grown far past every edge", -70.5, -45.5, 230.3, 161.1, false, false, false, false},
      {"linear, tinted, far past every edge", -66, -50, 221.1, 170.2, true, true, false, false},
      {"clipped inside", 3.5, 2.5, 70.1, 52.3, false, false, false, true},
      {"clipped past the edge", -9.5, 4.5, 70.1, 52.3, true, false, false, true},
      {"nearly its size, past the left", -3.5, 4.5, 47.2, 35.3, false, false, false, false},
      {"nearly its size, tinted", 10.5, 6.5, 46.6, 34.1, false, true, false, false},
      {"a little grown, faded", 20.5, 16.5, 49.7, 37.2, false, false, false, false, 0.6},
  };
  const double s = surface_create(48, 36);
  const SDL_Rect clip{5, 9, 70, 40};
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drawn into in its middle only.
    surface_set_target(s);
    draw_clear_alpha(c_white, 0);
    draw_rectangle_colour(12, 8, 37, 27, c_red, c_yellow, c_aqua, c_lime, false);
    draw_set_alpha(0.4);
    draw_rectangle(20, 4, 30, 31, false);
    draw_set_alpha(1);
    surface_reset_target();
    background();
    gpu_set_texfilter(c.linear);
    if (c.add) gpu_set_blendmode(bm_add);
    if (c.clip) render_set_clip(clip.x, clip.y, clip.w, clip.h);
    const double colour = c.tint ? make_colour_rgb(120, 230, 180) : c_white;
    draw_surface_ext(s, c.x, c.y, c.w / 48, c.h / 36, 0, colour, c.tint ? 0.7 : c.alpha);
    render_set_clip(0, 0, -1, -1);
    gpu_set_blendmode(bm_normal);
    gpu_set_texfilter(false);
    const std::vector<uint32_t> ours = picture();

    background();
    if (c.clip) SDL_RenderSetClipRect(render_sdl(), &clip);
    SDL_Texture* t = detail::surface_texture(s)->sdl();
    sdl_copy_state(t, c.linear, c.add, c.tint ? 120 : 255, c.tint ? 230 : 255, c.tint ? 180 : 255,
                   c.tint ? 179 : static_cast<Uint8>(c.alpha * 255 + 0.5));
    const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y),
                      static_cast<float>(48 * (c.w / 48)), static_cast<float>(36 * (c.h / 36))};
    SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    SDL_RenderSetClipRect(render_sdl(), nullptr);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

// A small surface copied scaled again and again (as a font's page gives its glyphs): each copy
// lands as SDL's, and what is drawn into the surface between two copies shows in the next.
TEST_F(SoftwareCopies, ASmallScaledSurfaceShowsWhatWasLastDrawnIntoIt) {
  const double s = surface_create(24, 16);
  auto paint = [s](double colour, double x) {
    surface_set_target(s);
    if (x == 0) draw_clear_alpha(c_white, 0);
    draw_rectangle_colour(x + 2, 3, x + 9, 12, colour, c_yellow, colour, c_aqua, false);
    surface_reset_target();
  };
  paint(c_red, 0);
  for (const bool linear : {true, false}) {
    for (int copy = 0; copy < 4; ++copy) {
      SCOPED_TRACE(testing::Message() << (linear ? "linear" : "nearest") << ", copy " << copy);
      if (copy == 2) paint(c_blue, 12);  // a second glyph beside the first
      if (copy == 3) paint(c_lime, 0);   // the page cleared and drawn anew
      background();
      gpu_set_texfilter(linear);
      draw_surface_ext(s, 10.5, 8.5, 1.5, 1.5, 0, make_colour_rgb(250, 240, 200), 0.9);
      gpu_set_texfilter(false);
      const std::vector<uint32_t> ours = picture();
      background();
      SDL_Texture* t = detail::surface_texture(s)->sdl();
      sdl_copy_state(t, linear, false, 250, 240, 200, 230);
      const SDL_FRect d{10.5f, 8.5f, 36, 24};
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
      EXPECT_EQ(differing(ours, picture()), 0);
    }
  }
}

// A picture whose texels are all opaque, or each opaque or clear, with speckled colours.
SDL_Surface* speckled_alpha(int w, int h, bool with_clear) {
  SDL_Surface* px = speckled(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
    for (int x = 0; x < w; ++x) {
      const bool clear = with_clear && (x * 3 + y * 5) % 7 < 3;
      row[x] = (row[x] & 0x00FFFFFFu) | (clear ? 0u : 0xFF000000u);
    }
  }
  return px;
}

struct InsideCase {
  const char* name;
  int alpha;  // 2 opaque, 1 opaque or clear, 0 any
  bool linear;
  uint8_t r, g, b, a;
  bool add;
};

// Copies scaled inside the target: textures whose texels are all opaque, or opaque or clear,
// are scaled into the kept picture and copied from it (a floor's next tile copies it again), and
// land as SDL's one-step scaled copies land, untinted, tinted, faded or added.
TEST_F(SoftwareCopies, ScaledCopiesInsideTheTargetAreSdlsPixelForPixel) {
  const InsideCase cases[] = {
      {"opaque, nearest", 2, false, 255, 255, 255, 255, false},
      {"opaque, nearest, tinted", 2, false, 200, 120, 60, 255, false},
      {"opaque, nearest, faded", 2, false, 255, 255, 255, 140, false},
      {"opaque, linear", 2, true, 255, 255, 255, 255, false},
      {"opaque, nearest, added", 2, false, 255, 255, 255, 255, true},
      {"opaque or clear, nearest", 1, false, 255, 255, 255, 255, false},
      {"opaque or clear, nearest, tinted and faded", 1, false, 90, 220, 160, 200, false},
      {"opaque or clear, linear", 1, true, 255, 255, 255, 255, false},
      {"opaque or clear, linear, faded", 1, true, 255, 255, 255, 99, false},
      {"opaque or clear, nearest, added", 1, false, 255, 255, 255, 255, true},
      {"any alpha, nearest, tinted", 0, false, 200, 120, 60, 210, false},
      {"any alpha, linear", 0, true, 255, 255, 255, 255, false},
      {"any alpha, nearest", 0, false, 255, 255, 255, 255, false},
  };
  struct Rect {
    double x, y, w, h;
  };
  const Rect rects[] = {{3.5, 2.25, 61.3, 47.2}, {40.2, 30.7, 23.3, 17.9}, {0, 0, 96, 64}};
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30,
                [&c] { return c.alpha ? speckled_alpha(40, 30, c.alpha == 1) : speckled(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(tex.alpha_opaque(), c.alpha == 2);
    EXPECT_EQ(tex.alpha_binary(), c.alpha >= 1);
    background();
    render_set_filter(c.linear);
    if (c.add) render_set_blend(5, 2);
    for (const Rect& q : rects) {
      // Twice: the second copy is the kept picture's.
      draw_quad(&tex, q.x, q.y, q.w, q.h, c.r, c.g, c.b, c.a);
      draw_quad(&tex, q.x, q.y, q.w, q.h, c.r, c.g, c.b, c.a);
    }
    render_set_blend(5, 6);
    const std::vector<uint32_t> ours = picture();

    background();
    sdl_copy_state(t, c.linear, c.add, c.r, c.g, c.b, c.a);
    for (const Rect& q : rects) {
      const SDL_FRect d{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.w),
                        static_cast<float>(q.h)};
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    }
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  render_set_filter(false);
}

// Large copies whose size changes from one copy to the next (a disc growing every frame), then
// copies again at a size already drawn, inside the target and across its edges: they land as
// SDL's copies land, untinted, tinted or faded, nearest or linear.
TEST_F(SoftwareCopies, LargeCopiesGrowingFromCopyToCopyAreSdlsPixelForPixel) {
  const InsideCase cases[] = {
      {"any alpha, nearest, tinted and faded", 0, false, 200, 120, 60, 210, false},
      {"any alpha, linear", 0, true, 255, 255, 255, 255, false},
      {"any alpha, linear, black and faded", 0, true, 0, 0, 0, 150, false},
      {"opaque or clear, nearest, faded", 1, false, 255, 255, 255, 99, false},
      {"opaque or clear, linear, tinted", 1, true, 90, 220, 160, 255, false},
      {"opaque, linear, faded", 2, true, 255, 255, 255, 140, false},
  };
  struct Rect {
    double x, y, w, h;
  };
  // On a larger target, where they are larger than a floor's tile and smaller than a backdrop
  // (the top left corner is compared).
  render_close();
  ASSERT_TRUE(render_open_offscreen(240, 160));
  const Rect rects[] = {{10.5, 6.25, 90.3, 62.2},   {9.5, 5.25, 93.6, 64.1},
                        {8.5, 4.25, 96.9, 66.3},    {-16.5, 20.5, 99.2, 68.6},
                        {30.5, -22.5, 102.4, 70.8}, {9.5, 5.25, 93.6, 64.1},
                        {8.5, 4.25, 96.9, 66.3},    {8.5, 4.25, 96.9, 66.3}};
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30,
                [&c] { return c.alpha ? speckled_alpha(40, 30, c.alpha == 1) : speckled(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    background();
    render_set_filter(c.linear);
    for (const Rect& q : rects) draw_quad(&tex, q.x, q.y, q.w, q.h, c.r, c.g, c.b, c.a);
    const std::vector<uint32_t> ours = picture();

    background();
    sdl_copy_state(t, c.linear, c.add, c.r, c.g, c.b, c.a);
    for (const Rect& q : rects) {
      const SDL_FRect d{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.w),
                        static_cast<float>(q.h)};
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    }
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  render_set_filter(false);
}

// Rectangles of one colour, opaque or not, at whole and fractional places, blended or added:
// filled as SDL's blended fill fills them, over pixels of every alpha.
TEST_F(SoftwareCopies, FilledRectanglesAreSdlsPixelForPixel) {
  struct Fill {
    double x, y, w, h;
    uint8_t r, g, b, a;
    bool add;
  };
  const Fill fills[] = {{0, 0, kW, kH, 30, 60, 90, 255, false},
                        {5.5, 3.25, 40.5, 21.75, 250, 10, 128, 255, false},
                        {-8, 20, 50, 80, 7, 200, 99, 255, false},
                        {30.5, 10.5, 30, 30, 255, 255, 255, 128, false},
                        {12, 40.7, 70.2, 9.9, 40, 90, 220, 1, false},
                        {50, 5, 30, 50, 120, 60, 30, 255, true}};
  for (const Fill& f : fills) {
    SCOPED_TRACE(f.x);
    background();
    if (f.add) render_set_blend(5, 2);
    draw_quad(nullptr, f.x, f.y, f.w, f.h, f.r, f.g, f.b, f.a);
    render_set_blend(5, 6);
    const std::vector<uint32_t> ours = picture();
    background();
    SDL_SetRenderDrawBlendMode(render_sdl(), f.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(render_sdl(), f.r, f.g, f.b, f.a);
    const SDL_FRect d{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.w),
                      static_cast<float>(f.h)};
    SDL_RenderFillRectF(render_sdl(), &d);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

// Two triangles drawing the whole texture onto a w x h rectangle centred at (cx, cy) and turned
// clockwise by `deg`, mirrored left to right when `mirror`.
void draw_turned(Texture* tex, double cx, double cy, double w, double h, double deg, bool mirror,
                 uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const double rad = deg * 3.14159265358979323846 / 180, co = std::cos(rad), si = std::sin(rad);
  auto at = [&](double x, double y, float u, float v) {
    return RenderVertex{static_cast<float>(cx + x * co - y * si),
                        static_cast<float>(cy + x * si + y * co),
                        r,
                        g,
                        b,
                        a,
                        u,
                        v};
  };
  const float u0 = mirror ? 1.f : 0.f, u1 = 1.f - u0;
  const RenderVertex v[4] = {at(-w / 2, -h / 2, u0, 0), at(w / 2, -h / 2, u1, 0),
                             at(w / 2, h / 2, u1, 1), at(-w / 2, h / 2, u0, 1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  render_geometry(tex, v, 4, idx, 6);
}

struct TurnedCase {
  const char* name;
  double cx, cy, w, h, deg;
  bool mirror, linear, add;
  uint8_t r, g, b, a;
};

// Turned and mirrored copies at whole pixels, scaled or not, inside the target and across its
// edges, land as SDL's turned copies of the same rectangle land; and one that lands far outside the
// target, however large, draws nothing (SDL would turn all of it into a picture first).
TEST_F(SoftwareCopies, TurnedCopiesAreSdlsPixelForPixel) {
  const TurnedCase cases[] = {
      {"unscaled, a little turned", 48, 32, 40, 30, 7.5, false, false, false, 255, 255, 255, 255},
      {"grown, turned a third", 50.5, 30.5, 61, 47, 33, false, false, false, 200, 120, 60, 210},
      {"shrunk, mirrored", 30.5, 40.5, 23, 17, -48, true, false, false, 255, 255, 255, 255},
      {"linear, across the left edge", 6.5, 20.5, 55, 41, 21, false, true, false, 255, 255, 255,
       160},
      {"added, across the bottom right", 88.5, 58.5, 43, 33, 141, true, false, true, 90, 220, 160,
       255},
      {"a quarter turn", 48, 32, 40, 30, 90, false, false, false, 255, 255, 255, 255},
      {"only a corner inside", -12.5, -8.5, 55, 41, 40, false, false, false, 255, 255, 255, 255},
      {"mirrored, unturned, shrunk", 33.5, 27.5, 31, 23, 0, true, false, false, 255, 255, 255, 200},
      {"mirrored, unturned, untinted, across the left edge", 9.5, 30.5, 37, 27, 0, true, false,
       false, 255, 255, 255, 255},
      {"mirrored, unturned, grown, linear, across the bottom right", 84.5, 55.5, 47, 35, 0, true,
       true, false, 255, 255, 255, 255},
      {"three quarters, mirrored, linear", 48, 32, 30, 40, 270, true, true, false, 255, 255, 255,
       255},
      {"linear, mirrored, turned", 52.5, 29.5, 45, 35, -63, true, true, false, 180, 255, 90, 230},
      {"upside down", 47.5, 31.5, 41, 31, 180, true, true, false, 255, 255, 255, 255},
      {"barely turned, linear, across the top", 48, 6.5, 44, 30, 0.3, false, true, false, 255, 255,
       255, 255},
      {"nearly a quarter turn back, shrunk", 48, 32, 30, 22, -89.5, false, false, false, 255, 255,
       255, 255},
      // Larger than the target (up to the four targets' worth that SDL itself turns).
      {"larger than the target, barely turned, across the top", 47.5, 20.5, 110, 84, -1.3, false,
       false, false, 255, 255, 255, 255},
      {"larger than the target, linear, tinted", 48, 32, 104, 78, 11, false, true, false, 180, 255,
       90, 230},
      {"larger than the target, mirrored, linear, across the left", 20.5, 30.5, 120, 90, 30, true,
       true, false, 255, 255, 255, 255},
      {"larger than the target, added, turned back", 52.5, 36.5, 101, 75, -24, false, false, true,
       90, 220, 160, 255},
  };
  for (const TurnedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30, [] { return speckled(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    background();
    render_set_filter(c.linear);
    if (c.add) render_set_blend(5, 2);
    // Twice, and once more a pixel down: the texels scaled for the first are kept.
    draw_turned(&tex, c.cx, c.cy, c.w, c.h, c.deg, c.mirror, c.r, c.g, c.b, c.a);
    draw_turned(&tex, c.cx, c.cy, c.w, c.h, c.deg, c.mirror, c.r, c.g, c.b, c.a);
    draw_turned(&tex, c.cx, c.cy + 1, c.w, c.h, c.deg, c.mirror, c.r, c.g, c.b, c.a);
    render_set_blend(5, 6);
    const std::vector<uint32_t> ours = picture();

    background();
    sdl_copy_state(t, c.linear, c.add, c.r, c.g, c.b, c.a);
    const SDL_FRect d{static_cast<float>(c.cx - c.w / 2), static_cast<float>(c.cy - c.h / 2),
                      static_cast<float>(c.w), static_cast<float>(c.h)};
    const SDL_FRect down{d.x, d.y + 1, d.w, d.h};
    for (const SDL_FRect* to : {&d, &d, &down}) {
      SDL_RenderCopyExF(render_sdl(), t, nullptr, to, c.deg, nullptr,
                        c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  render_set_filter(false);
}

// Runs this program again with only `filter` and the environment flag set, its address space
// held to 2 GB (but under the address sanitizer, which maps far more for itself: there the child
// reports its peak memory instead); answers the child's line that starts with "outcome ".
std::string outcome_under_two_gigabytes(const char* flag, const std::string& filter) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(flag) + "=1 " + self + " --gtest_filter=" + filter;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string found;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    const std::string line(buffer);
    if (line.rfind("outcome ", 0) == 0) found = line.substr(0, line.size() - 1);
  }
  pclose(pipe);
  return found;
}

constexpr rlim_t kTwoGigabytes = rlim_t{2} << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

void limit_address_space() {
  if (kSanitized) return;
  const rlimit limit{kTwoGigabytes, kTwoGigabytes};
  setrlimit(RLIMIT_AS, &limit);
}

bool peak_memory_under_two_gigabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<rlim_t>(usage.ru_maxrss) * 1024 < kTwoGigabytes;
}

// A turned copy some thousand times the target's size that covers it (a shadow scaled up by a
// close zoom) draws what shows, within 2 GB: SDL's own turned copy would first make a picture of
// all of it, gigabytes, and under the limit draw nothing.
TEST(SoftwareCopiesMemory, AHugeTurnedCopyAcrossTheTargetDrawsWithinTwoGigabytes) {
  constexpr const char* kFlag = "SKIRMADA_HUGE_TURNED_COPY_CHILD";
  if (!std::getenv(kFlag)) {
    EXPECT_EQ(
        outcome_under_two_gigabytes(
            kFlag, "SoftwareCopiesMemory.AHugeTurnedCopyAcrossTheTargetDrawsWithinTwoGigabytes"),
        "outcome drawn 4 of 4");
    return;
  }
  limit_address_space();
  ASSERT_TRUE(render_open_offscreen(kW, kH));
  detail::surfaces_reset();
  detail::draw_state_reset();
  struct Huge {
    double w, h, deg;
    bool mirror;
  };
  int drawn = 0;
  for (const Huge& c : {Huge{24000, 18000, 180, false}, Huge{24000, 18000, 30, false},
                        Huge{21000, 23000, -75, true}, Huge{60000, 300, 45, false}}) {
    Texture tex(40, 30, [] {
      SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(px, nullptr, 0xFF204080u);
      return px;
    });
    background();
    const std::vector<uint32_t> before = picture();
    SDL_ClearError();
    draw_turned(&tex, kW / 2.0, kH / 2.0, c.w, c.h, c.deg, c.mirror, 255, 255, 255, 255);
    const std::vector<uint32_t> after = picture();
    const size_t middle = static_cast<size_t>(kH / 2) * kW + kW / 2;
    const bool inked = after[middle] != before[middle] && (after[middle] & 0xFFFFFFu) == 0x204080u;
    if (inked && std::strstr(SDL_GetError(), "Out of memory") == nullptr) ++drawn;
  }
  detail::surfaces_reset();
  render_close();
  std::printf("outcome drawn %d of 4%s\n", drawn,
              peak_memory_under_two_gigabytes() ? "" : " past 2 GB");
}

// A picture whose texels are clear (their colours not black) but for a rectangle off its middle,
// turned and mirrored, nearest and linear, lands as SDL's: the pixels that reach only clear
// texels are left out, and the ones at the rectangle's edges, that mix some of it, are not.
TEST_F(SoftwareCopies, TurnedCopiesOfAPictureInkedInPartAreSdlsPixelForPixel) {
  const TurnedCase cases[] = {
      {"turned", 48, 32, 40, 30, 21, false, false, false, 255, 255, 255, 255},
      {"linear, faded", 48, 32, 40, 30, -33, false, true, false, 255, 255, 255, 200},
      {"mirrored, linear, tinted", 50.5, 30.5, 45, 35, 160, true, true, false, 180, 255, 90, 230},
      {"mirrored, across the left edge", 6.5, 30.5, 43, 33, -170, true, false, false, 255, 255, 255,
       255},
  };
  for (const TurnedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30, [] {
      SDL_Surface* px = speckled(40, 30);
      for (int y = 0; y < 30; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
        for (int x = 0; x < 40; ++x) {
          if (x < 9 || x > 27 || y < 4 || y > 17) row[x] &= 0x00FFFFFFu;
        }
      }
      return px;
    });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    background();
    render_set_filter(c.linear);
    draw_turned(&tex, c.cx, c.cy, c.w, c.h, c.deg, c.mirror, c.r, c.g, c.b, c.a);
    const std::vector<uint32_t> ours = picture();
    background();
    sdl_copy_state(t, c.linear, c.add, c.r, c.g, c.b, c.a);
    const SDL_FRect d{static_cast<float>(c.cx - c.w / 2), static_cast<float>(c.cy - c.h / 2),
                      static_cast<float>(c.w), static_cast<float>(c.h)};
    SDL_RenderCopyExF(render_sdl(), t, nullptr, &d, c.deg, nullptr,
                      c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    EXPECT_EQ(differing(ours, picture()), 0);
  }
  render_set_filter(false);
}

struct OntoCase {
  const char* name;
  int what;  // 0 a surface drawn in parts, 1 a texture, 2 the texture turned
  double x, y, scale, deg;
  uint8_t r, g, b, a;
  bool clip;
};

// Onto a surface, as the world is drawn onto the application surface: copies of a surface drawn
// in parts and of a texture, unscaled and scaled, untinted, tinted or faded, and turned ones,
// inside it, across its edges and under a clip, each landing as SDL's copy lands there.
TEST_F(SoftwareCopies, CopiesOntoASurfaceAreSdlsPixelForPixel) {
  const OntoCase cases[] = {
      {"a layer, unscaled, tinted and faded", 0, 0, 0, 1, 0, 40, 30, 60, 102, false},
      {"a layer, unscaled, untinted", 0, 3, -2, 1, 0, 255, 255, 255, 255, false},
      {"a layer, a shade smaller, tinted", 0, 0, 0, 0.98, 0, 40, 30, 60, 102, false},
      {"a layer, grown across the edges, untinted", 0, -6, -4, 1.37, 0, 255, 255, 255, 255, false},
      {"a layer, under a clip", 0, 1, 1, 0.98, 0, 200, 150, 90, 153, true},
      {"a texture, unscaled, untinted", 1, 20, 10, 1, 0, 255, 255, 255, 255, false},
      {"a texture, unscaled, faded, across the edge", 1, 70, 45, 1, 0, 255, 255, 255, 120, false},
      {"a texture, scaled inside, untinted", 1, 12.5, 8.25, 1.61, 0, 255, 255, 255, 255, false},
      {"a texture, scaled inside, tinted", 1, 30.5, 20.5, 0.71, 0, 200, 120, 60, 210, false},
      {"a texture, turned, untinted", 2, 48, 32, 1, 7.5, 255, 255, 255, 255, false},
      {"a texture, turned, tinted", 2, 40, 30, 1.4, -33, 90, 220, 160, 200, false},
      {"a texture, turned, faded, across the edge", 2, 8, 50, 1.4, -33, 255, 255, 255, 200, false},
      {"a texture, turned, under a clip", 2, 48, 32, 1.2, 61, 255, 255, 255, 255, true},
  };
  const double layer = surface_create(kW, kH), onto = surface_create(kW, kH);
  Texture* lt = detail::surface_texture(layer);
  Texture* ot = detail::surface_texture(onto);
  surface_set_target(layer);
  draw_clear_alpha(c_white, 0);
  for (int k = 0; k < 12; ++k) {
    const double x = (k * 29) % 80, y = (k * 17) % 50;
    draw_set_alpha(0.2 + 0.07 * k);
    draw_rectangle_colour(x, y, x + 6 + k, y + 4 + k % 5, c_white, c_yellow, c_aqua, c_white,
                          false);
  }
  draw_set_alpha(1);
  surface_reset_target();
  ASSERT_GE(lt->drawn_parts().size(), 2u);
  Texture tex(40, 30, [] { return speckled(40, 30); });
  SDL_Texture* t = tex.sdl();
  ASSERT_NE(t, nullptr);
  const SDL_Rect clip{10, 7, 50, 33};
  // The world's surface: its alpha is the back buffer's, and SDL's blend stands whole there.
  render_set_alpha_unseen(ot);
  for (const OntoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double w = (c.what ? 40 : kW) * c.scale, h = (c.what ? 30 : kH) * c.scale;
    surface_set_target(onto);
    stripes();
    if (c.clip) render_set_clip(clip.x, clip.y, clip.w, clip.h);
    if (c.what == 0) {
      draw_surface_ext(layer, c.x, c.y, c.scale, c.scale, 0, make_colour_rgb(c.r, c.g, c.b),
                       c.a / 255.0);
    } else if (c.what == 1) {
      draw_quad(&tex, c.x, c.y, w, h, c.r, c.g, c.b, c.a);
    } else {
      draw_turned(&tex, c.x, c.y, w, h, c.deg, false, c.r, c.g, c.b, c.a);
    }
    render_set_clip(0, 0, -1, -1);
    surface_reset_target();
    const std::vector<uint32_t> ours = texels(ot);

    surface_set_target(onto);
    stripes();
    SDL_Renderer* r = render_sdl();
    if (c.clip) SDL_RenderSetClipRect(r, &clip);
    SDL_Texture* from = c.what ? t : lt->sdl();
    sdl_copy_state(from, false, false, c.r, c.g, c.b, c.a);
    if (c.what == 2) {
      const SDL_FRect d{static_cast<float>(c.x - w / 2), static_cast<float>(c.y - h / 2),
                        static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyExF(r, from, nullptr, &d, c.deg, nullptr, SDL_FLIP_NONE);
    } else {
      const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(w),
                        static_cast<float>(h)};
      SDL_RenderCopyF(r, from, nullptr, &d);
    }
    SDL_RenderSetClipRect(r, nullptr);
    surface_reset_target();
    EXPECT_EQ(differing(ours, texels(ot)), 0);
  }
  render_set_alpha_unseen(nullptr);
}

struct KeptAlphaCase {
  const char* name;
  int what;  // 0 a rectangle of one colour, 1 the texture, 2 the texture turned
  double x, y, w, h, deg;
  bool linear, clip;
  uint8_t r, g, b, a;
};

// Blended onto a surface that keeps its alpha (any but the world's): the colour is SDL's blend,
// pixel for pixel, and the alpha is source alpha x source alpha + destination alpha x (1 - source
// alpha), for fills, copies unscaled, scaled, turned, tinted and faded, and under a clip. The
// source alpha of each pixel is what SDL's same copy leaves on clear texels; the world's surface
// keeps SDL's blend whole.
TEST_F(SoftwareCopies, BlendingOntoASurfaceGivesThePairsAlpha) {
  const KeptAlphaCase cases[] = {
      {"a faded rectangle at fractional places", 0, 10.5, 6.25, 50.5, 40.75, 0, false, false, 250,
       120, 30, 128},
      {"an opaque rectangle", 0, 3, 4, 30, 20, 0, false, false, 40, 200, 90, 255},
      {"the texture, unscaled", 1, 20, 10, 40, 30, 0, false, false, 255, 255, 255, 255},
      {"the texture, unscaled, tinted and faded", 1, 50, 30, 40, 30, 0, false, false, 200, 150, 90,
       153},
      {"the texture, scaled, linear, across the edge", 1, 60.5, 20.5, 61, 47, 0, true, false, 255,
       255, 255, 255},
      {"the texture, turned, faded", 2, 40, 30, 56, 42, -33, false, false, 255, 255, 255, 200},
      {"the texture, scaled, under a clip", 1, 5.5, 5.5, 80, 50, 0, false, true, 255, 255, 255,
       230},
  };
  const double onto = surface_create(kW, kH);
  Texture* ot = detail::surface_texture(onto);
  Texture tex(40, 30, [] { return speckled(40, 30); });
  SDL_Texture* t = tex.sdl();
  ASSERT_NE(t, nullptr);
  SDL_Renderer* r = render_sdl();
  const SDL_Rect clip{10, 7, 50, 33};
  // SDL's own draw of the case over what lies on the surface.
  auto sdl_draw = [&](const KeptAlphaCase& c, bool over_clear) {
    surface_set_target(onto);
    if (over_clear) {
      draw_clear_alpha(c_black, 0);
    } else {
      stripes();
    }
    if (c.clip) SDL_RenderSetClipRect(r, &clip);
    const SDL_FRect d{static_cast<float>(c.what == 2 ? c.x - c.w / 2 : c.x),
                      static_cast<float>(c.what == 2 ? c.y - c.h / 2 : c.y),
                      static_cast<float>(c.w), static_cast<float>(c.h)};
    if (c.what == 0) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(r, &d);
    } else {
      sdl_copy_state(t, c.linear, false, c.r, c.g, c.b, c.a);
      SDL_RenderCopyExF(r, t, nullptr, &d, c.deg, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderSetClipRect(r, nullptr);
    surface_reset_target();
    return texels(ot);
  };
  for (const bool world : {false, true}) {
    render_set_alpha_unseen(world ? ot : nullptr);
    for (const KeptAlphaCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (world ? ", on the world's surface" : ""));
      surface_set_target(onto);
      stripes();
      surface_reset_target();
      const std::vector<uint32_t> under = texels(ot);
      surface_set_target(onto);
      render_set_filter(c.linear);
      if (c.clip) render_set_clip(clip.x, clip.y, clip.w, clip.h);
      if (c.what == 0) {
        draw_quad(nullptr, c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a);
      } else if (c.what == 1) {
        draw_quad(&tex, c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a);
      } else {
        draw_turned(&tex, c.x, c.y, c.w, c.h, c.deg, false, c.r, c.g, c.b, c.a);
      }
      render_set_clip(0, 0, -1, -1);
      render_set_filter(false);
      surface_reset_target();
      const std::vector<uint32_t> ours = texels(ot);

      const std::vector<uint32_t> sdls = sdl_draw(c, false);
      if (world) {
        EXPECT_EQ(differing(ours, sdls), 0);
        continue;
      }
      const std::vector<uint32_t> source = sdl_draw(c, true);
      int wrong = 0, squared = 0;
      for (size_t i = 0; i < ours.size(); ++i) {
        const int sa = static_cast<int>(source[i] >> 24), da = static_cast<int>(under[i] >> 24);
        const double want = (sa * sa + da * (255.0 - sa)) / 255;
        // Under a clear texel the pixel stays as it was; elsewhere the colour is SDL's.
        const bool colour =
            sa == 0 ? ours[i] == under[i] : (ours[i] & 0xFFFFFFu) == (sdls[i] & 0xFFFFFFu);
        wrong += !colour || std::abs(static_cast<double>(ours[i] >> 24) - want) > 0.5;
        squared += sa > 0 && sa < 255;
      }
      EXPECT_EQ(wrong, 0);
      if (c.a != 255 || c.what != 0) EXPECT_GT(squared, 0);
    }
  }
  render_set_alpha_unseen(nullptr);
}

// A floor's edges: n copies `step` apart from `from`, each but the last reaching `over` into the
// next, as the tiled draw lays them out.
std::vector<float> floor_edges(double from, double step, int n, double over) {
  std::vector<float> e;
  for (int i = 0; i < n; ++i) {
    e.push_back(static_cast<float>(from + i * step));
    e.push_back(static_cast<float>(from + (i + 1) * step + (i + 1 < n ? over : 0)));
  }
  return e;
}

// The same floor given as two triangles for each copy, row by row.
void floor_one_by_one(Texture* tex, const RenderTiles& g) {
  std::vector<RenderVertex> v;
  std::vector<int> idx;
  for (int j = 0; j < g.ny; ++j) {
    for (int i = 0; i < g.nx; ++i) {
      const float l = g.xs[2 * i], r = g.xs[2 * i + 1], t = g.ys[2 * j], b = g.ys[2 * j + 1];
      const int base = static_cast<int>(v.size());
      v.push_back({l, t, g.r, g.g, g.b, g.a, g.u0, g.v0});
      v.push_back({r, t, g.r, g.g, g.b, g.a, g.u1, g.v0});
      v.push_back({r, b, g.r, g.g, g.b, g.a, g.u1, g.v1});
      v.push_back({l, b, g.r, g.g, g.b, g.a, g.u0, g.v1});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  render_geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(),
                  static_cast<int>(idx.size()));
}

struct FloorAtOnceCase {
  const char* name;
  bool ground;        // an opaque picture, else one with clear corners
  double x, y, w, h;  // the first copy's corner and the copies' size
  bool linear, clip, clear, onto_surface, add, mirror, keep;
  double view;  // the transform's scale (1: none)
  uint8_t r, g, b, a;
};

// A floor handed over at once lands as the same copies drawn one by one: tiny copies of a large
// opaque picture (a ground seen from far off, a few pixels each and of two sizes by the rounding
// of their edges), larger ones, a picture with clear corners, across the target's edges, nearest
// and linear, under a clip, over a clear that waits for the draw, through a view's scale, onto a
// surface, added, tinted and faded, mirrored, and while the back buffer is being kept.
TEST_F(SoftwareCopies, AFloorDrawnAtOnceIsItsCopiesDrawnOneByOne) {
  SpriteDef def;
  def.name = "sp_render_test_far_ground";
  def.width = 300;
  def.height = 140;
  def.shape = SpriteShape::Ground;
  Texture* ground = detail::sprite_frame_texture(detail::sprite_index_of(sprite_register(def)), 0);
  Texture* cornered = detail::sprite_frame_texture(
      detail::sprite_index_of(sprite_register("sp_render_test_tile", 16, 12, 0, 0, 1)), 0);
  ASSERT_NE(ground->sdl(), nullptr);
  ASSERT_NE(cornered->sdl(), nullptr);
  ASSERT_TRUE(ground->alpha_opaque());
  ASSERT_FALSE(cornered->alpha_opaque());
  const FloorAtOnceCase cases[] = {
      {"tiny ground copies", true, -3.7, -1.3, 4.31, 2.17, false, false, false, false, false, false,
       false, 1, 255, 255, 255, 255},
      {"tiny ground copies, linear, clipped", true, -3.7, -1.3, 4.31, 2.17, true, true, false,
       false, false, false, false, 1, 255, 255, 255, 255},
      {"tiny ground copies over a waiting clear", true, -1.1, -2.9, 3.77, 2.61, false, false, true,
       false, false, false, false, 1, 255, 255, 255, 255},
      {"tiny ground copies, clipped, over a waiting clear", true, -1.1, -2.9, 3.77, 2.61, true,
       true, true, false, false, false, false, 1, 255, 255, 255, 255},
      {"tiny ground copies through a view", true, -9.2, -4.4, 9.13, 5.09, false, false, true, false,
       false, false, false, 0.47, 255, 255, 255, 255},
      {"ground copies tinted", true, -3.7, -1.3, 4.31, 2.17, false, false, true, false, false,
       false, false, 1, 200, 150, 90, 255},
      {"ground copies faded", true, -3.7, -1.3, 4.31, 2.17, true, false, true, false, false, false,
       false, 1, 255, 255, 255, 180},
      {"ground copies added", true, -3.7, -1.3, 4.31, 2.17, false, false, false, false, true, false,
       false, 1, 255, 255, 255, 255},
      {"ground copies mirrored", true, -3.7, -1.3, 4.31, 2.17, false, false, false, false, false,
       true, false, 1, 255, 255, 255, 255},
      {"ground copies while the back buffer is kept", true, -3.7, -1.3, 4.31, 2.17, false, false,
       false, false, false, false, true, 1, 255, 255, 255, 255},
      {"ground copies onto a surface", true, -3.7, -1.3, 4.31, 2.17, false, true, false, true,
       false, false, false, 1, 255, 255, 255, 255},
      {"larger ground copies", true, -25.5, -13.25, 33, 15.4, true, false, true, false, false,
       false, false, 1, 255, 255, 255, 255},
      {"copies at the picture's own size", true, -150.5, -70, 300, 140, false, false, true, false,
       false, false, false, 1, 255, 255, 255, 255},
      {"cornered copies over a waiting clear", false, -5.5, -3.25, 9.76, 7.32, false, true, true,
       false, false, false, false, 1, 255, 255, 255, 255},
      {"small cornered copies, linear", false, -2.5, -1.25, 3.1, 2.6, true, false, false, false,
       false, false, false, 1, 255, 255, 255, 255},
  };
  const double onto = surface_create(kW, kH);
  Texture* onto_tex = detail::surface_texture(onto);
  Texture keeper(kW, kH, Texture::Kind::Target);
  for (const FloorAtOnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies enough to pass the target's far edges, through the view as well.
    const double reach_x = kW / c.view - c.x, reach_y = kH / c.view - c.y;
    const int nx = static_cast<int>(std::ceil(reach_x / c.w)),
              ny = static_cast<int>(std::ceil(reach_y / c.h));
    const std::vector<float> xs = floor_edges(c.x, c.w, nx, 1 / c.view),
                             ys = floor_edges(c.y, c.h, ny, 1 / c.view);
    RenderTiles g;
    g.xs = xs.data();
    g.nx = nx;
    g.ys = ys.data();
    g.ny = ny;
    g.u0 = c.mirror ? 1.f : 0.f;
    g.u1 = 1 - g.u0;
    g.r = c.r;
    g.g = c.g;
    g.b = c.b;
    g.a = c.a;
    Texture* tex = c.ground ? ground : cornered;
    std::vector<uint32_t> got[2], kept[2];
    for (int way = 0; way < 2; ++way) {
      if (c.onto_surface) {
        surface_set_target(onto);
        stripes();
      } else {
        background();
      }
      if (c.clear) render_clear(make_colour_rgb(30, 60, 90), 1);
      if (c.keep) {
        ASSERT_TRUE(render_keep_backbuffer(&keeper));
      }
      if (c.clip) render_set_clip(7, 5, 70, 41);
      render_set_filter(c.linear);
      if (c.add) render_set_blend(5, 2);
      render_set_transform(Affine{c.view, 0, 0, c.view, 0, 0});
      if (way == 0) {
        render_tiles(tex, g);
      } else {
        floor_one_by_one(tex, g);
      }
      render_set_transform(Affine{});
      render_set_blend(5, 6);
      render_set_filter(false);
      render_set_clip(0, 0, -1, 0);
      if (c.keep) {
        render_keep_all();
        kept[way] = texels(&keeper);
        render_keep_backbuffer(nullptr);
      }
      if (c.onto_surface) {
        surface_reset_target();
        got[way] = texels(onto_tex);
      } else {
        got[way] = picture();
      }
    }
    EXPECT_EQ(differing(got[0], got[1]), 0);
    EXPECT_EQ(differing(kept[0], kept[1]), 0);
    // The floor covers the target: what lay under it does not show through.
    EXPECT_NE(differing(got[0], std::vector<uint32_t>(got[0].size(), got[0].front())), 0);
  }
}

// Bands of colours, opaque or not, across a w x h back buffer to draw on: their green falls by
// one for every green_step pixels across, their blue rises by one for every blue_step.
void bands_under(int w, int h, int green_step = 2, int blue_step = 3) {
  SDL_Renderer* r = render_sdl();
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int k = 0; k < w; k += 16) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(k), static_cast<Uint8>(250 - k / green_step),
                           static_cast<Uint8>(40 + k / blue_step), static_cast<Uint8>(255 - k / 4));
    const SDL_Rect band{k, 0, 16, h};
    SDL_RenderFillRect(r, &band);
  }
}

}  // namespace

// On a larger back buffer, copies too large to keep whole (a backdrop across the screen, a
// spinner grown over it) go onto the target band by band, and land as SDL's copies land: scaled
// past every edge, opaque or not, nearest or linear; turned a little, a quarter and three
// quarters, mirrored.
TEST(SoftwareBands, LargeCopiesLandAsSdlsPixelForPixel) {
  constexpr int w = 400, h = 300;
  ASSERT_TRUE(render_open_offscreen(w, h));
  detail::surfaces_reset();
  detail::draw_state_reset();
  struct Case {
    const char* name;
    bool opaque, linear;
    double cx, cy, cw, ch, deg;
    bool mirror;
  };
  const Case cases[] = {
      {"scaled past every edge", false, false, 200, 150, 460, 350, 0, false},
      {"opaque, scaled past every edge", true, false, 190.5, 140.5, 470, 330, 0, false},
      {"linear, past the left", false, true, 120, 150, 300, 280, 0, false},
      {"turned a little", false, false, 200, 150, 300, 220, 21, false},
      {"a quarter turn", false, false, 200, 150, 300, 220, 90, false},
      {"three quarters, mirrored, linear", false, true, 210, 140, 280, 230, 270, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30,
                [&] { return c.opaque ? speckled_alpha(40, 30, false) : speckled(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    bands_under(w, h);
    render_set_filter(c.linear);
    draw_turned(&tex, c.cx, c.cy, c.cw, c.ch, c.deg, c.mirror, 255, 255, 255, 255);
    draw_turned(&tex, c.cx, c.cy + 1, c.cw, c.ch, c.deg, c.mirror, 255, 255, 255, 255);
    const std::vector<uint32_t> ours = whole_backbuffer();
    bands_under(w, h);
    sdl_copy_state(t, c.linear, false, 255, 255, 255, 255);
    const SDL_FRect d{static_cast<float>(c.cx - c.cw / 2), static_cast<float>(c.cy - c.ch / 2),
                      static_cast<float>(c.cw), static_cast<float>(c.ch)};
    const SDL_FRect down{d.x, d.y + 1, d.w, d.h};
    for (const SDL_FRect* to : {&d, &down}) {
      SDL_RenderCopyExF(render_sdl(), t, nullptr, to, c.deg, nullptr,
                        c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    EXPECT_EQ(differing(ours, whole_backbuffer()), 0);
  }
  render_set_filter(false);
  detail::surfaces_reset();
  render_close();
}

// A backdrop drawn frame after frame at one size, drifting: each copy lands as SDL's, and the
// next picture at that size (another texture, or one made where the last one was) shows its own
// texels, not the last one's.
TEST(SoftwareBands, BackdropsDriftingAtOneSizeLandAsSdlsPixelForPixel) {
  constexpr int w = 400, h = 300;
  ASSERT_TRUE(render_open_offscreen(w, h));
  detail::surfaces_reset();
  detail::draw_state_reset();
  Texture other(40, 30, [] { return speckled_alpha(40, 30, false); });
  for (int picture = 0; picture < 3; ++picture) {
    SCOPED_TRACE(picture);
    // The first and the last are made in the same place, the second is another texture.
    std::optional<Texture> made;
    made.emplace(40, 30, [picture] {
      return picture == 2 ? speckled_alpha(40, 30, true) : speckled(40, 30);
    });
    Texture* tex = picture == 1 ? &other : &*made;
    render_set_filter(true);
    for (double drift : {0.0, 1.5, 3.25}) {
      SCOPED_TRACE(drift);
      bands_under(w, h);
      draw_turned(tex, 200 + drift, 150 - drift, 412, 310, 0, false, 255, 255, 255, 255);
      const std::vector<uint32_t> ours = whole_backbuffer();
      bands_under(w, h);
      sdl_copy_state(tex->sdl(), true, false, 255, 255, 255, 255);
      const SDL_FRect d{static_cast<float>(200 + drift - 206),
                        static_cast<float>(150 - drift - 155), 412, 310};
      SDL_RenderCopyF(render_sdl(), tex->sdl(), nullptr, &d);
      EXPECT_EQ(differing(ours, whole_backbuffer()), 0);
    }
  }
  render_set_filter(false);
  detail::surfaces_reset();
  render_close();
}

// A blob: speckled texels inside an ellipse off the picture's middle, a fringe of clear ones
// around it that keep their colours, transparent black beyond (whole rows of it at the top and
// the bottom), and one lone texel in the right margin of a row.
SDL_Surface* blob(int w, int h) {
  SDL_Surface* px = speckled(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w * 0.45) / (w * 0.3), dy = (y - h * 0.5) / (h * 0.36);
      const double d = dx * dx + dy * dy;
      if (d > 1.3) {
        row[x] = 0;
      } else if (d > 1) {
        row[x] &= 0x00FFFFFFu;
      }
    }
  }
  auto* lone = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + (h / 3) * px->pitch);
  lone[w - 2] = 0x80FF4020u;
  return px;
}

// Pictures mostly transparent black are stretched only where their texels are not: copied,
// grown and shrunk, nearest and linear, tinted or not, inside the target and past its edges,
// large enough to be blended here whatever their size (a soft blob across much of the screen)
// and as large as a backdrop, and turned and mirrored, they land as SDL's copies land.
TEST(SoftwareBands, MostlyEmptyPicturesLandAsSdlsPixelForPixel) {
  constexpr int w = 800, h = 600;
  ASSERT_TRUE(render_open_offscreen(w, h));
  detail::surfaces_reset();
  detail::draw_state_reset();
  auto under = [] { bands_under(w, h, 4, 5); };
  struct Case {
    const char* name;
    bool linear;
    double cx, cy, cw, ch, deg;
    bool mirror;
    uint8_t r, g, b, a;
  };
  const Case cases[] = {
      {"small, grown", false, 100, 80, 57, 43, 0, false, 255, 255, 255, 255},
      {"small, shrunk, linear, tinted", true, 100, 80, 23, 17, 0, false, 200, 120, 60, 210},
      {"large, linear", true, 400, 300, 330, 250, 0, false, 255, 255, 255, 255},
      {"large, nearest, faded", false, 410, 290, 310, 260, 0, false, 255, 255, 255, 160},
      {"large, linear, past the left", true, 60, 300, 330, 250, 0, false, 255, 255, 255, 255},
      {"a backdrop, linear", true, 400, 300, 760, 590, 0, false, 255, 255, 255, 255},
      {"a backdrop past every edge, tinted", true, 400, 300, 900, 700, 0, false, 90, 220, 160, 200},
      {"turned, linear", true, 200.5, 150.5, 61, 47, 33, false, 255, 255, 255, 255},
      {"turned, mirrored, shrunk", false, 200.5, 150.5, 23, 17, -48, true, 255, 255, 255, 255},
      {"mirrored, unturned, linear", true, 300.5, 200.5, 47, 35, 0, true, 255, 255, 255, 255},
      {"turned, large, linear, tinted", true, 400, 300, 300, 220, -21, false, 180, 255, 90, 230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(40, 30, [] { return blob(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    under();
    render_set_filter(c.linear);
    // Twice, and once more a pixel down: the second copy is the kept picture's.
    for (const double dy : {0.0, 0.0, 1.0}) {
      if (c.deg == 0 && !c.mirror) {
        draw_quad(&tex, c.cx - c.cw / 2, c.cy - c.ch / 2 + dy, c.cw, c.ch, c.r, c.g, c.b, c.a);
      } else {
        draw_turned(&tex, c.cx, c.cy + dy, c.cw, c.ch, c.deg, c.mirror, c.r, c.g, c.b, c.a);
      }
    }
    const std::vector<uint32_t> ours = whole_backbuffer();
    under();
    sdl_copy_state(t, c.linear, false, c.r, c.g, c.b, c.a);
    const SDL_FRect d{static_cast<float>(c.cx - c.cw / 2), static_cast<float>(c.cy - c.ch / 2),
                      static_cast<float>(c.cw), static_cast<float>(c.ch)};
    const SDL_FRect down{d.x, d.y + 1, d.w, d.h};
    for (const SDL_FRect* to : {&d, &d, &down}) {
      if (c.deg == 0 && !c.mirror) {
        SDL_RenderCopyF(render_sdl(), t, nullptr, to);
      } else {
        SDL_RenderCopyExF(render_sdl(), t, nullptr, to, c.deg, nullptr,
                          c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      }
    }
    EXPECT_EQ(differing(ours, whole_backbuffer()), 0);
  }
  // A camera zooming in, then holding still, then zooming out, then in again.
  {
    Texture tex(40, 30, [] { return blob(40, 30); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    const double sizes[] = {300, 304, 309, 309, 309, 309, 301, 297, 297, 300, 301};
    under();
    render_set_filter(true);
    for (size_t k = 0; k < std::size(sizes); ++k) {
      const double x = 100 + 7 * static_cast<double>(k), cw = sizes[k], ch = cw * 0.75;
      draw_quad(&tex, x, 150, cw, ch, 255, 255, 255, 255);
    }
    const std::vector<uint32_t> ours = whole_backbuffer();
    under();
    sdl_copy_state(t, true, false, 255, 255, 255, 255);
    for (size_t k = 0; k < std::size(sizes); ++k) {
      const double x = 100 + 7 * static_cast<double>(k), cw = sizes[k], ch = cw * 0.75;
      const SDL_FRect d{static_cast<float>(x), 150, static_cast<float>(cw), static_cast<float>(ch)};
      SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
    }
    EXPECT_EQ(differing(ours, whole_backbuffer()), 0);
  }
  render_set_filter(false);
  detail::surfaces_reset();
  render_close();
}

// A panel: opaque speckles inside a border of half-clear ones, its corners cut off clear, and a
// half-clear slot across its middle rows.
SDL_Surface* panel(int w, int h) {
  SDL_Surface* px = speckled_alpha(w, h, false);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px->pixels) + y * px->pitch);
    for (int x = 0; x < w; ++x) {
      const int ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
      uint32_t a = 255;
      if (ex + ey < 7) {
        a = 0;
      } else if (ex < 2 || ey < 2 || (y == h / 2 && x > w / 3 && x < w / 2)) {
        a = 128 + static_cast<uint32_t>(x + y) % 100;
      }
      row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
    }
  }
  return px;
}

// Large copies of a picture opaque but for its edges and a slot, scaled up and down, nearest and
// linear, untinted (the opaque pixels copied by rows) or tinted, over a larger back buffer, each
// copied twice, land as SDL's copies land.
TEST(SoftwareBands, LargelyOpaquePicturesLandAsSdlsPixelForPixel) {
  constexpr int w = 800, h = 600;
  ASSERT_TRUE(render_open_offscreen(w, h));
  detail::surfaces_reset();
  detail::draw_state_reset();
  auto under = [] { bands_under(w, h, 4, 5); };
  struct Case {
    const char* name;
    bool linear;
    double x, y, cw, ch;
    uint8_t r, g, b, a;
  };
  const Case cases[] = {
      {"grown, linear", true, 20.5, 30.25, 383, 191, 255, 255, 255, 255},
      {"grown, nearest", false, 100, 50, 330, 250, 255, 255, 255, 255},
      {"shrunk, linear", true, 10, 10, 300, 230, 255, 255, 255, 255},
      {"grown past the right, linear", true, 600.5, 400.5, 383, 191, 255, 255, 255, 255},
      {"grown, linear, tinted", true, 20, 30, 383, 191, 200, 120, 60, 255},
      {"grown, linear, faded", true, 20, 30, 383, 191, 255, 255, 255, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(400, 200, [] { return panel(400, 200); });
    SDL_Texture* t = tex.sdl();
    ASSERT_NE(t, nullptr);
    under();
    render_set_filter(c.linear);
    // Twice, and once more a pixel down: the second copy is the kept picture's.
    for (const double dy : {0.0, 0.0, 1.0}) {
      draw_quad(&tex, c.x, c.y + dy, c.cw, c.ch, c.r, c.g, c.b, c.a);
    }
    const std::vector<uint32_t> ours = whole_backbuffer();
    under();
    sdl_copy_state(t, c.linear, false, c.r, c.g, c.b, c.a);
    const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.cw),
                      static_cast<float>(c.ch)};
    const SDL_FRect down{d.x, d.y + 1, d.w, d.h};
    for (const SDL_FRect* to : {&d, &d, &down}) SDL_RenderCopyF(render_sdl(), t, nullptr, to);
    EXPECT_EQ(differing(ours, whole_backbuffer()), 0);
  }
  render_set_filter(false);
  detail::surfaces_reset();
  render_close();
}

// The software renderer's copies against SDL's own: a surface drawn back tinted and faded
// (unscaled, scaled inside the target, scaled across its edge, added), with only a corner of it
// drawn into, and a floor of scaled tiles across the target's edges, each compared pixel for
// pixel with the same copies made by plain SDL calls on the same renderer.

#include "engine/graphics/render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"

using namespace engine;

namespace {

constexpr int kW = 96, kH = 64;

// Stripes of colours over the back buffer, drawn by SDL.
void background() {
  SDL_Renderer* r = render_sdl();
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int k = 0; k < kW; k += 8) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(k * 2), static_cast<Uint8>(200 - k),
                           static_cast<Uint8>(40 + k), static_cast<Uint8>(255 - k));
    const SDL_Rect band{k, 0, 8, kH};
    SDL_RenderFillRect(r, &band);
  }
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

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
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
    const double w = 16 * scale, h = 12 * scale;
    const double sx = x + std::floor((0 - x) / w) * w, sy = y + std::floor((0 - y) / h) * h;
    for (int ty = 0; sy + ty * h < kH; ++ty) {
      for (int tx = 0; sx + tx * w < kW; ++tx) {
        const auto l = static_cast<float>(sx + tx * w), r = static_cast<float>(sx + (tx + 1) * w);
        const auto top = static_cast<float>(sy + ty * h), b = static_cast<float>(sy + (ty + 1) * h);
        const SDL_FRect d{l, top, r - l, b - top};
        SDL_RenderCopyF(render_sdl(), t, nullptr, &d);
      }
    }
    EXPECT_EQ(differing(ours, picture()), 0);
  }
}

}  // namespace

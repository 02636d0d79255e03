#include "src/graphics/surface_utilities.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "src/graphics/draw_sprite_skewed.h"
#include "src/graphics/surface_targeting.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;
using skirmada::testing::picture;

namespace {

constexpr double kRed = 255, kGreen = 65280, kBlue = 16711680, kWhite = 16777215;

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(200, 200));
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    draw_clear(c_black);
  }
  void TearDown() override {
    engine::detail::surfaces_reset();
    render_close();
  }

  // A w x h surface in four quadrants: red top-left, green top-right, blue bottom-left, white
  // bottom-right.
  static double quadrants(double w, double h) {
    const double s = surface_create(w, h);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    const double cols[4] = {kRed, kGreen, kBlue, kWhite};
    for (int k = 0; k < 4; ++k) {
      const double x = (k % 2) * w / 2, y = (k / 2) * h / 2;
      draw_rectangle_colour(x, y, x + w / 2 - 1, y + h / 2 - 1, cols[k], cols[k], cols[k], cols[k],
                            false);
    }
    surface_reset_target();
    return s;
  }
  static double px(int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; }
  // render_read_pixel answers 0xRRGGBB; the engine's colours are BGR.
  static double bgr(double c) {
    return make_colour_rgb(colour_get_blue(c), colour_get_green(c), colour_get_red(c));
  }
};

TEST_F(Surfaces, VerifyMakesKeepsAndResizesPurgeFrees) {
  const double a = surface_verify(-1, 64, 32);
  ASSERT_TRUE(surface_exists(a));
  EXPECT_EQ(surface_get_width(a), 64);
  EXPECT_EQ(surface_get_height(a), 32);
  EXPECT_EQ(surface_verify(a, 64, 32), a);
  EXPECT_EQ(surface_verify(a, 128, 32), a);
  EXPECT_EQ(surface_get_width(a), 128);
  // A surface that is gone is made again.
  engine::detail::surfaces_lose_all();
  const double b = surface_verify(a, 128, 32);
  EXPECT_NE(b, a);
  EXPECT_TRUE(surface_exists(b));
  EXPECT_EQ(surface_verify(undefined, 8, 8) > 0, true);
  EXPECT_EQ(surface_purge(-1), -1);
  EXPECT_EQ(surface_purge(b), -1);
  EXPECT_FALSE(surface_exists(b));
  EXPECT_EQ(surface_purge(b), -1);
  EXPECT_EQ(surface_purge(undefined), -1);
}

TEST_F(Surfaces, TargetsReplaceEachOtherAndNeverPopTheBase) {
  const double a = surface_create(16, 16), b = surface_create(16, 16);
  // Nothing pushed: the top is -1 and ending changes nothing.
  EXPECT_EQ(surface_target_end(), -1);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 0u);
  surface_target_set(b);
  EXPECT_EQ(surface_get_target(), b);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 1u);
  surface_target_set(a);
  EXPECT_EQ(surface_get_target(), a);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 1u);
  surface_target_set(application_surface);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 0u);
  surface_target_set(b);
  surface_target_set(-1);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 0u);
  surface_target_set(b);
  EXPECT_EQ(surface_target_end(), b);
  EXPECT_EQ(engine::detail::surface_stack_depth(), 0u);
  // Over a level pushed by other code, only the custom top is ended.
  surface_set_target(a);
  surface_set_target(b);
  EXPECT_EQ(surface_target_end(), b);
  EXPECT_EQ(surface_get_target(), a);
  surface_reset_target();
  // While the world draws into the application surface, it is the base and stays.
  engine::detail::surface_set_base(application_surface, Affine{}, 0, 0, -1, -1);
  EXPECT_EQ(surface_target_end(), application_surface);
  surface_target_set(a);
  EXPECT_EQ(surface_target_end(), a);
  EXPECT_EQ(surface_get_target(), application_surface);
  engine::detail::surface_set_base(-1, Affine{}, 0, 0, -1, -1);
}

TEST_F(Surfaces, SkewedCornersLandWhereTheFormulaSays) {
  const double s = quadrants(64, 32);
  struct Case {
    double angle, ratio, scale;
    bool centred;
    // Where the corners top-left, top-right, bottom-left and bottom-right land.
    double corners[4][2];
  } cases[] = {
      {0, 1, 1, true, {{68, 84}, {132, 84}, {68, 116}, {132, 116}}},
      {90, 0.5, 1, true, {{84, 116}, {84, 84}, {116, 116}, {116, 84}}},
      {180, 1, 1, true, {{132, 116}, {68, 116}, {132, 84}, {68, 84}}},
      {0, 1, 2, true, {{36, 68}, {164, 68}, {36, 132}, {164, 132}}},
      {0, -1, 1, true, {{68, 116}, {132, 116}, {68, 84}, {132, 84}}},
      {90, 1, 1, false, {{100, 100}, {100, 36}, {132, 100}, {132, 36}}},
  };
  const double colours[4] = {kRed, kGreen, kBlue, kWhite};
  for (const Case& c : cases) {
    draw_clear(c_black);
    if (c.centred) {
      surface_draw_skewed_centered(s, 100, 100, c.angle, c.ratio, c.scale);
    } else {
      surface_draw_skewed(s, 0, 0, 100, 100, c.angle, c.ratio, c.scale);
    }
    const double cx = (c.corners[0][0] + c.corners[3][0]) / 2;
    const double cy = (c.corners[0][1] + c.corners[3][1]) / 2;
    for (int k = 0; k < 4; ++k) {
      // A pixel just inside the corner, towards the middle of the quad.
      const double x = c.corners[k][0] + (cx > c.corners[k][0] ? 2 : -3);
      const double y = c.corners[k][1] + (cy > c.corners[k][1] ? 2 : -3);
      EXPECT_EQ(px(static_cast<int>(x), static_cast<int>(y)), bgr(colours[k]))
          << c.angle << " " << c.ratio << " " << c.scale << " corner " << k;
    }
  }
  // A ratio of 0 or a scale of 0 draws nothing visible.
  draw_clear(c_black);
  surface_draw_skewed_centered(s, 100, 100, 30, 0, 1);
  surface_draw_skewed_centered(s, 100, 100, 30, 1, 0);
  EXPECT_EQ(px(100, 100), 0);
}

// A skewed surface (angle 90, ratio 0.5) drawn offscreen into a picture on disk: the picture's
// corners are where the formula puts them.
TEST_F(Surfaces, ASkewedSurfaceSavedAsAPicture) {
  const double s = quadrants(64, 48);
  const double shot = surface_create(200, 200);
  surface_target_set(shot);
  draw_clear_alpha(c_black, 1);
  surface_draw_skewed_centered(s, 100, 100, 90, 0.5, 2);
  surface_target_end();
  const fs::path dir = fs::temp_directory_path() / "skirmada_drawkit_pictures";
  file_set_save_area(dir.string());
  ASSERT_TRUE(surface_save(shot, "skewed_surface.png"));
  file_set_save_area("");
  SDL_Surface* back = render_load_image((dir / "skewed_surface.png").string());
  ASSERT_NE(back, nullptr);
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(back->pixels) + y * back->pitch)[x] &
           0xFFFFFF;
  };
  // Turned a quarter counter-clockwise about its centre, its vertical offsets halved and all
  // doubled: 48 * 2 wide and 64 * 2 * 0.5 high on (100, 100). The top-left corner lands at
  // (100 - 48, 100 + 32), the bottom left of the picture; the top-right at the top left, the
  // bottom-left at the bottom right, the bottom-right at the top right.
  const struct {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {54, 130, 0xFF0000}, {54, 70, 0x00FF00},  {145, 130, 0x0000FF}, {145, 70, 0xFFFFFF},
      {50, 100, 0},        {150, 100, 0},       {100, 66, 0},         {100, 134, 0},
      {52, 101, 0xFF0000}, {147, 99, 0xFFFFFF}, {60, 68, 0x00FF00},   {60, 131, 0xFF0000},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << ", " << p.y;
  SDL_FreeSurface(back);
}

TEST_F(Surfaces, SkewedSpritesRestoreColourAndAlpha) {
  const Value sprite = sprite_register("sp_skew_panel", 40, 20, 20, 10);
  draw_set_colour(c_red);
  draw_set_alpha(0.3);
  draw_sprite_skewed(sprite, 0, 100, 100, 90, 0.5, 1);
  EXPECT_EQ(draw_get_colour(), c_red);
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 0.3);
  // Opaque and untinted without the last two arguments or with undefined for them: the same
  // picture as the frame drawn white at alpha 1.
  const auto plain = picture([&] { draw_sprite_skewed(sprite, 0, 100, 100, 30, 0.5, 2); });
  EXPECT_TRUE(plain == picture([&] {
                draw_sprite_skewed(sprite, 0.7, 100, 100, 30, 0.5, 2, undefined, undefined);
              }));
  EXPECT_TRUE(plain == picture([&] {
                draw_set_colour(c_white);
                draw_set_alpha(1);
                skirmada::detail::skewed_quad_draw(sprite_get_texture(sprite, 0), 40, 20, 20, 10,
                                                   100, 100, 30, 0.5, 2);
                draw_set_colour(c_red);
                draw_set_alpha(0.3);
              }));
  // Tinted and faded.
  draw_clear(c_black);
  draw_sprite_skewed(sprite, 0, 100, 100, 0, 1, 1, 1, c_red);
  const uint32_t red = render_read_pixel(100, 100);  // 0xAARRGGBB
  EXPECT_GT((red >> 16) & 0xFF, 0u);
  EXPECT_EQ(red & 0xFFFF, 0u);
  draw_clear(c_black);
  draw_sprite_skewed(sprite, 0, 100, 100, 0, 1, 1, 0.5);
  const uint32_t faded = render_read_pixel(100, 100);
  draw_clear(c_black);
  draw_sprite_skewed(sprite, 0, 100, 100, 0, 1, 1);
  const uint32_t full = render_read_pixel(100, 100);
  EXPECT_NEAR(static_cast<double>((faded >> 8) & 0xFF), ((full >> 8) & 0xFF) / 2.0, 1.5);
}

}  // namespace

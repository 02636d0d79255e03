#include "engine/graphics/surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/buffer.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/world/game.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0x00FFFFFF; }

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(64, 64));
    detail::surfaces_reset();
    detail::draw_state_reset();
    draw_clear(c_black);
  }
  void TearDown() override {
    detail::surfaces_reset();
    render_close();
  }
};

TEST_F(SurfaceTest, IdsSizesAndFreeing) {
  double a = surface_create(32, 16);
  double b = surface_create(0, -3);
  EXPECT_GE(a, 1);
  EXPECT_TRUE(surface_exists(a));
  EXPECT_EQ(surface_get_width(a), 32);
  EXPECT_EQ(surface_get_height(a), 16);
  EXPECT_EQ(surface_get_width(b), 1);
  surface_resize(a, 128, 16);
  EXPECT_EQ(surface_get_width(a), 128);
  surface_free(a);
  EXPECT_FALSE(surface_exists(a));
  EXPECT_EQ(surface_get_width(a), -1);
  surface_free(a);  // a stale id does nothing
  double c = surface_create(8, 8);
  EXPECT_NE(c, a);  // ids are never handed out again
  EXPECT_FALSE(surface_exists(-1));
  EXPECT_FALSE(surface_exists(0.5));
  EXPECT_TRUE(surface_exists(application_surface));
  surface_free(application_surface);
  EXPECT_TRUE(surface_exists(application_surface));
}

TEST_F(SurfaceTest, TheTargetStack) {
  double a = surface_create(8, 8), b = surface_create(8, 8);
  EXPECT_EQ(surface_get_target(), -1);
  EXPECT_TRUE(surface_set_target(a));
  EXPECT_TRUE(surface_set_target(b));
  EXPECT_EQ(surface_get_target(), b);
  // A surface on the stack is neither freed nor resized.
  surface_free(a);
  surface_resize(b, 30, 30);
  EXPECT_TRUE(surface_exists(a));
  EXPECT_EQ(surface_get_width(b), 8);
  EXPECT_TRUE(surface_reset_target());
  EXPECT_EQ(surface_get_target(), a);
  EXPECT_TRUE(surface_reset_target());
  EXPECT_EQ(surface_get_target(), -1);
  EXPECT_FALSE(surface_reset_target());
  EXPECT_FALSE(surface_set_target(12345));
  EXPECT_EQ(detail::surface_stack_depth(), 0u);
  // With the application surface as the frame's target, that is what the top answers.
  detail::surface_set_base(application_surface, Affine{}, 0, 0, -1, 0);
  EXPECT_EQ(surface_get_target(), application_surface);
  detail::surface_set_base(-1, Affine{}, 0, 0, -1, 0);
}

TEST_F(SurfaceTest, DrawnIntoAndThenDrawnScaled) {
  double s = surface_create(10, 10);
  surface_set_target(s);
  // A surface draws in its own pixels, whatever the transform outside it.
  draw_clear_alpha(c_black, 0);
  draw_set_colour(c_red);
  draw_rectangle(0, 0, 4, 9, false);
  draw_set_colour(c_blue);
  draw_rectangle(5, 0, 9, 9, false);
  surface_reset_target();
  EXPECT_EQ(surface_getpixel(s, 2, 2), c_red);
  EXPECT_EQ(surface_getpixel(s, 7, 2), c_blue);
  EXPECT_EQ(surface_getpixel_ext(s, 7, 2), c_blue + 255.0 * 16777216.0);

  draw_surface_ext(s, 10, 10, 3, 2, 0, c_white, 1);  // 30 x 20 from (10, 10)
  EXPECT_EQ(px(12, 12), 0xFF0000u);
  EXPECT_EQ(px(38, 28), 0x0000FFu);
  EXPECT_EQ(px(41, 12), 0u);
  EXPECT_EQ(px(12, 31), 0u);
  // The transparent parts stay transparent when drawn.
  double t = surface_create(4, 4);
  surface_set_target(t);
  draw_clear_alpha(c_white, 0);
  surface_reset_target();
  draw_surface(t, 10, 10);
  EXPECT_EQ(px(11, 11), 0xFF0000u);
  // Part of a surface, stretched.
  draw_clear(c_black);
  draw_surface_part_ext(s, 5, 0, 5, 10, 0, 0, 2, 2, c_white, 1);
  EXPECT_EQ(px(1, 1), 0x0000FFu);
  EXPECT_EQ(px(9, 19), 0x0000FFu);
  EXPECT_EQ(px(11, 1), 0u);
  draw_clear(c_black);
  draw_surface_stretched_ext(s, 0, 0, 40, 40, c_lime, 1);
  EXPECT_EQ(px(5, 5), 0u);    // red times lime
  EXPECT_EQ(px(35, 35), 0u);  // blue times lime
  draw_surface_stretched(s, 0, 0, 40, 40);
  EXPECT_EQ(px(35, 35), 0x0000FFu);
}

TEST_F(SurfaceTest, CopySaveAndBuffers) {
  double s = surface_create(6, 4);
  surface_set_target(s);
  draw_clear_alpha(c_green, 1);
  surface_reset_target();
  double d = surface_create(10, 10);
  surface_set_target(d);
  draw_clear_alpha(c_black, 0);
  surface_reset_target();
  surface_copy(d, 2, 3, s);
  EXPECT_EQ(surface_getpixel_ext(d, 2, 3), c_green + 255.0 * 16777216.0);
  EXPECT_EQ(surface_getpixel_ext(d, 1, 3), 0);
  EXPECT_EQ(surface_getpixel_ext(d, 8, 3), 0);

  // A PNG that reads back.
  fs::path dir = fs::temp_directory_path() / ("skirmada_surface_" + std::to_string(::getpid()));
  file_set_save_area(dir.string());
  ASSERT_TRUE(surface_save(d, "shots/copy.png"));
  SDL_Surface* back = render_load_image((dir / "shots" / "copy.png").string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 10);
  EXPECT_EQ(back->h, 10);
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(back->pixels) + y * back->pitch)[x];
  };
  EXPECT_EQ(at(3, 4), 0xFF008000u);  // c_green is half-bright green
  EXPECT_EQ(at(0, 0) >> 24, 0u);
  SDL_FreeSurface(back);
  EXPECT_FALSE(surface_save(d, "../outside.png"));
  file_set_save_area("");
  std::error_code ec;
  fs::remove_all(dir, ec);

  // Through a buffer and back into a new surface.
  double buf = buffer_create(4, buffer_grow, 1);
  buffer_get_surface(buf, d, 0);
  EXPECT_EQ(buffer_get_size(buf), 400);
  EXPECT_EQ(buffer_peek(buf, (3 * 10 + 2) * 4 + 1, buffer_u8), Value::int32(128));  // green
  EXPECT_EQ(buffer_peek(buf, (3 * 10 + 2) * 4 + 3, buffer_u8), Value::int32(255));  // alpha
  double e = surface_create(10, 10);
  buffer_set_surface(buf, e, 0);
  EXPECT_EQ(surface_getpixel_ext(e, 2, 3), c_green + 255.0 * 16777216.0);
  EXPECT_EQ(surface_getpixel_ext(e, 0, 0), 0);
  buffer_delete(buf);
}

TEST_F(SurfaceTest, LostSurfacesAreMadeAgainByTheirOwners) {
  double s = surface_create(8, 8);
  double w = surface_get_width(application_surface);
  render_device_lost();
  EXPECT_FALSE(surface_exists(s));
  EXPECT_TRUE(surface_exists(application_surface));
  EXPECT_EQ(surface_get_width(application_surface), w);
  double again = surface_create(8, 8);
  EXPECT_TRUE(surface_exists(again));
  EXPECT_NE(again, s);
}

// A handle a cache kept from before a reset (the engine's, the surfaces', the renderer closed
// and opened again) names no surface afterwards and never one made after it: a cache asks
// surface_exists and makes its surface again.
TEST_F(SurfaceTest, AHandleKeptAcrossAResetNeverNamesANewSurface) {
  const double kept = surface_create(16, 16);
  engine_reset();
  detail::surfaces_reset();
  render_close();
  ASSERT_TRUE(render_open_offscreen(64, 64));
  EXPECT_FALSE(surface_exists(kept));
  for (int i = 0; i < 4; ++i) EXPECT_NE(surface_create(16, 16), kept);
  EXPECT_FALSE(surface_exists(kept));
}

TEST(SurfaceHeadless, SizesWithoutARenderer) {
  render_close();
  double s = surface_create(20, 10);
  EXPECT_EQ(surface_get_width(s), 20);
  EXPECT_TRUE(surface_set_target(s));
  draw_clear(c_red);  // nothing to draw on
  EXPECT_TRUE(surface_reset_target());
  EXPECT_EQ(surface_getpixel(s, 1, 1), 0);
  surface_free(s);
  EXPECT_FALSE(surface_exists(s));
}

TEST_F(SurfaceTest, RepeatedTintedAndScaledCopiesFollowTheSurfacesContents) {
  // The same tinted, scaled copy drawn again and again (as tiles are) draws what the surface
  // holds at the time of each draw, also after the surface changes between draws.
  double s = surface_create(4, 4);
  auto paint = [s](double colour) {
    surface_set_target(s);
    draw_clear(colour);
    surface_reset_target();
  };
  paint(c_white);
  for (int k = 0; k < 4; ++k) draw_surface_ext(s, k * 12, 0, 2, 2, 0, c_yellow, 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(px(k * 12 + 1, 1), 0xFFFF00u) << k;
    EXPECT_EQ(px(k * 12 + 7, 7), 0xFFFF00u) << k;
    EXPECT_EQ(px(k * 12 + 8, 8), 0u) << k;  // scaled to 8 x 8, no further
  }
  paint(c_aqua);
  for (int k = 0; k < 4; ++k) draw_surface_ext(s, k * 12, 20, 2, 2, 0, c_yellow, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(px(k * 12 + 3, 23), 0x00FF00u) << k;  // aqua x yellow
  // A different tint or size is a different copy.
  draw_surface_ext(s, 0, 40, 3, 3, 0, c_white, 0.5);
  draw_surface_ext(s, 20, 40, 3, 3, 0, c_white, 0.5);
  EXPECT_NEAR(static_cast<double>((px(1, 41) >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<double>((px(28, 48) >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<double>((px(31, 51) >> 8) & 0xFF), 128, 2);
  EXPECT_EQ(px(32, 52), 0u);
}

}  // namespace

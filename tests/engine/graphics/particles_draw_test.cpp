#include "engine/graphics/particles_draw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b, a;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba px(int x, int y) {
  uint32_t p = render_read_pixel(x, y);
  return Rgba{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
              static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
      std::abs(got.b - want.b) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << got << " want " << want;
}

bool dark(Rgba c) { return c.r + c.g + c.b <= 6; }

// The alpha of one pixel of a shape's picture.
struct ShapePixels {
  explicit ShapePixels(int shape) : s(detail::particle_shape_pixels(shape)) {}
  ~ShapePixels() { SDL_FreeSurface(s); }
  int alpha(int x, int y) const {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<int>(row[x] >> 24);
  }
  uint32_t rgb(int x, int y) const {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return row[x] & 0xFFFFFF;
  }
  // The mean alpha over the picture, 0 to 255.
  double mean() const {
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) sum += alpha(x, y);
    }
    return sum / (s->w * s->h);
  }
  SDL_Surface* s;
};

class ParticlesDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    ASSERT_TRUE(render_open_offscreen(64, 64));
    detail::draw_state_reset();
    draw_clear(c_black);
    particles_draw_install();
  }
  void TearDown() override {
    particles_set_draw_hook({});
    detail::draw_state_reset();
    render_close();
    engine_reset();
  }
  // A system with one particle of the shape at (x, y), not moving.
  double one(double shape, double x, double y, double size, double colour, double alpha = 1,
             bool additive = false) {
    double ps = part_system_create();
    part_system_automatic_draw(ps, false);
    double pt = part_type_create();
    part_type_shape(pt, shape);
    part_type_size(pt, size, size, 0, 0);
    part_type_colour1(pt, colour);
    part_type_alpha1(pt, alpha);
    part_type_blend(pt, additive);
    part_particles_create(ps, x, y, pt, 1);
    return ps;
  }
};

TEST(ParticlesDrawHeadless, NoRendererDrawsAndMakesNothing) {
  // First of the tests, so that no shape has been made yet.
  engine_reset();
  render_close();
  ASSERT_FALSE(render_active());
  const int made = detail::particle_shapes_made();
  EXPECT_EQ(made, 0);
  particles_draw_install();
  double ps = part_system_create();
  double pt = part_type_create();
  part_type_shape(pt, pt_shape_flare);
  part_type_speed(pt, 1, 2, 0, 0);
  part_type_blend(pt, true);
  part_particles_create(ps, 10, 10, pt, 50);
  for (int k = 0; k < 10; ++k) {
    part_system_update(ps);
    part_system_drawit(ps);
  }
  room_register("rm_ptd_headless", 64, 64);
  game_frames(5);
  EXPECT_EQ(part_particles_count(ps), 50);
  EXPECT_EQ(detail::particle_shapes_made(), made);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  particles_set_draw_hook({});
  engine_reset();
}

TEST(ParticleShapes, PicturesAreWhiteWithTheShapeInAlpha) {
  {
    ShapePixels pixel(static_cast<int>(pt_shape_pixel));
    ASSERT_NE(pixel.s, nullptr);
    EXPECT_EQ(pixel.s->w, 1);
    EXPECT_EQ(pixel.s->h, 1);
    EXPECT_EQ(pixel.alpha(0, 0), 255);
  }
  for (int shape = 1; shape <= 13; ++shape) {
    ShapePixels p(shape);
    ASSERT_NE(p.s, nullptr) << shape;
    EXPECT_EQ(p.s->w, 64) << shape;
    EXPECT_EQ(p.s->h, 64) << shape;
    for (int y = 0; y < 64; y += 7) {
      for (int x = 0; x < 64; x += 7) ASSERT_EQ(p.rgb(x, y), 0xFFFFFFu) << shape;
    }
  }
  EXPECT_EQ(detail::particle_shapes_made(), 14);
  EXPECT_EQ(detail::particle_shape_pixels(14), nullptr);
  EXPECT_EQ(detail::particle_shape_pixels(-1), nullptr);

  // Where each shape is opaque, clear, or in between.
  struct Case {
    int shape;
    int x, y;
    int lo, hi;  // the alpha there lies in [lo, hi]
  };
  const Case cases[] = {
      {1, 32, 32, 255, 255},  {1, 2, 32, 255, 255},  {1, 3, 3, 0, 0},  // disk
      {2, 0, 0, 255, 255},    {2, 63, 63, 255, 255},                   // square
      {3, 32, 32, 255, 255},  {3, 32, 28, 255, 255}, {3, 32, 35, 255, 255},
      {3, 32, 27, 0, 0},      {3, 32, 36, 0, 0},     {3, 0, 32, 0, 40},  // line
      {4, 32, 32, 255, 255},  {4, 32, 2, 100, 255},  {4, 32, 60, 0, 0},
      {4, 3, 3, 0, 0},                                                  // star
      {5, 32, 1, 255, 255},   {5, 32, 32, 0, 0},     {5, 32, 8, 0, 0},  // circle
      {6, 32, 32, 0, 2},      {6, 32, 2, 180, 255},  {6, 32, 16, 20, 60},
      {6, 2, 2, 0, 0},  // ring
      {7, 32, 32, 255, 255},  {7, 32, 20, 250, 255}, {7, 32, 5, 0, 40},
      {7, 1, 1, 0, 0},  // sphere
      {8, 32, 32, 255, 255},  {8, 40, 24, 0, 60},    {8, 44, 44, 0, 10},
      {8, 50, 32, 10, 200},                                              // flare
      {9, 32, 32, 255, 255},  {9, 54, 32, 5, 255},   {9, 54, 40, 0, 5},  // spark
      {10, 32, 32, 60, 255},  {10, 4, 4, 0, 10},                         // explosion
      {11, 0, 0, 0, 0},       {11, 32, 32, 0, 160},                      // cloud
      {12, 32, 32, 140, 255}, {12, 1, 1, 0, 0},                          // smoke
      {13, 32, 32, 255, 255}, {13, 32, 6, 255, 255}, {13, 40, 32, 0, 0},
      {13, 0, 0, 0, 0},  // snow
  };
  for (const Case& c : cases) {
    ShapePixels p(c.shape);
    int a = p.alpha(c.x, c.y);
    EXPECT_GE(a, c.lo) << "shape " << c.shape << " at " << c.x << "," << c.y;
    EXPECT_LE(a, c.hi) << "shape " << c.shape << " at " << c.x << "," << c.y;
  }

  // The soft shapes differ in how much they cover: the cloud is the faintest, the explosion
  // denser than the smoke's rim, the square covers everything.
  EXPECT_LT(ShapePixels(11).mean(), ShapePixels(12).mean());
  EXPECT_LT(ShapePixels(12).mean(), ShapePixels(1).mean());
  EXPECT_NEAR(ShapePixels(2).mean(), 255, 0.01);
  // The star is symmetric left to right, not top to bottom.
  ShapePixels star(4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_NEAR(star.alpha(x, y), star.alpha(63 - x, y), 2);
  }
  EXPECT_GT(star.alpha(32, 4), star.alpha(32, 59));
  // The pictures are made once: asking again gives the same pixels.
  ShapePixels again(10);
  ShapePixels first(10);
  EXPECT_EQ(SDL_memcmp(again.s->pixels, first.s->pixels, 64 * 64 * 4), 0);
  EXPECT_EQ(detail::particle_shapes_made(), 14);
}

TEST_F(ParticlesDrawTest, RedDiskAtItsPlace) {
  // Size 0.25: 16 pixels across, centred on (20, 30).
  double ps = one(pt_shape_disk, 20, 30, 0.25, c_red);
  part_system_drawit(ps);
  EXPECT_TRUE(near(px(20, 30), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(20 + 6, 30), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(20, 30 - 6), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(20 - 6, 30 + 2), {255, 0, 0, 255}));
  for (auto [x, y] : {std::pair{20 + 10, 30},
                      {20 - 10, 30},
                      {20, 30 + 10},
                      {20 + 7, 30 + 7},
                      {20 - 7, 30 - 7},
                      {50, 50}}) {
    EXPECT_TRUE(dark(px(x, y))) << x << "," << y << " " << px(x, y);
  }
  // The colour and alpha blend: half a white disk over black is grey.
  draw_clear(c_black);
  double ps2 = one(pt_shape_disk, 40, 40, 0.25, c_white, 0.5);
  part_system_drawit(ps2);
  EXPECT_TRUE(near(px(40, 40), {128, 128, 128, 255}, 4)) << px(40, 40);
}

TEST_F(ParticlesDrawTest, SizeAndScaleAndTurnTheShape) {
  // A line at size 0.5 is 32 pixels long and 4 thick; turned a quarter it stands upright.
  double ps = part_system_create();
  part_system_automatic_draw(ps, false);
  double pt = part_type_create();
  part_type_shape(pt, pt_shape_line);
  part_type_size(pt, 0.5, 0.5, 0, 0);
  part_type_colour1(pt, c_lime);
  part_particles_create(ps, 32, 32, pt, 1);
  part_system_drawit(ps);
  EXPECT_TRUE(near(px(32 + 10, 32), {0, 255, 0, 255}));
  EXPECT_TRUE(near(px(32 - 10, 32), {0, 255, 0, 255}));
  EXPECT_TRUE(dark(px(32, 32 + 10)));
  EXPECT_TRUE(dark(px(32, 32 - 10)));

  draw_clear(c_black);
  part_type_orientation(pt, 90, 90, 0, 0, false);
  part_particles_clear(ps);
  part_particles_create(ps, 32, 32, pt, 1);
  part_system_drawit(ps);
  EXPECT_TRUE(near(px(32, 32 + 10), {0, 255, 0, 255}));
  EXPECT_TRUE(near(px(32, 32 - 10), {0, 255, 0, 255}));
  EXPECT_TRUE(dark(px(32 + 10, 32)));

  // The pixel shape lights exactly its pixel at size 1, a 3 by 3 block at size 3... centred.
  draw_clear(c_black);
  part_system_drawit(one(pt_shape_pixel, 10, 10, 1, c_white));
  EXPECT_TRUE(near(px(10, 10), {255, 255, 255, 255}));
  for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) {
    EXPECT_TRUE(dark(px(x, y))) << x << "," << y;
  }
  draw_clear(c_black);
  part_system_drawit(one(pt_shape_pixel, 10, 10, 2, c_white));
  int lit = 0;
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) lit += !dark(px(x, y));
  }
  EXPECT_EQ(lit, 4);
  EXPECT_FALSE(dark(px(10, 10)));
}

TEST_F(ParticlesDrawTest, AdditiveBrightensAndTheBlendModeComesBack) {
  draw_clear(make_colour_rgb(40, 40, 40));
  double ps = one(pt_shape_square, 32, 32, 0.25, make_colour_rgb(100, 0, 200), 1, true);
  part_system_drawit(ps);
  EXPECT_TRUE(near(px(32, 32), {140, 40, 240, 255})) << px(32, 32);
  EXPECT_TRUE(near(px(2, 2), {40, 40, 40, 255}));
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);

  // Half alpha adds half; a mode set before drawing is in force again afterwards, and the
  // system's normal particles drew with it.
  draw_clear(make_colour_rgb(40, 40, 40));
  gpu_set_blendmode(bm_max);
  double add = one(pt_shape_square, 16, 16, 0.125, make_colour_rgb(100, 100, 100), 0.5, true);
  part_system_drawit(add);
  EXPECT_EQ(gpu_get_blendmode(), bm_max);
  EXPECT_TRUE(near(px(16, 16), {90, 90, 90, 255}, 4)) << px(16, 16);

  // The same system mixing additive and normal particles, in order: normal red first, then an
  // additive green on top makes yellow; a normal particle after it is drawn normally again.
  gpu_set_blendmode(bm_normal);
  draw_clear(c_black);
  double mix = part_system_create();
  part_system_automatic_draw(mix, false);
  double red = part_type_create(), green = part_type_create(), blue = part_type_create();
  for (double t : {red, green, blue}) {
    part_type_shape(t, pt_shape_square);
    part_type_size(t, 0.25, 0.25, 0, 0);
  }
  part_type_colour1(red, c_red);
  part_type_colour1(green, c_lime);
  part_type_blend(green, true);
  part_type_colour1(blue, c_blue);
  part_particles_create(mix, 20, 20, red, 1);
  part_particles_create(mix, 20, 20, green, 1);
  part_particles_create(mix, 44, 44, red, 1);
  part_particles_create(mix, 44, 44, blue, 1);
  part_system_drawit(mix);
  EXPECT_TRUE(near(px(20, 20), {255, 255, 0, 255})) << px(20, 20);
  EXPECT_TRUE(near(px(44, 44), {0, 0, 255, 255})) << px(44, 44);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}

TEST_F(ParticlesDrawTest, SpriteParticlesDrawTheirFrameAtTheirOrigin) {
  // A bar 24 by 4 whose origin is its left end, in lime.
  SpriteDef bar;
  bar.name = "sp_ptd_bar";
  bar.width = 24;
  bar.height = 4;
  bar.xoffset = 0;
  bar.yoffset = 2;
  bar.shape = SpriteShape::Panel;
  bar.colour = c_lime;
  Value spr = sprite_register(bar);

  double ps = part_system_create();
  part_system_automatic_draw(ps, false);
  double pt = part_type_create();
  part_type_sprite(pt, spr, false, false, false);
  part_particles_create(ps, 20, 40, pt, 1);
  part_system_drawit(ps);
  EXPECT_FALSE(dark(px(20 + 12, 40)));
  EXPECT_FALSE(dark(px(20 + 20, 40)));
  EXPECT_TRUE(dark(px(20 - 4, 40)));
  EXPECT_TRUE(dark(px(20 + 28, 40)));
  EXPECT_TRUE(dark(px(20, 40 - 12)));

  // Turned 90 degrees counter-clockwise the bar points up from its origin.
  draw_clear(c_black);
  part_type_orientation(pt, 90, 90, 0, 0, false);
  part_particles_clear(ps);
  part_particles_create(ps, 20, 40, pt, 1);
  part_system_drawit(ps);
  EXPECT_FALSE(dark(px(20, 40 - 12)));
  EXPECT_FALSE(dark(px(20, 40 - 20)));
  EXPECT_TRUE(dark(px(20, 40 + 12)));
  EXPECT_TRUE(dark(px(20 + 12, 40)));

  // Tinted: a red particle colour multiplies the lime away.
  draw_clear(c_black);
  part_type_orientation(pt, 0, 0, 0, 0, false);
  part_type_colour1(pt, c_red);
  part_particles_clear(ps);
  part_particles_create(ps, 20, 40, pt, 1);
  part_system_drawit(ps);
  EXPECT_TRUE(dark(px(20 + 12, 40))) << px(20 + 12, 40);
}

TEST_F(ParticlesDrawTest, ItemsPickTheirFrameAndScale) {
  // Two frames of a 16 by 16 blob, centred: the first is smaller (its edge at 4.8 pixels).
  SpriteDef blob;
  blob.name = "sp_ptd_blob";
  blob.width = 16;
  blob.height = 16;
  blob.xoffset = 8;
  blob.yoffset = 8;
  blob.frames = 2;
  blob.shape = SpriteShape::Blob;
  blob.colour = c_white;
  Value spr = sprite_register(blob);

  ParticleDrawItem it;
  it.sprite = spr;
  it.x = 20;
  it.y = 20;
  it.subimg = 0;
  ParticleDrawItem second = it;
  second.x = 44;
  second.subimg = 1;
  ParticleDrawItem big = it;
  big.x = 20;
  big.y = 46;
  big.subimg = 1;
  big.xscale = big.yscale = 2;
  const ParticleDrawItem items[] = {it, second, big};
  detail::particles_draw_items(items);
  EXPECT_TRUE(dark(px(20 + 6, 20))) << px(20 + 6, 20);
  EXPECT_FALSE(dark(px(44 + 6, 20))) << px(44 + 6, 20);
  EXPECT_TRUE(near(px(20, 20), {255, 255, 255, 255}));
  // Twice as large: opaque where the unscaled frame already fades.
  EXPECT_TRUE(near(px(20 + 6, 46), {255, 255, 255, 255})) << px(20 + 6, 46);
  EXPECT_FALSE(dark(px(20 + 13, 46)));
  EXPECT_TRUE(dark(px(20 + 17, 46)));

  // A sprite value that names no sprite, zero alpha and zero scale draw nothing.
  draw_clear(c_black);
  ParticleDrawItem none = it;
  none.sprite = Value(99999);
  ParticleDrawItem clear = it;
  clear.alpha = 0;
  ParticleDrawItem flat = it;
  flat.sprite = Value(-1);
  flat.shape = pt_shape_square;
  flat.yscale = 0;
  const ParticleDrawItem nothing[] = {none, clear, flat};
  detail::particles_draw_items(nothing);
  for (int y = 0; y < 64; y += 3) {
    for (int x = 0; x < 64; x += 3) ASSERT_TRUE(dark(px(x, y))) << x << "," << y;
  }
}

TEST_F(ParticlesDrawTest, ManyParticlesDrawInOrder) {
  // Alternating colours on one spot: the last one drawn shows, batched or not.
  std::vector<ParticleDrawItem> items;
  for (int k = 0; k < 200; ++k) {
    ParticleDrawItem it;
    it.shape = pt_shape_square;
    it.x = 32;
    it.y = 32;
    it.xscale = it.yscale = 0.25;
    it.colour = k % 2 == 0 ? c_red : c_blue;
    items.push_back(it);
  }
  detail::particles_draw_items(items);
  EXPECT_TRUE(near(px(32, 32), {0, 0, 255, 255}));
  // Under a blend the software renderer composes on the CPU, (one, one), the quads must be
  // drawn one at a time: three overlapping ones add up three times.
  draw_clear(c_black);
  gpu_set_blendmode_ext(bm_one, bm_one);
  std::vector<ParticleDrawItem> three(items.begin(), items.begin() + 3);
  for (auto& it : three) it.colour = make_colour_rgb(50, 0, 0);
  detail::particles_draw_items(three);
  EXPECT_TRUE(near(px(32, 32), {150, 0, 0, 255})) << px(32, 32);
  // Additive ones gathered into one draw add up as well.
  gpu_set_blendmode(bm_normal);
  draw_clear(c_black);
  for (auto& it : three) it.additive = true;
  detail::particles_draw_items(three);
  EXPECT_TRUE(near(px(32, 32), {150, 0, 0, 255})) << px(32, 32);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}

}  // namespace

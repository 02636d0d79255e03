#include "engine/graphics/draw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/render.h"

using namespace engine;

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba px(int x, int y) {
  uint32_t p = render_read_pixel(x, y);
  return Rgba{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
              static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

// Within a few steps of 255, for colours that went through alpha arithmetic.
::testing::AssertionResult near(Rgba got, Rgba want, int tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
      std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a << ") want (" << want.r
         << "," << want.g << "," << want.b << "," << want.a << ")";
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(64, 64));
    detail::draw_state_reset();
    draw_clear(c_black);
  }
  void TearDown() override {
    detail::draw_state_reset();
    render_close();
  }
};

// The colour built-ins as the game's colour helpers take them: make_colour_rgb sums its
// components as given, so one outside 0..255 spills into its neighbour; make_colour_hsv clamps
// its inputs to its 0..255 scale; merge_colour takes each mixed component to the nearest whole
// number, an exact half to the even one, and saturates for an amount beyond 0..1; the
// component readers take the colour's bits.
TEST(Colour, BuiltinsTable) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"rgb", make_colour_rgb(255, 128, 1), 255 + 128 * 256 + 65536},
      {"rgb, a red of 256 is a green of 1", make_colour_rgb(256, 0, 0), make_colour_rgb(0, 1, 0)},
      {"rgb, out of range both ways", make_colour_rgb(300, -4, 12), 300 - 4 * 256 + 12 * 65536},
      {"rgb, below 0", make_colour_rgb(-1, 0, 0), -1},
      {"rgb, a fraction stays in the sum", make_colour_rgb(12.5, 0, 0), 12.5},
      {"red of orange", colour_get_red(c_orange), 255},
      {"green of orange", colour_get_green(c_orange), 160},
      {"blue of orange", colour_get_blue(c_orange), 64},
      {"red of a spilled red", colour_get_red(make_colour_rgb(300, 0, 0)), 44},
      {"green of a spilled red", colour_get_green(make_colour_rgb(300, 0, 0)), 1},
      {"red of -1", colour_get_red(-1), 255},
      {"blue of -1", colour_get_blue(-1), 255},
      {"red of a fraction", colour_get_red(12.9), 12},
      {"blue past bit 23", colour_get_blue(0x1000000 * 7.0 + 0x120000), 0x12},
      {"red of NaN", colour_get_red(nan), 0},
      {"green of infinity", colour_get_green(HUGE_VAL), 0},
      {"hsv red", make_colour_hsv(0, 255, 255), c_red},
      {"hsv lime", make_colour_hsv(85, 255, 255), c_lime},
      {"hsv blue", make_colour_hsv(170, 255, 255), c_blue},
      {"hsv, a hue of 255 is a full turn", make_colour_hsv(255, 255, 255), c_red},
      {"hsv, a hue past 255 is 255", make_colour_hsv(300, 255, 255), c_red},
      {"hsv, a hue below 0 is 0", make_colour_hsv(-40, 255, 255), c_red},
      {"hsv, saturation past 255", make_colour_hsv(85, 400, 255), c_lime},
      {"hsv, value past 255", make_colour_hsv(170, 255, 1000), c_blue},
      {"hsv, no saturation", make_colour_hsv(123, 0, 255), c_white},
      {"hsv, saturation below 0", make_colour_hsv(123, -9, 255), c_white},
      {"hsv, no value", make_colour_hsv(40, 200, 0), c_black},
      {"hsv, NaN hue", make_colour_hsv(nan, 255, 255), c_red},
      {"merge, halves go to the even neighbour", merge_colour(c_black, c_white, 0.5),
       make_colour_rgb(128, 128, 128)},
      {"merge red and blue", merge_colour(c_red, c_blue, 0.5), make_colour_rgb(128, 0, 128)},
      {"merge, 0.5, 1.5 and 2.5", merge_colour(c_black, make_colour_rgb(1, 3, 5), 0.5),
       make_colour_rgb(0, 2, 2)},
      {"merge, 76.5", merge_colour(c_black, c_white, 0.3), make_colour_rgb(76, 76, 76)},
      {"merge, 25.5", merge_colour(c_black, c_white, 0.1), make_colour_rgb(26, 26, 26)},
      {"merge, 0.51", merge_colour(c_black, c_white, 0.002), make_colour_rgb(1, 1, 1)},
      {"merge, a third",
       merge_colour(make_colour_rgb(10, 10, 10), make_colour_rgb(200, 0, 40), 1.0 / 3),
       make_colour_rgb(73, 7, 20)},
      {"merge, 0", merge_colour(c_red, c_blue, 0), c_red},
      {"merge, 1", merge_colour(c_red, c_blue, 1), c_blue},
      {"merge past 1 saturates", merge_colour(c_white, c_black, 1.25), c_black},
      {"merge below 0 saturates", merge_colour(c_white, c_black, -0.5), c_white},
      {"merge, alias", merge_color(c_black, c_white, 0.5), make_colour_rgb(128, 128, 128)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_NEAR(colour_get_hue(c_lime), 85, 0.01);
  EXPECT_NEAR(colour_get_saturation(make_colour_rgb(128, 128, 128)), 0, 1e-9);
  EXPECT_EQ(colour_get_value(make_colour_rgb(10, 200, 30)), 200);
}

TEST(DrawState, AlphaClampsAndBlendModesReport) {
  draw_set_alpha(1.5);
  EXPECT_EQ(draw_get_alpha(), 1);
  draw_set_alpha(-1);
  EXPECT_EQ(draw_get_alpha(), 0);
  draw_set_colour(c_red);
  EXPECT_EQ(draw_get_color(), c_red);
  gpu_set_blendmode(bm_add);
  EXPECT_EQ(gpu_get_blendmode(), bm_add);
  gpu_set_blendmode_ext(bm_zero, bm_inv_src_colour);
  EXPECT_EQ(gpu_get_blendmode(), bm_subtract);
  gpu_set_blendmode_ext(bm_dest_colour, bm_one);
  EXPECT_EQ(gpu_get_blendmode(), -1);
  Value pair = gpu_get_blendmode_ext();
  EXPECT_EQ(pair[0], Value(9));
  EXPECT_EQ(pair[1], Value(2));
  detail::draw_state_reset();
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}

TEST_F(DrawTest, FilledRectangleCoversItsCornersInclusively) {
  draw_set_colour(c_red);
  draw_rectangle(10, 10, 19, 14, false);
  EXPECT_TRUE(near(px(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(19, 14), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(20, 14), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(19, 15), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(9, 10), {0, 0, 0, 255}));
  // Corners given the other way round cover the same pixels.
  draw_set_colour(c_lime);
  draw_rectangle(39, 34, 30, 30, false);
  EXPECT_TRUE(near(px(30, 30), {0, 255, 0, 255}));
  EXPECT_TRUE(near(px(39, 34), {0, 255, 0, 255}));
  EXPECT_TRUE(near(px(40, 34), {0, 0, 0, 255}));
}

TEST_F(DrawTest, OutlineLeavesTheInsideAlone) {
  draw_set_colour(c_white);
  draw_rectangle(10, 10, 30, 30, true);
  EXPECT_TRUE(near(px(10, 20), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(30, 20), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(20, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(20, 30), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(10, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(20, 20), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(11, 20), {0, 0, 0, 255}));
}

TEST_F(DrawTest, CornerColoursBlendAcrossTheRectangle) {
  draw_rectangle_colour(0, 0, 63, 63, c_red, c_red, c_blue, c_blue, false);
  Rgba top = px(32, 1), bottom = px(32, 62), middle = px(32, 32);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_LT(bottom.r, 15);
  EXPECT_NEAR(middle.r, 128, 12);
  EXPECT_NEAR(middle.b, 128, 12);
}

TEST_F(DrawTest, NormalAdditiveAndSubtractiveBlending) {
  draw_set_colour(make_colour_rgb(100, 100, 100));
  draw_rectangle(0, 0, 63, 63, false);
  // Normal: half of white over grey 100.
  draw_set_colour(c_white);
  draw_set_alpha(0.5);
  draw_rectangle(0, 0, 9, 9, false);
  EXPECT_TRUE(near(px(5, 5), {178, 178, 178, 255}));
  // Additive: grey 100 + red at alpha 0.5.
  gpu_set_blendmode(bm_add);
  draw_set_colour(c_red);
  draw_rectangle(20, 0, 29, 9, false);
  EXPECT_TRUE(near(px(25, 5), {228, 100, 100, 255}));
  // Subtractive (zero, inverse source colour): destination times (1 - source).
  gpu_set_blendmode_ext(bm_zero, bm_inv_src_colour);
  draw_set_alpha(1);
  draw_set_colour(make_colour_rgb(192, 0, 64));
  draw_rectangle(40, 0, 49, 9, false);
  // The factors apply to alpha too: the destination's alpha times (1 - source alpha).
  EXPECT_TRUE(near(px(45, 5), {25, 100, 75, 0}));
  // Outside the shape the destination stays as it was.
  EXPECT_TRUE(near(px(45, 12), {100, 100, 100, 255}));
  EXPECT_TRUE(near(px(50, 5), {100, 100, 100, 255}));
  // Multiply: destination times source.
  gpu_set_blendmode_ext(bm_dest_colour, bm_zero);
  draw_set_colour(make_colour_rgb(128, 255, 0));
  draw_rectangle(0, 20, 9, 29, false);
  EXPECT_TRUE(near(px(5, 25), {50, 100, 0, 255}));
  // Colour boost: destination times (1 + source), not a mode SDL has.
  gpu_set_blendmode_ext(bm_dest_colour, bm_one);
  draw_set_colour(make_colour_rgb(255, 128, 0));
  draw_rectangle(20, 20, 29, 29, false);
  EXPECT_TRUE(near(px(25, 25), {200, 150, 100, 255}));
  EXPECT_TRUE(near(px(30, 25), {100, 100, 100, 255}));
}

// On a surface the adding and multiplying pairs apply to alpha as to colour: adding gives
// source alpha x source alpha + destination alpha, multiplying source alpha x destination alpha.
TEST_F(DrawTest, AdditiveAndMultiplyGiveASurfaceTheAlphaOfTheirFactors) {
  Texture t(64, 64, Texture::Kind::Target);
  render_set_target(&t);
  draw_clear_alpha(make_colour_rgb(100, 100, 100), 0.5);
  struct Case {
    const char* what;
    bool additive;
    double colour, alpha;
    int x;
    Rgba want;
  } cases[] = {
      {"add red at half", true, c_red, 0.5, 0, {228, 100, 100, 192}},
      {"add white whole", true, c_white, 1, 12, {255, 255, 255, 255}},
      {"multiply whole", false, make_colour_rgb(128, 255, 0), 1, 24, {50, 100, 0, 128}},
      {"multiply at half", false, make_colour_rgb(128, 255, 0), 0.5, 36, {50, 100, 0, 64}},
  };
  for (const Case& c : cases) {
    if (c.additive) {
      gpu_set_blendmode(bm_add);
    } else {
      gpu_set_blendmode_ext(bm_dest_colour, bm_zero);
    }
    draw_set_colour(c.colour);
    draw_set_alpha(c.alpha);
    draw_rectangle(c.x, 0, c.x + 9, 9, false);
    EXPECT_TRUE(near(px(c.x + 5, 5), c.want)) << c.what;
    // Beside the shape the surface stays as it was.
    EXPECT_TRUE(near(px(c.x + 5, 12), {100, 100, 100, 128})) << c.what;
  }
  // A picture's own alpha counts as the source alpha: half-clear red texels.
  Texture red(8, 8, [] {
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(p, nullptr, 0x80FF0000u);
    return p;
  });
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  for (const bool additive : {true, false}) {
    const float x = additive ? 48 : 0;
    const RenderVertex v[4] = {{x, 20, 255, 255, 255, 255, 0, 0},
                               {x + 8, 20, 255, 255, 255, 255, 1, 0},
                               {x, 28, 255, 255, 255, 255, 0, 1},
                               {x + 8, 28, 255, 255, 255, 255, 1, 1}};
    if (additive) {
      gpu_set_blendmode(bm_add);
    } else {
      gpu_set_blendmode_ext(bm_dest_colour, bm_zero);
    }
    render_geometry(&red, v, 4, idx, 6);
    EXPECT_TRUE(near(px(static_cast<int>(x) + 4, 24),
                     additive ? Rgba{228, 100, 100, 191} : Rgba{100, 0, 0, 64}))
        << additive;
  }
  // Light added to a clear surface is there to be drawn: its alpha is the light's.
  gpu_set_blendmode(bm_normal);
  draw_set_alpha(1);
  draw_clear_alpha(c_black, 0);
  gpu_set_blendmode(bm_add);
  draw_set_colour(c_white);
  draw_set_alpha(0.5);
  draw_rectangle(0, 0, 9, 9, false);
  EXPECT_TRUE(near(px(5, 5), {128, 128, 128, 64}));
  gpu_set_blendmode(bm_normal);
  render_set_target(nullptr);
}

TEST_F(DrawTest, ClearAlphaOnATargetKeepsTheAlpha) {
  Texture t(8, 8, Texture::Kind::Target);
  render_set_target(&t);
  draw_clear_alpha(c_white, 0);
  EXPECT_TRUE(near(px(3, 3), {255, 255, 255, 0}));
  draw_set_colour(c_blue);
  draw_rectangle(0, 0, 3, 3, false);
  EXPECT_TRUE(near(px(1, 1), {0, 0, 255, 255}));
  render_set_target(nullptr);
}

TEST_F(DrawTest, LinesCirclesAndTriangles) {
  draw_set_colour(c_white);
  draw_line(5, 5, 40, 5);
  EXPECT_TRUE(near(px(20, 5), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(20, 4), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(20, 6), {0, 0, 0, 255}));
  draw_line_width_colour(5, 20, 5, 40, 4, c_red, c_blue);
  Rgba top = px(5, 21), bottom = px(5, 39);
  EXPECT_GT(top.r, 200);
  EXPECT_GT(bottom.b, 200);
  EXPECT_TRUE(near(px(1, 30), {0, 0, 0, 255}));

  draw_clear(c_black);
  draw_circle_colour(32, 32, 20, c_white, c_white, false);
  EXPECT_TRUE(near(px(32, 32), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(32, 13), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(32, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(48, 48), {0, 0, 0, 255}));  // outside the disc, inside its box
  draw_clear(c_black);
  draw_circle(32, 32, 20, true);
  EXPECT_TRUE(near(px(32, 32), {0, 0, 0, 255}));
  // The ring is lit in every direction (the software rasteriser places thin shapes only to
  // within a pixel, so each direction looks at the pixels around the ring's point).
  auto lit_near = [](int x, int y) {
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) n += px(x + dx, y + dy).r > 128;
    }
    return n;
  };
  EXPECT_GT(lit_near(52, 32), 0);
  EXPECT_GT(lit_near(12, 32), 0);
  EXPECT_GT(lit_near(32, 12), 0);
  EXPECT_GT(lit_near(32, 52), 0);

  draw_clear(c_black);
  draw_triangle_colour(0, 0, 60, 0, 0, 60, c_red, c_red, c_red, false);
  EXPECT_TRUE(near(px(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(50, 50), {0, 0, 0, 255}));
}

TEST_F(DrawTest, RoundRectangleWithLargeRadiiStaysInsideItsBox) {
  draw_set_colour(c_white);
  draw_roundrect_colour_ext(10, 10, 50, 20, 30, 30, c_white, c_white, false);
  EXPECT_TRUE(near(px(30, 15), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(10, 10), {0, 0, 0, 255}));  // the corner is cut
  EXPECT_TRUE(near(px(30, 22), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(8, 15), {0, 0, 0, 255}));
}

TEST_F(DrawTest, TexturedTriangleStripSpansTheWholeTexture) {
  // Four quadrants: red, green / blue, white.
  Texture tex(4, 4, [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 4; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < 4; ++x) {
        row[x] = y < 2 ? (x < 2 ? 0xFFFF0000 : 0xFF00FF00) : (x < 2 ? 0xFF0000FF : 0xFFFFFFFF);
      }
    }
    return s;
  });
  draw_primitive_begin_texture(pr_trianglestrip, render_texture_value(&tex));
  draw_vertex_texture(0, 0, 0, 0);
  draw_vertex_texture(40, 0, 1, 0);
  draw_vertex_texture(0, 40, 0, 1);
  draw_vertex_texture(40, 40, 1, 1);
  draw_primitive_end();
  EXPECT_TRUE(near(px(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(near(px(35, 5), {0, 255, 0, 255}));
  EXPECT_TRUE(near(px(5, 35), {0, 0, 255, 255}));
  EXPECT_TRUE(near(px(35, 35), {255, 255, 255, 255}));
  EXPECT_TRUE(near(px(45, 45), {0, 0, 0, 255}));
}

// The whole target as 0xAARRGGBB pixels.
std::vector<uint32_t> target_pixels() {
  SDL_Surface* s = render_read_backbuffer();
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

TEST_F(DrawTest, UntexturedTrianglesMatchSdlsOwnFillerPixelForPixel) {
  // Each case: a primitive kind and its vertices (x, y, colour, alpha), drawn by the engine
  // and then by SDL's untextured triangle filler, one triangle at a time, over the same
  // background; the two pictures must be the same to the bit.
  struct V {
    double x, y, col, alpha;
  };
  struct Case {
    const char* what;
    double kind;
    double blend;
    bool clip;
    std::vector<V> v;
    bool onto_target = false;  // drawn into a render target rather than the back buffer
  };
  // A rounded panel's fan: a centre and a rim of many points, all of one opaque colour.
  std::vector<V> opaque_fan = {{31.5, 30.5, c_orange, 1}};
  for (int k = 0; k <= 24; ++k) {
    const double a = 6.283185307179586 * k / 24;
    opaque_fan.push_back({31.5 + 27.3 * std::cos(a), 30.5 + 21.7 * std::sin(a), c_orange, 1});
  }
  // The same corners at half alpha, and in two colours by turns: drawn after the opaque fan,
  // they find its rows kept, which carry no colour.
  std::vector<V> faded_fan = opaque_fan, two_colour_fan = opaque_fan;
  for (V& p : faded_fan) p.alpha = 0.5;
  for (size_t k = 0; k < two_colour_fan.size(); k += 2) two_colour_fan[k].col = c_teal;
  // Two triangles of half alpha sharing pixels.
  const std::vector<V> overlapping = {{5, 5, c_red, 0.5},       {50, 12, c_red, 0.5},
                                      {20, 55, c_red, 0.5},     {10, 40, c_aqua, 0.5},
                                      {58, 30, c_fuchsia, 0.5}, {40, 3, c_aqua, 0.5}};
  const std::vector<Case> cases = {
      {"fan of two colours",
       pr_trianglefan,
       bm_normal,
       false,
       {{30.5, 31.2, c_yellow, 0.7},
        {55.3, 28.9, c_blue, 0.7},
        {48.1, 50.7, c_red, 0.4},
        {20.9, 58.2, c_lime, 0.7},
        {6.2, 35.5, c_blue, 0.9},
        {18.7, 4.1, c_white, 0.7}}},
      {"added",
       pr_trianglefan,
       bm_add,
       false,
       {{32, 32, c_orange, 0.6},
        {60, 10, c_teal, 0.6},
        {61, 50, c_purple, 0.6},
        {12, 62, c_teal, 0.3}}},
      {"overlapping", pr_trianglelist, bm_normal, false, overlapping},
      {"clipped, off the edge",
       pr_trianglelist,
       bm_normal,
       true,
       {{-20.5, -10, c_lime, 0.8}, {70, 20.25, c_navy, 0.8}, {10, 80, c_maroon, 0.8}}},
      {"fan of one opaque colour", pr_trianglefan, bm_normal, false, opaque_fan},
      {"fan of one colour at half alpha", pr_trianglefan, bm_normal, false, faded_fan},
      {"fan of one colour at half alpha, onto a target", pr_trianglefan, bm_normal, false,
       faded_fan, true},
      {"the same fan in two colours", pr_trianglefan, bm_normal, false, two_colour_fan},
      {"fan of one opaque colour, onto a target", pr_trianglefan, bm_normal, false, opaque_fan,
       true},
      {"clipped fan of one opaque colour, onto a target", pr_trianglefan, bm_normal, true,
       opaque_fan, true},
      // Triangles that share pixels are SDL's to draw, each over the last.
      {"overlapping, onto a target", pr_trianglelist, bm_normal, false, overlapping, true},
      {"overlapping opaque colours, the later to the left, onto a target",
       pr_trianglelist,
       bm_normal,
       false,
       {{40, 5, c_red, 1},
        {60, 50, c_red, 1},
        {20, 55, c_red, 1},
        {5, 10, c_aqua, 1},
        {45, 30, c_aqua, 1},
        {10, 60, c_aqua, 1}},
       true},
      {"fan of two colours, onto a target",
       pr_trianglefan,
       bm_normal,
       false,
       {{30.5, 31.2, c_yellow, 0.7},
        {55.3, 28.9, c_blue, 0.7},
        {48.1, 50.7, c_red, 0.4},
        {20.9, 58.2, c_lime, 0.7},
        {6.2, 35.5, c_blue, 0.9},
        {18.7, 4.1, c_white, 0.7}},
       true},
  };
  for (const Case& c : cases) {
    Texture target(64, 64, Texture::Kind::Target);
    // A target whose alpha nobody sees (as the world's surface): SDL's blend stands whole there.
    render_set_alpha_unseen(&target);
    auto background = [&] {
      render_set_target(c.onto_target ? &target : nullptr);
      draw_clear(c_black);
      draw_set_alpha(1);
      draw_rectangle_colour(0, 0, 63, 63, c_gray, c_olive, c_navy, c_silver, false);
    };
    // The pixels of what was drawn on, the back buffer left drawn on after.
    auto drawn_pixels = [&] {
      if (!c.onto_target) return target_pixels();
      std::vector<uint32_t> out(64 * 64);
      SDL_RenderReadPixels(render_sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 64 * 4);
      render_set_target(nullptr);
      return out;
    };
    auto draw_ours = [&] {
      background();
      if (c.clip) render_set_clip(8, 6, 40, 44);
      gpu_set_blendmode(c.blend);
      draw_primitive_begin(c.kind);
      for (const V& p : c.v) draw_vertex_colour(p.x, p.y, p.col, p.alpha);
      draw_primitive_end();
      gpu_set_blendmode(bm_normal);
      render_set_clip(0, 0, -1, -1);
      return drawn_pixels();
    };
    // Drawn twice: the second time from the rows kept for the same shape.
    const std::vector<uint32_t> first = draw_ours();
    const std::vector<uint32_t> ours = draw_ours();

    background();
    SDL_Renderer* r = render_sdl();
    std::vector<SDL_Vertex> sv;
    for (const V& p : c.v) {
      uint8_t cr, cg, cb, ca;
      render_colour_bytes(p.col, p.alpha, cr, cg, cb, ca);
      sv.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, {cr, cg, cb, ca}, {0, 0}});
    }
    std::vector<int> tris;
    const int n = static_cast<int>(sv.size());
    if (c.kind == pr_trianglefan) {
      for (int k = 1; k + 1 < n; ++k) tris.insert(tris.end(), {0, k, k + 1});
    } else {
      for (int k = 0; k + 2 < n; k += 3) tris.insert(tris.end(), {k, k + 1, k + 2});
    }
    if (c.clip) {
      SDL_Rect clip{8, 6, 40, 44};
      SDL_RenderSetClipRect(r, &clip);
    }
    SDL_SetRenderDrawBlendMode(r, c.blend == bm_add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    for (size_t k = 0; k < tris.size(); k += 3) {
      SDL_RenderGeometry(r, nullptr, sv.data(), n, &tris[k], 3);
    }
    SDL_RenderSetClipRect(r, nullptr);
    std::vector<uint32_t> theirs = drawn_pixels();
    ASSERT_EQ(ours.size(), theirs.size());
    int differ = 0, differ_first = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      differ += ours[i] != theirs[i];
      differ_first += first[i] != theirs[i];
    }
    EXPECT_EQ(differ_first, 0) << c.what;
    EXPECT_EQ(differ, 0) << c.what << ", drawn again";
    // And the shape drew at all.
    int changed = 0;
    background();
    std::vector<uint32_t> plain = drawn_pixels();
    for (size_t i = 0; i < ours.size(); ++i) changed += ours[i] != plain[i];
    EXPECT_GT(changed, 100) << c.what;
  }
}

TEST_F(DrawTest, APanelDrawnAmongThousandsOfOtherShapesStaysTheSame) {
  // A fan drawn every 400 others (each of its own corners), always over the same background:
  // whether its rows are kept, given up for newer ones or found again, it draws alike.
  auto fan = [](double cx, double cy, double rx, double ry, double colour, double alpha) {
    draw_primitive_begin(pr_trianglefan);
    draw_vertex_colour(cx, cy, colour, alpha);
    for (int k = 0; k <= 24; ++k) {
      const double a = 6.283185307179586 * k / 24;
      draw_vertex_colour(cx + rx * std::cos(a), cy + ry * std::sin(a), colour, alpha);
    }
    draw_primitive_end();
  };
  auto panel = [&] {
    draw_clear(c_black);
    draw_rectangle_colour(0, 0, 63, 63, c_gray, c_olive, c_navy, c_silver, false);
    fan(31.5, 30.5, 27.3, 21.7, c_orange, 0.6);
    return target_pixels();
  };
  const std::vector<uint32_t> first = panel();
  int changed = 0;
  for (int i = 0; i < 8000; ++i) {
    fan(12 + i % 40, 12 + (i / 40) % 40, 6 + (i / 1600) % 5, 9, i % 2 ? c_lime : c_blue, 1);
    if (i % 400 == 399) {
      const std::vector<uint32_t> again = panel();
      int differ = 0;
      for (size_t p = 0; p < again.size(); ++p) differ += again[p] != first[p];
      EXPECT_EQ(differ, 0) << "after " << i + 1 << " other shapes";
    }
  }
  draw_clear(c_black);
  draw_rectangle_colour(0, 0, 63, 63, c_gray, c_olive, c_navy, c_silver, false);
  const std::vector<uint32_t> plain = target_pixels();
  for (size_t p = 0; p < first.size(); ++p) changed += first[p] != plain[p];
  EXPECT_GT(changed, 1000);
}

TEST_F(DrawTest, TransformMapsDrawingCoordinates) {
  render_set_transform(Affine::scale(2, 2).then(Affine::translate(4, 0)));
  draw_set_colour(c_yellow);
  draw_rectangle(0, 0, 4, 4, false);  // 5 x 5 units: 10 x 10 pixels from x 4
  EXPECT_TRUE(near(px(4, 0), {255, 255, 0, 255}));
  EXPECT_TRUE(near(px(13, 9), {255, 255, 0, 255}));
  EXPECT_TRUE(near(px(14, 9), {0, 0, 0, 255}));
  EXPECT_TRUE(near(px(3, 0), {0, 0, 0, 255}));
  render_set_transform(Affine{});
}

TEST(DrawHeadless, DrawingWithoutARendererDoesNothing) {
  render_close();
  EXPECT_FALSE(render_active());
  draw_rectangle(0, 0, 10, 10, false);
  draw_circle(5, 5, 3, false);
  draw_primitive_begin(pr_trianglelist);
  draw_vertex(0, 0);
  draw_primitive_end();
  EXPECT_EQ(render_read_pixel(0, 0), 0u);
}

}  // namespace

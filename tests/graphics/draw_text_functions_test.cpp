#include "src/graphics/draw_text_functions.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::backbuffer_pixels;

namespace {

const char* const kLong =
    "The quick brown fox jumps over the lazy dog while the ranch sleeps and nobody watches";

class DrawText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(400, 200));
    engine::detail::draw_state_reset();
    font_set(-1, fa_left, fa_top);
    draw_clear(c_black);
  }
  void TearDown() override {
    render_close();
    if (ds_exists(FONT_YOFFSETS, ds_type_map)) ds_map_clear(FONT_YOFFSETS);
  }

  // The lit area: lowest and highest lit rows, rightmost lit column, and the red of the
  // brightest pixel on the lowest row.
  struct Lit {
    int top = -1, bottom = -1, right = -1, bottom_red = 0;
  };
  static Lit lit() {
    SDL_Surface* s = render_read_backbuffer();
    Lit l;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        const int r = static_cast<int>((row[x] >> 16) & 0xFF);
        if (r == 0) continue;
        if (l.top < 0) l.top = y;
        if (y > l.bottom) l.bottom_red = 0;
        l.bottom = y;
        l.bottom_red = std::max(l.bottom_red, r);
        l.right = std::max(l.right, x);
      }
    }
    SDL_FreeSurface(s);
    return l;
  }
  static Lit drawn(const std::function<void()>& draw) {
    draw_clear(c_black);
    draw();
    return lit();
  }
};

TEST_F(DrawText, TheFontOffsetMovesTextDownWithTheScale) {
  const Lit plain = drawn([] { draw_text_transformed(10, 10, "Hi", 2, 2, 0); });
  // No font selected (-1), or a font without an offset: drawn at y exactly.
  EXPECT_EQ(drawn([] { drawtext(10, 10, "Hi", 2, 0, c_white, 1); }).bottom, plain.bottom);
  const Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
  font_set(font);
  const Lit in_font = drawn([] { draw_text_transformed(10, 10, "Hi", 2, 2, 0); });
  EXPECT_EQ(drawn([] { drawtext(10, 10, "Hi", 2, 0, c_white, 1); }).bottom, in_font.bottom);
  FONT_YOFFSETS = ds_map_create();
  ds_map_set(FONT_YOFFSETS, font, 3);
  EXPECT_EQ(drawn([] { drawtext(10, 10, "Hi", 2, 0, c_white, 1); }).bottom, in_font.bottom + 6);
  EXPECT_EQ(drawn([] { drawtext_ext(10, 10, "Hi", 2, -1, 300, c_white, 1); }).bottom,
            in_font.bottom + 6);
  // The shadowed text takes no offset.
  EXPECT_EQ(drawn([] { shadowtext(10, 10, "Hi", 2, 2, 0, c_white, 1, 0); }).bottom, in_font.bottom);
  font_delete(font);
}

TEST_F(DrawText, TheShadowFallsBelowInADarkerColour) {
  const Lit plain = drawn([] { drawtext(10, 10, "Hi", 1, 0, c_white, 1); });
  EXPECT_EQ(drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1); }).bottom, plain.bottom + 2);
  EXPECT_EQ(drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, undefined); }).bottom,
            plain.bottom + 2);
  // The derived shadow of white is the grey of 255 * 0.35 truncated.
  const Lit derived = drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, 30); });
  EXPECT_EQ(derived.bottom, plain.bottom + 30);
  EXPECT_EQ(derived.bottom_red, 89);
  const Lit chosen =
      drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, 30, make_colour_rgb(50, 0, 0)); });
  EXPECT_EQ(chosen.bottom_red, 50);
  EXPECT_EQ(
      drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, 30, pointer_null); }).bottom_red,
      89);
  // Offset 0: the shadow lies exactly under the text.
  EXPECT_EQ(drawn([] { shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, 0); }).bottom, plain.bottom);
}

TEST_F(DrawText, WrappedTextBreaksAtTheDrawnWidth) {
  for (double scale : {0.5, 1.0}) {
    const Lit l = drawn([&] { drawtext_ext(0, 0, kLong, scale, -1, 200, c_white, 1); });
    EXPECT_LE(l.right, 200) << scale;
    EXPECT_GT(l.right, 150) << scale;
    EXPECT_NEAR(l.bottom - l.top, string_height_scaled(kLong, scale, -1, 200), 8 * scale + 2);
  }
  // The separation is unscaled: lines lie separation * scale apart.
  const double lines = string_height_ext(kLong, 40, 400) / 40;
  ASSERT_GE(lines, 2);
  const Lit spaced = drawn([] { drawtext_ext(0, 0, kLong, 0.5, 40, 200, c_white, 1); });
  const Lit once = drawn([] { drawtext_ext(0, 0, "The", 0.5, 40, 200, c_white, 1); });
  EXPECT_EQ(spaced.top, once.top);
  EXPECT_NEAR(spaced.bottom, once.bottom + (lines - 1) * 20, 3);
}

TEST_F(DrawText, MeasuredHeightIsNeverBelowOneLine) {
  EXPECT_EQ(string_height_scaled("", 2, 50, 100), 100);
  EXPECT_EQ(string_height_scaled("a", 2, 50, 100), 100);
  EXPECT_DOUBLE_EQ(string_height_scaled(kLong, 0.5, 10, 100),
                   string_height_ext(kLong, 10, 200) * 0.5);
  EXPECT_DOUBLE_EQ(string_height_scaled(kLong, 1, -1, 100), string_height_ext(kLong, -1, 100));
}

TEST_F(DrawText, FittingByRatio) {
  const double w = string_width(kLong), h = string_height(kLong);
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"width decides", text_get_scale_to_fit(kLong, w / 2, h * 4, 1), 0.5},
      {"height decides", text_get_scale_to_fit(kLong, w * 4, h / 4, 1), 0.25},
      {"never above the largest", text_get_scale_to_fit(kLong, w * 4, h * 4, 1), 1},
      {"a larger largest", text_get_scale_to_fit(kLong, w * 4, h * 2, 3), 2},
      {"never below 0.01", text_get_scale_to_fit(kLong, 0.001, 0.001, 1), 0.01},
      {"an empty text measures at least 1", text_get_scale_to_fit("", 0.5, 100, 10), 0.5},
      {"oneline, five times too wide", draw_text_to_fit_oneline(kLong, w / 5, h, 0, 0), 0.25},
      {"oneline, half the box", draw_text_to_fit_oneline(kLong, w * 2, h * 2, 0, 0), 1},
      {"oneline, own bounds", draw_text_to_fit_oneline(kLong, w / 5, h, 0, 0, 0.1, 1), 0.2},
      {"oneline, smallest above largest", draw_text_to_fit_oneline(kLong, w, h, 0, 0, 2, 1.5), 1.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.expected) << c.what;
  // Defaults by count: an explicit undefined reaches the engine's min and max.
  EXPECT_THROW(draw_text_to_fit_oneline(kLong, w, h, 0, 0, undefined), EngineThrow);
}

TEST_F(DrawText, OnelineDrawsAShadowOnlyForAnOffsetAboveZero) {
  const double w = string_width("Fit me");
  const Lit plain = drawn([&] { draw_text_to_fit_oneline("Fit me", w, 100, 10, 10); });
  const Lit tiny = drawn(
      [&] { draw_text_to_fit_oneline("Fit me", w, 100, 10, 10, 0.25, 1, c_white, 0.000005); });
  EXPECT_EQ(tiny.bottom, plain.bottom);
  const Lit shadowed =
      drawn([&] { draw_text_to_fit_oneline("Fit me", w, 100, 10, 10, 0.25, 1, c_white, 4); });
  EXPECT_EQ(shadowed.bottom, plain.bottom + 4);
  EXPECT_EQ(shadowed.bottom_red, 89);
}

TEST_F(DrawText, FittingBySteps) {
  const Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
  // A smallest scale of 1 or more, or an undefined one, gives 1.
  EXPECT_EQ(get_text_scale(kLong, 1, 1, font, 1), 1);
  EXPECT_EQ(get_text_scale(kLong, 1, 1, font, undefined), 1);
  // The draw font is left set to the font.
  EXPECT_EQ(draw_get_font(), font);
  // Never fitting, from 0.51: 25 steps of 0.02 end at 0.5, below the smallest.
  EXPECT_NEAR(get_text_scale(kLong, 10, 1, font, 0.51), 0.5, 1e-9);
  // A text that fits at 1 stays at 1.
  EXPECT_EQ(get_text_scale("Short", 1000, 1000, font, 0.2), 1);
  // The bound is the box height divided by the scale: a box of the text's own height fits at 1
  // (at most), and at 0.98 after one step when it is a hair too low.
  const double m = string_height("M");
  const double h1 = string_height_ext(kLong, m, 300);
  EXPECT_EQ(get_text_scale(kLong, 300, h1, font, 0.2), 1);
  const double s = get_text_scale(kLong, 300, h1 * 0.999, font, 0.2);
  EXPECT_LT(s, 1);
  EXPECT_GE(string_height_ext(kLong, m, 300 / (s + 0.02)) * (s + 0.02), h1 * 0.999 / (s + 0.02));
  EXPECT_LE(string_height_ext(kLong, m, 300 / s) * s, h1 * 0.999 / s);
  font_delete(font);
}

TEST_F(DrawText, DrawTextToFitDrawsAtTheFirstScaleStrictlyBelowTheBound) {
  const Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
  draw_set_font(font);
  const double sep = 22;
  const double h1 = string_height_ext(kLong, sep, 300);
  // At its own height the text does not fit strictly: one step down, to 0.975.
  draw_clear(c_black);
  draw_text_to_fit(kLong, 300, h1, sep, font, fa_middle, fa_center, 200, 100, 0.1);
  const std::vector<uint32_t> got = backbuffer_pixels();
  EXPECT_EQ(draw_get_font(), font);
  EXPECT_EQ(draw_get_halign(), fa_center);
  EXPECT_EQ(draw_get_valign(), fa_middle);
  draw_clear(c_black);
  draw_text_ext_transformed_colour(200, 100, kLong, sep, 300 / 0.975, 0.975, 0.975, 0, c_white,
                                   c_white, c_white, c_white, 1);
  EXPECT_TRUE(got == backbuffer_pixels());
  // A smallest scale of 1 draws at 1 whatever the box.
  draw_clear(c_black);
  draw_text_to_fit(kLong, 300, 1, sep, font, fa_top, fa_left, 0, 0, 1);
  const std::vector<uint32_t> at_one = backbuffer_pixels();
  draw_clear(c_black);
  draw_text_ext_transformed_colour(0, 0, kLong, sep, 300, 1, 1, 0, c_white, c_white, c_white,
                                   c_white, 1);
  EXPECT_TRUE(at_one == backbuffer_pixels());
  font_delete(font);
}

}  // namespace

/*
 * Checks font lookup, text measuring and text drawing with fonts installed on the machine.
 * TextTest gives a case a fresh font table and a draw font of size 20 but opens no renderer, so
 * measuring has to work without one. TextDrawTest adds a 400 x 200 off-screen target: its cases
 * draw there, read the pixels back, mostly through lit, and compare the lit box with the answers
 * of string_width and string_height. Expected sizes are mostly ranges or relations between
 * measurements, which leaves room for differences in glyph rasterising.
 */
#include "engine/graphics/text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"

using namespace engine;

namespace {

// Inclusive pixel bounds. They start inverted, so the first lit pixel replaces all four through
// min and max: a single pixel at (5, 7) gives l = r = 5 and t = b = 7, and w() is 5 - 5 + 1 = 1.
struct Box {
  int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
  // r leaves -1 as soon as one pixel is found. The sizes of an empty box are large negative
  // numbers, so ask this before relying on w() or h().
  bool empty() const { return r < 0; }
  int w() const { return r - l + 1; }
  int h() const { return b - t + 1; }
};

// The box of the pixels brighter than the background (in red).
Box lit(int x0, int y0, int x1, int y1, int threshold = 60) {
  Box box;
  SDL_Surface* s = render_read_backbuffer();
  // The upper bounds are exclusive and clamped to the surface, so lit(0, 0, 400, 200) covers
  // columns 0 to 399.
  for (int y = std::max(0, y0); y < std::min(y1, s->h); ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its w * 4 bytes of
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = std::max(0, x0); x < std::min(x1, s->w); ++x) {
      // Red is in bits 16 to 23. The threshold drops faint antialiased edges, so a box can be
      // slightly smaller than its glyphs, and text without red is not seen at all.
      if (static_cast<int>((row[x] >> 16) & 0xFF) > threshold) {
        box.l = std::min(box.l, x);
        box.r = std::max(box.r, x);
        box.t = std::min(box.t, y);
        box.b = std::max(box.b, y);
      }
    }
  }
  SDL_FreeSurface(s);
  return box;
}

class TextTest : public ::testing::Test {
 protected:
  // Fonts and draw state are reset before the font is added, so nothing set by an earlier case
  // reaches this one. The range 32 to 128 matters later: accented, Cyrillic and Japanese
  // characters lie outside it.
  void SetUp() override {
    detail::fonts_reset();
    detail::draw_state_reset();
    font_ = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
    ASSERT_TRUE(font_exists(font_));
    draw_set_font(font_);
  }
  // This also runs after cases that opened no renderer, so render_close has to accept that.
  void TearDown() override {
    detail::fonts_reset();
    render_close();
  }
  Value font_;
};

TEST(FontFiles, TheGamesFileNamesResolveToInstalledFonts) {
  int face = -1;
  std::string f = detail::font_resolve("/somewhere/Fonts/MaidenOrange-Regular.ttf", false, &face);
  EXPECT_NE(f, "");
  EXPECT_TRUE(std::filesystem::exists(f));
  // An exact path: the case needs PT Sans Narrow Bold installed in this place.
  EXPECT_EQ(detail::font_resolve("Fonts/PTSansNarrow-Bold.ttf", false),
            "/usr/share/fonts/truetype/paratype/PTN77F.ttf");
  f = detail::font_resolve("Fonts/NotoSansKR-SemiBold.ttf", false, &face);
  EXPECT_NE(f.find("NotoSansCJK"), std::string::npos);
  // Noto Sans CJK packs several languages as faces of one collection file, so the path alone does
  // not select Korean; face index 1 does.
  EXPECT_EQ(face, 1);
  // A name that nothing installed stands for resolves to nothing, and font_add answers -1.
  EXPECT_EQ(detail::font_resolve("Fonts/Unknown.ttf", true), "");
  EXPECT_EQ(font_add("Fonts/Unknown.ttf", 12, false, false, 32, 128), Value(-1));
  EXPECT_NE(detail::font_resolve("DejaVuSans-Bold.ttf", false).find("DejaVuSans-Bold"),
            std::string::npos);
}

TEST_F(TextTest, FontsAreAssetsThatComeAndGo) {
  EXPECT_EQ(font_get_size(font_), 20);
  // rfind with start 0 can match at position 0 alone, which makes this a prefix test.
  EXPECT_EQ(font_get_name(font_).rfind("__newfont", 0), 0u);
  Value other = font_add("Fonts/MaidenOrange-Regular.ttf", 84, false, false, 32, 128);
  ASSERT_TRUE(font_exists(other));
  EXPECT_NE(other, font_);
  font_enable_sdf(other, true);
  EXPECT_TRUE(font_get_sdf_enabled(other));
  // Made the draw font first, so that the deletion below hits a font in use.
  draw_set_font(other);
  font_delete(other);
  EXPECT_FALSE(font_exists(other));
  EXPECT_EQ(draw_get_font(), Value(-1));  // the deleted draw font falls back to the engine's
  EXPECT_GT(string_width("abc"), 0);
  font_delete(other);  // twice does nothing
  // A file that is no font.
  auto dir = std::filesystem::temp_directory_path() / ("skirmada_text_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string junk = (dir / "junk.ttf").string();
  // 10 is the length of the text without its terminating null.
  ASSERT_TRUE(file_write_atomic(junk, "not a font", 10));
  EXPECT_EQ(font_add(junk, 12, false, false, 32, 128), Value(-1));
  std::filesystem::remove_all(dir);
}

TEST_F(TextTest, MeasuringFollowsTheLineRules) {
  double a = string_width("a"), ab = string_width("ab"), abc = string_width("abc");
  EXPECT_GT(a, 0);
  EXPECT_GT(ab, a);
  EXPECT_GT(abc, ab);
  // One line's height, the unit for the heights below.
  double h = string_height("Hello");
  EXPECT_GT(h, 15);
  // An empty string still counts as one line.
  EXPECT_EQ(string_height(""), h);
  EXPECT_EQ(string_height("one\ntwo"), 2 * h);
  // "\r\n" is a single break and a lone "\r" is one too, so this is 3 lines; counting "\r" and
  // "\n" apart would give 4.
  EXPECT_EQ(string_height("one\r\ntwo\rthree"), 3 * h);
  EXPECT_EQ(string_width("wide line\nx"), string_width("wide line"));
  // Wrapping: the line ends before the word that would pass the width.
  double w = string_width("alpha beta");
  // w is exactly the width of the first two words, so a line may fill the width completely:
  // "gamma" alone moves to the second line.
  EXPECT_EQ(string_height_ext("alpha beta gamma", -1, w), 2 * h);
  EXPECT_EQ(string_width_ext("alpha beta gamma", -1, w), w);
  // A negative width turns wrapping off.
  EXPECT_EQ(string_height_ext("alpha beta gamma", -1, -1), h);
  // A separation other than -1 replaces the font's line height: 2 lines x 50 = 100.
  EXPECT_EQ(string_height_ext("alpha beta gamma", 50, w), 100);
  // A word wider than the width breaks between characters.
  double word = string_width("abcdefghij");
  // At least 3 lines, and perhaps more, since characters seldom fill a third of the width exactly.
  EXPECT_GE(string_height_ext("abcdefghij", -1, word / 3), 3 * h);
  EXPECT_LE(string_width_ext("abcdefghij", -1, word / 3), word / 3);
  // Characters beyond the font's range (and beyond its glyphs) still measure.
  EXPECT_GT(string_width("日本語"), 0);
  EXPECT_GT(string_width("Ünïcödé"), string_width("U"));
}

class TextDrawTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 200));
    draw_clear(c_black);
  }
};

TEST_F(TextDrawTest, DrawnTextLiesInsideItsMeasuredBox) {
  draw_set_colour(c_white);
  draw_text(20, 30, "Hello world");
  Box b = lit(0, 0, 400, 200);
  ASSERT_FALSE(b.empty());
  double w = string_width("Hello world"), h = string_height("Hello world");
  EXPECT_GE(b.l, 20);
  EXPECT_LE(b.l, 24);
  EXPECT_GE(b.t, 30);
  EXPECT_LE(b.r, 20 + w);
  // Without this lower bound, text cut off after a few letters would also lie inside the box.
  EXPECT_GT(b.r, 20 + w * 0.85);
  EXPECT_LE(b.b, 30 + h);
  // Centred and bottom-aligned about the point.
  draw_clear(c_black);
  draw_set_halign(fa_center);
  draw_set_valign(fa_bottom);
  draw_text(200, 100, "Hello world");
  Box c = lit(0, 0, 400, 200);
  // The 4 pixels allow for the blank space beside the first and last letters.
  EXPECT_NEAR((c.l + c.r) / 2.0, 200, 4);
  EXPECT_LE(c.b, 100);
  EXPECT_GT(c.b, 100 - h / 2);
}

TEST_F(TextDrawTest, ExtWidthBreaksLinesWhereMeasuringSays) {
  draw_set_colour(c_white);
  double w = string_width("alpha beta"), h = string_height("a");
  draw_text_ext(10, 10, "alpha beta gamma", -1, w);
  // The picture is cut into bands one measured line high, so a break in another place or a
  // different line height puts pixels in the wrong band.
  Box first = lit(0, 10, 400, static_cast<int>(10 + h));
  Box second = lit(0, static_cast<int>(10 + h), 400, static_cast<int>(10 + 2 * h));
  Box third = lit(0, static_cast<int>(10 + 2 * h), 400, 200);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_TRUE(third.empty());
  // The second line should hold "gamma" alone; 1 pixel is allowed for rounding.
  EXPECT_LE(second.r, 10 + string_width("gamma") + 1);
}

TEST_F(TextDrawTest, ScaledColouredOutlinedAndFallbackGlyphs) {
  draw_text_transformed_colour(10, 10, "Hello", 1, 1, 0, c_white, c_white, c_white, c_white, 1);
  int one = lit(0, 0, 400, 200).w();
  draw_clear(c_black);
  draw_text_transformed_colour(10, 10, "Hello", 2, 2, 0, c_red, c_red, c_red, c_red, 1);
  Box big = lit(0, 0, 400, 200);
  EXPECT_NEAR(big.w(), 2 * one, 6);
  // Red text: no green anywhere.
  SDL_Surface* s = render_read_backbuffer();
  int green = 0;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    // The comparison adds 0 or 1, so this counts pixels whose green exceeds 40.
    for (int x = 0; x < s->w; ++x) green += ((row[x] >> 8) & 0xFF) > 40;
  }
  SDL_FreeSurface(s);
  EXPECT_EQ(green, 0);
  // Turned by 90 degrees: taller than wide.
  draw_clear(c_black);
  draw_text_transformed(100, 150, "Hello", 1, 1, 90);
  Box turned = lit(0, 0, 400, 200);
  EXPECT_GT(turned.h(), turned.w());
  // The turned text runs upwards from its point at y = 150, so almost nothing may lie below that.
  EXPECT_LE(turned.b, 151);
  // Glyphs the font lacks come from the fallback faces.
  draw_clear(c_black);
  draw_text(10, 10, "日本語");
  EXPECT_FALSE(lit(0, 0, 400, 200).empty());
  // An outline in black around white glyphs on grey.
  Value outlined = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
  font_enable_effects(outlined, true,
                      struct_create({{"outlineEnable", Value(true)},
                                     {"outlineDistance", Value(2)},
                                     {"outlineColour", Value(0)}}));
  draw_set_font(outlined);
  draw_clear(make_colour_rgb(128, 128, 128));
  draw_text(10, 10, "HIH");
  SDL_Surface* o = render_read_backbuffer();
  int dark = 0, bright = 0;
  for (int y = 0; y < 60; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(o->pixels) + y * o->pitch);
    for (int x = 0; x < 120; ++x) {
      int r = (row[x] >> 16) & 0xFF;
      // The grey background of 128 falls in neither range, so the two counts come from the outline
      // and the glyphs.
      dark += r < 30;
      bright += r > 220;
    }
  }
  SDL_FreeSurface(o);
  EXPECT_GT(dark, 20);
  EXPECT_GT(bright, 20);
}

TEST_F(TextDrawTest, GlyphsStayDrawableAcrossPagesAndRenderers) {
  Value big = font_add("Fonts/PTSansNarrow-Bold.ttf", 48, false, false, 32, 128);
  draw_set_font(big);
  draw_set_colour(c_white);
  auto box_of = [](const char* text) {
    draw_clear(c_black);
    draw_text(10, 10, text);
    return lit(0, 0, 400, 200);
  };
  // The reference box. box_of clears and draws at the same point each time, so later boxes can be
  // compared edge by edge.
  const Box w = box_of("W");
  ASSERT_FALSE(w.empty());
  // Enough glyphs of this size to fill several pages: each one still draws where it did.
  std::string many;
  for (char c = '!'; c <= '~'; ++c) many += c;
  many += "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
  // The string has no spaces, so wrapping at 400 breaks it between characters.
  draw_text_ext(0, 0, many, -1, 400);
  EXPECT_FALSE(box_of("я").empty());
  Box again = box_of("W");
  EXPECT_EQ(again.l, w.l);
  EXPECT_EQ(again.r, w.r);
  EXPECT_EQ(again.b, w.b);
  // Pages lose their pixels with the device, and with the renderer: the glyphs come back.
  render_device_lost();
  Box after_loss = box_of("W");
  EXPECT_EQ(after_loss.l, w.l);
  EXPECT_EQ(after_loss.r, w.r);
  // The renderer is opened again without a close before it, while the font stays the draw font;
  // its glyphs must be drawable on the new one.
  ASSERT_TRUE(render_open_offscreen(400, 200));
  Box after_reopen = box_of("W");
  EXPECT_EQ(after_reopen.l, w.l);
  EXPECT_EQ(after_reopen.b, w.b);
}

}  // namespace

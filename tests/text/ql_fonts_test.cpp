#include "src/text/ql_fonts.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/io/file.h"
#include "tests/core/log/debug_capture.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Fonts : public skirmada::testing::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    init_qlory_fonts();
  }
  static Value entry(const Value& map, const Value& font) {
    return ds_map_exists(map, font) ? ds_map_find_value(map, font) : Value("none");
  }
  // Switches the language as the text table holds it and refreshes, counting the files loaded.
  int refresh_in(double language) {
    LOCTEXT->current_language = language;
    echo_enable();
    debug_lines_.clear();
    ql_fonts_refresh();
    echo_disable();
    return debug_lines_with("Loading font:");
  }
  // Non-white pixels after drawing "H" in the font in black on white.
  static int ink(const Value& font) {
    draw_clear(c_white);
    font_set(font, fa_left, fa_top);
    draw_text_transformed_colour(20, 20, "H", 1, 1, 0, c_black, c_black, c_black, c_black, 1);
    SDL_Surface* s = render_read_backbuffer();
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) n += (row[x] & 0xFFFFFFu) != 0xFFFFFFu;
    }
    SDL_FreeSurface(s);
    return n;
  }
};

TEST_F(Fonts, StartUpLoadsTheLatinSetIntoTheSlots) {
  EXPECT_EQ(FONT_CURRENT, Value(-1));
  EXPECT_EQ(FONT_SPACING, Value(10));
  EXPECT_EQ(FONT_HEIGHT, Value(10));
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));
  ASSERT_TRUE(font_exists(FONT_HEADER));
  ASSERT_TRUE(font_exists(FONT_OUTLINE));
  EXPECT_NE(FONT_HEADER, FONT_OUTLINE);
  EXPECT_EQ(FONT_REGULAR, FONT_HEADER);
  EXPECT_EQ(FONT_SYMBOLS, FONT_HEADER);
  EXPECT_EQ(font_get_height(FONT_HEADER), 105);
  EXPECT_EQ(font_get_height(FONT_OUTLINE), 84);
  EXPECT_TRUE(font_get_sdf_enabled(FONT_HEADER));
  EXPECT_FALSE(font_get_bold(FONT_HEADER));
  // The page size is the program load's to set, not the font start-up's.
  const double page_size = font_texture_page_size;
  font_texture_page_size = 2048;
  init_qlory_fonts();
  EXPECT_EQ(font_texture_page_size, 2048);
  ql_fonts_unit_start();
  EXPECT_EQ(font_texture_page_size, 4096);
  font_texture_page_size = page_size;
}

TEST_F(Fonts, EachLanguageGetsItsSet) {
  struct Row {
    double language;
    const char* code;
    const char* file;
    double size;
    double yoffset;
    double yoffset_top;
  };
  const Row rows[] = {
      {9, "jp", "Fonts/NotoSansJP-SemiBold.ttf", 70, -4, -20},
      {0, "reg", "Fonts/MaidenOrange-Regular.ttf", 84, 16, 16},
      {6, "ru", "Fonts/PTSansNarrow-Bold.ttf", 84, -4, -20},
      {8, "sch", "Fonts/NotoSansSC-SemiBold.ttf", 70, -4, -20},
      {11, "tch", "Fonts/NotoSansTC-SemiBold.ttf", 70, -4, -20},
      {10, "ko", "Fonts/NotoSansKR-SemiBold.ttf", 70, -4, -20},
      {14, "reg", "Fonts/MaidenOrange-Regular.ttf", 84, 16, 16},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const Value old_header = FONT_HEADER, old_outline = FONT_OUTLINE;
    EXPECT_EQ(refresh_in(r.language), 2);
    EXPECT_EQ(debug_lines_with(r.file), 2);
    EXPECT_FALSE(font_exists(old_header));  // one set at a time
    EXPECT_FALSE(font_exists(old_outline));
    EXPECT_EQ(FONTS_PRIOR, Value(r.code));
    for (const Value& f : {FONT_HEADER, FONT_OUTLINE}) {
      EXPECT_EQ(font_get_size(f), r.size);
      EXPECT_EQ(entry(FONT_SPACING_MAP, f), Value(120));
      EXPECT_EQ(entry(FONT_YOFFSETS, f), Value(r.yoffset));
      EXPECT_EQ(entry(FONT_YOFFSETS_TOP, f), Value(r.yoffset_top));
    }
    EXPECT_EQ(font_get_height(FONT_HEADER), 105);
    EXPECT_EQ(font_get_height(FONT_OUTLINE), r.size);
    EXPECT_EQ(FONT_REGULAR, FONT_HEADER);
    EXPECT_EQ(FONT_SYMBOLS, FONT_HEADER);
    // The same scale for a point size in every set.
    EXPECT_DOUBLE_EQ(font_get_scale_for_pt(21, FONT_REGULAR), 0.2);
  }
  // Languages of the set loaded change no font.
  const Value header = FONT_HEADER;
  for (double same : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 7.0, 12.0, 13.0, 99.0}) {
    EXPECT_EQ(refresh_in(same), 0) << same;
    EXPECT_EQ(FONT_HEADER, header);
    EXPECT_EQ(FONT_REGULAR, header);
  }
}

// Each load reports the path it reads and whether the included area holds a file there, before
// it tries the font. The answer is the file's, not the load's: a file that is no font is there
// and fails, and a name the area lacks may still load through the engine's stand-in fonts.
TEST_F(Fonts, EachLoadNamesItsPathAndWhetherTheFileExists) {
  write_included("Fonts/NotoSansJP-SemiBold.ttf", "not a font");
  const struct {
    const char* file;
    bool exists;
  } cases[] = {{"Fonts/NotoSansJP-SemiBold.ttf", true}, {"Fonts/NoSuchFont-Regular.ttf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    echo_enable();
    debug_lines_.clear();
    const Value font = font_load(c.file, 30);
    echo_disable();
    if (c.exists) {
      EXPECT_EQ(font, Value(-1));
    }
    std::vector<std::string> said;
    for (const std::string& line : debug_lines_) {
      std::string message;
      if (skirmada::testing::split_echo_line(line, nullptr, nullptr, &message)) {
        said.push_back(message);
      }
    }
    const std::string path = included_file_get_path(c.file);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Loading font: " + path + " ");
    EXPECT_EQ(said[1], "File exists? " + string(Value(c.exists)) + " ");
  }
}

TEST_F(Fonts, LoadingStoresOnlyTheMetricsGiven) {
  const Value plain = font_load("Fonts/PTSansNarrow-Bold.ttf", 30);
  ASSERT_TRUE(font_exists(plain));
  EXPECT_FALSE(font_get_bold(plain));
  for (const Value& map : {FONT_SPACING_MAP, FONT_YOFFSETS, FONT_YOFFSETS_TOP, FONT_HEIGHTS}) {
    EXPECT_EQ(entry(map, plain), Value("none"));
  }
  EXPECT_EQ(font_get_height(plain), 30);
  draw_set_halign(fa_center);
  draw_set_valign(fa_bottom);
  font_set(plain);  // alignments stay
  EXPECT_EQ(draw_get_font(), plain);
  EXPECT_EQ(draw_get_halign(), fa_center);
  EXPECT_EQ(draw_get_valign(), fa_bottom);
  EXPECT_EQ(entry(FONT_SPACING_MAP, plain), Value(30));  // its point size, kept
  EXPECT_EQ(FONT_CURRENT, plain);
  EXPECT_EQ(FONT_SPACING, Value(30));
  EXPECT_EQ(FONT_HEIGHT, Value(30));
  font_set(plain, fa_right);  // the horizontal alignment only
  EXPECT_EQ(draw_get_halign(), fa_right);
  EXPECT_EQ(draw_get_valign(), fa_bottom);
  font_set(plain, fa_left, fa_top);
  EXPECT_EQ(draw_get_valign(), fa_top);

  const Value one = font_load("Fonts/PTSansNarrow-Bold.ttf", 30, true, undefined, 40, 5);
  EXPECT_TRUE(font_get_bold(one));
  EXPECT_EQ(entry(FONT_SPACING_MAP, one), Value(40));
  EXPECT_EQ(entry(FONT_YOFFSETS, one), Value(5));
  EXPECT_EQ(entry(FONT_YOFFSETS_TOP, one), Value(5));
  const Value both = font_load("Fonts/PTSansNarrow-Bold.ttf", 30, false, 2, undefined, 5, -7, 50);
  EXPECT_EQ(entry(FONT_YOFFSETS, both), Value(5));
  EXPECT_EQ(entry(FONT_YOFFSETS_TOP, both), Value(-7));
  EXPECT_EQ(font_get_height(both), 50);
  font_set(both);
  EXPECT_DOUBLE_EQ(font_get_scale_for_pt(25), 0.5);
  EXPECT_DOUBLE_EQ(font_get_pt_for_scale(0.5), 25);
  EXPECT_DOUBLE_EQ(font_get_pt_for_scale(0.2, FONT_HEADER), 21);

  // Unloading the current font leaves the current font's records.
  font_unload(both);
  EXPECT_FALSE(font_exists(both));
  EXPECT_EQ(entry(FONT_YOFFSETS, both), Value("none"));
  EXPECT_EQ(entry(FONT_HEIGHTS, both), Value("none"));
  EXPECT_EQ(FONT_CURRENT, both);
  EXPECT_EQ(FONT_HEIGHT, Value(50));
}

TEST_F(Fonts, TheOutlineFontDrawsABlackOutline) {
  ASSERT_TRUE(render_open_offscreen(200, 160));
  const int plain = ink(FONT_HEADER);
  const int outlined = ink(FONT_OUTLINE);
  EXPECT_GT(plain, 0);
  EXPECT_GT(outlined, plain + plain / 4);
  render_close();
}

TEST_F(Fonts, UnloadingAllDeletesTheSharedFontOnce) {
  const Value header = FONT_HEADER, outline = FONT_OUTLINE;
  const Value other = font_load("Fonts/PTSansNarrow-Bold.ttf", 20, false, undefined, 33, 1, 1, 44);
  ql_fonts_unload_all();
  EXPECT_FALSE(font_exists(header));
  EXPECT_FALSE(font_exists(outline));
  EXPECT_TRUE(FONT_HEADER.is_undefined());
  EXPECT_TRUE(FONT_REGULAR.is_undefined());
  EXPECT_TRUE(FONT_OUTLINE.is_undefined());
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));  // left for the refresh
  EXPECT_TRUE(font_exists(other));       // fonts of others stay, their spacing and height go
  EXPECT_EQ(entry(FONT_SPACING_MAP, other), Value("none"));
  EXPECT_EQ(entry(FONT_HEIGHTS, other), Value("none"));
  EXPECT_EQ(entry(FONT_YOFFSETS, other), Value(1));
  EXPECT_EQ(font_get_height(other), 20);
  ql_fonts_unload_all();  // all three undefined: only the maps are cleared
  EXPECT_TRUE(FONT_HEADER.is_undefined());
}

TEST_F(Fonts, ASetThatCannotBeLoadedFallsBackToTheLatinSetThenTheEnginesFont) {
  // Files of the included area are used as they are: these are no fonts.
  write_included("Fonts/NotoSansJP-SemiBold.ttf", "not a font");
  EXPECT_EQ(refresh_in(9), 4);  // the Japanese pair fails, the Latin pair stands in
  EXPECT_EQ(debug_lines_with("\"jp\" set"), 1);
  EXPECT_EQ(FONTS_PRIOR, Value("jp"));
  ASSERT_TRUE(font_exists(FONT_HEADER));
  ASSERT_TRUE(font_exists(FONT_OUTLINE));
  EXPECT_EQ(font_get_size(FONT_HEADER), 84);
  EXPECT_EQ(entry(FONT_YOFFSETS, FONT_HEADER), Value(16));
  EXPECT_EQ(font_get_height(FONT_REGULAR), 105);
  EXPECT_FALSE(ds_map_exists(FONT_SPACING_MAP, -1));  // no metrics for a failed font
  EXPECT_EQ(refresh_in(9), 0);                        // not tried again for the same set

  write_included("Fonts/MaidenOrange-Regular.ttf", "not a font either");
  EXPECT_EQ(refresh_in(0), 2);
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));
  for (const Value& slot : {FONT_HEADER, FONT_REGULAR, FONT_SYMBOLS, FONT_OUTLINE}) {
    EXPECT_EQ(slot, Value(-1));
  }
  EXPECT_EQ(debug_lines_with("engine's own font"), 1);
  EXPECT_EQ(font_get_height(FONT_REGULAR), 12);
  EXPECT_DOUBLE_EQ(font_get_scale_for_pt(24, FONT_REGULAR), 2);
  font_set(FONT_REGULAR, fa_left, fa_top);
  EXPECT_EQ(draw_get_font(), Value(-1));
  EXPECT_EQ(FONT_SPACING, Value(12));
  EXPECT_EQ(font_load("Fonts/MaidenOrange-Regular.ttf", 40), Value(-1));
}

}  // namespace

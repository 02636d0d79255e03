#include "src/text/ql_fonts.h"

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/graphics/text.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(Fonts, SelectingAFontRecordsItsMetricsAndAlignment) {
  engine::detail::fonts_reset();
  const Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
  ASSERT_TRUE(font_exists(font));
  draw_set_halign(fa_center);
  font_set(font);
  EXPECT_EQ(draw_get_font(), font);
  EXPECT_EQ(draw_get_halign(), fa_center);  // no alignment given: unchanged
  EXPECT_EQ(FONT_CURRENT, font);
  EXPECT_EQ(FONT_SPACING, Value(20));
  EXPECT_EQ(FONT_HEIGHT, Value(20));
  ds_map_set(FONT_SPACING_MAP, font, 26);  // a spacing of its own stays
  font_set(font, fa_right, fa_bottom);
  EXPECT_EQ(FONT_SPACING, Value(26));
  EXPECT_EQ(draw_get_halign(), fa_right);
  EXPECT_EQ(draw_get_valign(), fa_bottom);
  // The engine's own font is 12 points.
  font_set(-1);
  EXPECT_EQ(FONT_SPACING, Value(12));
  engine::detail::fonts_reset();
}

}  // namespace

/*
 * Checks how a colour is scaled and where a text's shadow lands, by drawing offscreen and finding
 * the lowest lit row. White text on black is drawn once plain and then with a shadow, so the
 * difference between the lowest rows is the shadow's offset.
 */
#include "src/graphics/drawtext.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(DrawText, ColourChangeScalesAndClamps) {
  EXPECT_EQ(color_change(make_colour_rgb(100, 200, 40), 0.35), make_colour_rgb(35, 70, 14));
  // Each channel is scaled by itself and held within 0 to 255: 200 * 2 stops at 255, while 40 * 2
  // gives 80.
  EXPECT_EQ(color_change(make_colour_rgb(100, 200, 40), 2), make_colour_rgb(200, 255, 80));
  EXPECT_EQ(color_change(c_white, -1), c_black);
}

// The lowest lit row in the column band, and the red of its brightest pixel.
std::pair<int, int> lowest_lit(int x0, int x1) {
  SDL_Surface* s = render_read_backbuffer();
  // If nothing is lit in the band, the result stays {-1, 0}.
  int lowest = -1, red = 0;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = x0; x < x1; ++x) {
      const int r = static_cast<int>((row[x] >> 16) & 0xFF);
      if (r == 0) continue;
      // A lower row discards the red found above it, so the bright text cannot hide the shadow's
      // value.
      if (y > lowest) red = 0;
      lowest = y;
      red = std::max(red, r);
    }
  }
  SDL_FreeSurface(s);
  return {lowest, red};
}

TEST(DrawText, TheShadowFallsBelowInADarkerColour) {
  ASSERT_TRUE(render_open_offscreen(200, 100));
  engine::detail::draw_state_reset();
  font_set(-1, fa_left, fa_top);
  draw_clear(c_black);
  drawtext(10, 10, "Hi", 1, 0, c_white, 1);
  const auto plain = lowest_lit(0, 200);
  draw_clear(c_black);
  shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1);
  const auto shadowed = lowest_lit(0, 200);
  EXPECT_EQ(shadowed.first, plain.first + 2);
  draw_clear(c_black);
  shadowtext(10, 10, "Hi", 1, 1, 0, c_white, 1, 30, make_colour_rgb(90, 90, 90));
  const auto far = lowest_lit(0, 200);
  EXPECT_EQ(far.first, plain.first + 30);
  EXPECT_LE(far.second, 90);  // the lowest rows belong to the shadow alone
  render_close();
}

}  // namespace

/*
 * Draws strings through the engine's transformed text calls, giving all four corners the same
 * colour. drawtext looks up the current font's vertical offset on each call, so a font change
 * takes effect on the next draw, while shadowtext uses y as passed and makes two draws.
 * color_change supplies the default shadow colour.
 */
#include "src/graphics/drawtext.h"

#include <algorithm>

#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

// The current font's vertical offset (FONT_YOFFSETS), 0 when it has none.
double current_yoffset() {
  // The map is tested before the key, so text drawn before the offset table exists gets 0.
  if (!ds_exists(FONT_YOFFSETS, ds_type_map) || !ds_map_exists(FONT_YOFFSETS, FONT_CURRENT)) {
    return 0;
  }
  return real(ds_map_find_value(FONT_YOFFSETS, FONT_CURRENT));
}

}  // namespace

double color_change(double colour, double factor) {
  auto scaled = [&](double c) { return std::clamp(c * factor, 0.0, 255.0); };
  return make_colour_rgb(scaled(colour_get_red(colour)), scaled(colour_get_green(colour)),
                         scaled(colour_get_blue(colour)));
}

void drawtext(double x, double y, StrArg text, double scale, double angle, double colour,
              double alpha) {
  // The offset grows with the text: an offset of 4 at scale 0.5 moves it 2 pixels.
  draw_text_transformed_color(x, y + current_yoffset() * scale, text.view(), scale, scale, angle,
                              colour, colour, colour, colour, alpha);
}

void shadowtext(double x, double y, StrArg text, double xscale, double yscale, double angle,
                double colour, double alpha, const Value& shadow_offset,
                const Value& shadow_colour) {
  const double offset = shadow_offset.is_undefined() ? 2 : real(shadow_offset);
  // A red of 200 becomes 70 in the default shadow.
  const double shadow =
      shadow_colour.is_undefined() ? color_change(colour, 0.35) : real(shadow_colour);
  // The shadow goes first so that the text covers it; its offset follows neither scale nor angle.
  draw_text_transformed_colour(x, y + offset, text.view(), xscale, yscale, angle, shadow, shadow,
                               shadow, shadow, alpha);
  draw_text_transformed_colour(x, y, text.view(), xscale, yscale, angle, colour, colour, colour,
                               colour, alpha);
}

}  // namespace skirmada

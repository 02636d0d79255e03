/*
 * Draws, measures and fits text. drawtext and drawtext_ext add the current font's vertical offset;
 * the other drawing routines place text exactly at y. Fitting works in two ways: a direct ratio of
 * box to text, limited by bounded, for text that is not wrapped to the box, and a stepped search
 * for wrapped text, whose height changes with each scale. Measurements use the current draw font,
 * so it must be selected before a scale is computed.
 */
#include "src/graphics/draw_text_functions.h"

#include <algorithm>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/text.h"
#include "src/graphics/color_functions.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kWhite = 16777215;

// The vertical offset of the font last selected through font_set (FONT_YOFFSETS), 0 when the
// map has no entry for it (or holds undefined or a null pointer there).
double current_yoffset() {
  // Without the map there is no offset to apply, so text can be drawn before the map exists.
  if (!ds_exists(FONT_YOFFSETS, ds_type_map)) return 0;
  const Value offset = ds_map_find_value(FONT_YOFFSETS, FONT_CURRENT);
  return offset.is_numeric() ? offset.number() : 0;
}

}  // namespace

void drawtext(double x, double y, StrArg text, double scale, double angle, double colour,
              double alpha) {
  // The offset is stored for unscaled text, so it shrinks with the glyphs: 4 at scale 0.5 moves
  // the text by 2.
  const double offset = current_yoffset() * scale;
  draw_text_transformed_colour(x, y + offset, text.view(), scale, scale, angle, colour, colour,
                               colour, colour, alpha);
}

void drawtext_ext(double x, double y, StrArg text, double scale, double separation, double width,
                  double colour, double alpha) {
  const double offset = current_yoffset() * scale;
  // The engine wraps before scaling, so the drawn width is divided by the scale: 300 at scale 0.5
  // wraps at 600, which is 300 once drawn. The scale must not be 0.
  draw_text_ext_transformed_colour(x, y + offset, text.view(), separation, width / scale, scale,
                                   scale, 0, colour, colour, colour, colour, alpha);
}

void shadowtext(double x, double y, StrArg text, double xscale, double yscale, double angle,
                double colour, double alpha, const Value& shadow_offset,
                const Value& shadow_colour) {
  const double offset = shadow_offset.is_undefined() ? 2 : real(shadow_offset);
  // Null counts as missing here, so a caller can pass it to get the darkened text colour.
  const bool derived = shadow_colour.is_undefined() || shadow_colour == pointer_null;
  const double shadow = derived ? color_change(colour, 0.35) : real(shadow_colour);
  // The shadow is drawn first so that the text lies on top of it.
  draw_text_transformed_colour(x, y + offset, text.view(), xscale, yscale, angle, shadow, shadow,
                               shadow, shadow, alpha);
  draw_text_transformed_colour(x, y, text.view(), xscale, yscale, angle, colour, colour, colour,
                               colour, alpha);
}

double string_height_scaled(StrArg text, double scale, double separation, double width) {
  // Measures at the same unscaled wrap width that drawtext_ext uses, so both break lines alike;
  // the lower limit reserves one line even for text that measures less.
  return std::max(separation * scale,
                  string_height_ext(text.view(), separation, width / scale) * scale);
}

namespace {

// The smaller ratio of box to text, the text measured as one block (each size at least 1).
double fit_ratio(std::string_view text, double width, double height) {
  // The minimum of 1 keeps the division valid for empty text: sizes of 1 x 1 in a 200 x 50 box
  // give 50, which the caller's largest then limits.
  const double tw = std::max(string_width(text), 1.0);
  const double th = std::max(string_height(text), 1.0);
  return std::min(width / tw, height / th);
}

// min(largest, max(smallest, s)) by the engine's min and max, which refuse what is no number.
double bounded(double s, const Value& smallest, const Value& largest) {
  // With smallest 0.25 and largest 1, a ratio of 0.1 becomes 0.25 and a ratio of 3 becomes 1. The
  // upper limit is applied last, which is why it wins.
  const Value low[] = {smallest, Value(s)};
  const Value high[] = {largest, Value(engine::max(Args(low, 2)))};
  return engine::min(Args(high, 2));
}

}  // namespace

double text_get_scale_to_fit(StrArg text, double width, double height, double largest) {
  return bounded(fit_ratio(text.view(), width, height), 0.01, largest);
}

double draw_text_to_fit_oneline(StrArg text, double width, double height, double x, double y,
                                const Value& smallest, const Value& largest, const Value& colour,
                                const Value& shadow_offset, const Value& alpha,
                                const Value& angle) {
  const double s = bounded(fit_ratio(text.view(), width, height), smallest, largest);
  const double c = real(colour);
  if (shadow_offset > Value(0)) {
    shadowtext(x, y, text.view(), s, s, real(angle), c, real(alpha), shadow_offset);
  } else {
    draw_text_transformed_colour(x, y, text.view(), s, s, real(angle), c, c, c, c, real(alpha));
  }
  return s;
}

namespace {

// The stepped search shared by the two fitting routines: from 1 down by step while the scale
// exceeds smallest, stopping at the first scale whose wrapped height fits height / s.
template <class Fits>
double stepped_scale(std::string_view text, double width, double height, double separation,
                     const Value& smallest, double step, Fits fits) {
  double s = 1;
  // The scale that ends the loop through this condition is returned without being measured: with
  // smallest 0.25 and step 0.02, 0.26 is still tested, and 0.24 is returned if that fails.
  while (Value(s) > smallest) {
    // The wrap width grows as s falls, so lines can merge and the height has to be measured again
    // at each step. The bound grows too: a height of 60 allows 75 at s 0.8.
    const double h = string_height_ext(text, separation, width / s) * s;
    if (fits(h, height / s)) break;
    s -= step;
  }
  return s;
}

}  // namespace

double get_text_scale(StrArg text, double width, double height, const Value& font,
                      const Value& smallest) {
  draw_set_font(font);
  // Must follow draw_set_font, since the line spacing is the height of a letter in that font.
  const double separation = string_height("M");
  return stepped_scale(text.view(), width, height, separation, smallest, 0.02,
                       [](double h, double bound) { return Value(h) <= Value(bound); });
}

void draw_text_to_fit(StrArg text, double width, double height, double separation,
                      const Value& font, double valign, double halign, double x, double y,
                      const Value& smallest) {
  draw_set_font(font);
  draw_set_halign(halign);
  draw_set_valign(valign);
  // Text exactly as high as the bound is rejected here and the search moves on to 0.975, whereas
  // get_text_scale would accept it at 1. The drawing below repeats the separation and width / s of
  // the search, so the lines break as they were measured.
  const double s = stepped_scale(text.view(), width, height, separation, smallest, 0.025,
                                 [](double h, double bound) { return Value(h) < Value(bound); });
  draw_text_ext_transformed_colour(x, y, text.view(), separation, width / s, s, s, 0, kWhite,
                                   kWhite, kWhite, kWhite, 1);
}

}  // namespace skirmada

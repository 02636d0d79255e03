/*
 * Places and scales sprites and a line of text against a frame's canvas box, which every call
 * looks up afresh. Small helpers turn undefined arguments into defaults and fractions into pixels,
 * so the drawing functions read placement, offset and padding alike. The fitted sprite only works
 * out a scale and passes the rest on to trellane_draw_sprite_ext, while the text finds its own
 * position from the canvas edges.
 */
#include "src/ui/trellane_draw_into_frames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "src/graphics/color_functions.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

double or_default(const Value& v, double fallback) {
  return v.is_undefined() ? fallback : v.number();
}

// The active frame's canvas, or null.
const TrellaneBox* canvas_of(const Value& id) {
  if (!TRELLANEFRAMES || !id.is_string()) return nullptr;
  const Trellane* frame = tl_frame(id);
  if (!frame || !static_cast<bool>(frame->active)) return nullptr;
  return struct_cast<TrellaneBox>(frame->canvas);
}

// Element axis of a placement, read as the engine reads an array: a placement that is no array
// of two entries raises its error.
double place(const Value& placement, int axis) {
  return placement.is_undefined() ? 0.5 : array_get(placement, axis).number();
}

// The sign is kept and the comparison is strict: on a length of 200, -0.25 gives -50, while 1
// stays one pixel.
double offset(const Value& v, double length) {
  const double o = or_default(v, 0);
  return std::fabs(o) < 1 ? o * length : o;
}

// The margin of one side, so callers subtract it twice: 0.1 of a length of 200 gives 20 and leaves
// 160. Unlike an offset, a negative value is never a fraction.
double margin(const Value& padding, double length) {
  const double p = or_default(padding, 0);
  return p > 0 && p < 1 ? length * p : p;
}

}  // namespace

void trellane_draw_sprite_ext(const Value& id, const Value& sprite, const Value& subimage,
                              const Value& xscale, const Value& yscale, const Value& colour,
                              const Value& angle, const Value& alpha, const Value& placement,
                              const Value& xoffset, const Value& yoffset) {
  const TrellaneBox* canvas = canvas_of(id);
  if (!canvas) return;
  const double x = canvas->_get_relative_position(0, place(placement, 0)) +
                   offset(xoffset, canvas->pixels.get(0));
  const double y = canvas->_get_relative_position(1, place(placement, 1)) +
                   offset(yoffset, canvas->pixels.get(1));
  draw_sprite_ext(sprite, or_default(subimage, 0), x, y, or_default(xscale, 1),
                  or_default(yscale, 1), or_default(angle, 0), or_default(colour, 16777215),
                  or_default(alpha, 1));
}

void trellane_draw_sprite_to_fit(const Value& id, const Value& sprite, const Value& subimage,
                                 const Value& padding, const Value& scale,
                                 const Value& xscale_factor, const Value& colour,
                                 const Value& angle, const Value& alpha, const Value& placement,
                                 const Value& xoffset, const Value& yoffset) {
  const TrellaneBox* canvas = canvas_of(id);
  if (!canvas) return;
  const double w = canvas->width.number(), h = canvas->height.number();
  // On a 200 by 100 canvas with padding 0.1, a 64 by 64 sprite gets min(160 / 64, 80 / 64) = 1.25.
  // The extra scale is applied after the fit, so a value above 1 can carry the sprite past the
  // padding.
  const double fit = std::min((w - 2 * margin(padding, w)) / sprite_get_width(sprite),
                              (h - 2 * margin(padding, h)) / sprite_get_height(sprite)) *
                     or_default(scale, 1);
  // Optional arguments go on unresolved, so their defaults are applied in one place, in
  // trellane_draw_sprite_ext.
  trellane_draw_sprite_ext(id, sprite, subimage, fit * or_default(xscale_factor, 1), fit, colour,
                           angle, alpha, placement, xoffset, yoffset);
}

void trellane_draw_text_to_fit(const Value& id, const Value& text, const Value& padding,
                               const Value& scale_limit, const Value& scale_limit_2,
                               const Value& colour, const Value& alpha, const Value& shadow_offset,
                               const Value& placement, const Value& xoffset, const Value& yoffset) {
  const TrellaneBox* canvas = canvas_of(id);
  if (!canvas) return;
  const double w = canvas->width.number(), h = canvas->height.number();
  // With left 100, width 200, placement 0.5 and offset 0.1, x is 100 + 100 + 20 = 220.
  const double x = canvas->left.number() + w * place(placement, 0) + offset(xoffset, w);
  const double y = canvas->top.number() + h * place(placement, 1) + offset(yoffset, h);
  const std::string s = string(text);
  const double text_width = string_width(s);
  // Empty text has no width to divide by; infinity takes the width out of the minimum below,
  // leaving the height and the limits to decide.
  const double width_fit = text_width == 0 ? infinity : (w - 2 * margin(padding, w)) / text_width;
  // Height is measured on a fixed letter, so the size does not depend on which characters the text
  // holds. Both limits default to 1, so text grows beyond its natural size only when both are
  // given above 1. Text 400 wide on an unpadded canvas 200 wide gets at most 0.5.
  const double scale = std::min({or_default(scale_limit_2, 1), or_default(scale_limit, 1),
                                 width_fit, (h - 2 * margin(padding, h)) / string_height("W")});
  const double c = or_default(colour, 16777215), a = or_default(alpha, 1);
  const double shadow = or_default(shadow_offset, 0);
  // The shadow is drawn first so that the text covers it. Its offset is in screen units of the
  // draw, not multiplied by the text scale, and a negative one puts the copy above.
  if (shadow != 0) {
    const double dark = color_change(c, 0.5);
    draw_text_transformed_color(x, y + shadow, s, scale, scale, 0, dark, dark, dark, dark, a);
  }
  draw_text_transformed_color(x, y, s, scale, scale, 0, c, c, c, c, a);
}

}  // namespace skirmada

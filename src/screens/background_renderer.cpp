/*
 * Builds renderer definitions whose draw callbacks paint rounded rectangles over a frame's edge
 * box. Colours and width are fixed when a definition is built, while hover and selection are read
 * from the frame at each draw. Borders are not stroked: a full rectangle in the border colour is
 * painted first and a smaller one in the main colour on top.
 */
#include "src/screens/background_renderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

// Draws a rounded rectangle over the frame's visual edge box, inset by `inset` pixels.
void fill_edge(const Value& frame, double colour, double inset) {
  const Value edge = frame["visual"]["edge"];
  const double l = real(edge["left"]) + inset, t = real(edge["top"]) + inset;
  // Right and bottom are taken as one past the last pixel: an edge from 0 to 100 with inset 6
  // fills 6 to 93.
  const double r = real(edge["right"]) - 1 - inset, b = real(edge["bottom"]) - 1 - inset;
  // A frame too small for the inset draws nothing rather than an inverted rectangle.
  if (r < l || b < t) return;
  // Shrinking the radius by the inset keeps inner and outer corners concentric, so the border
  // stays evenly wide round the bend.
  const double radius = std::max(0.0, real(UI_CORNERS) - inset);
  draw_roundrect_colour_ext(l, t, r, b, radius, radius, colour, colour, false);
}

// Each channel of the colour raised by a quarter towards white.
double lighten(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  uint32_t out = 0;
  // Channels are handled apart so none carries into the next; 0xE4 (228) becomes 228 + 27 / 4 =
  // 234, and 255 stays 255.
  for (int shift : {0, 8, 16}) {
    const uint32_t ch = (c >> shift) & 0xFF;
    out |= (ch + (255 - ch) / 4) << shift;
  }
  return out;
}

}  // namespace

Value background_renderer(const Value& color, const Value& border_color, const Value&,
                          const Value& highlightable_border, const Value& border_width) {
  if (border_color.is_undefined()) {
    return struct_create({{"corners", UI_CORNERS}, {"box", "edge"}, {"color", color}});
  }
  const double main = real(color), border = real(border_color);
  const bool highlight =
      highlightable_border.is_undefined() || static_cast<bool>(highlightable_border);
  const double width = real(border_width.is_undefined() ? SKD_UI_BORDER_WIDTH : border_width);
  // A custom renderer that keeps its two colours readable beside its draw method.
  return struct_create({{"type", "custom"},
                        {"color", color},
                        {"border_color", border_color},
                        {"draw", function_value([=](const Value&, Args args) {
                           const Value frame = args.size() > 0 ? args[0] : Value();
                           const bool lit = highlight && (static_cast<bool>(frame["hover"]) ||
                                                          static_cast<bool>(frame["selected"]));
                           // The border must come first, since the main fill then covers all but
                           // its outer `width` pixels.
                           fill_edge(frame, lit ? real(SKD_UI_HIGHLIGHT_COLOR) : border, 0);
                           fill_edge(frame, main, width);
                           return Value();
                         })}});
}

Value button_background_renderer() {
  constexpr double kButton = 0x21A0E4;  // #E4A021
  return struct_create(
      {{"draw", function_value([](const Value&, Args args) {
          const Value frame = args.size() > 0 ? args[0] : Value();
          fill_edge(frame, static_cast<bool>(frame["hover"]) ? lighten(kButton) : kButton, 0);
          return Value();
        })}});
}

}  // namespace skirmada

#pragma once
// Making and transforming engine colours: from fractions of red, green and blue or of hue,
// saturation and value, a warning colour for a fraction, brightness scaling, inversion, tinting,
// random vivid colours, a clock-driven cycle through colours, six-digit hexadecimal strings and
// greys.
//
// Components are whole numbers from 0 to 255; every conversion of a real to a component
// truncates toward zero. The engine's make_colour_rgb neither clamps nor masks its components,
// so an out-of-range input of rgb_from_decimal or gray spills into its neighbours. Comparisons
// are the engine's, within 0.00001.

#include "engine/core/value.h"

namespace skirmada {

// make_colour_rgb of each fraction times 255, floored: 0.5 gives 127, 1 gives 255.
double rgb_from_decimal(double red, double green, double blue);
// make_colour_hsv of each fraction times 255, floored (the engine's HSV scale of 0 to 255).
double hsv_from_decimal(double hue, double saturation, double value);
// Red below 0.25, orange below 0.5, yellow below 0.75, else lime (undefined gives lime).
double color_by_percent(const engine::Value& fraction);
// The colour with its red, green and blue each multiplied by the factor, clamped to 0..255.
double color_change(double colour, double factor);
// The colour of the components 255 - red, 255 - green, 255 - blue, each clamped to 0..255.
double color_invert(double red, double green, double blue);
// Each component c of the colour times (the tint's component t * 0.00392156862745098), in that
// grouping, truncated: a tint component of 255 keeps c, and 255 under 37 gives 36.
double color_tint(double colour, double tint);
// Full saturation, a random hue, and a random value from lowest (truncated) to 255: the hue is
// drawn first, then the value.
double color_generate_random(double lowest);
// Each colour is held for hold seconds, then blends into the next over fade seconds, the last
// back into the first, on the real-time clock (get_timer, mod the period less 0.01 s). A held
// colour comes back as it was given. Without colours it gives white; with hold + fade 0 the
// first colour.
engine::Value cycle_colors(double hold, double fade, engine::Args colours);
template <class... A>
engine::Value cycle_colors(double hold, double fade, const A&... colours) {
  if constexpr (sizeof...(A) == 0) {
    return cycle_colors(hold, fade, engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(colours)...};
    return cycle_colors(hold, fade, engine::Args(list, sizeof...(A)));
  }
}
// The colour of six hexadecimal digits in the order red, green, blue ("1932dc" is 14430745),
// in either case. The pairs are read from characters 1-2, 3-4 and 5-6; a shorter string gives
// what those copies find. A character that is no hexadecimal digit counts as 0.
double rgbHexstringToBgrInt(const engine::Value& hex);
// The grey of the level (truncated) on all three components.
double gray(double level);

}  // namespace skirmada

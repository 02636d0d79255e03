/*
 * Builds and alters engine colours, which hold red in the lowest byte, then green, then blue. Most
 * functions take a colour apart with the colour_get calls, work on each component and pack the
 * results again. The state kept here is the digit table, filled once; cycle_colors also depends on
 * the clock and color_generate_random on the engine's random sequence.
 */
#include "src/graphics/color_functions.h"

#include <cmath>
#include <string>

#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/core/data/struct_fields.h"

namespace skirmada {

using namespace engine;

namespace {

double component(double c) { return std::trunc(engine::clamp(c, 0, 255)); }

// The digit table, built on the first reading of a hexadecimal string and kept for the run.
const Value& hexLookupTable() {
  // The letter keys are lower case only, so a reader must lower its text before looking digits up.
  static const Value table =
      struct_create("0", 0, "1", 1, "2", 2, "3", 3, "4", 4, "5", 5, "6", 6, "7", 7, "8", 8, "9", 9,
                    "a", 10, "b", 11, "c", 12, "d", 13, "e", 14, "f", 15);
  return table;
}

}  // namespace

double rgb_from_decimal(double red, double green, double blue) {
  return make_colour_rgb(std::floor(red * 255), std::floor(green * 255), std::floor(blue * 255));
}

double hsv_from_decimal(double hue, double saturation, double value) {
  return make_colour_hsv(std::floor(hue * 255), std::floor(saturation * 255),
                         std::floor(value * 255));
}

double color_by_percent(const Value& fraction) {
  if (fraction < Value(0.25)) return 255;
  // 4235519 is 64 * 65536 + 160 * 256 + 255: red 255, green 160, blue 64.
  if (fraction < Value(0.5)) return 4235519;
  if (fraction < Value(0.75)) return 65535;
  return 65280;
}

double color_change(double colour, double factor) {
  // The clamp keeps a brightened component out of its neighbour's byte: 200 at factor 2 is 400 and
  // becomes 255.
  return make_colour_rgb(component(colour_get_red(colour) * factor),
                         component(colour_get_green(colour) * factor),
                         component(colour_get_blue(colour) * factor));
}

double color_invert(double red, double green, double blue) {
  return make_colour_rgb(component(255 - red), component(255 - green), component(255 - blue));
}

double color_tint(double colour, double tint) {
  // The constant is 1 / 255: a component of 100 under a tint of 128 gives 50.196, cut to 50.
  constexpr double k = 0.00392156862745098;
  const double c = std::trunc(colour), t = std::trunc(tint);
  return make_colour_rgb(std::trunc(colour_get_red(c) * (colour_get_red(t) * k)),
                         std::trunc(colour_get_green(c) * (colour_get_green(t) * k)),
                         std::trunc(colour_get_blue(c) * (colour_get_blue(t) * k)));
}

double color_generate_random(double lowest) {
  // Separate statements fix the order of the two draws; as arguments of one call, C++ would leave
  // it open.
  const double hue = irandom(255);
  const double value = irandom_range(std::trunc(lowest), 255);
  return make_colour_hsv(hue, 255, value);
}

// With hold 2, fade 1 and three colours, step is 3; at t = 5.5 the index is 1 and s is 2.5, so the
// second colour is blended halfway into the third.
Value cycle_colors(double hold, double fade, Args colours) {
  const double n = static_cast<double>(colours.size());
  if (colours.empty()) return c_white;
  const double step = hold + fade;
  if (Value(step) <= Value(0)) return colours[0];
  const double period = step * n;
  // Staying short of the full period keeps the index below n. A period of 0.01 or less leaves no
  // span, and t is then held at 0 to avoid a zero divisor.
  const double span = period - 0.01;
  const double t = span > 0 ? std::fmod(get_timer() / 1000000, span) : 0;
  const double index = std::floor(t / step);
  double next = index + 1;
  if (!(next < n)) next = 0;
  const double s = t - index * step;
  const Value& here = colours[static_cast<size_t>(index)];
  // With fade 0, s does not pass hold, so the division by fade below is not reached.
  if (Value(s) <= Value(hold)) return here;
  return merge_colour(real(here), real(colours[static_cast<size_t>(next)]), (s - hold) / fade);
}

double rgbHexstringToBgrInt(const Value& hex) {
  const Value& table = hexLookupTable();
  const std::string lower = string_lower(hex);
  // Swapping the pairs puts blue in the highest place: "1932dc" becomes "dc3219", which reads
  // directly as 14430745.
  const std::string reordered =
      string_copy(lower, 5, 2) + string_copy(lower, 3, 2) + string_copy(lower, 1, 2);
  const double len = string_length(reordered);
  double result = 0;
  for (double i = 0; i < len; ++i) {
    // String positions start at 1, so i = 0 reads the last character, the one worth 16 to the
    // power 0.
    const Value digit = struct_get(table, string_char_at(reordered, len - i));
    // A character that is no digit (a "#", broken markup) counts as 0.
    if (digit.is_numeric()) result += power(16, i) * digit.number();
  }
  return result;
}

double gray(double level) {
  const double l = std::trunc(level);
  return make_colour_rgb(l, l, l);
}

}  // namespace skirmada

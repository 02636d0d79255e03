/*
 * Converts colours between red/green/blue, hue/saturation/value, the engine's packed number and
 * hexadecimal text. The paths to hue, saturation and value all end in rgb_to_hsv_struct, which
 * does the arithmetic here, while the way back is left to the engine's make_colour_hsv. Forms
 * taking a record or a packed colour only unpack their components and forward them with the scale
 * flag. Nothing is kept between calls.
 */
#include "src/graphics/color_conversions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/graphics/color_functions.h"

namespace skirmada {

using namespace engine;

namespace {

// An omitted flag arrives as undefined and counts as false, which selects degrees and percent.
bool flag(const Value& v) { return !v.is_undefined() && static_cast<bool>(v); }

}  // namespace

// For (255, 128, 0), cmax is 1 and delta is 1, so h is 60 * 0.502 = 30.1 with s and v at 100; on
// the engine scale that becomes 21.3, 255 and 255.
Value rgb_to_hsv_struct(double red, double green, double blue, const Value& engine_scale) {
  const double r = red / 255, g = green / 255, b = blue / 255;
  const double cmax = std::max({r, g, b}), cmin = std::min({r, g, b});
  const double delta = cmax - cmin;
  double h = 0;
  // Black has cmax 0, which must not become a divisor.
  const double s = Value(cmax) == Value(0) ? 0 : 100 * (delta / cmax);
  const double v = 100 * cmax;
  // Greys have no spread to divide by and keep hue 0.
  if (!(Value(delta) == Value(0))) {
    if (Value(cmax) == Value(r)) {
      // std::fmod keeps the sign of its dividend, so magenta (255, 0, 255) gives -60 here and is
      // wrapped to 300 below.
      h = 60 * std::fmod((g - b) / delta, 6);
    } else if (Value(cmax) == Value(g)) {
      h = 60 * ((b - r) / delta + 2);
    } else if (Value(cmax) == Value(b)) {
      h = 60 * ((r - g) / delta + 4);
    }
  }
  if (Value(h) < Value(0)) h += 360;
  if (flag(engine_scale)) {
    // The hue factor is 255 / 360: 120 degrees becomes 85.
    return struct_create(
        {{"h", h * 0.7083333333333334}, {"s", s * 255 / 100}, {"v", v * 255 / 100}});
  }
  return struct_create({{"h", h}, {"s", s}, {"v", v}});
}

Value gms_to_hsv_struct(double colour, const Value& engine_scale) {
  return rgb_to_hsv_struct(colour_get_red(colour), colour_get_green(colour),
                           colour_get_blue(colour), engine_scale);
}

Value rgb_struct_to_hsv_struct(const Value& rgb, const Value& engine_scale) {
  return rgb_to_hsv_struct(real(struct_get(rgb, "r")), real(struct_get(rgb, "g")),
                           real(struct_get(rgb, "b")), engine_scale);
}

Value hsv_to_rgb_struct(double hue, double saturation, double value, const Value& engine_scale) {
  const double colour =
      flag(engine_scale)
          ? make_colour_hsv(hue, saturation, value)
          : make_colour_hsv(255 * hue / 360, 255 * saturation / 100, 255 * value / 100);
  return struct_create({{"r", colour_get_red(colour)},
                        {"g", colour_get_green(colour)},
                        {"b", colour_get_blue(colour)}});
}

Value hsv_struct_to_rgb_struct(const Value& hsv, const Value& engine_scale) {
  return hsv_to_rgb_struct(real(struct_get(hsv, "h")), real(struct_get(hsv, "s")),
                           real(struct_get(hsv, "v")), engine_scale);
}

double rgb_struct_to_gms(const Value& rgb) {
  // An instance holding r, g and b serves as well as a record.
  const bool record = rgb.is_struct_value();
  // The 0 returned here is also the colour black, so a caller cannot tell the two apart by the
  // result.
  if (!record && !instance_exists(rgb)) return 0;
  auto component = [&](const char* name) {
    return std::trunc(real(record ? struct_get(rgb, name) : variable_instance_get(rgb, name)));
  };
  return make_colour_rgb(component("r"), component("g"), component("b"));
}

std::string rgb_to_hex(double red, double green, double blue) {
  std::string out;
  for (const double component : {red, green, blue}) {
    const double q = engine::round(component) / 16;
    const double high = std::floor(q);
    const double low = (q - high) * 16;
    for (const double digit : {high, low}) {
      if (digit < 10) {
        out += std::to_string(static_cast<long long>(digit));
      } else {
        // Character 97 is 'a', so 10 gives 'a' and 15 gives 'f'.
        out += static_cast<char>(97 + (digit - 10));
      }
    }
  }
  return out;
}

std::string gms_to_hex(double colour) {
  return rgb_to_hex(colour_get_red(colour), colour_get_green(colour), colour_get_blue(colour));
}

// Does not validate: text that must be strict has to pass hex_color_is_valid first.
double hex_to_gms(const Value& hex) { return rgbHexstringToBgrInt(hex); }

bool hex_color_is_valid(const Value& value) {
  if (!value.is_string()) return false;
  const std::string s = value.str();
  if (s.size() != 6) return false;
  for (const char c : s) {
    // std::tolower needs a value in the unsigned char range, hence the inner cast for bytes above
    // 127.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::string_view("0123456789abcdef").find(lower) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace skirmada

#pragma once
// Colour conversions between the engine colour, records of red, green and blue ({r, g, b}, 0 to
// 255) or of hue, saturation and value ({h, s, v}: degrees and percent, or with the engine-scale
// flag all 0 to 255), and strings of six hexadecimal digits (red, green, blue; lower case made,
// either case read).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

engine::Value rgb_to_hsv_struct(double red, double green, double blue,
                                const engine::Value& engine_scale = engine::undefined);
engine::Value gms_to_hsv_struct(double colour,
                                const engine::Value& engine_scale = engine::undefined);
engine::Value rgb_struct_to_hsv_struct(const engine::Value& rgb,
                                       const engine::Value& engine_scale = engine::undefined);
// Through the engine colour: whole components.
engine::Value hsv_to_rgb_struct(double hue, double saturation, double value,
                                const engine::Value& engine_scale = engine::undefined);
engine::Value hsv_struct_to_rgb_struct(const engine::Value& hsv,
                                       const engine::Value& engine_scale = engine::undefined);
// The components of the record (or of the instance) holding r, g and b, cut toward zero; 0
// when the argument is neither.
double rgb_struct_to_gms(const engine::Value& rgb);
// Components taken to the nearest whole number, halves to even.
std::string rgb_to_hex(double red, double green, double blue);
std::string gms_to_hex(double colour);
double hex_to_gms(const engine::Value& hex);
// A string of exactly six hexadecimal digits, either case.
bool hex_color_is_valid(const engine::Value& value);

}  // namespace skirmada
